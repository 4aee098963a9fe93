/*
 * Starts a simulated call for a matching request and tells the brain that it is only a preview.
 * The card is fed separately: each session update goes straight into the state, also after run()
 * has returned.
 */
#include "Pipeline/Routes/CallPreviewRoute.h"

#include "Tools/Calls/CallTexts.h"
#include "Tools/Calls/CloudCallerAgentService.h"

CallPreviewRoute::CallPreviewRoute(CloudCallerAgentService& caller, AppState& state) : m_caller(caller) {
    // The state is the connection's context, so the updates end when it is destroyed and the
    // captured reference is not used after that.
    QObject::connect(&caller, &CloudCallerAgentService::sessionUpdated, &state,
                     [&state](const CallSession& call) { state.setActiveCallSession(call); });
}

bool CallPreviewRoute::matches(const Turn& turn) const {
    return CloudCallerAgentService::shouldTriggerAutonomousCall(turn.text());
}

QCoro::Task<> CallPreviewRoute::run(Turn& turn) {
    const QString callee = CallTexts::calleeNamed(turn.text()).value_or(CallTexts::calleeFromRequest(turn.text()));
    turn.setStatus("Starting a simulated call preview…");
    turn.addThought("Simulating a booking call to " + callee + " (a preview: no real call is placed)");
    turn.markCallPreviewStarted();
    m_caller.startAutonomousCall(turn.text(), callee);
    turn.appendBlock("[Simulated Call Preview]\nA simulated booking call to " + callee +
                     " is now playing in the user's command bar as a preview. No real phone call is placed and "
                     "nothing is booked; say so plainly if you mention the call.");
    // Nothing is awaited here; co_return is what makes this function a coroutine.
    co_return;
}
