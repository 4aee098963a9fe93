/*
 * Turns each script operation into AppleScript source text without running anything. `source`
 * picks the `render` overload for the operation held in the variant, and that overload fills a
 * template with values that have first gone through `quoted` or `quotedHtml`. Results come back as
 * plain text, so lists are joined with commas and some scripts return fixed marker words.
 */
#include "Tools/Apps/AppScript.h"

// Every script takes all its values in one `arg` call, so that a "%2" in a value stays as it is.

namespace Script {
namespace {

// AppleScript puts its delimiters between items when a list becomes a string, so windows "A" and
// "B" come back as "A, B". This line must run before that conversion, which is why scripts begin
// with it.
const QString commaLists = "set AppleScript's text item delimiters to \", \"\n";

// For text inside a note's HTML body. Escaping for HTML has to come first: it turns a quotation
// mark into an entity, leaving `quoted` only backslashes and line breaks to handle. The other way
// round, the backslash set before a quotation mark would end up in front of the entity.
QString quotedHtml(const QString& text) {
    return quoted(text.toHtmlEscaped());
}

// clang-format off
QString render(const Activate& script) {
    return QString(R"script(tell application "%1" to activate)script")
        .arg(quoted(script.app.name));
}

QString render(const EnsureTerminalWindow&) {
    return R"script(tell application "Terminal"
    activate
    if (count of windows) is 0 then
        do script ""
    end if
end tell)script";
}

// Goes through System Events, which can list windows of an app that has no scripting support. An
// app without a process of that name gives an empty text, not an error.
QString render(const ListWindows& script) {
    return commaLists + QString(R"script(tell application "System Events"
    if exists (process "%1") then
        tell process "%1"
            set winNames to name of every window
            return winNames as string
        end tell
    end if
end tell
return "")script")
        .arg(quoted(script.app.name));
}

QString render(const OpenLocation& script) {
    return QString(R"script(tell application "%1"
    activate
    open location "%2"
end tell)script")
        .arg(quoted(script.app.name), quoted(script.address));
}

// The words "active tab" and "title" belong to the scripting dictionary of Chrome and its
// relatives; Safari says "current tab" and "name" and has its own script below. Without a window
// nothing is returned.
QString render(const ReadBrowserTab& script) {
    return QString(R"script(tell application "%1"
    if (count of windows) > 0 then
        return (title of active tab of front window as string) & " (" & (URL of active tab of front window as string) & ")"
    end if
end tell)script")
        .arg(quoted(script.app.name));
}

// Returns "NO_WINDOW", or title, address and page text separated by " ||| ". Safari refuses
// JavaScript from scripts unless the user has enabled it, so that step has its own `try`: the text
// then stays empty while the title and address still arrive.
QString render(const ReadSafariTab&) {
    return R"script(tell application "Safari"
    if (count of windows) is 0 then return "NO_WINDOW"
    set tabTitle to name of current tab of front window
    set tabURL to URL of current tab of front window
    set tabText to ""
    try
        set tabText to do JavaScript "document.body.innerText.slice(0, 1200)" in current tab of front window
    end try
    return tabTitle & " ||| " & tabURL & " ||| " & tabText
end tell)script";
}

// The `try` swallows the error for a path that does not exist, so the script's success only means
// that Finder was brought forward.
QString render(const Reveal& script) {
    return QString(R"script(tell application "Finder"
    activate
    try
        reveal POSIX file "%1"
    end try
end tell)script")
        .arg(quoted(script.path));
}

QString render(const SearchNotes& script) {
    // The count is checked first because "items 1 thru 5" is an error on a shorter list.
    return commaLists + QString(R"script(tell application "Notes"
    set matchedNames to name of every note whose name contains "%1" or body contains "%1"
    if (count of matchedNames) > 5 then
        set matchedNames to items 1 thru 5 of matchedNames
    end if
    return matchedNames as string
end tell)script")
        .arg(quoted(script.term));
}

QString render(const CreateNote& script) {
    return QString(R"script(tell application "Notes"
    activate
    tell default account
        make new note at folder "Notes" with properties {body:"<h1>%1</h1><p>%2</p>"}
    end tell
end tell)script")
        .arg(quotedHtml(script.title), quotedHtml(script.body));
}

