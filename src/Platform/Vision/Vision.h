#pragma once

#include "Support/Result.h"

#include <QStringList>

#include <stop_token>

struct VisionFindings {
    QStringList textLines; ///< In reading order.
    int faceCount = 0;
};

namespace Vision {

/// Reads the text in a picture file and counts its faces. It blocks and uses one core; the calling thread keeps the
/// models until it ends, so call it from `Parallel::forEach`.
Result<VisionFindings> inspect(const QString& path, const std::stop_token& stop = {});

} // namespace Vision
