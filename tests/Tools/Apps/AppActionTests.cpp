/*
 * Runs app commands from request to effect against real files in a sandboxed home and against
 * fakes for windows, launches and opened addresses. `say` sends a sentence through detection and
 * execution, while `run` skips detection and hands over a ready command. The tests then compare
 * the reply with what was left behind: files, timers, launches and addresses. An outcome whose
 * `app` is set was held back for want of permission, which is distinct from an action that was
 * tried and failed.
 */
#include "Platform/Calendar/CalendarFiles.h"
#include "Tools/Apps/AppRig.h"

#include <QDirIterator>

namespace {

// The rig is complete before the constructor's body runs, so everything discovered by then is
// allowed. A test about permissions has to narrow the selection itself.
struct AppActions : testing::Test, AppRig {
    AppActions() { allowEverything(); }

    // Hidden files and subfolders count, so an empty list shows that nothing at all was written.
    // Paths are relative and sorted, to be compared without regard to the order on disk.
    static QStringList filesInHome() {
        QStringList files;
        for (QDirIterator entry(Sandbox::path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             entry.hasNext();)
            files.append(QDir(Sandbox::path()).relativeFilePath(entry.next()));
        files.sort();
        return files;
    }

    // The name serves as both file name and summary. `lines` goes into the event unescaped, so a
    // caller can add any property, several of them parted by line breaks.
    static void writeEvent(const QString& name, const QString& lines) {
        Sandbox::write(
            CalendarFiles::eventsFolder() + '/' + name + ".ics",
            ("BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:" + name + '\n' + lines + "\nEND:VEVENT\nEND:VCALENDAR\n")
                .toUtf8());
    }
};

TEST_F(AppActions, AnAppThatIsNotAllowedIsHeldBack) {
    QList<PendingPermissionRequest> requests;
    QObject::connect(&controller, &MacAppControllerService::permissionBlocked,
                     [&](const PendingPermissionRequest& request) { requests.append(request); });
    // Replaces the grants made by the fixture: from here on Safari alone is allowed.
    store.set("selected_apps", QJsonArray{BundleID::safari});

    const auto held = run({"Notes", "append_note", "Plan", "x"});
    EXPECT_EQ(held.app->bundleID, BundleID::notes);
    EXPECT_EQ(held.payload.keys(), QStringList({"app", "bundle_id", "message", "ok", "permission_blocked"}));
    // Firefox is the browser that stands behind Safari here, yet asking for it by its own name
    // needs its own permission.
    EXPECT_TRUE(run({"Firefox", "open"}).app) << "Allowing a role does not allow the app that plays it.";
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].originalPrompt, "append_note in Notes");
    EXPECT_EQ(requests[1].actionSummary, "Control Firefox");
    // Joining both lists lets one comparison show that neither a file was written nor a program
    // launched.
    EXPECT_EQ(filesInHome() + installed.launches, QStringList());

    EXPECT_EQ(run({"Nonesuch", "open"}).message, "Nonesuch is not installed on this computer.");
}

// Forty-eight combinations, all with a title and a body at hand that a careless action could save.
// None may be held back either, or the checks below would pass without any action having run.
TEST_F(AppActions, OpeningClosingAndUnknownActionsNeverWrite) {
    for (const char* app : {"Notes", "Reminders", "Calendar", "Clock", "Mail", "Messages", "Spotify", "Finder"}) {
        for (const char* action : {"open", "quit", "look_into", "run", "delete", "read_schedule"})
            EXPECT_FALSE(run({app, action, "Title", "Body"}).app);
    }
    EXPECT_EQ(filesInHome(), QStringList());
    EXPECT_EQ(controller.timers().count(), 0);
    // Opening a folder or a file is fine; a web, mail or message address is not.
    EXPECT_TRUE(std::ranges::all_of(workspace.opened, &QUrl::isLocalFile));
}

TEST_F(AppActions, NotesAreCreatedAppendedToAndFound) {
    EXPECT_EQ(say("create a note saying buy <img src=x> a_b"), "Created note “Quick Note” in Notes.");
    // No title is given, so the text goes to “Quick Note”. The leading # is escaped to keep it
    // from becoming a heading, just as < and _ are above.
    say("append to note saying # eggs");
    // Gets the same default title, but must land in a file of its own: the first note keeps its
    // content below, and a search for “quick” finds two.
    say("create a note saying other");
    EXPECT_EQ(Sandbox::read("Documents/Notes/Quick Note.md"), "# Quick Note\n\nbuy \\<img src=x> a\\_b\n\n\\# eggs\n");
    // Matches despite the different case and although the file holds a\_b, so the search has to
    // see past the escaping.
    EXPECT_EQ(say("search notes for A_B"), "Found matching notes in Notes: Quick Note.");
    EXPECT_EQ(run({"Notes", "search_notes", "quick"}).payload["matches"].toString().split(", ").size(), 2);
    EXPECT_EQ(run({"Notes", "search_notes", "a\"b"}).message, "Searched Notes for “a\"b” — no matching notes found.");
}

