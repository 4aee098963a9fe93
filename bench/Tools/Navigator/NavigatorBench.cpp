#include "Bench.h"
#include "Support/StopScope.h"
#include "Tools/Navigator/NavigatorRig.h"
#include "Tools/Navigator/Probes.h"

#include <qcoro/qcorotask.h>

namespace {

TEST(NavigatorBench, ARunAgainstItsSlowestProbe) {
    Defaults defaults;
    PermissionManager permissions{defaults, InstalledApps::shared()};
    MacAppControllerService controller{
        permissions, {ScriptEngine::shared(), RunningApps::shared(), Workspace::shared(), AppRig::onePhoto}};
    QuilloLaptopNavigatorService navigator{controller, DesktopWindows::shared()};
    permissions.setBundleAllowed(true, "debian-xterm");

    const auto lock = AgentFiles::holdLock("a");
    AgentFiles::writeSummaries("('a', 'Fix login', 4, '1')");
    AgentFiles::writeTranscript("a", QByteArray("{\"type\":\"USER_INPUT\",\"content\":\"Go on\"}\n").repeated(50'000));
    AgentFiles::writeQuota("{}");
    for (int number = 0; number < 1000; ++number)
        Sandbox::write(QString("Downloads/%1.pdf").arg(number), {});
    const StopScope terminal;
    Process::run({.program = "xterm",
                  .arguments = {"-e", "tmux", "new", "cat", ";", "split-window", "cat", ";", "split-window", "cat"},
                  .timeout = 120s},
                 terminal.token());
    const auto run = [&] { return QCoro::waitFor(navigator.navigateAndInspect("What's going on?")); };
    ASSERT_TRUE(waitUntil([&] { return run().terminalSnapshots.size() == 3; }));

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
    double slowest = 0;
    for (const auto& probe : probes)
        slowest = std::max(slowest, Bench::milliseconds(probe, 15));
    Bench::report({.what = "A navigator run: three tmux panes, a live session, 1,000 files",
                   .value = Bench::milliseconds(run, 15),
                   .goal = "within 1.3×",
                   .floor = slowest,
                   .floorName = "its slowest probe"});
}

} // namespace
