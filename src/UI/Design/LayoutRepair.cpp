#include "UI/Design/LayoutRepair.h"

namespace {

bool isLayout(const QQuickItem* item) {
    return item && item->inherits("QQuickGridLayoutBase");
}

/// Layouts offer no call for this, but a change of direction makes them forget what they measured.
void invalidate(QQuickItem& layout) {
    const auto direction = layout.property("layoutDirection").value<Qt::LayoutDirection>();
    layout.setProperty("layoutDirection", direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setProperty("layoutDirection", direction);
}

} // namespace

void LayoutRepair::schedule(QQuickItem& item) {
    if (!item.window() || !isLayout(item.parentItem()))
        return;
    QQuickItem* root = item.window()->contentItem();
    auto* repair = root->findChild<LayoutRepair*>({}, Qt::FindDirectChildrenOnly);
    if (!repair)
        repair = new LayoutRepair(root);
    for (QQuickItem* layout = item.parentItem(); isLayout(layout); layout = layout->parentItem()) {
        if (!repair->m_layouts.contains(layout))
            repair->m_layouts.append(layout);
    }
    repair->polish();
}

void LayoutRepair::updatePolish() {
    const auto layouts = std::exchange(m_layouts, {});
    // A layout that believes it is waiting for its turn ignores everything else, so that comes first.
    for (const auto& layout : layouts) {
        if (layout)
            layout->ensurePolished();
    }
    for (const auto& layout : layouts) {
        if (layout)
            invalidate(*layout);
    }
}
