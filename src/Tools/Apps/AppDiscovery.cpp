/*
 * Builds the list of apps from what the desktop has installed. `discoverApps` first gives each
 * role a row, with `appPlaying` picking the program behind it, then adds a row for each installed
 * entry under its own id, labelled by `prettyCategory`. A program that plays a role can therefore
 * appear twice, once as the role and once as itself. The rows are sorted last.
 */
#include "Tools/Apps/AppDiscovery.h"

#include "Support/Text.h"

#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString generalCapability = "Launch, inspect windows/documents & control via AppleScript";

/// A role goes to the default handler of the first of its types that has one, else to an app of its category.
struct Role {
    QStringList mimeTypes;
    QString category;
};

// Notes has no row: the handler of Markdown is some editor, which allowing Notes must not hand over.
const QHash<QString, Role> roles{
    {BundleID::finder, {{"inode/directory"}, "FileManager"}},
    {BundleID::photos, {{"image/jpeg"}, "Photography"}},
    {BundleID::safari, {{"x-scheme-handler/https"}, "WebBrowser"}},
    {BundleID::messages, {{"x-scheme-handler/sms"}, {}}},
    {BundleID::spotify, {{"x-scheme-handler/spotify", "audio/mpeg"}, "Music"}},
    {BundleID::calendar, {{"x-scheme-handler/webcal"}, "Calendar"}},
    {BundleID::mail, {{"x-scheme-handler/mailto"}, "Email"}},
    {BundleID::reminders, {{}, "ProjectManagement"}},
    {BundleID::clock, {{}, "Clock"}},
    {BundleID::terminal, {{"x-scheme-handler/terminal"}, "TerminalEmulator"}},
};

// The executable found is usually a link, so it is followed to its target: one that ends at
// "gnome-terminal.wrapper" gives "gnome-terminal", as `baseName` stops at the first dot. Without
// such an executable the result is empty.
QString systemTerminalProgram() {
    return QFileInfo(QFileInfo(QStandardPaths::findExecutable("x-terminal-emulator")).canonicalFilePath()).baseName();
}

// Asks for default handlers in the order of the role's types, and searches by category only when
// none answers. A role without a row in the table has no types to ask for, and an empty result is
// normal: the role's row is still listed.
std::optional<InstalledApp> appPlaying(const QString& bundleID, const InstalledApps& installed,
                                       const QList<InstalledApp>& entries) {
    const Role role = roles.value(bundleID);
    for (const QString& type : role.mimeTypes) {
        if (auto handler = installed.defaultFor(type))
            return handler;
    }
    const QString preferredProgram = bundleID == BundleID::terminal ? systemTerminalProgram() : QString();
    std::optional<InstalledApp> chosen;
    for (const InstalledApp& entry : entries) {
        // The first entry of the category is taken, and only the preferred program can replace it.
        // With "konsole" before "xterm" and "xterm" preferred, "xterm" wins; with no preference
        // known, "konsole" stays.
        if (entry.categories.contains(role.category) && (!chosen || entry.executable == preferredProgram))
            chosen = entry;
    }
    return chosen;
}

QString prettyCategory(const QStringList& categories) {
    // The tests run from top to bottom on one joined text, so their order decides.
    // "System;Utility" becomes "system;utility" and is labelled as a utility, because that test
    // comes before the one for "system".
    const QString raw = categories.join(';').toLower();
    if (Text::containsAny(raw, {u"develop"}))
        return "Developer Tools";
    if (Text::containsAny(raw, {u"productivity", u"business", u"office"}))
        return "Productivity";
    if (Text::containsAny(raw, {u"music", u"video", u"photo", u"audio", u"graphics"}))
        return "Media & Creative";
    if (Text::containsAny(raw, {u"social", u"communication", u"chat", u"instantmessaging", u"email", u"telephony"}))
        return "Communication";
    if (raw.contains("utility"))
        return "macOS Utilities";
    if (Text::containsAny(raw, {u"system", u"settings"}))
        return "macOS System";
    return "Installed Mac App";
}

} // namespace

QList<DiscoveredMacApp> discoverApps(const InstalledApps& installed) {
    QList<InstalledApp> entries = installed.all();
    entries.removeIf([](const InstalledApp& entry) { return entry.name.contains("velmora", Qt::CaseInsensitive); });
    // Sorting by id makes the category search in `appPlaying` independent of the order in which
    // the desktop lists its entries.
    std::ranges::sort(entries, {}, &InstalledApp::id);

    QList<DiscoveredMacApp> apps;
    QSet<QString> listed;
    // The first row for an identifier stays and later ones are dropped. Roles must therefore be
    // added before the installed entries.
    const auto add = [&](DiscoveredMacApp app) {
        if (listed.contains(app.bundleID))
            return;
        listed.insert(app.bundleID);
        apps.append(std::move(app));
    };
    const auto player = [&](const QString& bundleID) { return appPlaying(bundleID, installed, entries); };

    for (const AccessibleApp& core : AccessibleApp::all())
        add({core.name, core.bundleID, player(core.bundleID), "Core Mac Integration", core.capabilitySubtitle, true});
    add({"Clock", BundleID::clock, player(BundleID::clock), "macOS System", generalCapability});
    add({"Terminal", BundleID::terminal, player(BundleID::terminal), "macOS Utilities", generalCapability});
    for (const InstalledApp& entry : entries)
        add({entry.name, entry.id, entry, prettyCategory(entry.categories), generalCapability});

    std::ranges::sort(apps, [](const DiscoveredMacApp& first, const DiscoveredMacApp& second) {
        if (first.isCoreApp != second.isCoreApp)
            return first.isCoreApp;
        // Names are compared without regard to case, and the identifier settles ties. Two rows
        // named "Terminal" keep a fixed order, "com.apple.Terminal" before "org.gnome.Terminal".
        const int order = first.name.toLower().localeAwareCompare(second.name.toLower());
        return order != 0 ? order < 0 : first.bundleID < second.bundleID;
    });
    return apps;
}
