/*
 * Tests what the navigator reads from browsers, mailboxes, folders, windows and terminals. A test
 * writes the files an app would have, adds its window with open, grants permission and then
 * compares the report. App data shows up only when the app both runs and is allowed, so leaving
 * out either step empties the result. The terminal timeout test calls its probe directly to pass a
 * short limit.
 */
#include "Tools/Navigator/NavigatorRig.h"
#include "Tools/Navigator/Probes.h"

using testing::ElementsAre;

namespace {

struct AppProbes : testing::Test, NavigatorRig {
    // Flattens each finding to "label: title / detail", so order and text are compared together.
    // An empty detail still leaves the slash at the end.
    QStringList findings(const QString& request = "What's going on?") {
        QStringList lines;
        for (const auto& finding : inspect(request).assignmentFindings)
            lines.append(finding.sourceLabel + ": " + finding.title + " / " + finding.detail);
        return lines;
    }
};

// The body repeats "Subject:" and opens a line with "From", so a parser that ignores where the
// headers end, or splits at any such line, fails. In the hexadecimal status bit 1 means read and
// bit 8 deleted, so 0009 is both.
QByteArray mboxMessage(const QByteArray& subject, const QByteArray& status = "0000") {
    return "From - Mon Mar  2 10:00:00 2026\r\nX-Mozilla-Status: " + status +
           "\r\nFrom: Ann <ann@uni.edu>\r\nSubject: " + subject + "\r\n\r\nSubject: not this\r\nFrom now on\r\n\r\n";
}

const QString thunderbirdInbox = ".thunderbird/a.default/ImapMail/uni.edu/INBOX";

TEST_F(AppProbes, OnlyAnAppThatRunsAndIsAllowedIsRead) {
    writeFirefoxSession(R"({"windows":[{"tabs":[{"entries":[{"title":"Secret tab"}]}]}]})");
    Sandbox::write(thunderbirdInbox, mboxMessage("Secret mail"));
    // The three flags stand for tabs, mail and terminal, in that order.
    const auto isRead = [this] {
        const auto report = inspect();
        return QList<bool>{report.contextPromptBlock.contains("Secret tab"),
                           report.contextPromptBlock.contains("Secret mail"), !report.terminalSnapshots.isEmpty()};
    };
    // Everything is allowed here but no window is open yet, so nothing may be read.
    allowEverything();
    EXPECT_THAT(isRead(), ElementsAre(false, false, false));

    for (const char* app : {"firefox", "thunderbird", "xterm"})
        open(app, "A window");
    // Other apps of the same kinds are allowed now, which must not open up Firefox or Thunderbird.
    permissions.setSelectedApps({"google-chrome", "tin-mail"});
    EXPECT_THAT(isRead(), ElementsAre(false, false, false));
    // These identifiers cover the browser, mail app and terminal that are open here, although
    // their names differ.
    permissions.setSelectedApps({BundleID::safari, BundleID::mail, BundleID::terminal});
    EXPECT_THAT(isRead(), ElementsAre(true, true, true));
    permissions.setSelectedApps({"firefox", "xterm"});
    EXPECT_THAT(isRead(), ElementsAre(true, false, true));
}

TEST_F(AppProbes, TabsComeFromFirefoxsFileAndElseFromWindowTitles) {
    allowEverything();
    open("google-chrome", "Quiz 4 - Maths - Google Chrome");
    open("firefox", "Tides — Mozilla Firefox");
    // Both selectedWindow and a tab's index count from one. Window 2 is therefore the front one
    // and puts Home first, index 1 picks the first entry and not "Forward", and the tab without
    // entries is left out.
    const QString file = writeFirefoxSession(R"({"selectedWindow":2,"windows":[
        {"tabs":[{"index":1,"entries":[{"title":"A ||| B\nC","url":"https://a.org"},{"title":"Forward"}]},{"index":9}]},
        {"tabs":[{"entries":[{"title":"Home","url":"https://canvas.uni.edu"}]}]}]})");
    const BrowserTabSnapshot quiz{"Google Chrome", "Quiz 4 - Maths", "", true};
    EXPECT_THAT(inspect().browserTabs,
                ElementsAre(BrowserTabSnapshot{"Firefox", "Home", "https://canvas.uni.edu", true},
                            BrowserTabSnapshot{"Firefox", "A ||| B C", "https://a.org"}, quiz));
    // The quiz qualifies by its title and Home by its address. The third tab has no school word
    // and is missing.
    EXPECT_THAT(findings(),
                ElementsAre("Google Chrome Tab: Quiz 4 - Maths / ", "Firefox Tab: Home / https://canvas.uni.edu"));

    // Cutting the file to 40 bytes breaks the compressed data, so Firefox falls back to its window
    // title, with no address and not marked active.
    QFile::resize(file, 40);
    EXPECT_THAT(inspect().browserTabs, ElementsAre(BrowserTabSnapshot{"Firefox", "Tides", ""}, quiz));
}

