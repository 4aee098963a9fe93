#pragma once

#include "Platform/Apps/InstalledApps.h"

#include <QList>
#include <QString>

#include <optional>

/// The apps that Velmora knows by name. Each identifier is a role, played by whatever the desktop has for the job.
namespace BundleID {

inline const QString finder = "com.apple.finder";
inline const QString photos = "com.apple.Photos";
inline const QString notes = "com.apple.Notes";
inline const QString safari = "com.apple.Safari";
inline const QString messages = "com.apple.MobileSMS";
inline const QString spotify = "com.spotify.client";
inline const QString calendar = "com.apple.iCal";
inline const QString mail = "com.apple.mail";
inline const QString reminders = "com.apple.reminders";
inline const QString clock = "com.apple.clock";
inline const QString terminal = "com.apple.Terminal";

} // namespace BundleID

/// A row of the list of installed apps.
struct DiscoveredMacApp {
    QString name;
    QString bundleID;
    std::optional<InstalledApp> entry; ///< What is launched; a role that no app plays has none.
    QString categoryLabel;
    QString capabilitySummary;
    bool isCoreApp = false;

    /// It has an app, or Velmora does the job itself.
    bool isAvailable() const;

    bool operator==(const DiscoveredMacApp&) const = default;
};

/// An app that the assistant may drive, once the user allows it.
struct AccessibleApp {
    QString name;
    QString bundleID;
    QString fallbackSymbol;
    QString capabilitySubtitle;

    /// The nine core apps, in the order in which they are shown and stored.
    static const QList<AccessibleApp>& all();

    static AccessibleApp from(const DiscoveredMacApp& app);

    /// By display name, spoken name or identifier: exact matches first, then a word, the start or the end of a name.
    static std::optional<AccessibleApp> find(const QString& name, const QList<DiscoveredMacApp>& installed);

    bool operator==(const AccessibleApp&) const = default;
};
