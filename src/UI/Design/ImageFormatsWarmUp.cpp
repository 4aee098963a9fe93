/*
 * Writes a one-pixel PNG to memory and reads it back on a pool thread; the buffer and images are
 * local to that task, so it shares no data with its caller.
 */
#include "UI/Design/ImageFormatsWarmUp.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>

void ImageFormatsWarmUp::start() {
    static bool isStarted = false;
    if (std::exchange(isStarted, true))
        return;
    QThreadPool::globalInstance()->start([] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(1, 1, QImage::Format_ARGB32).save(&buffer, "PNG");
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QImageReader(&buffer).read(); // Without a format, so that each plugin is asked.
    });
}
