#pragma once

#include "Support/Result.h"

#include <QStringList>

/// Notes as Markdown files in Documents/Notes, each named after its title. Calls block, and any thread may make them.
namespace NoteFiles {

QString folder();

/// Never replaces a note: the second of a title gets a number.
Result<> create(const QString& title, const QString& body);

/// Creates the note when there is none of that title.
Result<> append(const QString& title, const QString& body);

/// The names of the notes whose name or text holds the term, the last changed first.
Result<QStringList> search(const QString& term, qsizetype limit);

} // namespace NoteFiles
