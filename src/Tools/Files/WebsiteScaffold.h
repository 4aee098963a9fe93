#pragma once

#include "Tools/Files/FileResults.h"

/// The skeleton of a small business website.
namespace WebsiteScaffold {

/// A dry run only plans. Otherwise it makes the folders, sorts the root's loose files into them and writes the key
/// files and the roadmap, replacing nothing; the result then lists what is on disk. It blocks.
WebsiteScaffoldPreview build(const QUrl& root, bool dryRun, bool codingTeacherMode);

/// `ext` is in lower case.
QString websiteFolderForLooseFile(const QString& name, const QString& ext);

} // namespace WebsiteScaffold
