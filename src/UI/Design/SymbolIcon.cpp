/*
 * Centres a square glyph from Symbols in the item, and asks for it at the size in device pixels at
 * which it is drawn. The implicit size follows the symbol's size, but a smaller item shrinks the
 * glyph.
 */
#include "UI/Design/SymbolIcon.h"

#include "UI/Design/DS.h"
#include "UI/Design/Symbols.h"

SymbolIcon::SymbolIcon(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &SymbolIcon::nameChanged, &SymbolIcon::sizeChanged, &SymbolIcon::weightChanged,
              &SymbolIcon::colorChanged, &SymbolIcon::multicolorChanged);
    const auto fit = [this] { setImplicitSize(side(), side()); };
    connect(this, &SymbolIcon::sizeChanged, this, fit);
    fit();
}

int SymbolIcon::side() const {
    return qRound(m_size * 1.1);
}

void SymbolIcon::paint(QPainter* painter) {
    if (m_name.isEmpty())
        return;
    const qreal ratio = pixelRatio();
    const int pixels = qRound(std::min<qreal>({static_cast<qreal>(side()), width(), height()}) * ratio);
    const QColor tint = m_color.isValid() ? m_color : DS::colors().primary();
    // Rounded in device pixels before it is divided by the ratio, since a fraction of a pixel here
    // would blur the glyph.
    const QPointF origin(qRound((width() * ratio - pixels) / 2), qRound((height() * ratio - pixels) / 2));
    painter->drawImage(QRectF(origin / ratio, QSizeF(pixels, pixels) / ratio),
                       Symbols::image(m_name, pixels, m_multicolor ? QColor() : tint, m_weight));
}
