/*
 * Ties apps to their open windows and starts, raises or closes them on that basis. An app counts
 * as running when it has a window that owns() matches, so one without windows is launched by
 * bringUp() and left alone by quit(). Calls block, quit() for about five seconds at worst while it
 * polls.
 */
#include "Tools/Apps/RunningApps.h"

#include <QDeadlineTimer>

#include <thread>

using namespace std::chrono_literals;

bool RunningApps::owns(const DiscoveredMacApp& app, const DesktopWindow& window) {
    if (!app.entry || window.className.isEmpty())
        return false;
    const InstalledApp& entry = *app.entry;
    const auto hasClass = [&](const QString& name) { return window.className.compare(name, Qt::CaseInsensitive) == 0; };
    if (hasClass(entry.id))
        return true;
    // A declared window class is decisive: the looser guesses below are not tried when it fails to
    // match.
    if (!entry.windowClass.isEmpty())
        return hasClass(entry.windowClass) || window.instanceName == entry.windowClass;
    // The last part of an identifier may serve as the class: "org.gnome.Nautilus" gives
    // "Nautilus".
    return hasClass(entry.executable) || hasClass(entry.id.section('.', -1)) ||
           (!entry.executable.isEmpty() && window.instanceName == entry.executable);
}

Result<QList<DesktopWindow>> RunningApps::windowsOf(const DiscoveredMacApp& app) const {
    if (!app.entry)
        return {};
    auto windows = m_windows->list();
    if (windows)
        windows->removeIf([&](const DesktopWindow& window) { return !owns(app, window); });
    return windows;
}

Result<> RunningApps::bringUp(const DiscoveredMacApp& app) const {
    const auto windows = windowsOf(app);
    // A window list that cannot be read leads to a launch too, not to an error.
    return windows && !windows->isEmpty() ? m_windows->activate(windows->first().id) : launch(app);
}

Result<> RunningApps::launch(const DiscoveredMacApp& app, const QList<QUrl>& urls) const {
    if (!app.entry)
        return fail(Failure::unavailable("No application on this desktop stands for " + app.name + "."));
    return m_installed->launch(app.entry->id, urls);
}

Result<bool> RunningApps::quit(const DiscoveredMacApp& app) const {
    auto windows = windowsOf(app);
    if (!windows)
        return fail(windows.error());
    if (windows->isEmpty())
        return false;
    for (const DesktopWindow& window : *windows) {
        if (const auto asked = m_windows->close(window.id); !asked)
            return fail(asked.error());
    }
    // The first look comes before any sleep. A failed listing is not taken for closed windows, but
    // tried again until the deadline.
    for (const QDeadlineTimer deadline(5s); !deadline.hasExpired(); std::this_thread::sleep_for(40ms)) {
        windows = windowsOf(app);
        if (windows && windows->isEmpty())
            return true;
    }
    return fail(app.name + " is still open; it may be asking about unsaved work.");
}
