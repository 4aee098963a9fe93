#pragma once

#include "Support/Result.h"
#include "Tools/Files/FileResults.h"

namespace OrganizerTarget {

/// The path without the punctuation or quotes that a sentence puts around it. Dots that make up a step of the path
/// stay: "~/..," is "~/..", the parent of the home folder, never the home folder.
QString withoutPunctuation(const QString& path);

/// The folder that a path or a description ("my desktop") stands for. A path is never taken for another folder: an
/// absolute one that does not exist is a failure.
Result<QUrl> resolvePath(const QString& target, FileOrganizerMode mode);

/// The folder itself when files may be moved in it: the home folder or a folder inside it that is not hidden and not
/// hidden away, also once every link is followed. Otherwise a failure that says why, in the user's words.
Result<QUrl> organizable(const QUrl& folder);

} // namespace OrganizerTarget
