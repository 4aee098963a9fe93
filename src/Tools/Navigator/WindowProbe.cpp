/*
 * Lists the surveyed windows in two passes: first those on screen with their titles, then one
 * entry for each app that has none listed yet. Windows without a known owner are left out.
 */
#include "Tools/Navigator/Probes.h"

#include <algorithm>

namespace {

constexpr qsizetype maxWindows = 16;

/// While the user types into Velmora's bar no other window is active, and the topmost one counts.
QString frontmostApp(const DesktopSurvey& desktop) {
    auto front = std::ranges::find_if(desktop.windows, &DesktopWindow::isActive);
    if (front == desktop.windows.end())
        front = std::ranges::find_if(desktop.windows, &DesktopWindow::isOnScreen);
    // With no window to choose, the name is empty and marks nothing, as ownerless windows are not
    // listed.
    return front == desktop.windows.end() ? QString() : desktop.ownerName(*front);
}

} // namespace

QList<OpenWindowSummary> Probes::collectOpenWindows(const DesktopSurvey& desktop) {
    const QString frontmost = frontmostApp(desktop);
    QList<OpenWindowSummary> summaries;
    for (const DesktopWindow& window : desktop.windows) {
        const QString app = desktop.ownerName(window);
        const QString title = window.title.simplified();
        // The mark goes by app, so all windows of the frontmost app carry it. Untitled windows of
        // one app become equal and are listed once.
        const OpenWindowSummary summary{app, title.isEmpty() ? "Active Window" : title, app == frontmost};
        if (window.isOnScreen && !app.isEmpty() && !summaries.contains(summary))
            summaries.append(summary);
    }
    for (const DesktopWindow& window : desktop.windows) {
        const QString app = desktop.ownerName(window);
        if (!app.isEmpty() && std::ranges::count(summaries, app, &OpenWindowSummary::appName) == 0)
            summaries.append({app, "Running in Workspace", app == frontmost});
    }
    // Cutting at the end drops background apps first: 14 windows leave room for two.
    return summaries.mid(0, maxWindows);
}
