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
    return size.scaled(maxEdge, maxEdge, Qt::KeepAspectRatio).expandedTo({1, 1});
}

QImage readWithQt(const QString& path, int maxEdge) {
    // Qt refuses to allocate more than 128 MB by default, which a 48-megapixel photo exceeds.
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(mostPixels * 4 >> 20); });
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (const QSize size = reader.size(); size.isValid()) {
        if (qint64{size.width()} * size.height() > mostPixels && reader.format() != "jpeg")
            return {};
        reader.setScaledSize(fittedSize(size, maxEdge));
    }
    return reader.read();
}

QImage readHeif(const QString& path, int maxEdge) {
    QImage image;
    if (const auto engine = Modules::engine<HeifEngine>()) {
        (*engine)->decode(path.toStdString(), mostPixels, [&](const uchar* rgba, int width, int height, int stride) {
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
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
