/*
 * Drives real xterm windows and tmux sessions on the desktop and checks what the navigator reads
 * from them and which window it raises. Three sessions are set up in order: an allowed terminal, a
 * terminal of another class and a detached session without a window. The same fixture then
 * inspects before and after permission is granted, and finally jumps to an app. Each step polls
 * until the screen has caught up, because windows and panes appear asynchronously.
 */
#include "Support/StopScope.h"
#include "Tools/Navigator/NavigatorRig.h"

namespace {

struct RealTerminals : testing::Test {
    Defaults defaults;
    PermissionManager permissions{defaults, InstalledApps::shared()};
    MacAppControllerService controller{
        permissions, {ScriptEngine::shared(), RunningApps::shared(), Workspace::shared(), AppRig::onePhoto}};
    QuilloLaptopNavigatorService navigator{controller, DesktopWindows::shared()};
    StopScope terminals;

    void openXterm(const QStringList& arguments) {
        // The run is not awaited, since xterm stays open as long as the `cat` inside it; the token
        // ties it to `terminals`.
        Process::run({.program = "xterm", .arguments = arguments, .timeout = 120s}, terminals.token());
    }

    static bool tmuxShows(const QString& session, const QByteArray& text) {
        const auto pane = await(Process::run({.program = "tmux", .arguments = {"capture-pane", "-p", "-t", session}}));
        return pane && pane->output.contains(text);
    }

    static QString activeTitle() {
        const auto windows = DesktopWindows::shared().list().value();
        const auto active = std::ranges::find_if(windows, &DesktopWindow::isActive);
        return active == windows.end() ? QString() : active->title;
    }

    LaptopNavigationReport inspect() { return await(navigator.navigateAndInspect("Does it need approval?")); }
};

TEST_F(RealTerminals, OnlyThePanesOfAllowedTerminalsAreReadAndFocusRaisesOne) {
    const auto lock = AgentFiles::holdLock("agent");
    openXterm({"-T", "Agent", "-e", "tmux", "new", "-s", "agent", "-n", "run", "echo 'Allow rm? (y/n)'; cat"});
    // Waiting for the title as well as the text ensures that Agent was active before Other opens
    // and takes the focus.
    ASSERT_TRUE(waitUntil([] { return tmuxShows("agent", "Allow rm") && activeTitle() == "Agent"; }));
    openXterm({"-class", "Other", "-name", "other", "-T", "Other", "-e", "tmux", "new", "-s", "bank", "echo PIN; cat"});
    ASSERT_TRUE(waitUntil([] { return tmuxShows("bank", "PIN") && activeTitle() == "Other"; }));
    ASSERT_TRUE(await(Process::run({.program = "tmux", .arguments = {"new", "-d", "-s", "notes", "echo Diary; cat"}})));
    ASSERT_TRUE(waitUntil([] { return tmuxShows("notes", "Diary"); }));

    // No bundle is allowed yet, so even the visible prompt must stay unread.
    EXPECT_THAT(inspect().terminalSnapshots, testing::IsEmpty());
    permissions.setBundleAllowed(true, "debian-xterm");
    const auto report = inspect();
    // Exactly one snapshot: neither the PIN of the other window nor the detached diary may appear.
    EXPECT_THAT(report.terminalSnapshots, testing::ElementsAre("WINDOW: agent:run\nAllow rm? (y/n)"));
    EXPECT_THAT(report.headlineSummary, HasText("“Session agent” needs your approval: Active Terminal window"));
    EXPECT_THAT(report.contextPromptBlock, HasText("• Other [FRONTMOST]: Other\n• XTerm: Agent"));

    await(navigator.jumpToApp("Terminal"));
    EXPECT_TRUE(waitUntil([] { return activeTitle() == "Agent"; }));
}

} // namespace
