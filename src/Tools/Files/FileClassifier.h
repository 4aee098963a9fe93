#pragma once

#include <QUrl>

#include <stop_token>

struct VisionFindings;

struct FileClassification {
    QString folderRelativePath; ///< Begins with "/".
    QString typeLabel;
    QString insight;
    bool wasUnreadable = false; ///< It should have had contents to go by, but only its name could be used.
};

/// Decides where a file belongs by what is inside it. These block, change nothing, and may run on any thread.
namespace FileClassifier {

/// `ext` is in lower case.
FileClassification classifyFileByContentAndVision(const QUrl& url, const QString& name, const QString& ext,
                                                  const std::stop_token& stop = {});

FileClassification classifyImage(const QString& name, const QString& ext, const VisionFindings& findings);

/// The first 240 characters of the file's text, or a line such as "Local PDF document in Invoices".
QString extractDocumentSnippet(const QUrl& url);

QString pluralLabel(const QString& extension);

} // namespace FileClassifier
