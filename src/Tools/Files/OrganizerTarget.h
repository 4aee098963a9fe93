#pragma once

#include "Support/Result.h"
#include "Tools/Files/FileResults.h"

namespace OrganizerTarget {

/// The folder that a path or a description ("my desktop") stands for. A path is never taken for another folder: an
/// absolute one that does not exist is a failure.
Result<QUrl> resolvePath(const QString& target, FileOrganizerMode mode);

} // namespace OrganizerTarget
