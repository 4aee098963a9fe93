#pragma once

#include <QImage>
#include <QUuid>

#include <optional>

/// A picture for a brain: an opaque JPEG with no side above 1536 pixels. Making one takes a while, so do it on a
/// worker thread.
struct ImageAttachment {
    QUuid id;
    QByteArray data;
    QString mimeType;
    QImage thumbnail;

    static std::optional<ImageAttachment> make(const QImage& image);

    /// Nothing for a file that is no picture, is damaged, or would take more memory than a picture should.
    static std::optional<ImageAttachment> fromFile(const QString& path);

    bool operator==(const ImageAttachment& other) const { return id == other.id; }
};
