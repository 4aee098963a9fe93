/*
 * Turns a picture from memory or from a file into the JPEG that a brain receives. A file is vetted
 * by its size first, then read and handed to the same path as an image in memory: scale down,
 * convert to sRGB, flatten onto white, encode.
 */
#include "Core/ImageAttachment.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double longestSide = 1536;
constexpr int jpegQuality = 85;
constexpr qint64 maxSourcePixels = 64'000'000;

} // namespace

std::optional<ImageAttachment> ImageAttachment::make(const QImage& image) {
    if (image.isNull())
        return std::nullopt;
    // Never enlarges: 3072 by 1024 gets 0.5 and becomes 1536 by 512, while 800 by 600 stays as it
    // is.
    const double scale = std::min(1.0, longestSide / std::max(image.width(), image.height()));
    const QSize size(static_cast<int>(scale * image.width()), static_cast<int>(scale * image.height()));
    // A very thin picture can lose its short side: 4000 by 1 would become 1536 by 0.
    if (size.isEmpty())
        return std::nullopt;

    // In true colour first: a one-bit picture that is not scaled would be drawn as a stencil, transparency black.
    QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With a ratio of 2, drawImage would cover only a quarter of the canvas.
    scaled.setDevicePixelRatio(1);
    if (scaled.colorSpace().isValid())
        scaled.convertToColorSpace(QColorSpace::SRgb);
    QImage opaque(size, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, scaled);

    QBuffer jpeg;
    if (!opaque.save(&jpeg, "JPEG", jpegQuality))
        return std::nullopt;
    return ImageAttachment{QUuid::createUuid(), jpeg.data(), "image/jpeg", opaque};
}

std::optional<ImageAttachment> ImageAttachment::fromFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is checked before the pixels are decoded, in 64 bits so that the product cannot
    // overflow. A format that reports no size is refused too.
    if (size.isEmpty() || qint64(size.width()) * size.height() > maxSourcePixels)
        return std::nullopt;
    // Four bytes a pixel, in megabytes: 256,000,000 >> 20 is 244. Qt keeps this limit for the
    // whole process.
    QImageReader::setAllocationLimit(maxSourcePixels * 4 >> 20);
    return make(reader.read());
}