// The title is needed in two forms: plain to look up the note by name, and escaped for HTML in the
// heading of a new one. For "R&D" the lookup uses "R&D" and the heading "R&amp;D". A missing note
// is created, so the text is kept either way.
QString render(const AppendToNote& script) {
    return QString(R"script(tell application "Notes"
    activate
    tell default account
        if (exists note "%1") then
            set theNote to note "%1"
            set body of theNote to (body of theNote) & "<br>" & "%2"
        else
            make new note at folder "Notes" with properties {body:"<h1>%3</h1><p>%2</p>"}
        end if
    end tell
end tell)script")
        .arg(quoted(script.title), quotedHtml(script.body), quotedHtml(script.title));
}

QString render(const FileNote& script) {
    // The order matters. Escaping first keeps the added "<br>" tags intact, and adding them before
    // `quoted` saves the line breaks, which it would turn into spaces: "a", a break and "b" become
    // "a<br>b".
    return QString(R"script(tell application "Notes" to make new note at folder "Notes" with properties {name:"%1", body:"%2"})script")
        .arg(quoted(script.name), quoted(script.body.toHtmlEscaped().replace('\n', "<br>")));
}

// The operation carries no time: the event starts one hour from now and lasts one hour, so at
// 14:10 it is set for 15:10 to 16:10, in the first calendar.
QString render(const AddEvent& script) {
    return QString(R"script(tell application "Calendar"
    activate
    tell first calendar
        set startDate to (current date) + (60 * 60)
        set endDate to startDate + (60 * 60)
        make new event at end with properties {summary:"%1", start date:startDate, end date:endDate, description:"%2"}
    end tell
end tell)script")
        .arg(quoted(script.title), quoted(script.notes));
}

// Covers events that start within the next 24 hours. One that is already under way has an earlier
// start and is left out.
QString render(const ListEvents&) {
    return commaLists + R"script(tell application "Calendar"
    set nowDate to current date
    set tomorrowDate to nowDate + (24 * 60 * 60)
    set eventNames to {}
    repeat with cal in calendars
        set evts to (every event of cal whose start date ≥ nowDate and start date ≤ tomorrowDate)
        repeat with e in evts
            set end of eventNames to (summary of e as string)
        end repeat
    end repeat
    return eventNames as string
end tell)script";
}

QString render(const AddReminder& script) {
    return QString(R"script(tell application "Reminders"
    activate
    tell default list
        make new reminder with properties {name:"%1", body:"%2"}
    end tell
end tell)script")
        .arg(quoted(script.title), quoted(script.notes));
}

QString render(const ListReminders&) {
    return commaLists + R"script(tell application "Reminders"
    set openTasks to name of every reminder of default list whose completed is false
    if (count of openTasks) > 6 then
        set openTasks to items 1 thru 6 of openTasks
    end if
    return openTasks as string
end tell)script";
}

// Leaves a visible draft and does not send it. An empty recipient skips the inner block, so the
// draft opens without an address.
QString render(const ComposeMail& script) {
    return QString(R"script(tell application "Mail"
    activate
    set newMessage to make new outgoing message with properties {subject:"%1", content:"%2", visible:true}
    if "%3" is not "" then
        tell newMessage
            make new to recipient at end of to recipients with properties {address:"%3"}
        end tell
    end if
end tell)script")
        .arg(quoted(script.subject), quoted(script.body), quoted(script.recipient));
}

// The verb stands on a line of its own. An empty verb leaves that line blank, and the script then
// only reports the track and the player state.
QString render(const ControlSpotify& script) {
    return QString(R"script(tell application "Spotify"
    %1
    set trackName to name of current track
    set artistName to artist of current track
    set pState to player state as string
    return trackName & " — " & artistName & " (" & pState & ")"
end tell)script")
        .arg(verb(script.command));
}

// Reading the track has its own `try`, so the command still counts as done when Music has no
// current track to name.
QString render(const ControlMusic& script) {
    return QString(R"script(tell application "Music"
    activate
    %1
    try
        return (name of current track as string) & " — " & (artist of current track as string)
    end try
end tell)script")
        .arg(verb(script.command));
}

QString render(const ShowClockTab& script) {
    return QString(R"script(tell application "Clock" to activate
delay 0.3
tell application "System Events"
    tell process "Clock"
        set frontmost to true
        try
            click menu item "%1" of menu "View" of menu bar 1
        end try
    end tell
end tell)script")
        .arg(quoted(script.tab));
}

