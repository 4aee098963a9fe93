/*
 * Repaints when its crop, box or colour changes, and asks the layout for a square of the box
 * rounded up to whole points.
 */
#include "UI/Mascot/MascotInk.h"

#include "UI/Design/DS.h"
#include "UI/Mascot/MascotTile.h"

MascotInk::MascotInk(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &MascotInk::cropChanged, &MascotInk::boxChanged, &MascotInk::colorChanged);
    connect(this, &MascotInk::boxChanged, this, [this] { setImplicitSize(std::ceil(m_box), std::ceil(m_box)); });
}

void MascotInk::paint(QPainter* painter) {
    // An unknown crop name shows the full figure. The default colour is looked up at each painting
    // and not stored.
    const MascotCrop crop = fromRawValue<MascotCrop>(m_crop).value_or(MascotCrop::full);
    const QColor color = m_color.isValid() ? m_color : DS::colors().primary();
    FittedInk::fitOrSymbol(crop, boundingRect().center(), m_box, pixelRatio(), color).draw(*painter);
}
