/*
 * Lists the open tabs of the browsers that the user allowed, up to a total shared by them all.
 * Firefox is asked for its session, which knows every tab and its address; otherwise each window
 * stands for one tab, known by its title.
 */
#include "Platform/Browsers/FirefoxSession.h"
#include "Support/Text.h"
#include "Tools/Navigator/Probes.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype maxTabs = 20;
/// A page chooses its own title and address, and a "data:" address can be megabytes long.
constexpr qsizetype maxFieldLength = 500;

/// "Tides — Mozilla Firefox" shows the tab "Tides".
QString tabTitle(const DesktopWindow& window, const QString& browserName) {
    // The first group is greedy, so the split falls at the last dash: "Tides - Today — Mozilla
    // Firefox" gives "Tides - Today". A title without such an ending is kept whole.
    static const auto titleAndApp = Text::pattern("^(.*) [-–—] (.*)$");
    const auto parts = titleAndApp.match(window.title);
    return Text::containsWord(parts.captured(2), browserName.section(' ', 0, 0)) ? parts.captured(1) : window.title;
}

QList<FirefoxSession::Tab> tabsOf(const InstalledApp& browser, const QList<DesktopWindow>& windows) {
    if (browser.id.contains("firefox", Qt::CaseInsensitive)) {
        // A session that cannot be read falls through to the window titles.
        if (const auto tabs = FirefoxSession::openTabs())
            return *tabs;
    }
    QList<FirefoxSession::Tab> tabs;
    for (const DesktopWindow& window : windows)
        tabs.append({.title = tabTitle(window, browser.name)});
    return tabs;
}

} // namespace

Probes::Tabs Probes::collectBrowserTabs(const DesktopSurvey& desktop) {
    Tabs found;
    for (const DiscoveredMacApp& browser : desktop.allowedApps(BundleID::safari, "WebBrowser")) {
        const auto windows = desktop.windowsOf({browser});
        // A browser skipped here is not reported as read, whether it has no window or the list is
        // already full.
        if (windows.isEmpty() || found.tabs.size() == maxTabs)
            continue;
        found.browsersRead.append(browser.entry->name);
        for (const auto& tab : tabsOf(*browser.entry, windows)) {
            // Line breaks and runs of spaces collapse before the cut, so they use up none of the
            // length.
            const QString title = Text::truncated(tab.title.simplified(), maxFieldLength);
            const QString url = Text::truncated(tab.url.simplified(), maxFieldLength);
            if (!title.isEmpty())
                found.tabs.append({browser.entry->name, title, url, isSchoolOrGradeText(title + ' ' + url)});
            if (found.tabs.size() == maxTabs)
                break;
        }
    }
    return found;
}