// Works Clock's window as a user would, since the keystrokes go to whatever is in front: each
// slider is pressed, then two digits are typed, for hours, minutes and seconds in turn. The delays
// give the window time to follow. If a control is not where the path says, the script starts
// Clock's recent timer, whose length need not be the one asked for, or merely leaves Clock open.
// The returned marker tells these three results apart.
QString render(const StartClockTimer& script) {
    const QStringList fields = clockFields(script.seconds);
    return QString(R"script(tell application "Clock" to activate
delay 0.35
tell application "System Events"
    tell process "Clock"
        set frontmost to true
        try
            click menu item "Timers" of menu "View" of menu bar 1
        on error
            try
                click radio button 4 of radio group 1 of group 1 of toolbar 1 of window 1
            end try
        end try
        delay 0.3
        try
            set g to group 4 of group 1 of group 1 of group 1 of group 1 of group 1 of group 1 of group 2 of group 1 of group 1 of group 1 of group 1 of group 1 of window 1
            -- If a timer is already running or paused (Start button is currently Pause/Resume), click Cancel first so we can set the new duration cleanly
            try
                set btn2Desc to (description of button 2 of g as string)
                if btn2Desc is not "Start" then
                    perform action "AXPress" of button 1 of g
                    delay 0.25
                end if
            end try
            set s1 to slider 1 of group 1 of group 1 of g
            set s2 to slider 2 of group 1 of group 1 of g
            set s3 to slider 3 of group 1 of group 1 of g
            perform action "AXPress" of s1
            delay 0.06
            keystroke "%1"
            delay 0.08
            perform action "AXPress" of s2
            delay 0.06
            keystroke "%2"
            delay 0.08
            perform action "AXPress" of s3
            delay 0.06
            keystroke "%3"
            delay 0.12
            perform action "AXPress" of button 2 of g
            return "CLOCK_TIMER_STARTED"
        on error errMsg
            -- Fallback: use Clock's Menu Bar -> Clock -> Start Recent Timer
            try
                click menu item "Start Recent Timer" of menu "Clock" of menu bar 1
                return "CLOCK_RECENT_STARTED"
            end try
            return "CLOCK_OPENED_FALLBACK: " & errMsg
        end try
    end tell
end tell)script")
        .arg(fields[0], fields[1], fields[2]);
}

// Presses button 1 of the same group that `StartClockTimer` uses, so a change to that path
// concerns both scripts. Both attempts are in a `try`, so finding no timer to cancel raises no
// error.
QString render(const CancelClockTimer&) {
    return R"script(tell application "Clock" to activate
delay 0.25
tell application "System Events"
    tell process "Clock"
        set frontmost to true
        try
            click menu item "Timers" of menu "View" of menu bar 1
            delay 0.2
        end try
        try
            set g to group 4 of group 1 of group 1 of group 1 of group 1 of group 1 of group 1 of group 2 of group 1 of group 1 of group 1 of group 1 of group 1 of window 1
            perform action "AXPress" of button 1 of g
        end try
    end tell
end tell)script";
}

QString render(const AnnounceTimer& script) {
    return QString(R"script(display notification "Your %1 timer is up!" with title "Velmora Timer Finished" sound name "Glass")script")
        .arg(quoted(script.label));
}
// clang-format on

} // namespace

// The lambda is compiled for each alternative of the variant, so a new operation without a
// `render` overload does not build.
QString source(const AppScript& script) {
    return std::visit([](const auto& operation) { return render(operation); }, script);
}

QString quoted(QString text) {
    // Backslashes must be doubled first. Done after the quotation marks, this would double the
    // backslash just placed before each mark, and the mark would end the AppleScript string early.
    // The surrounding quotation marks are part of the templates.
    return text.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', ' ');
}

QString verb(PlaybackCommand command) {
    // The enumerator's value is the index, so this order must follow `PlaybackCommand`; `at`
    // throws for a value beyond the table. The words go into scripts unquoted, as they are
    // commands and not text.
    return std::array{"", "play", "pause", "next track", "previous track"}.at(static_cast<size_t>(command));
}

// Splits a duration into the two-digit texts that are typed into Clock: 3725 seconds give "01",
// "02" and "05". Hours stop at 23 while minutes and seconds are kept, so 90060 seconds, or 25
// hours and a minute, give "23", "01" and "00".
QStringList clockFields(qint64 seconds) {
    const auto field = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
    return {field(std::min<qint64>(seconds / 3600, 23)), field(seconds / 60 % 60), field(seconds % 60)};
}

} // namespace Script