TEST_F(AppActions, HostileTextStaysInItsField) {
    // Tries a path upwards, a quote, shell syntax, a line break with a mail header, and a query
    // separator, all in one title.
    const QString text = "../../-x\"; $(id)\r\nBCC:a&cc=b";
    EXPECT_TRUE(run({"Notes", "create_note", text, text}).success);
    EXPECT_TRUE(run({"Reminders", "add_reminder", text, text + "\nSTATUS:COMPLETED"}).success);
    // The line break has become a space, and the STATUS line in the notes did not complete the
    // reminder: it is still open.
    EXPECT_EQ(CalendarFiles::openReminders().value(), QStringList{text.simplified()});
    EXPECT_EQ(filesInHome().size(), 2);
    // One note directly in the folder, so the ../../ in its title did not lead out of it.
    EXPECT_EQ(QDir(Sandbox::path("Documents/Notes")).entryList(QDir::Files).size(), 1);

    const auto folder = run({.appName = "Finder", .action = "create_folder", .title = text, .path = "~/Work"});
    // The parent is exactly Work: the slashes in the title made neither a subfolder nor a way up.
    EXPECT_EQ(QFileInfo(folder.payload["path"].toString()).path(), Sandbox::path("Work"));

    run({"Mail", "draft_email", "a&b", "1+1\n?", "", "x@y.org?bcc=z@y.org"});
    run({"Messages", "draft_message", "", "a&b", "", "+49 1?x"});
    // The ? and = of the recipient are encoded, so bcc stays part of the address instead of
    // becoming a field. The plus sign is encoded too, since some readers take a bare one for a
    // space.
    EXPECT_EQ(workspace.opened.value(0).toEncoded(), "mailto:x@y.org%3Fbcc%3Dz@y.org?subject=a%26b&body=1%2B1%0A%3F");
    EXPECT_EQ(workspace.opened.value(1).toEncoded(), "sms:+49%201%3Fx?body=a%26b");

    for (const char* address : {"file:///etc/passwd", "javascript://x", "--remote a"})
        EXPECT_FALSE(run({.appName = "Safari", .action = "open", .path = address}).success) << address;
    EXPECT_EQ(installed.launches, QStringList());
}

TEST_F(AppActions, AFailureIsReportedAsOne) {
    // A plain file where a folder belongs makes reading and creating fail alike, whatever the
    // user's rights.
    for (const QString& folder : {CalendarFiles::eventsFolder(), CalendarFiles::remindersFolder(),
                                  QString("Documents/Notes"), QString("Downloads/Taxes")})
        Sandbox::write(folder, "in the way");
    workspace.outcome = fail(Failure::unavailable("No application is set."));
    // Besides blocked folders and a desktop that opens nothing, these cover a folder without a
    // name, an app that is not installed and a length too large for a number.
    for (const char* request :
         {"what's on my calendar", "add event called x", "remind me to x", "show reminders", "create a note saying x",
          "search notes for x", "create folder Taxes in Finder", "create a folder in Finder", "show it in finder",
          "draft an email about x", "send a message saying x", "pause music", "read the safari tab",
          "start the stopwatch", "open terminal", "timer for 99999999999999999999999 hours"}) {
        const auto outcome = run(controller.detectCommand(request).value());
        // `app` must stay empty: a failure that looked like a missing permission would send the
        // user to the wrong remedy.
        EXPECT_FALSE(outcome.success || outcome.app) << request;
        EXPECT_EQ(outcome.payload["ok"], false) << request;
        EXPECT_NE(outcome.payload["error"].toString(), "") << request;
    }
}

TEST_F(AppActions, FinderGoesToTheUserFolderThatIsNamedWhereverTheDesktopKeepsIt) {
    // Moves the desktop folder only. Documents has no entry here and is still found under its
    // usual name.
    Sandbox::write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    const auto created = run(controller.detectCommand("create a folder called Plans on my desktop in Finder").value());
    EXPECT_EQ(created.payload["path"], Sandbox::path("Schreibtisch/Plans"));
    EXPECT_EQ(say("show my documents in finder"), "Revealed “Documents” in Finder.");
    // Creating a folder reveals it as well, hence the first entry.
    EXPECT_EQ(workspace.revealed, QStringList({Sandbox::path("Schreibtisch/Plans"), Sandbox::path("Documents")}));
}

TEST_F(AppActions, TheCalendarTellsTheNextDayInOrder) {
    // A UTC time stamp as calendar files write it, so many hours from now; negative hours lie in
    // the past.
    const auto at = [](int hours) {
        return QDateTime::currentDateTimeUtc().addSecs(hours * qint64{3600}).toString("yyyyMMdd'T'HHmmss'Z'");
    };
    // Begun 45 hours ago and repeated every 24, it falls at -45, -21, +3 and +27 hours. Only +3
    // lies within the next day.
    const QString daily = "DTSTART:" + at(-45) + "\nRRULE:FREQ=DAILY";
    writeEvent("Stand-up", daily);
    // With the occurrence at +3 struck out, the next one comes at +27, too late to be told.
    writeEvent("Skipped", daily + "\nEXDATE:" + at(3));
    writeEvent("Past", "DTSTART:" + at(-1));
    writeEvent("Later", "DTSTART:" + at(25));
    // A file that is no calendar must not spoil the reading of the others.
    Sandbox::write(CalendarFiles::eventsFolder() + "/junk.ics", "junk");
    EXPECT_THAT(say("add event called Lunch"),
                HasText("Scheduled “Lunch” in Calendar. It starts an hour from now, at "));
    // Lunch at +1 precedes Stand-up at +3, though its file was written last.
    EXPECT_EQ(say("what's on my schedule"), "Upcoming in Calendar: Lunch, Stand-up.");
}

