/*
 * Looks up an app's icon and fallback symbol again whenever the identifier, the pixel size or the
 * set of discovered apps changes.
 */
#include "UI/Apps/AppIconPicture.h"

#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/PermissionManager.h"

AppIconPicture::AppIconPicture(QQuickItem* parent) : Picture(parent), m_permissions(PermissionManager::shared()) {
    connect(this, &AppIconPicture::bundleIDChanged, this, &AppIconPicture::lookUp);
    connect(this, &AppIconPicture::pixelsChanged, this, &AppIconPicture::lookUp);
    connect(&m_permissions, &PermissionManager::discoveredMacAppsChanged, this, &AppIconPicture::lookUp);
    lookUp();
}

void AppIconPicture::lookUp() {
    // An app that is not discovered becomes a default one, so the steps below still run and
    // replace the earlier picture.
    const DiscoveredMacApp app = m_permissions.discovered(m_bundleID).value_or(DiscoveredMacApp());
    setImage(m_pixels > 0 ? AppAccessStore::icon(app, m_pixels) : QImage());
    m_fallbackSymbol = AccessibleApp::from(app).fallbackSymbol;
    Q_EMIT changed();
}
