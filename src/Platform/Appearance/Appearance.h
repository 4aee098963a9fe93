#pragma once

#include "Support/Observable.h"

#include <QVariant>

#include <optional>

class QDBusVariant;
Q_MOC_INCLUDE(<QDBusVariant>)

enum class ColorScheme { light, dark };

/// How the desktop wants programs to look: from the settings portal, else from the palette.
/// `VELMORA_APPEARANCE=light|dark` forces a scheme from the start.
class Appearance : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(bool, isDark, setDark)
    OBSERVABLE_READONLY(bool, reducesMotion, setReducesMotion)

public:
    Appearance();
    static Appearance& shared();

    /// Overrides the desktop's choice at once, in every window; nothing follows the desktop again.
    void forceScheme(std::optional<ColorScheme> scheme);
    void forceReducedMotion(std::optional<bool> reduced);

    /// Whether windows can be translucent at this moment.
    static bool hasCompositor();

private:
    void watchPortal();
    Q_SLOT void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
    Q_SLOT void refresh();

    std::optional<ColorScheme> m_forcedScheme;
    std::optional<bool> m_forcedReducedMotion;
    QVariantMap m_portalSettings; ///< By "group/key".
};
