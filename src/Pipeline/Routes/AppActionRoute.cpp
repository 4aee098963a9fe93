/*
 * Runs the app command found in a request and tells the brain how it went. If the controller holds
 * the action back for permission, the turn ends before the brain. Granting it moves the request
 * from the state into m_granted, and resume() then runs the stored action through the same
 * carryOut() as a direct command.
 */
#include "Pipeline/Routes/AppActionRoute.h"

#include "Tools/Apps/MacAppControllerService.h"

namespace {

QString promptBlock(const ExecutionOutcome& outcome) {
    QString block = "[Mac App Automation Result]\n" + outcome.message;
    if (const QString excerpt = outcome.payload["excerpt"].toString(); !excerpt.isEmpty())
        block += "\nPage text: " + excerpt;
    return block + (outcome.success ? "\nThis has already been done. Tell the user briefly, and do not do it again."
                                    : "\nThis did not work. Tell the user why, and do not claim that it was done.");
}

} // namespace

AppActionRoute::AppActionRoute(MacAppControllerService& controller, AppState& state)
    : m_controller(controller), m_state(state) {
    // Listens to the controller rather than to the outcome of run(), so requests blocked elsewhere
    // are kept too.
    connect(&controller, &MacAppControllerService::permissionBlocked, this,
            [this](const PendingPermissionRequest& request) { m_state.setPendingPermissionRequest(request); });
}

void AppActionRoute::turnBegan(const Turn& turn) {
    m_controller.setActiveUserPrompt(turn.text());
}

bool AppActionRoute::matches(const Turn& turn) const {
    return !turn.skipsAppAction() && m_controller.detectCommand(turn.text());
}

QCoro::Task<> AppActionRoute::run(Turn& turn) {
    // value() relies on matches() having found a command in this same text; without one it would
    // throw.
    const AutomationCommand command = m_controller.detectCommand(turn.text()).value();
    turn.setStatus("Running " + command.action + " in " + command.appName + "…");
    turn.addThought("Asking " + command.appName + " to run " + command.action + "…");
    // This is no coroutine itself, and its local command ends here; carryOut() takes its own copy,
    // which lasts as long as the task.
    return carryOut(turn, command);
}

std::optional<QString> AppActionRoute::grantPendingPermission() {
    if (!m_state.pendingPermissionRequest())
        return std::nullopt;
    // Copied before the slot is emptied, because resume() needs the action afterwards.
    m_granted = *m_state.pendingPermissionRequest();
    m_controller.permissions().forceEnableApp(m_granted.app);
    m_state.setPendingPermissionRequest(std::nullopt);
    return m_granted.originalPrompt;
}

QCoro::Task<> AppActionRoute::resume(Turn& turn) {
    // Takes the grant out, so that it serves one turn only.
    const PendingPermissionRequest request = std::exchange(m_granted, {});
    turn.setStatus("Running in " + request.app.name + "…");
    turn.addThought("Permission granted for " + request.app.name + " — running " + request.pendingAction.action + "…");
    return carryOut(turn, request.pendingAction);
}

QCoro::Task<> AppActionRoute::carryOut(Turn& turn, AutomationCommand command) {
    const ExecutionOutcome outcome = co_await m_controller.execute(command, turn.text(), turn.stopToken());
    // An app in the outcome means that the action waits for permission and has not run, so there
    // is no result for the brain to tell.
    if (outcome.app) {
        turn.addThought("Waiting for permission to use " + outcome.app->name);
        turn.endBeforeBrain();
        co_return;
    }
    turn.addThought(outcome.message);
    turn.appendBlock(promptBlock(outcome));
    // Lets the user learn the outcome even when no brain is available.
    turn.setReplyWithoutBrain(outcome.message);
}