TEST_F(AppActions, PhotosAreCountedAndShown) {
    installed.entries.append({.id = "shotwell", .name = "Shotwell", .categories = {"Photography"}});
    // The rig read the installed apps before Shotwell joined them.
    permissions.refreshInstalledMacApps();
    EXPECT_EQ(say("search in photos for dogs"), "Found 1 photo matching “dogs” and opened Photos.");
    EXPECT_EQ(installed.launches, QStringList{"shotwell"});
}

TEST_F(AppActions, ALengthThatCannotBeReadStartsNoTimerAndSaysSo) {
    // “or 4.25” is how a recognizer hears “for 25”.
    EXPECT_EQ(say("Set a time or 4.25 minutes."), "Started a 25 minutes countdown timer.");
    for (const auto& [request, quoted] : {std::pair{"Set a timer for a few minutes.", "Set a timer for a few minutes"},
                                          {"timer for 0 minutes", "timer for 0 minutes"}})
        EXPECT_EQ(say(request), QString("No timer was started: I could not tell how long it should run from “") +
                                    quoted + "”. Say it as “set a timer for 10 minutes”.");
    EXPECT_EQ(run({"Clock", "set_timer", "for some seconds"}).payload["ok"], false);
    EXPECT_EQ(controller.timers().count(), 1);
    // “second” is an ordinal here, not a length. Without any length the default of five minutes
    // applies, whereas a length that was given but not understood is refused above.
    EXPECT_EQ(say("set a second timer"), "Started a 5 minutes countdown timer.");
}

// The full stop ends the spoken sentence and is no part of a title or a file name. The body of a
// note is prose and keeps its own.
TEST_F(AppActions, TitlesLeaveOutTheClosingFullStop) {
    EXPECT_EQ(say("Remind me to call my sister on Friday."), "Added reminder “call my sister on Friday” in Reminders.");
    EXPECT_EQ(run({"Calendar", "create_event", "Dentist."}).payload["event"], "Dentist");
    EXPECT_EQ(run({"Notes", "create_note", "Groceries.", "Milk and eggs."}).message,
              "Created note “Groceries” in Notes.");
    EXPECT_EQ(Sandbox::read("Documents/Notes/Groceries.md"), "# Groceries\n\nMilk and eggs.\n");
}

TEST_F(AppActions, TimersStartAndAreCancelledTogether) {
    EXPECT_EQ(say("set a timer for two minutes to clear the table"), "Started a 2 minutes countdown timer.");
    run({"Clock", "set_timer", "30 hours"});
    EXPECT_EQ(controller.timers().count(), 2);
    EXPECT_EQ(run({"Clock", "cancel_timer"}).message, "Cancelled the active timer in Clock.");
    // Two timers ran and one cancel was asked for, so this answer shows that it ended both.
    EXPECT_EQ(say("stop the timer"), "There was no timer to cancel.");
    EXPECT_EQ(permissions.lastAppInspectionStatus(), "There was no timer to cancel.");
}

TEST_F(AppActions, OtherAppsAreLookedIntoRaisedAndClosed) {
    EXPECT_EQ(say("inspect slack"), "Looked into Slack: Installed (Idle) · Bundle slack.");
    EXPECT_EQ(say("quit slack"), "Slack has no open window, so there was nothing to close.");
    // Two windows of one process and one of another. They are told apart by class name, which
    // matches the id “slack” despite its capital.
    windows.windows = {{.id = 1, .title = "general", .className = "Slack", .pid = 7},
                       {.id = 2, .title = "Docs", .className = "firefox"},
                       {.id = 3, .title = "Huddle", .className = "Slack", .pid = 7}};
    EXPECT_EQ(say("inspect slack"), "Looked into Slack (Running (PID 7)) — Open windows/context: general, Huddle.");
    EXPECT_EQ(say("open slack"), "Connected to Slack and brought it to the front.");
    EXPECT_EQ(say("quit slack"), "Closed Slack.");
    // The title comes from the Firefox window, as Firefox plays the part of Safari.
    EXPECT_EQ(say("read the safari tab"), "Inspected Safari front window (“Docs”).");
    EXPECT_EQ(say("open localhost:8080/Admin in firefox."), "Opened http://localhost:8080/Admin in Firefox.");
    // Slack is missing here because an open window was raised rather than the program launched
    // anew.
    EXPECT_EQ(installed.launches, QStringList{"firefox http://localhost:8080/Admin"});
}

} // namespace
