/*
 * Defines two tools through which the chat brain works with applications: one opens an app, the
 * other carries out a named action in one. Each definition joins what the model reads (name,
 * description, parameter schema) with a status line for the user and a coroutine bound to the app
 * service. Both coroutines check their arguments, await execute() and give its payload as JSON;
 * missing arguments come back as a failure text that the model can read.
 */
#include "Brain/Chat/StandardTools.h"
#include "Tools/Apps/MacAppControllerService.h"

namespace {

// The arguments are taken by value, so that the coroutine's frame holds its own copy across
// co_await. The service is only pointed to and must outlive the run.
QCoro::Task<QString> launch(MacAppControllerService* apps, QJsonObject arguments, std::stop_token stop) {
    const QString name = arguments.value("name").toString().trimmed();
    if (name.isEmpty())
        co_return ToolRegistry::failure("Application name is required");
    const auto app = apps->permissions().find(name);
    if (!app)
        co_return ToolRegistry::failure("Application '" + name + "' was not found on this computer.");
    // Without a user prompt, a sentence made from the found app's name stands in: "Open Firefox"
    // for Firefox. control() passes an empty prompt on as it is.
    const QString prompt = apps->activeUserPrompt().isEmpty() ? "Open " + app->name : apps->activeUserPrompt();
    const auto outcome = co_await apps->execute({.appName = app->name, .action = "open"}, prompt, stop);
    co_return ToolRegistry::json(outcome.payload);
}

QCoro::Task<QString> control(MacAppControllerService* apps, QJsonObject arguments, std::stop_token stop) {
    // A missing key, or a value that is not a string, gives an empty string: {"query": 5} arrives
    // as an empty query.
    const auto text = [&arguments](const char* key) { return arguments.value(key).toString(); };
    const AutomationCommand command{.appName = text("app"),
                                    .action = text("action"),
                                    .title = text("title"),
                                    .body = text("body"),
                                    .query = text("query"),
                                    .recipient = text("recipient"),
                                    .path = text("path")};
    // Trimming serves this check alone; the command keeps the spaces it came with, whereas
    // launch() looks up the trimmed name.
    if (command.appName.trimmed().isEmpty() || command.action.trimmed().isEmpty())
        co_return ToolRegistry::failure("An app and an action are required");
    const auto outcome = co_await apps->execute(command, apps->activeUserPrompt(), stop);
    co_return ToolRegistry::json(outcome.payload);
}

QJsonObject textProperty(const QString& description) {
    return ToolRegistry::property("string", description);
}

} // namespace

// The tool holds the address of `apps` and must not be run after the service is gone. The status
// line uses the raw arguments: {"name": "Notes"} gives "Opening Notes…", and no name gives
// "Opening app…".
ToolRegistry::Tool StandardTools::openApp(MacAppControllerService& apps) {
    return {
        .name = "open_app",
        .description =
            "Open or bring to the front an application installed on this computer, by its name (e.g. \"Safari\", "
            "\"Notes\", \"Spotify\", \"Google Chrome\", \"Discord\", \"Xcode\").",
        .parameters = ToolRegistry::schema({{"name", textProperty("Application name")}}, {"name"}),
        .status = [](const QJsonObject& arguments) { return "Opening " + arguments["name"].toString("app") + "…"; },
        .run = std::bind_front(launch, &apps),
    };
}

ToolRegistry::Tool StandardTools::controlMacApp(MacAppControllerService& apps) {
    // These keys must match those that control() reads: one renamed here alone would arrive there
    // as an empty string, with no error unless it is the app or the action.
    const QJsonObject properties{
        {"app", textProperty("Target Mac application name (e.g. Clock, Finder, Notes, Safari, Spotify, Chrome, Slack, "
                             "Xcode, VS Code, Music, or any installed Mac app)")},
        {"action",
         textProperty(
             "Action to perform (e.g. set_timer, cancel_timer, stopwatch, alarm, inspect, look_into, open, quit, "
             "create_note, append_note, search_notes, play, pause, next, previous, read_active_tab, create_event, "
             "read_events, add_reminder, list_reminders, draft_message, draft_email, reveal, create_folder)")},
        {"title", textProperty("Note title, timer duration (e.g. \"5 minutes\"), event summary, reminder name, email "
                               "subject, or folder name")},
        {"body", textProperty("Note content, message text, or email body")},
        {"query", textProperty("Search query, timer duration (e.g. \"5 minutes\"), or URL")},
        {"recipient", textProperty("Recipient phone/email for Messages or Mail")},
        {"path", textProperty("Folder or file path for Finder")},
    };
    return {
        .name = "control_mac_app",
        .description =
            "Perform permission-gated automation or look into ANY connected Mac app installed on this computer "
            "(including Clock/Timers, Finder, Photos, Notes, Safari, Messages, Spotify, Calendar, Mail, Reminders, "
            "plus any connected app like Chrome, Xcode, Slack, Discord, VS Code, Figma, Terminal, Music, etc.).",
        .parameters = ToolRegistry::schema(properties, {"app", "action"}),
        .status =
            [](const QJsonObject& arguments) { return "Controlling " + arguments["app"].toString("Mac app") + "…"; },
        .run = std::bind_front(control, &apps),
    };
}
