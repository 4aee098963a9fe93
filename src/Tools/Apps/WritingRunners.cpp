// Notes, Calendar, Reminders, Mail and Messages.

#include "Platform/Workspace/Workspace.h"
#include "Support/Dates.h"
#include "Support/Url.h"
#include "Tools/Apps/AppRunners.h"

namespace AppRunners {
namespace {

bool isReading(const AppAction& action) {
    return action.isAny({u"list", u"read", u"show", u"check", u"get", u"search", u"find"});
}

bool isWriting(const AppAction& action) {
    return action.isAny({u"create", u"add", u"new", u"make", u"write", u"save"});
}

// “draft”, “compose”, “send” and “prepare” decide alone; a writing word counts only when no
// reading word comes with it.
bool isDrafting(const AppAction& action) {
    return action.isAny({u"draft", u"compose", u"send", u"prepare"}) || (isWriting(action) && !isReading(action));
}

/// Calendar and Reminders need no app: without one, opening them reads them.
bool concernsTheApp(const AppAction& action) {
    // A reading word turns opening into listing even when the app is there.
    return action.isLookingInto() || (action.isOpening() && action.app.entry && !isReading(action));
}

Outcome searchNotes(AppAction action) {
    const QString term = withoutClosingFullStop(firstGiven({action.command.query, action.command.title}));
    const auto names = co_await action.run(Script::SearchNotes{term});
    if (!names)
        co_return action.failed("search Notes", names.error());
    co_return action.done(names->isEmpty() ? "Searched Notes for “" + term + "” — no matching notes found."
                                           : "Found matching notes in Notes: " + *names + ".",
                          {{"matches", *names}});
}

// No time is read from the request: the event starts 3600 seconds from now, so one added at 2:10
// PM begins at 3:10 PM, and the answer names that time.
Outcome addEvent(AppAction action) {
    const QString title = firstGiven({withoutClosingFullStop(action.command.title), action.command.query, "New Event"});
    const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
    if (const auto added = co_await action.run(Script::AddEvent{title, action.command.body, start}); !added)
        co_return action.failed("schedule “" + title + "”", added.error());
    co_return action.done("Scheduled “" + title + "” in Calendar." + " It starts an hour from now, at " +
                              Dates::english(start, "h:mm AP") + ".",
                          {{"event", title}});
}

Outcome addReminder(AppAction action) {
    const QString title = firstGiven({withoutClosingFullStop(action.command.title), action.command.query, "Follow up"});
    if (const auto added = co_await action.run(Script::AddReminder{title, action.command.body}); !added)
        co_return action.failed("add reminder “" + title + "”", added.error());
    co_return action.done("Added reminder “" + title + "” in Reminders.", {{"reminder", title}});
}

} // namespace

// A writing word beats a reading word: an action with both saves a note instead of searching.
// “append” is looked at only after the search was ruled out, and what is neither writing nor
// appending goes to `openOrInspect`.
Outcome runNotes(AppAction action) {
    if (isReading(action) && !isWriting(action))
        co_return co_await searchNotes(action);
    const bool isAppending = action.isAny({u"append"});
    if (!isAppending && !isWriting(action))
        co_return co_await openOrInspect(action);

    const QString title =
        firstGiven({withoutClosingFullStop(action.command.title), action.command.query, "Velmora Note"});
    // With a query and nothing else, the same words become both title and text: “buy milk” gives a
    // note named and filled “buy milk”.
    const QString body = firstGiven({action.command.body, action.command.query});
    // The two scripts are different types, so one is turned into `AppScript` to give the choice a
    // common type.
    const auto saved = co_await action.run(isAppending ? AppScript(Script::AppendToNote{title, body})
                                                       : Script::CreateNote{title, body});
    if (!saved)
        co_return action.failed("save note “" + title + "”", saved.error());
    co_return action.done((isAppending ? "Updated note “" : "Created note “") + title + "” in Notes.",
                          {{"title", title}});
}

// “add” and “create” write an event whatever else the action matches, but a name that starts with
// “schedule” does so only without a reading word. Anything left after the app check, even an
// unrecognized action, lists the coming events.
Outcome runCalendar(AppAction action) {
    if (action.isAny({u"add", u"create"}) || (action.name.startsWith("schedule") && !isReading(action)))
        co_return co_await addEvent(action);
    if (concernsTheApp(action))
        co_return co_await openOrInspect(action);

    const auto events = co_await action.run(Script::ListEvents{});
    if (!events)
        co_return action.failed("read Calendar", events.error());
    co_return action.done(events->isEmpty() ? "Checked Calendar — no upcoming events scheduled in the next 24 hours."
                                            : "Upcoming in Calendar: " + *events + ".",
                          {{"events", *events}});
}

// Adding is tried first, so an action that matches both a writing and a reading word adds.
Outcome runReminders(AppAction action) {
    if (isWriting(action) || action.name == "remind" || action.name.startsWith("set"))
        co_return co_await addReminder(action);
    // Unlike in Calendar, an action that neither reads nor opens does not list; `openOrInspect`
    // inspects the app or answers that the action is unknown.
    if (concernsTheApp(action) || !(isReading(action) || action.isOpening()))
        co_return co_await openOrInspect(action);

    const auto reminders = co_await action.run(Script::ListReminders{});
    if (!reminders)
        co_return action.failed("read Reminders", reminders.error());
    co_return action.done(reminders->isEmpty() ? "Checked Reminders — your default list is clear!"
                                               : "Open Reminders: " + *reminders + ".",
                          {{"reminders", *reminders}});
}

// “send” takes this path too, and the answer speaks of a draft. The recipient may be empty, and
// then the answer leaves out “to”.
Outcome runMail(AppAction action) {
    if (!isDrafting(action))
        co_return co_await openOrInspect(action);
    const AutomationCommand& command = action.command;
    const QString subject = firstGiven({command.title, "Hello from Velmora"});
    const auto composed =
        co_await action.run(Script::ComposeMail{command.recipient, subject, firstGiven({command.body, command.query})});
    if (!composed)
        co_return action.failed("compose the email", composed.error());
    co_return action.done("Composed draft email “" + subject + "”" +
                              (command.recipient.isEmpty() ? "" : " to " + command.recipient) + " in Mail.",
                          {{"subject", subject}, {"recipient", command.recipient}});
}

// No script is involved: the draft is a link handed to the workspace, and success means that it
// was opened.
Outcome runMessages(AppAction action) {
    if (!isDrafting(action))
        co_return co_await openOrInspect(action);
    const QString recipient = firstGiven({action.command.recipient, action.command.title});
    const QString body = firstGiven({action.command.body, action.command.query});
    // A “+” or “@” stays as written, but a blank or “?” is encoded, so “+1 555” becomes “+1%20555”
    // and a recipient cannot start the query part.
    const QUrl draft("sms:" + QString(QUrl::toPercentEncoding(recipient, "+@")) +
                     (body.isEmpty() ? "" : "?body=" + Url::encoded(body)));
    if (const auto opened = co_await action.facilities.workspace.open(draft); !opened)
        co_return action.failed("prepare the message", opened.error());
    co_return action.done("Prepared draft message to " + firstGiven({recipient, "Messages"}) + " in Messages: “" +
                              body + "”.",
                          {{"recipient", recipient}, {"body", body}});
}

} // namespace AppRunners
