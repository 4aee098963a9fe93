/*
 * Reads and writes the set of allowed app identifiers, and supplies app icons from a cache kept
 * for the life of the process. An icon is rendered once at a fixed size by way of `findIcon`, and
 * each request scales a copy of that image.
 */
#include "Tools/Apps/AppAccessStore.h"

#include "Platform/Defaults/Defaults.h"

#include <QDir>
#include <QIcon>
#include <QJsonArray>
#include <QStandardPaths>

namespace {

constexpr int cachedSize = 128;

QIcon findIcon(const QString& name) {
    if (QDir::isAbsolutePath(name))
        return QIcon(name);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    // Without a platform theme Qt does not look where apps put their own icons.
    for (const QString pattern : {"icons/hicolor/128x128/apps/%1.png", "icons/hicolor/scalable/apps/%1.svg",
                                  "icons/hicolor/256x256/apps/%1.png", "icons/hicolor/64x64/apps/%1.png",
                                  "icons/hicolor/48x48/apps/%1.png", "pixmaps/%1.png", "pixmaps/%1.xpm"}) {
        // `locate` returns an empty path when no data directory has the file, so the patterns are
        // tried in order, beginning with the size that is cached.
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, pattern.arg(name));
        if (!path.isEmpty())
            return QIcon(path);
    }
    return {};
}

} // namespace

QSet<QString> AppAccessStore::load(const Defaults& defaults) {
    const QStringList stored = defaults.strings(key);
    return {stored.begin(), stored.end()};
}

void AppAccessStore::save(Defaults& defaults, const QSet<QString>& bundleIDs) {
    QStringList core;
    QStringList others = bundleIDs.values();
    for (const AccessibleApp& app : AccessibleApp::all()) {
        // `removeOne` moves an identifier from one list to the other, so none is stored twice.
        if (others.removeOne(app.bundleID))
            core.append(app.bundleID);
    }
    others.sort();
    defaults.set(key, QJsonArray::fromStringList(core + others));
}

QImage AppAccessStore::icon(const DiscoveredMacApp& app, int size) {
    static QHash<QString, QImage> iconCache; // A null image remembers a miss.
    if (!app.entry || app.entry->icon.isEmpty())
        return {};
    const QString& name = app.entry->icon;
    // The ratio of 1 keeps the cached image at 128 real pixels on any screen. QPixmap and the
    // unlocked cache tie this function to the GUI thread.
    if (!iconCache.contains(name))
        iconCache.insert(name, findIcon(name).pixmap(QSize(cachedSize, cachedSize), 1).toImage());
    const QImage image = iconCache.value(name);
    return image.isNull() ? image : image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
