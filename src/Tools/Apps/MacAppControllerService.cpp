/*
 * Takes a command for an app from the sentence to its outcome. After detectCommand() has found
 * one, execute() looks the app up, checks the allow list, and either holds the command back with a
 * signal or passes it to performAuthorized(), which picks the runner. Actions are coroutines and
 * may overlap, so a turn counter decides which of them may write the shared status. Finished
 * timers are announced apart from any action.
 */
#include "Tools/Apps/MacAppControllerService.h"

#include "Platform/Workspace/Workspace.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"
#include "Tools/Apps/CommandParser.h"
#include "Tools/Files/PhotoSearcherService.h"

LOG_CATEGORY(lcApps, "apps")

namespace {

// Apps missing here fall to the universal runner, except Clock: its runner also takes the timers
// and so does not fit this function type. performAuthorized() chooses it separately.
const QHash<QString, AppRunners::Outcome (*)(AppAction)> coreRunners{
    {BundleID::finder, AppRunners::runFinder},       {BundleID::photos, AppRunners::runPhotos},
    {BundleID::notes, AppRunners::runNotes},         {BundleID::safari, AppRunners::runSafari},
    {BundleID::messages, AppRunners::runMessages},   {BundleID::spotify, AppRunners::runSpotify},
    {BundleID::calendar, AppRunners::runCalendar},   {BundleID::mail, AppRunners::runMail},
    {BundleID::reminders, AppRunners::runReminders},
};

QString humanActionDescription(const AccessibleApp& app) {
    static const QHash<QString, QString> descriptions{
        {BundleID::clock, "Set countdown timer in Clock"}, {BundleID::notes, "Create or update note in Notes"},
        {BundleID::spotify, "Control Spotify playback"},   {BundleID::safari, "Read active Safari tab"},
        {BundleID::calendar, "Access Calendar events"},    {BundleID::reminders, "Update Reminders list"},
        {BundleID::messages, "Draft message in Messages"}, {BundleID::mail, "Compose email in Mail"},
        {BundleID::photos, "Search Photos library"},       {BundleID::finder, "Reveal or create folder in Finder"},
    };
    return descriptions.value(app.bundleID, "Control " + app.name);
}

// Text and token are taken by value, so that they live in the coroutine while the search is
// suspended.
QCoro::Task<qsizetype> countPhotos(QString text, int limit, std::stop_token stop) {
    co_return (co_await PhotoSearcherService::searchPhotos(text, limit, stop)).hits.size();
}

} // namespace

MacAppControllerService::MacAppControllerService(PermissionManager& permissions, AppFacilities facilities)
    : m_permissions(permissions), m_facilities(std::move(facilities)) {
    // The task is not awaited: the announcement runs on by itself and deals with its own failure.
    connect(&m_timers, &CountdownTimers::finished, this, [this](const QString& label) { announce(label); });
}

MacAppControllerService& MacAppControllerService::shared() {
    static auto& instance = makeProcessInstance<MacAppControllerService>(
        PermissionManager::shared(),
        AppFacilities{ScriptEngine::shared(), RunningApps::shared(), Workspace::shared(), countPhotos});
    return instance;
}

// Looks through the discovered apps, not just the allowed ones, so that a command for a blocked
// app is still recognised and execute() can ask for access.
std::optional<AutomationCommand> MacAppControllerService::detectCommand(const QString& request) const {
    return CommandParser::detectCommand(request, m_permissions.discoveredMacApps());
}

