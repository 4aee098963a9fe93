/*
 * Reads a picture file into an image that fits a square of `maxEdge`. load() tries Qt first and
 * turns to the separately loaded HEIF module only when Qt gives nothing and the suffix suits. Both
 * ways end in fitted(), and a null image stands for failure until load() turns it into an error.
 */
#include "Platform/Pictures/Pictures.h"

#include "Platform/Modules/Modules.h"
#include "Platform/Pictures/HeifEngine.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

constexpr qint64 largestFile = 256 << 20;
constexpr qint64 mostPixels = 64'000'000;

QSize fittedSize(QSize size, int maxEdge) {
    if (std::max(size.width(), size.height()) <= maxEdge)
        return size;
    // 4000 by 10 fitted to 100 would come out 100 by 0, so each side is kept at 1 or more.
    return size.scaled(maxEdge, maxEdge, Qt::KeepAspectRatio).expandedTo({1, 1});
}

bool isOneBit(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

QImage readWithQt(const QString& path, int maxEdge) {
    // Qt refuses to allocate more than 128 MB by default, which a 48-megapixel photo exceeds.
    static std::once_flag once;
    // At four bytes a pixel this comes to 244 MB. The limit holds for the whole process, so it is
    // set once.
    std::call_once(once, [] { QImageReader::setAllocationLimit(mostPixels * 4 >> 20); });
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (const QSize size = reader.size(); size.isValid()) {
        // JPEG is exempt because its decoder can shrink while it decodes and need not unpack the
        // full picture.
        if (qint64{size.width()} * size.height() > mostPixels && reader.format() != "jpeg")
            return {};
        // The size applies before the picture is turned upright, which does no harm as both sides
        // have the same limit.
        if (!isOneBit(reader.imageFormat()))
            reader.setScaledSize(fittedSize(size, maxEdge));
    }
    // Scaled as it is, a one-bit picture loses its transparent colour, which turns black; painted as it is, it is a
    // stencil. In true colour it is neither, and `fitted` scales it.
    const QImage image = reader.read();
    if (!isOneBit(image.format()))
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage readHeif(const QString& path, int maxEdge) {
    QImage image;
    if (const auto engine = Modules::engine<HeifEngine>()) {
        (*engine)->decode(path.toStdString(), mostPixels, [&](const uchar* rgba, int width, int height, int stride) {
            // The QImage only wraps the lent pixels, and fitted() may return it as it is, so
            // copy() is needed for the picture to outlive the call.
            image = Pictures::fitted(QImage(rgba, width, height, stride, QImage::Format_RGBA8888), maxEdge).copy();
        });
    }
    return image;
}

} // namespace

Result<QImage> Pictures::load(const QString& path, int maxEdge) {
    const QFileInfo file(path);
    QImage image;
    if (file.isFile() && file.size() <= largestFile) {
        // Pictures that gave no size in advance and one-bit ones arrive here unscaled.
        image = fitted(readWithQt(path, maxEdge), maxEdge);
        if (image.isNull() && file.suffix().startsWith("hei", Qt::CaseInsensitive))
            image = readHeif(path, maxEdge);
    }
    if (image.isNull())
        return fail(file.fileName() + " cannot be read as a picture.");
    return image;
}

QImage Pictures::fitted(const QImage& image, int maxEdge) {
    const QSize size = fittedSize(image.size(), maxEdge);
    // The size already keeps the proportions, so ignoring them here gives exactly that size.
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
