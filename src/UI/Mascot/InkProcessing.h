#pragma once

#include <QImage>

/// Operations on ink: black with an alpha, held as `QImage::Format_Alpha8`.
namespace InkProcessing {

/// Paper becomes transparent and strokes opaque, by their luma.
QImage keyOutPaper(const QImage& drawing);

/// The box round all pixels above the threshold; the whole image when they do not span an area.
QRect opaqueBounds(const QImage& ink, int threshold);

/// Erases every mark that is smaller than that fraction of the largest one.
QImage removeSpecks(QImage ink, double fraction);

/// Lanczos resampling.
QImage resampled(const QImage& ink, QSize size);

/// Widens the strokes by the radius on each side, and the image with them.
QImage dilated(const QImage& ink, double radius);

} // namespace InkProcessing
