#pragma once

#include "Support/Result.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

/// An application's desktop entry.
struct InstalledApp {
    QString id; ///< The desktop id without ".desktop": "org.gnome.Calculator".
    QString name;
    QString genericName;
    QString comment;
    QString entryPath;
    QString executable;  ///< The program's file name.
    QString windowClass; ///< StartupWMClass; often empty.
    QString icon;        ///< A name in the icon theme, or a path.
    QStringList categories;

    bool operator==(const InstalledApp&) const = default;
};

/// The applications of this desktop. Every call reads the disk and may be made from any thread.
class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    static InstalledApps& shared();

    /// Those that a menu would show.
    virtual QList<InstalledApp> all() const = 0;
    virtual std::optional<InstalledApp> find(const QString& id) const = 0;

    /// The default handler of a type, such as "inode/directory" or "x-scheme-handler/https".
    virtual std::optional<InstalledApp> defaultFor(const QString& mimeType) const = 0;

    virtual Result<> launch(const QString& id, const QList<QUrl>& urls = {}) const = 0;
};
