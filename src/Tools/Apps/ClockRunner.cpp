/*
 * Answers requests about timers, alarms and the stopwatch by combining the assistant's own
 * countdown with a script for the Clock app. runClockTimer() picks the intent from the words of
 * the action and the request, in a fixed order, and changes the countdown timers before it returns
 * a task. The coroutines above it then run the script and word the reply according to how far
 * Clock could be operated.
 */
#include "Tools/Apps/AppRunners.h"
#include "Tools/Apps/CountdownTimers.h"

namespace AppRunners {
namespace {

// Where no Mac app can be driven, a successful script has merely brought Clock up, so the reply
// asks the user to choose the tab.
Outcome showTab(AppAction action, QString tab, QString payloadAction) {
    const bool canSwitch = action.facilities.scripts.drivesMacApps();
    if (const auto shown = co_await action.run(Script::ShowClockTab{action.app, tab}); !shown)
        co_return action.failed("show the " + tab + " tab", shown.error());
    co_return action.done(canSwitch ? "Opened Clock and switched to the " + tab + " tab."
                                    : "Opened Clock; choose its " + tab + " tab there.",
                          {{"action", payloadAction}});
}

// The result of the script is dropped. The count comes from the countdown timers, which the caller
// has cancelled already, so the reply holds even if Clock cannot be operated.
Outcome reportCancelled(AppAction action, qsizetype count) {
    co_await action.run(Script::CancelClockTimer{});
    co_return action.done(count > 0 ? "Cancelled the active timer in Clock." : "There was no timer to cancel.",
                          {{"action", "cancel_timer"}});
}

/// Our own timer runs whatever becomes of the one in the Clock app.
Outcome reportStarted(AppAction action, TimerDuration duration) {
    // Three results are told apart: text with “STARTED” means that Clock runs the timer too, other
    // text that Clock was merely opened, and an error that just the countdown runs.
    const auto output = co_await action.run(Script::StartClockTimer{duration.seconds});
    const bool isInClock = output && output->contains("STARTED");
    QString message = "Started a " + duration.label;
    if (isInClock)
        message += " timer directly inside macOS Clock (Timers tab → " +
                   Script::clockFields(duration.seconds).join(':') + " → Start).";
    else
        message += output ? " countdown timer and opened macOS Clock." : " countdown timer.";
    co_return action.done(message, {{"action", "set_timer"},
                                    {"duration_seconds", duration.seconds},
                                    {"duration_label", duration.label},
                                    {"clock_ui_started", isInClock}});
}

// Gives a finished outcome the task type that runClockTimer() returns, since that function is no
// coroutine itself.
Outcome now(ExecutionOutcome outcome) {
    co_return outcome;
}

/// Leaves out what the timer is for: "set a timer for ten minutes to clear the table".
QString withoutPurpose(QString request) {
    // Cuts from the first “to” after the word “timer” to the end; a “to” before “timer” stays.
    static const auto purpose = Text::pattern(R"((\btimer\b.*?)\bto\b.*)", QRegularExpression::CaseInsensitiveOption);
    return request.replace(purpose, R"(\1)");
}

} // namespace

// Not a coroutine, so the reference to the timers is used up before anything can suspend.
Outcome runClockTimer(AppAction action, CountdownTimers& timers) {
    const QString request = action.requestText();
    const QString order = action.name + ' ' + withoutPurpose(request);
    // The tabs are checked before the cancelling words, so “stop the alarm” shows the Alarms tab
    // and leaves running countdowns alone.
    if (Text::containsWord(order, u"stopwatch"))
        return showTab(action, "Stopwatch", "stopwatch");
    if (Text::containsAnyWord(order, {u"alarm", u"alarms"}))
        return showTab(action, "Alarms", "alarm");
    if (Text::containsAnyWord(order, {u"cancel", u"stop", u"clear", u"reset", u"delete", u"remove", u"turn off"}))
        return reportCancelled(action, timers.cancelAll());

    // A stated length is enough to start a timer without a verb, unless the action is an
    // inspection.
    const bool isStarting = Text::containsAnyWord(action.name, {u"set", u"start", u"create", u"countdown"}) ||
                            action.name == "timer" || (!action.isInspecting() && TimerDuration::statedIn(request));
    if (!isStarting)
        return openOrInspect(action);
    // A length that was said but cannot be read is never replaced by the usual five minutes.
    if (!TimerDuration::statedIn(request) && TimerDuration::isMentionedIn(request))
        return now(action.refused("No timer was started: I could not tell how long it should run from “" +
                                  withoutClosingFullStop(request) + "”. Say it as “set a timer for 10 minutes”."));
    const TimerDuration duration = parseTimerDuration(request);
    if (duration.seconds > TimerDuration::longest)
        return now(action.refused("A timer can run for a year at most."));
    timers.start(duration);
    return reportStarted(action, duration);
}

} // namespace AppRunners
