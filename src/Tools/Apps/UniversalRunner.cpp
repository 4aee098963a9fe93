/*
 * Carries out actions on apps in general and supplies the shared endings for other runners: open,
 * inspect, quit and open an address. `runUniversalMacApp` tries the special cases first, music
 * commands and then web addresses and tabs in a browser, and falls back to inspecting or
 * activating the app. The coroutines take the action by value, so it lives on while a script or a
 * window call is awaited. Window calls block and therefore go through `Async::run`.
 */
#include "Support/Async.h"
#include "Support/Url.h"
#include "Tools/Apps/AppRunners.h"
#include "Tools/Apps/WebAddress.h"

namespace AppRunners {
namespace {

bool isBrowser(const DiscoveredMacApp& app) {
    static const QStringList identifiers{"com.google.Chrome", "com.brave.Browser", "company.thebrowser.Browser"};
    const QString name = app.name.toLower();
    // “arc” has to be the whole name, since it also occurs inside names such as “Search”.
    return identifiers.contains(app.bundleID) || Text::containsAny(name, {u"chrome", u"brave"}) || name == "arc" ||
           (app.entry && app.entry->categories.contains("WebBrowser"));
}

std::optional<PlaybackCommand> musicCommand(const AppAction& action) {
    if (action.app.bundleID != "com.apple.Music" && action.app.name.toLower() != "music")
        return std::nullopt;
    const QString request = action.requestText();
    // Earlier tests win: “play the next song” skips ahead, because “next” is looked for before
    // “play”.
    if (action.isAny({u"pause"}) || Text::containsWord(request, u"pause"))
        return PlaybackCommand::pause;
    if (action.isAny({u"next"}) || Text::containsAnyWord(request, {u"next", u"skip"}))
        return PlaybackCommand::next;
    if (action.isAny({u"prev"}) || Text::containsWord(request, u"previous"))
        return PlaybackCommand::previous;
    if (action.isAny({u"play"}) || Text::containsWord(request, u"play"))
        return PlaybackCommand::play;
    return std::nullopt;
}

Outcome controlMusic(AppAction action, PlaybackCommand command) {
    const QString verb = Script::verb(command);
    const auto track = co_await action.run(Script::ControlMusic{action.app, command});
    if (!track)
        co_return action.failed("control " + action.app.name, track.error());
    co_return action.done(track->isEmpty() ? "Executed " + verb + " in Apple Music."
                                           : "Apple Music (" + verb + "): " + *track + ".");
}

} // namespace

Outcome runUniversalMacApp(AppAction action) {
    if (const auto command = musicCommand(action))
        co_return co_await controlMusic(action, *command);

    if (isBrowser(action.app)) {
        const QString request = action.requestText();
        // The blank keeps the end of the request and the path from joining into one address; the
        // request is searched first.
        if (const QString address = WebAddress::firstIn(request + ' ' + action.command.path); !address.isEmpty())
            co_return co_await openAddress(action, address);
        if (action.isAny({u"inspect", u"read"}) || Text::containsAnyWord(request, {u"tab", u"tabs", u"url", u"page"})) {
            // A failed read counts as no tab, and the action goes on to the general handling
            // below.
            const QString tab = (co_await action.run(Script::ReadBrowserTab{action.app})).value_or(QString());
            if (!tab.isEmpty())
                co_return action.done("Active tab in " + action.app.name + ": " + tab + ".", {{"tab", tab}});
        }
    }

    if (action.isInspecting())
        co_return co_await inspect(action);
    // The outcome of this step is not reported; `activate` gives the answer.
    if (action.app.bundleID == BundleID::terminal || action.app.name.toLower() == "terminal")
        co_await action.run(Script::EnsureTerminalWindow{action.app});
    co_return co_await activate(action);
}

// Opening wins when an action matches both; one that matches neither is answered as unknown.
Outcome openOrInspect(AppAction action) {
    if (action.isOpening())
        co_return co_await activate(action);
    co_return action.isLookingInto() ? co_await inspect(action) : action.unknown();
}

Outcome activate(AppAction action) {
    const DiscoveredMacApp& app = action.app;
    if (const auto result = co_await action.run(Script::Activate{app}); !result)
        co_return action.failed("open " + app.name, result.error());
    co_return action.done("Connected to " + app.name + " and brought it to the front.", {{"bundle_id", app.bundleID}});
}

Outcome inspect(AppAction action) {
    const DiscoveredMacApp& app = action.app;
    // A failed window list only makes the app look not running, whereas failed titles end the
    // action.
    const auto windows =
        co_await Async::run([apps = action.facilities.runningApps, app] { return apps.windowsOf(app); });
    const auto titles = co_await action.run(Script::ListWindows{app});
    if (!titles)
        co_return action.failed("look into " + app.name, titles.error());

    const bool isRunning = windows && !windows->isEmpty();
    QString state = app.isAvailable() ? "Installed (Idle)" : "Not installed";
    // A window overrides the installed state; without a process number above 0 the text is plain
    // “Running”.
    if (isRunning)
        state = windows->first().pid > 0 ? "Running (PID " + QString::number(windows->first().pid) + ")" : "Running";
    const QString message =
        titles->isEmpty() ? "Looked into " + app.name + ": " + state + " · Bundle " + app.bundleID + "."
                          : "Looked into " + app.name + " (" + state + ") — Open windows/context: " + *titles + ".";
    co_return action.done(message, {{"bundle_id", app.bundleID}, {"running", isRunning}, {"windows", *titles}});
}

// Having no window is a success with its own wording, distinct from an error.
Outcome quit(AppAction action) {
    const DiscoveredMacApp& app = action.app;
    const auto wasRunning = co_await Async::run([apps = action.facilities.runningApps, app] { return apps.quit(app); });
    if (!wasRunning)
        co_return action.failed("close " + app.name, wasRunning.error());
    co_return action.done(*wasRunning ? "Closed " + app.name + "."
                                      : app.name + " has no open window, so there was nothing to close.");
}

Outcome openAddress(AppAction action, QString address) {
    // The scheme is added before the check, so a bare host passes as https, while an address that
    // names another scheme, such as ftp, keeps it and is refused.
    address = WebAddress::withScheme(address.trimmed());
    if (!Url::isWeb(QUrl(address)))
        co_return action.refused("Only http and https addresses can be opened.");
    if (const auto result = co_await action.run(Script::OpenLocation{action.app, address}); !result)
        co_return action.failed("open " + address, result.error());
    co_return action.done("Opened " + address + " in " + action.app.name + ".", {{"url", address}});
}

} // namespace AppRunners
