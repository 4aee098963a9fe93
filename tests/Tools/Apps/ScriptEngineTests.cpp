#include "Tools/Apps/AppRig.h"

namespace {

/// A stand-in for osascript that logs each script and then runs the given shell lines.
OsascriptEngine osascript(const QByteArray& lines) {
    const QString path = Sandbox::write("osascript", "#!/bin/sh\nprintf '%s\\n--\\n' \"$2\" >> ~/scripts\n" + lines);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return OsascriptEngine(path);
}

TEST(AppScript, OutsideTextCannotLeaveItsString) {
    EXPECT_EQ(Script::source(Script::CreateNote{"%2 <b>", "\\\"\ndo shell script"}),
              R"(tell application "Notes"
    activate
    tell default account
        make new note at folder "Notes" with properties {body:"<h1>%2 &lt;b&gt;</h1><p>\\&quot; do shell script</p>"}
    end tell
end tell)");
    EXPECT_THAT(Script::source(Script::AddReminder{"a\\\" & b", "c\nd"}), HasText(R"({name:"a\\\" & b", body:"c d"})"));
}

TEST(OsascriptEngine, RunsAFailingScriptOnceAndGivesUpOnAHungOne) {
    auto failing = osascript("echo ' not allowed ' >&2; exit 1");
    EXPECT_EQ(await(failing.run(Script::ListEvents{})).error(), Failure::failed("not allowed"));
    EXPECT_EQ(Sandbox::read("scripts").count("\n--\n"), 1);

    Sandbox::resetHome();
    auto hung = osascript("sleep 600");
    EXPECT_EQ(await(hung.run(Script::ListEvents{}, {}, 50ms)).error().kind, Failure::Kind::timedOut);
}

TEST(OsascriptEngine, RunnersBringTheAppUpAndReadItsAnswers) {
    AppRig rig;
    rig.allowEverything();
    auto engine =
        osascript("case $2 in *NO_WINDOW*) echo 'Docs ||| https://a.org ||| ';; *) echo CLOCK_TIMER_STARTED;; esac");
    MacAppControllerService controller(rig.permissions, {engine, rig.running, rig.workspace, AppRig::onePhoto});

    EXPECT_THAT(await(controller.execute({"Safari", "read_active_tab"})).message,
                HasText("Read active Safari tab “Docs” (https://a.org). (Note: To let"));
    EXPECT_TRUE(Sandbox::read("scripts").startsWith("tell application \"Safari\" to activate\n--\n"));
    const auto timer = await(controller.execute({"Clock", "set_timer", "30 hours 90 seconds"}));
    EXPECT_THAT(timer.message, HasText("(Timers tab → 23:01:30 → Start)"));
    EXPECT_EQ(timer.payload["duration_seconds"], 108090);
}

} // namespace
