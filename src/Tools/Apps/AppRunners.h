#pragma once

#include "Support/Text.h"
#include "Tools/Apps/AutomationCommand.h"
#include "Tools/Apps/RunningApps.h"
#include "Tools/Apps/ScriptEngine.h"

#include <functional>

class CountdownTimers;
class Workspace;

/// What app actions are carried out with.
struct AppFacilities {
    ScriptEngine& scripts;
    RunningApps runningApps;
    Workspace& workspace;

    /// How many photos match the text, up to the limit.
    std::function<QCoro::Task<qsizetype>(QString text, int limit, std::stop_token)> countPhotos;
};

/// One allowed action on its way. Once it is stopped, its facilities may be gone.
struct AppAction {
    DiscoveredMacApp app;
    QString name; ///< The command's action, in lower case and trimmed.
    AutomationCommand command;
    AppFacilities facilities;
    std::stop_token stop;

    bool isAny(Text::Phrases words) const { return Text::containsAny(name, words); }
    bool isOpening() const { return isAny({u"open", u"launch", u"activate"}); }
    bool isQuitting() const { return isAny({u"quit", u"close"}) && !isAny({u"tab"}); }
    bool isLookingInto() const { return isAny({u"inspect", u"look_into"}); }

    /// The wider sense, for apps that have nothing else to read.
    bool isInspecting() const { return isAny({u"inspect", u"look", u"status", u"read", u"window"}); }

    /// The command's query, title and body as one text.
    QString requestText() const;

    QCoro::Task<Result<QString>> run(AppScript script) const;

    ExecutionOutcome done(const QString& message, QJsonObject details = {}) const;

    /// "Couldn't <attempt>: <reason>".
    ExecutionOutcome failed(const QString& attempt, const Failure& reason) const;
    ExecutionOutcome refused(const QString& message) const;
    ExecutionOutcome unknown() const;
};

/// The first of the texts that is not empty.
QString firstGiven(std::initializer_list<QString> texts);

/// A runner does one action in one app and says what came of it. One that does not know the action changes nothing.
namespace AppRunners {

using Outcome = QCoro::Task<ExecutionOutcome>;

Outcome runFinder(AppAction action);
Outcome runPhotos(AppAction action);
Outcome runNotes(AppAction action);
Outcome runSafari(AppAction action);
Outcome runMessages(AppAction action);
Outcome runSpotify(AppAction action);
Outcome runCalendar(AppAction action);
Outcome runMail(AppAction action);
Outcome runReminders(AppAction action);
Outcome runUniversalMacApp(AppAction action);

/// Uses the timers only before it first waits.
Outcome runClockTimer(AppAction action, CountdownTimers& timers);

// What can be done with any app.
Outcome activate(AppAction action);
Outcome inspect(AppAction action);
Outcome quit(AppAction action);
Outcome openAddress(AppAction action, QString address);

/// Opens or inspects, for the actions that a core app's runner has no branch for.
Outcome openOrInspect(AppAction action);

} // namespace AppRunners
