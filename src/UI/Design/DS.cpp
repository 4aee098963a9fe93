/*
 * Keeps the design tokens in step with the desktop's appearance and offers colour helpers to QML
 * and C++. Both appearance signals run the same update, which sets the colour tokens before isDark
 * is announced.
 */
#include "UI/Design/DS.h"

#include "Core/LaunchFlags.h"
#include "Platform/Appearance/Appearance.h"
#include "UI/Design/LayoutRepair.h"
#include "UI/Design/SecretFieldAccessibility.h"

DS::DS() {
    const Appearance* appearance = &Appearance::shared();
    const auto follow = [this, appearance] {
        m_color.setDark(appearance->isDark());
        setDark(appearance->isDark());
        // Snapshots hold motion down whatever the desktop's setting.
        setReducesMotion(appearance->reducesMotion() || isSnapshot());
    };
    connect(appearance, &Appearance::isDarkChanged, this, follow);
    connect(appearance, &Appearance::reducesMotionChanged, this, follow);
    // The signals report later changes only, so the present state is read once here.
    follow();
}

ColorTokens DS::colors() {
    return ColorTokens(Appearance::shared().isDark());
}

bool DS::isSnapshot() {
    return LaunchFlags::current().isSnapshot();
}

QColor DS::alpha(QColor color, qreal opacity) {
    // A colour at opacity 0.5 taken at 0.5 ends at 0.25; the clamp keeps larger factors within
    // range.
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

QColor DS::grey(qreal white, qreal opacity) {
    const auto level = static_cast<float>(white);
    return alpha(QColor::fromRgbF(level, level, level), opacity);
}

bool DS::hasCompositor() {
    return Appearance::hasCompositor();
}

void DS::protectSecretField(QQuickItem* field) {
    if (field)
        SecretFieldAccessibility::protect(*field);
}

void DS::repairLayoutsAround(QQuickItem* item) {
    if (item)
        LayoutRepair::schedule(*item);
}