TEST_F(AppProbes, ASmallInboxGivesItsSchoolAndUnreadMail) {
    allowEverything();
    open("thunderbird", "Inbox");
    // The subject consists of two encoded words in different character sets, folded over two
    // lines. The break between them must vanish, so "Prü" and "fungä" join into one word.
    Sandbox::write(thunderbirdInbox,
                   mboxMessage("=?UTF-8?Q?Pr=C3=BC?=\r\n =?ISO-8859-1?B?ZnVuZ+Q=?= ||| quiz", "0001") +
                       mboxMessage("Deleted quiz", "0009") + mboxMessage("Lunch", "0001") + mboxMessage("Newsletter"));
    const QString quiz = "Apple Mail: Prüfungä ||| quiz / From: Ann <ann@uni.edu>";
    // Newsletter is listed because it is unread, the quiz because of its subject although it was
    // read. Lunch is neither, and the deleted quiz is dropped.
    EXPECT_THAT(findings(), ElementsAre("Apple Mail (Unread): Newsletter / From: Ann <ann@uni.edu>", quiz));
    // A question about homework leaves out unread mail that has nothing to do with school.
    EXPECT_THAT(findings("Any homework?"), ElementsAre(quiz));
}

TEST_F(AppProbes, AHugeInboxGivesItsTwelveNewest) {
    allowEverything();
    open("thunderbird", "Inbox");
    QFile inbox(Sandbox::write(thunderbirdInbox, {}));
    // The messages lie behind a 5 GiB hole, so the inbox has to be searched from its end.
    ASSERT_TRUE(inbox.open(QIODevice::WriteOnly) && inbox.seek(5LL << 30));
    // Sized so that one separator lies across the edge of a block that is searched.
    for (int number = 10; number < 30; ++number)
        inbox.write(
            ('\n' + mboxMessage(QByteArray::number(number))).leftJustified((256 << 10) + (number == 29 ? 3 : 0), 'x'));
    inbox.close();
    const auto found = inspect().assignmentFindings;
    // Twenty messages of about 256 KiB are written, and the twelve newest, 29 down to 18, take
    // some 3 MiB of reading backwards.
    ASSERT_EQ(found.size(), 12);
    EXPECT_EQ(found.first().title, "29");
    EXPECT_EQ(found.last().title, "18");
}

