#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"
#include "Tools/Navigator/LaptopFiles.h"

#include <QJsonArray>

namespace {

const QString& bar = RunningApp::bar;

// The argument fills the Claude bucket that names no window, which the report gives as the weekly
// limit: 0.425 is expected there as "42.50% REMAINING". The five-hour buckets stay fixed.
QByteArray quota(double claudeWeeklyLeft) {
    return R"({"account_email":"ada@uni.edu","tier":{"paid_tier_name":"Pro"},"quota_groups":[
        {"displayName":"Claude","buckets":[{"remainingFraction":)" +
           QByteArray::number(claudeWeeklyLeft) + R"(},{"window":"5h","remainingFraction":0.8}]},
        {"displayName":"Gemini","buckets":[{"window":"5h","remainingFraction":0.9}]}]})";
}

/// A laptop with a coding agent that waits in a tmux pane, a browser, two mail programs and a second terminal, of
/// which the user allowed the browser, one mail program and XTerm.
struct Laptop : testing::Test {
    StandInServer brain;
    // A list builds each process in place and never moves it, which matters because a QProcess can
    // be neither copied nor moved.
    std::list<QProcess> windows;
    RunningApp app;

    Laptop() {
        AgentFiles::writeSummaries("('agent', 'Fix the login form', 12, '2026-12-29T01:00:00Z'), "
                                   "('old', 'Write release notes', 30, '2026-12-28T09:00:00Z')");
        AgentFiles::writeTranscript(
            "agent", R"({"type":"USER_INPUT","content":"<USER_REQUEST>Make the login form remember me</USER_REQUEST>"}
{"type":"PLANNER_RESPONSE","status":"RUNNING","content":"I will clear the build folder first.","tool_calls":[{"name":"run_command"}]}
)");
        AgentFiles::writeQuota(quota(0.425));
        // The shell in the "Agent" window below opens this file and keeps it open, so a live
        // process holds it while the tests run.
        const QString lock = Sandbox::write(Folders::data() + "/Sessions/presence/agent.lock", {});

        installStandIn("firefox", "Firefox", "Network;WebBrowser");
        // One tab is a course page and the other is not; the first test expects them under
        // different headings.
        writeFirefoxSession(R"({"windows":[{"tabs":[
            {"entries":[{"title":"Essay 2 - Canvas","url":"https://canvas.uni.edu/courses/7/assignments/2"}]},
            {"entries":[{"title":"Tide tables","url":"https://tides.sea.org/"}]}]}]})");
        installStandIn("neomutt", "NeoMutt", "Network;Email");
        // In a Maildir, "new" holds mail not yet seen, and the flag S on the file in "cur" marks
        // it as seen. Only the first subject may reach the report.
        Sandbox::write(
            "Maildir/new/1767000000.a.host",
            "From: Prof. Ann <ann@uni.edu>\nSubject: Quiz 3 results\nDate: Mon, 28 Dec 2026 10:00:00 +0000\n");
        Sandbox::write("Maildir/cur/1766000000.b.host:2,S", "From: Bo <bo@home.org>\nSubject: Lunch on Friday\n");
        Sandbox::write("Maildir/tmp/.keep", {});
        installStandIn("thunderbird", "Thunderbird", "Network;Email");
        // Thunderbird is left out of the selected apps below, so this subject must stay out of the
        // request, though the window's title may appear there.
        Sandbox::write(".thunderbird/a.default/ImapMail/bank.com/INBOX",
                       "From - Mon Dec 28 10:00:00 2026\nFrom: Bank <bank@bank.com>\nSubject: Secret statement\n\n");
        Sandbox::write("Documents/Essay 2 draft.docx", {});

        RunningApp::useBrain(brain);
        RunningApp::setDefault("selected_apps", QJsonArray{"firefox", "neomutt", "debian-xterm"});

        // The class "Other" replaces xterm's usual "XTerm", so this terminal does not pass for the
        // allowed one. Its PIN is there to show up if the pane is read all the same.
        open({"-class", "Other", "-name", "other", "-T", "Bank", "-e", "tmux", "new", "-s", "bank",
              "echo PIN 4321; cat"});
        for (const char* app : {"firefox", "neomutt", "thunderbird"})
            open({"-class", app, "-name", app, "-T", QString(app) + " window", "-e", "cat"});
        // Descriptor 3 holds the lock file open, and `cat` then waits for input, so the shell, the
        // lock and the question on screen all last until the teardown.
        open({"-T", "Agent", "-e", "tmux", "new", "-s", "agent", "-n", "run",
              "exec 3<'" + lock + "'; echo 'Allow rm -rf build? (y/n)'; cat"});
        // The programs start in their own time, so a test must not begin until both panes have
        // their text and the windows are up.
        EXPECT_TRUE(waitUntil([] { return panes().contains("Allow rm") && panes().contains("PIN"); }));
        for (const char* title : {"firefox window", "neomutt window", "thunderbird window"})
            EXPECT_TRUE(Desktop::shows(title)) << title;
    }

    // The tmux server outlives the terminals attached to it, so it is ended separately, or its
    // sessions would still be there for the next test.
    ~Laptop() override {
        app.stop();
        for (QProcess& window : windows) {
            window.kill();
            window.waitForFinished();
        }
        QProcess::execute("tmux", {"kill-server"});
    }

    void open(const QStringList& arguments) {
        windows.emplace_back().start("xterm", QStringList{"-geometry", "60x10+20+620"} + arguments);
    }

    // Asks tmux for the text instead of reading the screen. A session that does not exist yet adds
    // nothing, so the caller can simply ask again.
    static QString panes() {
        QString text;
        for (const char* session : {"agent", "bank"}) {
            QProcess capture;
            capture.start("tmux", {"capture-pane", "-p", "-t", session});
            capture.waitForFinished();
            text += capture.readAll();
        }
        return text;
    }

    void startApp() {
        app.start();
        ASSERT_TRUE(RunningApp::brainIsReady());
    }

    /// What the brain got last, once it has got that many requests.
    QString request(qsizetype count = 1) const {
        // Gives the request at that position, even if more have come since: a count of 2 gives
        // index 1. If the wait runs out, `value` gives an empty request instead of failing.
        EXPECT_TRUE(waitUntil([&] { return brain.requests().size() >= count; }));
        return brain.requests().value(count - 1).body;
    }

    void click(const QString& label) {
        const auto button = Desktop::findText(bar, label);
        // The assertion leaves only this helper, without a click; the calling test goes on.
        ASSERT_TRUE(button) << label.toStdString();
        Desktop::click(*button);
    }
};