QCoro::Task<ExecutionOutcome> MacAppControllerService::execute(AutomationCommand command, QString originalPrompt,
                                                               std::stop_token stop) {
    // Comes before the allow list check, so that a missing app gives an error and not a request
    // for access.
    const auto app = m_permissions.find(command.appName);
    if (!app) {
        const QString error = command.appName + " is not installed on this computer";
        co_return {.message = error + ".", .payload = {{"ok", false}, {"error", error}}};
    }
    // Takes up a stored list that has changed, so that the check below goes by what is saved now.
    m_permissions.reload();
    if (!m_permissions.selectedApps().contains(app->bundleID))
        co_return holdBack(command, *app,
                           firstGiven({originalPrompt, activeUserPrompt(), command.action + " in " + app->name}));

    // Joins two tokens into one: the caller's stop or the end of this object stops `either`, at
    // once if it has already happened. `end` holds a copy of the source, which shares its state.
    std::stop_source either;
    const auto end = [either]() mutable { either.request_stop(); };
    const std::stop_callback onStop(stop, end);
    const std::stop_callback onDeath(m_lifetime.token(), end);
    // Awaited here because the callbacks live in this coroutine's frame: handing the task on would
    // unhook them while the action still runs. The discovered row is passed on, as it carries the
    // desktop entry.
    co_return co_await performAuthorized({m_permissions.discovered(app->bundleID).value(),
                                          command.action.trimmed().toLower(), command, m_facilities,
                                          either.get_token()});
}

ExecutionOutcome MacAppControllerService::holdBack(const AutomationCommand& command, const AccessibleApp& app,
                                                   const QString& prompt) {
    // The request carries the whole command, so that a listener has what it needs to run it once
    // access is given.
    Q_EMIT permissionBlocked({QUuid::createUuid(), app, humanActionDescription(app), prompt, command});
    const QString need = "Velmora needs access to " + app.name + ". ";
    return {
        .app = app,
        .message =
            need + "Click \"Allow & Run\" in the command bar popup to connect " + app.name + " and run this action.",
        .payload = {{"ok", false},
                    {"permission_blocked", true},
                    {"app", app.name},
                    {"bundle_id", app.bundleID},
                    {"message", need + "The inline permission request banner is now shown in the popup — ask the user "
                                       "to click \"Allow & Run\"."}},
    };
}

QCoro::Task<ExecutionOutcome> MacAppControllerService::performAuthorized(AppAction action) {
    const bool setsStatus = !action.app.isCoreApp || action.isOpening() || action.isLookingInto();
    // If action 1 still waits when action 2 starts, the counter stands at 2, so action 1 finds its
    // turn outdated and writes no status. An action with turn 0 leaves the counter alone and
    // displaces nobody.
    const quint64 turn = setsStatus ? ++m_statusTurn : 0;
    // On this desktop a note needs no app, and a handler that was launched first would open a second window.
    if (m_facilities.scripts.drivesMacApps() && !action.isQuitting() && !action.isLookingInto())
        co_await action.run(Script::Activate{action.app});
    // A stop may have come during activation; without this check the runner would still begin.
    if (action.stop.stop_requested())
        co_return action.refused(Failure::cancelled().message);

    const auto runner = coreRunners.value(action.app.bundleID, AppRunners::runUniversalMacApp);
    const bool isClock = action.app.bundleID == BundleID::clock;
    // Quitting takes precedence over the app's own runner, Clock's included. Just the chosen
    // branch is called, so a single coroutine starts.
    const ExecutionOutcome outcome = co_await (action.isQuitting() ? AppRunners::quit(action)
                                               : isClock           ? AppRunners::runClockTimer(action, m_timers)
                                                                   : runner(action));
    if (setsStatus && turn == m_statusTurn && !action.stop.stop_requested())
        m_permissions.setLastAppInspectionStatus(outcome.message);
    co_return outcome;
}

// The label is a copy, since the signal's reference need not outlive the first suspension.
QCoro::Task<> MacAppControllerService::announce(QString timerLabel) {
    const auto announced = co_await m_facilities.scripts.run(Script::AnnounceTimer{timerLabel}, m_lifetime.token());
    if (!announced && !announced.error().isCancelled())
        qCWarning(lcApps).noquote() << "A timer ended unnoticed:" << announced.error().message;
}
