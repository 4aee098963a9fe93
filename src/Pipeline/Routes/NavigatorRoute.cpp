/*
 * Inspects the laptop when the request's words call for it, then puts the report in the state and
 * its text in the prompt. The words also choose the status line that shows during the wait.
 */
#include "Pipeline/Routes/NavigatorRoute.h"

#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

namespace {

QString statusFor(FocusArea focus) {
    switch (focus) {
    case FocusArea::antigravityStatus: return "Checking Antigravity sessions & approvals…";
    case FocusArea::antigravityQuota: return "Checking the Antigravity model quota…";
    case FocusArea::assignmentsAndGrades: return "Checking for assignments & grades…";
    // Leaves the switch for the general line below, which the function needs as its final return.
    case FocusArea::fullLaptopOverview: break;
    }
    return "Looking at what is open on your laptop…";
}

} // namespace

bool NavigatorRoute::matches(const Turn& turn) const {
    return QuilloLaptopNavigatorService::shouldNavigateLaptop(turn.text());
}

QCoro::Task<> NavigatorRoute::run(Turn& turn) {
    const QString status = statusFor(QuilloLaptopNavigatorService::classifyFocus(turn.text()));
    turn.setStatus(status);
    turn.addThought(status);
    // Set before the wait, so that the request cannot also drive an app in a later route.
    turn.skipAppAction();

    const auto report = co_await m_navigator.navigateAndInspect(turn.text());
    if (turn.isCancelled())
        co_return;
    turn.state().setLaptopNavigationReport(report);
    turn.addThought(report.headlineSummary);
    turn.appendBlock(report.contextPromptBlock);
}
