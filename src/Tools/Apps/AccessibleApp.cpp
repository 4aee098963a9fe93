/*
 * Turns what someone calls an app into the `AccessibleApp` that stands for it. `find` normalizes
 * the text, widens it through the two tables below into a set of identifiers, and tries the fixed
 * core list before the discovered rows. A discovered row that matches goes through `from`, which
 * gives a core app its fixed entry and builds one for any other app.
 */
#include "Tools/Apps/AccessibleApp.h"

#include "Support/Text.h"

#include <QHash>

#include <algorithm>

namespace {

// Keys must be in lower case, because `find` lowers the typed text before it looks here. Clock is
// not a core app, so "timer" can only be matched by a row in the installed list.
const QHash<QString, QString> lookupAliases{
    {"clock", BundleID::clock},
    {"timer", BundleID::clock},
    {"alarm", BundleID::clock},
    {"stopwatch", BundleID::clock},
    {"chrome", "com.google.Chrome"},
    {"google chrome", "com.google.Chrome"},
    {"vscode", "com.microsoft.VSCode"},
    {"vs code", "com.microsoft.VSCode"},
    {"visual studio code", "com.microsoft.VSCode"},
    {"ical", BundleID::calendar},
    {"apple calendar", BundleID::calendar},
    {"imessage", BundleID::messages},
    {"apple messages", BundleID::messages},
    {"apple mail", BundleID::mail},
    {"apple notes", BundleID::notes},
    {"apple music", "com.apple.Music"},
    {"apple photos", BundleID::photos},
    {"system settings", "com.apple.systempreferences"},
    {"settings", "com.apple.systempreferences"},
    {"system preferences", "com.apple.systempreferences"},
    {"activity monitor", "com.apple.ActivityMonitor"},
    {"quicktime", "com.apple.QuickTimePlayerX"},
    {"quicktime player", "com.apple.QuickTimePlayerX"},
};

/// The desktop ids under which a well-known app, here in lower case, is installed.
const QHash<QString, QStringList> desktopIDs{
    {"com.google.chrome", {"google-chrome"}},
    {"com.brave.browser", {"brave-browser"}},
    {"com.microsoft.vscode", {"code", "com.visualstudio.code"}},
    {"com.apple.systempreferences", {"org.gnome.Settings", "systemsettings", "xfce-settings-manager"}},
    {"com.apple.activitymonitor", {"gnome-system-monitor", "org.gnome.SystemMonitor", "org.kde.plasma-systemmonitor"}},
};

bool isSame(const QString& first, const QString& second) {
    return first.size() == second.size() && first.compare(second, Qt::CaseInsensitive) == 0;
}

} // namespace

bool DiscoveredMacApp::isAvailable() const {
    return entry || bundleID == BundleID::notes || bundleID == BundleID::calendar || bundleID == BundleID::reminders ||
           bundleID == BundleID::clock;
}

// One list is built on the first call and returned by reference. Callers compare an iterator from
// one call with `end()` from another, which works only because both belong to the same list.
const QList<AccessibleApp>& AccessibleApp::all() {
    static const QList<AccessibleApp> apps{
        {"Finder", BundleID::finder, "folder", "Reveal, create & organize folders"},
        {"Photos", BundleID::photos, "photo", "Search & inspect photo library"},
        {"Notes", BundleID::notes, "note.text", "Create & search notes"},
        {"Safari", BundleID::safari, "safari", "Read active tab URL & page text"},
        {"Messages", BundleID::messages, "message", "Draft & prepare iMessages"},
        {"Spotify", BundleID::spotify, "music.note", "Control playback & tracks"},
        {"Calendar", BundleID::calendar, "calendar", "Read & schedule events"},
        {"Mail", BundleID::mail, "envelope", "Draft & compose emails"},
        {"Reminders", BundleID::reminders, "checklist", "Read & add checklist tasks"},
    };
    return apps;
}

// A core identifier gives the fixed entry, whatever name or summary the discovered row carries.
AccessibleApp AccessibleApp::from(const DiscoveredMacApp& app) {
    if (const auto core = std::ranges::find(all(), app.bundleID, &AccessibleApp::bundleID); core != all().end())
        return *core;
    return {app.name, app.bundleID, "app.connected.to.app.below.fill",
            app.capabilitySummary.isEmpty() ? "Control app actions" : app.capabilitySummary};
}

std::optional<AccessibleApp> AccessibleApp::find(const QString& name, const QList<DiscoveredMacApp>& installed) {
    const QString typed = name.trimmed().toLower();
    // "Notes.app" becomes "notes". The uncut text stays among the identifiers below, so that an
    // identifier which itself ends in ".app" can still match.
    const QString key = typed.endsWith(".app") ? typed.chopped(4) : typed;
    if (key.isEmpty())
        return std::nullopt;
    // "VS Code" becomes the key "vs code", whose alias in lower case is "com.microsoft.vscode";
    // `desktopIDs` then adds "code" and "com.visualstudio.code". Without an alias the key stands
    // for itself.
    const QString canonical = lookupAliases.value(key, key).toLower();
    const QStringList identifiers = QStringList{typed, key, canonical} + desktopIDs.value(canonical);

    const auto isNamed = [&](const auto& app) {
        return isSame(app.name, key) ||
               std::ranges::any_of(identifiers, [&](const QString& id) { return isSame(app.bundleID, id); });
    };
    // Core apps win over installed ones, and are returned even if nothing on this machine plays
    // the role.
    if (const auto core = std::ranges::find_if(all(), isNamed); core != all().end())
        return *core;

    auto found = std::ranges::find_if(installed, isNamed);
    // Looser matching starts at three characters, since one or two would hit too many names. The
    // installed list's order decides between several matches.
    if (found == installed.end() && key.size() >= 3) {
        found = std::ranges::find_if(installed, [&](const DiscoveredMacApp& app) {
            return app.name.contains(key, Qt::CaseInsensitive) &&
                   (app.name.startsWith(key, Qt::CaseInsensitive) || app.name.endsWith(key, Qt::CaseInsensitive) ||
                    Text::containsWord(app.name, key));
        });
    }
    if (found == installed.end() && key.size() >= 3) {
        // KCalc is "the calculator".
        found = std::ranges::find_if(installed, [&](const DiscoveredMacApp& app) {
            // Core rows are passed over, because their entry is merely the app that plays the
            // role, and its generic name would lead to the role instead of that app.
            return !app.isCoreApp && app.entry && Text::containsWord(app.entry->genericName, key);
        });
    }
    return found == installed.end() ? std::nullopt : std::optional(from(*found));
}
