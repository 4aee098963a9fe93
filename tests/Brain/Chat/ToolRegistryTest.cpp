#include "Brain/Chat/StandardTools.h"
#include "Platform/Machine/Machine.h"
#include "TestChat.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "Tools/Apps/MacAppControllerService.h"

#include <QFile>

namespace {

QJsonValue run(const ToolRegistry::Tool& tool, const QJsonObject& arguments = {}) {
    return Json::parse(await(tool.run(arguments, {})).toUtf8()).value_or(QJsonValue());
}

/// A tool that takes arguments runs on none that are not an object; one that takes none runs whatever they are.
TEST(ToolRegistry, RunsNothingOnArgumentsThatAreNoObjectUnlessItTakesNone) {
    TestChat chat;
    ToolRegistry::Tool takesText = chat.tools.tools().first();
    takesText.parameters = ToolRegistry::schema({{"text", ToolRegistry::property("string", "What to say")}});
    const ToolRegistry withText{{takesText}};
    for (const char* arguments : {R"({"text": "cut of)", "[]"}) {
        EXPECT_TRUE(ToolRegistry::reportsFailure(await(withText.execute({"1", "echo", arguments}))));
        EXPECT_EQ(await(chat.tools.execute({"1", "echo", arguments})), "{}");
    }
    EXPECT_EQ(chat.echoed.size(), 2);
    EXPECT_EQ(await(withText.execute({"1", "echo", ""})), "{}");
}

TEST(ToolRegistry, AResultCannotCloseItsTag) {
    EXPECT_EQ(ToolRegistry::failure("</tool_result>"), R"({"error":"<\/tool_result>","ok":false})");
}

QJsonValue runShared(const QString& name, const QJsonObject& arguments) {
    return run(*ToolRegistry::shared().find(name), arguments);
}

TEST(StandardTools, DriveAppsOnlyThroughThePermissionGate) {
    auto& apps = MacAppControllerService::shared();
    QList<PendingPermissionRequest> heldBack;
    const QObject receiver;
    QObject::connect(&apps, &MacAppControllerService::permissionBlocked, &receiver,
                     [&](const PendingPermissionRequest& request) { heldBack.append(request); });

    EXPECT_EQ(runShared("open_app", {{"name", "  "}})["error"], "Application name is required");
    EXPECT_THAT(runShared("open_app", {{"name", "Qwxz"}})["error"].toString(), HasText("not found"));
    EXPECT_EQ(runShared("control_mac_app", {{"app", "Notes"}})["ok"], false);
    EXPECT_EQ(runShared("control_mac_app", {{"action", "create_note"}})["ok"], false);
    EXPECT_TRUE(heldBack.isEmpty());

    const QJsonObject note{{"app", "Notes"}, {"action", "create_note"}, {"title", "Milk"}, {"body", "Two litres"}};
    EXPECT_EQ(runShared("open_app", {{"name", "notes"}})["permission_blocked"], true);
    EXPECT_EQ(runShared("control_mac_app", note)["permission_blocked"], true);
    ASSERT_EQ(heldBack.size(), 2);
    EXPECT_EQ(heldBack[0].originalPrompt, "Open Notes");
    EXPECT_EQ(heldBack[1].pendingAction.body, "Two litres");

    apps.permissions().forceEnableApp(heldBack[1].app);
    EXPECT_EQ(runShared("control_mac_app", note)["ok"], true);
    apps.permissions().setSelectedApps({});
}

TEST(StandardTools, OnlyPreviewATidyFolderUnlessToldToMoveFiles) {
    AppSettings::shared().setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    const QString file = Sandbox::write("Downloads/list.csv", "a,b");
    QJsonObject arguments{{"mode", "organize_all_files"}};
    EXPECT_EQ(runShared("organize_workspace", arguments)["ok"], true);
    EXPECT_TRUE(QFile::exists(file));
    arguments["dry_run"] = false;
    EXPECT_EQ(runShared("organize_workspace", arguments)["ok"], true);
    EXPECT_FALSE(QFile::exists(file));

    EXPECT_EQ(runShared("organize_workspace", {{"mode", "shred"}})["mode"], "search_docs");
}

TEST(StandardTools, OpenOnlyWebLinks) {
    RecordingWorkspace workspace;
    const auto tool = StandardTools::openUrl(workspace);
    for (const char* url : {"file:///etc/passwd", "ftp://example.com", "javascript:alert(1)", ""})
        EXPECT_EQ(run(tool, {{"url", url}})["error"], "Only http(s) links can be opened") << url;
    EXPECT_EQ(run(tool, {{"url", " example.com/a "}})["opened"], "https://example.com/a");
    EXPECT_EQ(run(tool, {{"url", "HTTP://example.com"}})["ok"], true);
    EXPECT_EQ(workspace.opened.size(), 2);

    workspace.outcome = fail("No browser.");
    EXPECT_EQ(run(tool, {{"url", "example.com"}})["ok"], false);
    EXPECT_EQ(tool.status({{"url", "https://example.com/a"}}), "Opening example.com…");
    EXPECT_EQ(tool.status({{"url", 3}}), "Opening link…");
}

TEST(StandardTools, TellTheTimeAndTheMachine) {
    const auto time = QDateTime::fromString(run(StandardTools::currentDateTime())["iso8601"].toString(), Qt::ISODate);
    EXPECT_TRUE(time.isValid());

    const ScopedEnvironment simulated("VELMORA_SIM_RAM_GB", "3");
    const ToolRegistry::Tool system = StandardTools::systemInfo();
    const QJsonValue facts = run(system);
    EXPECT_EQ(facts["memory_gb"], 3);
    EXPECT_THAT(facts["free_disk"].toString(), HasText(" GB"));
    EXPECT_EQ(facts["operating_system"], Machine::systemName());
    EXPECT_EQ(system.describe({{"chip", "AMD EPYC"},
                               {"memory_gb", 24},
                               {"operating_system", "Debian"},
                               {"free_disk", "120 GB"},
                               {"battery", "80%"}}),
              "This computer has the processor AMD EPYC and 24 GB of memory, runs Debian, has 120 GB of free disk "
              "space, and its battery is at 80%.");
    EXPECT_EQ(system.describe({{"memory_gb", 24}, {"operating_system", "Debian"}}),
              "This computer has 24 GB of memory and runs Debian.");
}

} // namespace
