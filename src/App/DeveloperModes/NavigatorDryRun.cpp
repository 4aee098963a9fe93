/*
 * Puts a fixed list of goals to the shared navigator and prints the focus and headline of each
 * report, then the start of the last report's context block. run() starts the coroutine and pumps
 * the event loop until the coroutine sets its flag.
 */
#include "App/DeveloperModes/NavigatorDryRun.h"

#include "App/DeveloperModes/Console.h"
#include "Support/Text.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

using namespace std::chrono_literals;

namespace {

const QStringList goals{
    "Did that anti-gravity message finish? And does it need something to be approved?",
    "How much of my Claude 5.5 usage limit is left on Antigravity?",
    "Did my assignment get graded?",
    "What's going on on my laptop right now?",
};

constexpr qsizetype sampleLength = 1600;

// Awaits each report before it sends the next goal, so the printed groups keep the order of the
// list.
QCoro::Task<> inspectAll(std::shared_ptr<bool> done) {
    auto& navigator = QuilloLaptopNavigatorService::shared();
    for (const QString& goal : goals) {
        const LaptopNavigationReport report = co_await navigator.navigateAndInspect(goal, false);
        Console::print("=== PROMPT: " + goal);
        Console::print("FOCUS: " + rawValue(report.focusArea));
        Console::print("HEADLINE: " + report.headlineSummary);
    }
    if (const auto& last = navigator.lastReport())
        Console::print("\n--- SAMPLE CONTEXT BLOCK ---\n" + Text::prefix(last->contextPromptBlock, sampleLength));
    *done = true;
}

} // namespace

int NavigatorDryRun::run() {
    auto done = std::make_shared<bool>(false);
    const auto task = inspectAll(done);
    // The probes bound their own time; this only waits for them.
    Console::pumpUntil([&done] { return *done; }, std::chrono::hours(1), 10ms);
    // The output is there to be read and is not judged here: the status is 0 whatever the reports
    // say.
    return 0;
}