TEST_F(Laptop, TheReportNamesWhatIsOpenAndTheCardsButtonsWork) {
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Your agent waits for you."}));
    startApp();
    RunningApp::ask("What's going on on my laptop?");

    // The local variable hides the method of the same name, hence `this->`.
    const QString request = this->request();
    // The text is searched in the raw JSON body, where a line break is a backslash and an n, so
    // the pane's text is written with "\\n".
    for (const char* found :
         {"Quillo Laptop Navigator Telemetry", "Fix the login form", "LIVE PID", "Make the login form remember me",
          "Active Terminal window is showing a confirmation", "agent:run\\nAllow rm -rf build? (y/n)",
          "Open School/Grade Tab (Firefox)", "Essay 2 - Canvas", "Open Firefox Tab", "Tide tables",
          "Apple Mail (Unread)", "Quiz 3 results", "Essay 2 draft.docx",
          "Claude 5.5 & GPT Pool (Weekly Limit): 42.50% REMAINING", "thunderbird window"}) {
        EXPECT_THAT(request.toUtf8().toStdString(), testing::HasSubstr(found)) << found;
    }
    // In turn: the terminal that is not allowed, the mail program that is not allowed, mail
    // already seen, and the ordinary tab listed as if it were a school one.
    for (const char* hidden : {"PIN 4321", "Secret statement", "Lunch on Friday", "(Firefox): “Tide tables”"})
        EXPECT_THAT(request, testing::Not(HasText(hidden)));
    EXPECT_TRUE(Desktop::showsText(bar, "Active Terminal window is showing"));
    EXPECT_TRUE(Desktop::showsText(bar, "42.5")); // The reader takes a last zero for a six or an eight now and then.
    Desktop::run("xdotool", {"mousemove", "0", "0"}); // No tooltip over the card.
    Desktop::screenshot("journey-laptop-light", bar);

    // The file changes while the program runs, so the new figure shows that the button reads it
    // again: 0.12 becomes 12 percent.
    AgentFiles::writeQuota(quota(0.12));
    click("Sync");
    EXPECT_TRUE(Desktop::showsText(bar, "12.")); // Nothing else on the card reads so.

    click("Focus");
    EXPECT_TRUE(Desktop::hasKeyboard("Agent"));
}

TEST_F(Laptop, TheBrainsToolReadsTheLaptopInDarkToo) {
    const ScopedEnvironment dark("VELMORA_APPEARANCE", "dark");
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"It waits for you."}));
    startApp();
    RunningApp::ask("Does the agent need approval?");
    EXPECT_TRUE(Desktop::showsText(bar, "waits for you"));
    EXPECT_TRUE(Desktop::showsText(bar, "Active Terminal window is showing"));
    Desktop::run("xdotool", {"mousemove", "0", "0"});
    Desktop::screenshot("journey-laptop-dark", bar);

    // No route reads the laptop for this request; the brain asks for it.
    brain.onEach(BrainStandIn::chatPath, {BrainStandIn::toolCall("navigate_laptop", {{"query", "did it finish"}}),
                                          BrainStandIn::chat({"Still stuck on rm."})});
    // Counted from here because the first question has already used up requests. The next one
    // carries the new question, and the one after it carries the tool's result.
    const auto asked = brain.requests().size();
    RunningApp::ask("Is my coding agent stuck?");
    // The closing brackets show that the question ends the message list just as it was typed, with
    // no laptop report added to it.
    EXPECT_THAT(request(asked + 1), HasText(R"({"content":"Is my coding agent stuck?","role":"user"}])"));
    const QString answered = request(asked + 2);
    EXPECT_THAT(answered, HasText("Antigravity Session & Approval Check"));
    EXPECT_THAT(answered, HasText("needs your approval: Active Terminal window"));
    EXPECT_TRUE(Desktop::showsText(bar, "Still stuck"));
}

} // namespace
