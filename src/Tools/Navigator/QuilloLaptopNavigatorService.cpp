/*
 * Answers a request about the laptop by running the probes side by side and merging what they find
 * into one report. The session and quota probes start at once, while the other four wait for the
 * survey of the desktop. Each run holds its own request, survey and stop token; the service itself
 * keeps just the last report and a count of the runs under way.
 */
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

#include "Support/Async.h"
#include "Support/ProcessInstance.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "Tools/Navigator/Probes.h"
#include "Tools/Navigator/ReportTexts.h"

namespace {

// The parameters are taken by value because a coroutine outlives the call that made it, and a
// reference could dangle after the first suspension.
QCoro::Task<LaptopNavigationReport> inspect(QString request, QCoro::Task<DesktopSurvey> survey, std::stop_token stop) {
    // A task starts when it is made, so the probes run side by side.
    auto sessionsProbe = Async::run(Probes::collectAntigravitySessions);
    auto quotaProbe = Async::run(Probes::collectAntigravityQuota);
    const DesktopSurvey desktop = co_await survey;
    auto terminalProbe = Async::run([=] { return Probes::collectTerminalBuffers(desktop, stop); });
    auto browserProbe = Async::run([=] { return Probes::collectBrowserTabs(desktop); });
    auto courseworkProbe = Async::run([=] { return Probes::collectAssignmentAndGradeFindings(desktop, request); });
    auto windowProbe = Async::run([=] { return Probes::collectOpenWindows(desktop); });

    LaptopNavigationReport report{.focusArea = QuilloLaptopNavigatorService::classifyFocus(request)};
    report.terminalSnapshots = co_await terminalProbe;
    // The terminal texts have to be there before the sessions are enriched, so that probe is
    // awaited first. The order of awaiting costs no time, since the tasks already run.
    report.antigravitySessions =
        Probes::enrichSessionsWithTerminalState(co_await sessionsProbe, report.terminalSnapshots);
    report.quotaSnapshot = co_await quotaProbe;
    report.openWindows = co_await windowProbe;
    const Probes::Tabs browsers = co_await browserProbe;
    const Probes::Coursework coursework = co_await courseworkProbe;

    report.browserTabs = browsers.tabs;
    report.assignmentFindings = coursework.findings;
    // Prepending puts the tabs ahead of the coursework findings and turns their order round: tabs
    // A and B give B, A, then the rest.
    for (const BrowserTabSnapshot& tab : browsers.tabs) {
        if (tab.isGradeOrAssignmentRelated)
            report.assignmentFindings.prepend({tab.browserName + " Tab", tab.title, tab.url, tab.url});
    }
    report.sourcesRead = {browsers.browsersRead, coursework.hasReadMail, coursework.hasReadFolders};
    report.timestamp = QDateTime::currentDateTimeUtc();
    // Both texts are built from the report, so they come after the fields they describe, and the
    // headline comes before the block that repeats it.
    report.headlineSummary = ReportTexts::buildHeadline(report);
    report.contextPromptBlock = ReportTexts::buildLLMContextBlock(report);
    co_return report;
}

} // namespace

QuilloLaptopNavigatorService& QuilloLaptopNavigatorService::shared() {
    static auto& instance =
        makeProcessInstance<QuilloLaptopNavigatorService>(MacAppControllerService::shared(), DesktopWindows::shared());
    return instance;
}

QCoro::Task<LaptopNavigationReport> QuilloLaptopNavigatorService::navigateAndInspect(QString request,
                                                                                     bool /*forceQuotaRefresh*/) {
    // Taken before the first suspension, so that the check after it reads a local and touches no
    // member once a stop is requested.
    const auto stop = m_lifetime.token();
    ++m_runCount;
    setScanning(true);
    const LaptopNavigationReport report = co_await inspect(request, surveyDesktop(), stop);
    if (!stop.stop_requested()) {
        setLastReport(report);
        // Runs may overlap: when the first of two ends, the count falls from 2 to 1 and scanning
        // stays on; the second brings it to 0.
        setScanning(--m_runCount > 0);
    }
    co_return report;
}

QCoro::Task<> QuilloLaptopNavigatorService::jumpToApp(QString name) {
    const auto stop = m_lifetime.token();
    const auto window = (co_await surveyDesktop()).windowOfApp(name);
    if (stop.stop_requested())
        co_return;
    // An open window is raised directly. Without one, the name is looked up among the known apps,
    // and an unknown name does nothing.
    if (window)
        co_await Async::run([windows = &m_windows, id = window->id] { return windows->activate(id); });
    else if (const auto app = m_apps.permissions().find(name))
        co_await m_apps.execute({.appName = app->name, .action = "open"}, "Open " + app->name, stop);
}

// The permissions are reloaded and both app lists copied before the task is made, so the survey
// works on its own lists and never on the permission manager.
QCoro::Task<DesktopSurvey> QuilloLaptopNavigatorService::surveyDesktop() {
    PermissionManager& permissions = m_apps.permissions();
    permissions.reload();
    return Async::run([apps = permissions.discoveredMacApps(), allowed = permissions.selectedApps(),
                       windows = &m_windows] { return DesktopSurvey::take(apps, allowed, *windows); });
}
