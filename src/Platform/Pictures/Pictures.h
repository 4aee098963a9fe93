#pragma once

#include "Support/Result.h"

#include <QImage>

/// Decodes picture files, HEIC included. These block, and any thread may call them.
namespace Pictures {

/// The picture, upright, with no side above `maxEdge`. Fails for one that is damaged or would take too much memory.
Result<QImage> load(const QString& path, int maxEdge);

/// Scaled down smoothly so that no side is above `maxEdge`; never enlarged.
QImage fitted(const QImage& image, int maxEdge);

} // namespace Pictures
