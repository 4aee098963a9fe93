#include "Bench.h"
#include "Support/StopScope.h"
#include "Tools/Navigator/NavigatorRig.h"
#include "Tools/Navigator/Probes.h"

#include <qcoro/qcorotask.h>

namespace {

TEST(NavigatorBench, ARunAgainstItsSlowestProbe) {
    installStandIn("firefox", "Firefox", "Network;WebBrowser");
    installStandIn("neomutt", "NeoMutt", "Network;Email");
    Defaults defaults;
    PermissionManager permissions{defaults, InstalledApps::shared()};
    MacAppControllerService controller{
        permissions, {ScriptEngine::shared(), RunningApps::shared(), Workspace::shared(), AppRig::onePhoto}};
    QuilloLaptopNavigatorService navigator{controller, DesktopWindows::shared()};
    for (const char* app : {"debian-xterm", "firefox", "neomutt"})
        permissions.setBundleAllowed(true, app);

    // Held until the end of the test, under the same id "a" as the summary and the transcript
    // written next.
    const auto lock = AgentFiles::holdLock("a");
    AgentFiles::writeSummaries("('a', 'Fix login', 4, '1')");
    // Each repeat ends in a line break, so the transcript is 50,000 lines with one JSON object on
    // each.
    AgentFiles::writeTranscript("a", QByteArray("{\"type\":\"USER_INPUT\",\"content\":\"Go on\"}\n").repeated(50'000));
    AgentFiles::writeQuota("{}");
    for (int number = 0; number < 1000; ++number)
        Sandbox::write(QString("Downloads/%1.pdf").arg(number), {});
    // Tabs that are no coursework: their addresses hold no school word, as "example" holds "exam".
    QByteArrayList tabs;
    for (int number = 0; number < 40; ++number)
        tabs.append(QString(R"({"entries":[{"title":"Tab %1","url":"https://news.org/%1"}]})").arg(number).toUtf8());
    writeFirefoxSession(R"({"windows":[{"tabs":[)" + tabs.join(',') + "]}]}");
    for (int number = 0; number < 2000; ++number)
        Sandbox::write(QString("Maildir/cur/%1.host:2,S").arg(1'700'000'000 + number),
                       QString("From: a@b.org\nSubject: Quiz %1\n").arg(number).toUtf8());

    const StopScope windows;
    const auto open = [&](const QStringList& arguments) {
        Process::run({.program = "xterm", .arguments = arguments, .timeout = 120s}, windows.token());
    };
    // No shell reads these arguments, so each ";" reaches tmux as its own command separator. The
    // new session brings one pane and each split another, three in all, and cat keeps them open by
    // waiting for input.
    open({"-e", "tmux", "new", "cat", ";", "split-window", "cat", ";", "split-window", "cat"});
    // An xterm passes for the app by its window class and name.
    for (const char* app : {"firefox", "neomutt"})
        open({"-class", app, "-name", app, "-e", "cat"});
    const auto run = [&] { return QCoro::waitFor(navigator.navigateAndInspect("What's going on?")); };
    // The report gives 20 of the 40 tabs, so waiting for 40 would run into the timeout.
    ASSERT_TRUE(waitUntil([&] {
        const auto report = run();
        return report.terminalSnapshots.size() == 3 && report.browserTabs.size() == 20 &&
               report.assignmentFindings.size() == 12 + 6 + 0;
    }));

    // Taken anew at each call, so that the four probes that need a survey carry its cost in their
    // own time.
    const auto survey = [&] {
        return DesktopSurvey::take(permissions.discoveredMacApps(), permissions.selectedApps(),
                                   DesktopWindows::shared());
    };
    const std::array<std::function<void()>, 6> probes{
        Probes::collectAntigravitySessions,
        Probes::collectAntigravityQuota,
        [&] { Probes::collectTerminalBuffers(survey()); },
        [&] { Probes::collectBrowserTabs(survey()); },
        [&] { Probes::collectAssignmentAndGradeFindings(survey(), {}); },
        [&] { Probes::collectOpenWindows(survey()); },
    };
    // The greatest time and not the sum: a run that took its probes one after another would show
    // as a multiple of this floor.
    double slowest = 0;
    for (const auto& probe : probes)
        slowest = std::max(slowest, Bench::milliseconds(probe, 15));
    Bench::report({.what = "A navigator run: three tmux panes, a live session, 40 tabs, 2,000 messages, 1,000 files",
                   .value = Bench::milliseconds(run, 15),
                   .goal = "within 1.3×",
                   .floor = slowest,
                   .floorName = "its slowest probe"});
}

} // namespace
