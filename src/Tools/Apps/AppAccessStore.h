#pragma once

#include "Tools/Apps/AccessibleApp.h"

#include <QImage>
#include <QSet>

class Defaults;

/// The stored allow list, and the icons of apps.
namespace AppAccessStore {

inline const QString key = "selected_apps";

QSet<QString> load(const Defaults& defaults);

/// Core apps first, in their own order, then the others sorted, so that the stored value is stable.
void save(Defaults& defaults, const QSet<QString>& bundleIDs);

/// The icon within a square of that many pixels; null when the app has none. Each is looked for once in a process.
QImage icon(const DiscoveredMacApp& app, int size);

} // namespace AppAccessStore
