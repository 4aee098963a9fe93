/*
 * Builds the table row that lets a brain inspect the live state of the laptop. The factory binds
 * the navigator and the app controller into a coroutine, which leaves the arguments and the stop
 * token for the registry to supply. The coroutine awaits the navigator's report and flattens it
 * into the JSON text that goes back to the brain.
 */
#include "Brain/Chat/StandardTools.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

namespace {

// The arguments are taken by value, so the coroutine's frame still owns them after it suspends.
QCoro::Task<QString> navigate(QuilloLaptopNavigatorService* navigator, const MacAppControllerService* apps,
                              QJsonObject arguments, std::stop_token) {
    // A "query" that is missing or not a string falls back to the active user prompt, but an empty
    // string is passed on as it is. "refresh_quota" counts only as a JSON boolean: the string
    // "true" reads as false.
    const auto report = co_await navigator->navigateAndInspect(
        arguments.value("query").toString(apps->activeUserPrompt()), arguments.value("refresh_quota").toBool());
    co_return ToolRegistry::json({{"ok", true},
                                  {"focus", rawValue(report.focusArea)},
                                  {"headline", report.headlineSummary},
                                  {"telemetry", report.contextPromptBlock}});
}

} // namespace

ToolRegistry::Tool StandardTools::navigateLaptop(QuilloLaptopNavigatorService& navigator,
                                                 const MacAppControllerService& apps) {
    const QJsonObject properties{
        {"query", ToolRegistry::property(
                      "string", "What to inspect on the laptop (e.g. \"antigravity session approval\", \"claude 5.5 "
                                "quota\", \"did my assignment get graded\", \"what is open on my laptop\")")},
        {"refresh_quota",
         ToolRegistry::property("boolean", "Set true to force a fresh live sync with the Antigravity Cloud Code API")},
    };
    // Both services are bound by address, so they must outlive the returned row.
    return {
        .name = "navigate_laptop",
        .description = "Tier 3 Quillo Laptop Navigator: Inspect live Antigravity CLI/IDE sessions (whether a message "
                       "finished or needs approval), check live Antigravity model quotas (Claude Opus/Sonnet 5.5 & "
                       "Gemini 4 Argon remaining usage limits), check open browser tabs/Mail/coursework for graded "
                       "assignments, and see all open windows on this computer.",
        .parameters = ToolRegistry::schema(properties, {"query"}),
        .status = [](const QJsonObject&) { return QString("Navigating laptop & inspecting live state…"); },
        .run = std::bind_front(navigate, &navigator, &apps),
    };
}
