/*
 * Keeps a chart item in step with its model: a new kind, chart or selection repaints the item, and
 * hover events go back to the model as a category label. Painting and hit testing each build a
 * ChartPainter from the same chart, kind and size, so a pointer position is judged against the
 * layout on screen.
 */
#include "UI/Cards/ChartView.h"

#include "UI/Cards/ChartPainter.h"

ChartView::ChartView(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptHoverEvents(true);
    connect(this, &ChartView::modelChanged, this, [this] {
        if (!m_model)
            return;
        for (const auto change :
             {&ChartCardModel::selectedKindChanged, &ChartCardModel::chartChanged, &ChartCardModel::selectionChanged})
            connect(m_model, change, this, [this] { update(); });
        // Clears the pointer when the model dies first, since the handlers below test it only for
        // null.
        connect(m_model, &QObject::destroyed, this, [this] { setModel(nullptr); });
        update();
    });
}

void ChartView::paint(QPainter* painter) {
    if (m_model)
        ChartPainter(m_model->chart(), m_model->kind(), size()).paint(*painter, m_model->hoveredLabel());
}

void ChartView::hoverMoveEvent(QHoverEvent* event) {
    if (m_model)
        m_model->pointAt(ChartPainter(m_model->chart(), m_model->kind(), size()).labelAt(event->position()));
}

void ChartView::hoverLeaveEvent(QHoverEvent*) {
    if (m_model)
        m_model->pointAt(std::nullopt);
}
