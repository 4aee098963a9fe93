#pragma once

#include "UI/Design/Picture.h"

class PermissionManager;

/// The icon of the app with this identifier, at this many pixels, for `GenuineAppIconView`.
class AppIconPicture : public Picture {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QString, bundleID, setBundleID)
    OBSERVABLE(int, pixels, setPixels)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(QString fallbackSymbol READ fallbackSymbol NOTIFY changed)

public:
    explicit AppIconPicture(QQuickItem* parent = nullptr);

    bool hasImage() const { return !image().value<QImage>().isNull(); }
    QString fallbackSymbol() const { return m_fallbackSymbol; }

Q_SIGNALS:
    void changed();

private:
    void lookUp();

    const PermissionManager& m_permissions;
    QString m_fallbackSymbol;
};
