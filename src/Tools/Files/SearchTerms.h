#pragma once

#include <QStringList>

/// What the searches and the plan make of a request.
namespace SearchTerms {

/// At most eight distinct lower-case words worth looking for. "chapter 5 section 2" also gives "c5s2", "c5" and "s2".
QStringList extractKeywords(const QString& text);

/// Whether a lower-case extension is among the file types, written as ".PDF" or "pdf". An empty list wants any.
bool isWanted(const QString& extension, const QStringList& fileTypes);

/// Those of the folders that exist, followed by iCloud Drive where that does.
QStringList scopes(QStringList folders);

} // namespace SearchTerms