TEST_F(AppProbes, MaildirsAreMergedByDateAndEvolutionsOwnIsLeftToIt) {
    allowEverything();
    open("tin-mail", "Inbox");
    // Mail in "new" is unread. In "cur" the flags after "2," decide: S is seen, T is trashed, and
    // no S means unread, as for "Between".
    Sandbox::write("Maildir/new/300.host", "From: c\nSubject: Fresh\nDate: Tue, 3 Mar 2026 10:00:00 +0000 (UTC)\n");
    Sandbox::write("Maildir/cur/200.host:2,ST", "From: t\nSubject: Trashed quiz\n");
    Sandbox::write("Maildir/cur/99.host:2,S", "From: a\nSubject: Quiz\nDate: 1 Mar 2026 10:00:00 GMT\n");
    Sandbox::write("Mail/cur/150.host:2,", "From: b\nSubject: Between\nDate: Mon, 2 Mar 2026 10:00:00 -0500\n");
    Sandbox::write(".local/share/evolution/mail/local/cur/400.host:2,", "From: e\nSubject: Evolution's own\n");
    // The order follows the Date headers across both mail folders, whatever form the date has.
    EXPECT_THAT(findings(), ElementsAre("Apple Mail (Unread): Fresh / From: c",
                                        "Apple Mail (Unread): Between / From: b", "Apple Mail: Quiz / From: a"));
}

TEST_F(AppProbes, TheSixNewestCourseworkFilesAreReported) {
    int minutes = 0;
    for (const char* name :
         {"Downloads/holiday.jpg", "Downloads/notes.TXT", "Desktop/.quiz.md", "Desktop/chapter-3.jpg",
          "Documents/a.pdf", "Documents/b.pdf", "Documents/c.pdf", "Documents/d.pdf", "Desktop/e.pdf"}) {
        QFile file(Sandbox::write(name, {}));
        // setFileTime works on an open file only.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        minutes += 20;
        // Each file is 20 minutes older than the one before it. The picture with no school word
        // and the hidden file drop out, and e.pdf, the oldest of the seven left, falls beyond the
        // limit of six.
        file.setFileTime(QDateTime::currentDateTime().addSecs(minutes * -60LL), QFile::FileModificationTime);
    }
    const QStringList found = findings();
    ASSERT_EQ(found.size(), 6);
    EXPECT_EQ(found[0], "Recent Document / File: notes.TXT / In /Downloads · Modified 40 min. ago")
        << "A file of a coursework kind whose name says nothing of school is not called coursework.";
    // The file is 80 minutes old, shown as one whole hour.
    EXPECT_EQ(found[1], "Local Coursework / File: chapter-3.jpg / In /Desktop · Modified 1 hr. ago");
}

TEST_F(AppProbes, WindowsOnScreenComeBeforeAppsThatAreNot) {
    // This window has the test's own pid and must not appear in the report.
    windows.windows.append({.className = "Velmora", .pid = QCoreApplication::applicationPid(), .isOnScreen = true});
    open("slack", "Private", false);
    open("firefox", "Tides");
    open("firefox", "Tides");
    open("firefox", "Minimised", false);
    open("Gadget", "");
    // The two equal Firefox windows become one entry and the minimised one adds none. An empty
    // title turns into "Active Window", and an app that is not on screen is listed without its
    // title, so "Private" stays out.
    EXPECT_THAT(inspect().openWindows,
                ElementsAre(OpenWindowSummary{"Firefox", "Tides", true}, OpenWindowSummary{"Gadget", "Active Window"},
                            OpenWindowSummary{"Slack", "Running in Workspace"}));
}

TEST_F(AppProbes, AHungTmuxLeavesTheWindowTitles) {
    // The script ignores the termination signal and prints without end, so neither asking it to
    // stop nor waiting for its output to finish would bring the probe back.
    QFile::setPermissions(Sandbox::write("bin/tmux", "#!/bin/sh\ntrap '' TERM\nwhile :; do echo noise; done\n"),
                          QFile::ReadOwner | QFile::ExeOwner);
    // With this folder as the whole PATH, the script above is the tmux that is found.
    const ScopedEnvironment path("PATH", Sandbox::path("bin"));
    open("xterm", "make");
    const auto desktop = DesktopSurvey::take(permissions.discoveredMacApps(), {"xterm"}, windows);
    EXPECT_THAT(Probes::collectTerminalBuffers(desktop, {}, 100ms), ElementsAre("WINDOW: make"));
}

} // namespace
