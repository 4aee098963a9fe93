/*
 * Draws an image at the exact device pixels it covers, so it is resampled once. A new image also
 * sets the implicit size, from its size in device independent pixels.
 */
#include "UI/Design/Picture.h"

Picture::Picture(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &Picture::imageChanged, &Picture::radiusChanged, &Picture::fitsChanged,
              &Picture::cropsTowardsTopChanged);
    connect(this, &Picture::imageChanged, this, [this] {
        const QSizeF natural = m_image.value<QImage>().deviceIndependentSize();
        setImplicitSize(natural.width(), natural.height());
    });
}

void Picture::paint(QPainter* painter) {
    const auto image = m_image.value<QImage>();
    if (image.isNull())
        return;
    const qreal ratio = pixelRatio();
    const QRect frame({}, (size() * ratio).toSize());
    QImage scaled = image.scaled(frame.size(), m_fits ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding,
                                 Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1);
    const int spareHeight = frame.height() - scaled.height();
    // Spare height is negative when the picture is cropped. A 400x600 image in a 200x200 frame
    // becomes 200x300, spare -100, and starts at -50, or at 0 when the top is kept.
    const bool keepsTop = m_cropsTowardsTop && spareHeight < 0;
    const QRect placed(QPoint((frame.width() - scaled.width()) / 2, keepsTop ? 0 : spareHeight / 2), scaled.size());

    // A clip path would leave jagged corners; a brush is antialiased.
    painter->scale(1 / ratio, 1 / ratio);
    painter->setPen(Qt::NoPen);
    painter->setBrush(scaled);
    painter->setBrushOrigin(placed.topLeft());
    // The intersection rounds the corners of what is visible: the frame when cropped, the picture
    // itself when it fits.
    painter->drawRoundedRect(placed & frame, m_radius * ratio, m_radius * ratio);
}
