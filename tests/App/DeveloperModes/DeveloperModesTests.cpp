#include "Settings/ServiceAddresses.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/Testing.h"

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// What the program printed as a command-line tool, and how it ended.
struct ModeRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
    std::chrono::milliseconds took{0};

    qsizetype count(const QString& start) const {
        return std::ranges::count_if(lines, [&start](const QString& line) { return line.startsWith(start); });
    }
};

/// Runs the program in the test's home; the test's own event loop keeps running, for its stand-in servers.
ModeRun velmora(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(Sandbox::path());
    QElapsedTimer clock;
    clock.start();
    process.start(Sandbox::buildPath("bin/Velmora"), arguments);
    EXPECT_TRUE(waitUntil([&process] { return process.state() == QProcess::NotRunning; }, 120s));
    ModeRun run{.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                .errors = QString::fromUtf8(process.readAllStandardError()),
                .took = std::chrono::milliseconds(clock.elapsed())};
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    EXPECT_EQ(run.lines.takeLast(), "") << "Every line ends with a line feed.";
    return run;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

/// What is in the home, other than caches and screenshots.
QStringList storedFiles() {
    QStringList files;
    QDirIterator found(Sandbox::path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        if (!path.startsWith(Sandbox::path(".cache/")) && !path.startsWith(Sandbox::path("shots/")))
            files.append(path);
    }
    return files;
}

/// Each, once light and once dark.
const QStringList shots{
    "bar_idle_",
    "bar_listening_",
    "bar_thinking_",
    "bar_speaking_",
    "bar_proactive_co_pilot_",
    "onboarding_1_Calibration_",
    "onboarding_2_Identity_",
    "onboarding_3_Grounding_",
    "onboarding_4_AppAccess_",
    "onboarding_5_Shortcut_",
    "onboarding_5_held_",
    "legal_privacy_",
    "components_",
    "settings_brain_",
    "settings_voice_",
    "settings_advanced_",
    "bar_phase4_weather_citations_",
    "bar_phase4_photos_",
    "bar_phase4_file_organizer_",
    "bar_phase4_website_inspector_",
    "settings_phase5_permissions_",
    "bar_phase5_permission_banner_",
    "settings_phase6_brain_skerra_",
    "bar_phase6_copilot_whisper_",
    "bar_phase6_live_caller_",
    "bar_phase7_app_update_pill_",
    "settings_phase7_general_version_",
    "settings_phase7_ota_brain_update_",
    "settings_phase7_instruments_logger_",
    "sheet_phase8_supabase_signin_",
};
const QStringList artwork{"lineart_transparent.png", "app_icon_512.png", "menubar_glyph_preview.png",
                          "avatar_light.png", "avatar_dark.png"};

QStringList catalogueFiles() {
    QStringList files = artwork;
    for (const QString& prefix : shots)
        files << prefix + "light.png" << prefix + "dark.png";
    files.sort();
    return files;
}

TEST(Snapshots, EveryFileIsWrittenAtTwiceItsSizeAndNothingStoredChanges) {
    const QByteArray stored = R"({"velmora.brain.selected": "tovan", "selected_apps": ["com.apple.Notes"]})";
    const QString defaults = Sandbox::write(".config/Velmora/defaults.json", stored);

    const ModeRun run = velmora({"--snapshot", "shots"});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.lines, ElementsAre("snapshots written to " + Sandbox::path("shots")));
    EXPECT_EQ(run.errors, "") << "A snapshot run logs no warning.";
    EXPECT_LT(run.took, 40s);
    EXPECT_EQ(filesIn(Sandbox::path("shots")), catalogueFiles());
    EXPECT_EQ(Sandbox::read(defaults), stored);
    EXPECT_THAT(storedFiles(), ElementsAre(defaults)) << "Nor does it store anything new.";

    const int barWidth = 2 * (680 + 2 * 24);
    for (const QString& name : {"bar_idle_light.png", "bar_phase4_photos_dark.png"})
        EXPECT_EQ(QImageReader(Sandbox::path("shots/" + name)).size().width(), barWidth) << name;
    EXPECT_EQ(QImageReader(Sandbox::path("shots/onboarding_4_AppAccess_dark.png")).size(), QSize(1080, 880));
    EXPECT_EQ(QImageReader(Sandbox::path("shots/settings_voice_light.png")).size(), QSize(1280, 840));
    EXPECT_EQ(QImageReader(Sandbox::path("shots/menubar_glyph_preview.png")).size(), QSize(576, 144));
    // The co-pilot's pill is as wide as it is live, 390 points, inside its margins.
    EXPECT_EQ(QImageReader(Sandbox::path("shots/bar_phase6_copilot_whisper_light.png")).size(), QSize(860, 172));
    EXPECT_NE(Sandbox::read("shots/bar_idle_light.png"), Sandbox::read("shots/bar_idle_dark.png"));
}

TEST(Snapshots, EveryFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
    Sandbox::write("shots", "a file in the way");
    const ModeRun run = velmora({"--snapshot", "shots"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.count("failed to render "), catalogueFiles().size());
    EXPECT_THAT(run.lines, Contains("failed to render bar_idle_light.png"));
    EXPECT_THAT(run.lines, Contains("failed to render avatar_dark.png"));
}

TEST(Icons, TheSetGoesBesideWhatIsThereAndAFailedWriteFails) {
    Sandbox::write("icons/notes.txt", "mine");
    const ModeRun written = velmora({"--render-icons", "icons"});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_THAT(written.lines, ElementsAre("iconset written to icons"));
    EXPECT_EQ(filesIn(Sandbox::path("icons")).size(), 11);
    EXPECT_EQ(QImageReader(Sandbox::path("icons/icon_512x512@2x.png")).size(), QSize(1024, 1024));
    EXPECT_EQ(Sandbox::read("icons/notes.txt"), "mine");

    Sandbox::write("blocked", "a file in the way");
    const ModeRun blocked = velmora({"--render-icons", "blocked"});
    EXPECT_EQ(blocked.exitCode, 1);
    ASSERT_EQ(blocked.lines.size(), 1);
    EXPECT_THAT(blocked.lines.first().toStdString(), StartsWith("icon render failed: "));
}

TEST(LaunchModes, OnlyTheFirstModeInOrderRuns) {
    const ModeRun icons = velmora({"--snapshot", "shots", "--render-icons", "icons"});
    EXPECT_THAT(icons.lines, ElementsAre("iconset written to icons"));
    EXPECT_FALSE(QFileInfo::exists(Sandbox::path("shots")));

    const ModeRun navigator = velmora({"--render-icons", "more-icons", "--selftest-quillo-nav"});
    EXPECT_EQ(navigator.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(Sandbox::path("more-icons")));
    EXPECT_EQ(navigator.count("=== PROMPT: "), 4);
}

TEST(NavigatorDryRun, PrintsEachGoalWithItsFocusThenTheStartOfTheLastContext) {
    const ModeRun run = velmora({"--selftest-quillo-nav"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_GT(run.lines.size(), 14);
    EXPECT_EQ(run.lines[0],
              "=== PROMPT: Did that anti-gravity message finish? And does it need something to be approved?");
    EXPECT_EQ(run.lines[1], "FOCUS: Antigravity Session & Approval Check");
    EXPECT_THAT(run.lines[2].toStdString(), StartsWith("HEADLINE: "));
    EXPECT_EQ(run.lines[9], "=== PROMPT: What's going on on my laptop right now?");
    EXPECT_EQ(run.lines[10], "FOCUS: Full Laptop Live Navigation");
    EXPECT_EQ(run.lines[12], "");
    EXPECT_EQ(run.lines[13], "--- SAMPLE CONTEXT BLOCK ---");
    EXPECT_LE(run.lines.mid(14).join('\n').size(), 1600);
}

struct BackendSelfTest : testing::Test {
    ModeRun selfTest() { return velmora({"--selftest-supabase"}); }

    StandInServer google;
    StandInServer anthropic;
    ScopedEnvironment geminiAddress{ServiceAddresses::environmentVariable(Service::gemini), google.url().toString()};
    ScopedEnvironment anthropicAddress{ServiceAddresses::environmentVariable(Service::anthropic),
                                       anthropic.url().toString()};
};

TEST_F(BackendSelfTest, PassesWhenBothCloudBrainsAnswer) {
    const ScopedEnvironment geminiKey("GEMINI_API_KEY", BrainStandIn::googleKey);
    const ScopedEnvironment anthropicKey("ANTHROPIC_API_KEY", BrainStandIn::anthropicKey);
    google.on("/", BrainStandIn::gemini("READY"));
    anthropic.on("/", BrainStandIn::anthropic("READY"));

    const ModeRun run = selfTest();

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.count("  ✔ "), 33);
    EXPECT_EQ(run.count("  ✘ "), 0) << run.lines.join('\n').toStdString();
    EXPECT_THAT(run.lines, Contains("  ✔ Velmora Skerra streams live cloud response (READY)"));
    EXPECT_THAT(run.lines, Contains("  ✔ Velmora Quillo streams live cloud response (READY)"));
    EXPECT_THAT(run.lines,
                Contains(R"(    body: {"grounding_password":"orbit42","referred_by":"A friend","user_name":"Ada"})"));
    EXPECT_EQ(run.lines.last(), "✔ supabase selftest passed");
    EXPECT_EQ(run.errors, "");
    EXPECT_THAT(google.requests(), testing::Not(IsEmpty()));
    EXPECT_THAT(anthropic.requests(), testing::Not(IsEmpty()));
    EXPECT_FALSE(QFileInfo::exists(Sandbox::path(".config/Velmora/defaults.json"))) << "It stores nothing.";
}

TEST_F(BackendSelfTest, FailsWhenNoCloudBrainCanAnswer) {
    const ModeRun run = selfTest();

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.count("  ✔ "), 30);
    EXPECT_THAT(
        run.lines,
        Contains("  ✘ CloudLLMRouterService has active Gemini and Anthropic runtime keys configured out of the box"));
    EXPECT_EQ(run.count("  ✘ Velmora Skerra streams live cloud response ("), 1);
    EXPECT_EQ(run.lines.last(), "✘ supabase selftest: 3 failure(s)");
    EXPECT_THAT(google.requests(), IsEmpty());
}

TEST_F(BackendSelfTest, AStoreThatCannotBeMadeFailsItsChecks) {
    Sandbox::write("blocked", "a file in the way");
    const ScopedEnvironment temporary("TMPDIR", Sandbox::path("blocked"));

    const ModeRun run = selfTest();

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.lines, Contains("  ✘ 503 → kept for retry (no store for the queue)"));
    EXPECT_THAT(run.lines, Contains("  ✘ stubbed server received exactly 3 columns")) << "It was sent nothing.";
    EXPECT_EQ(run.count("  ✘ "), 6 + 1 + 1) << "The six queue scenarios, what the server saw, and the review group.";
    EXPECT_EQ(run.count("  ✘ extractLocation"), 0) << "The feature checks belong to the review group.";
}

} // namespace

TEST(Launch, WithoutADesktopSessionSaysSoInOneLine) {
    const ScopedEnvironment noX("DISPLAY", std::nullopt);
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment noPlatform("QT_QPA_PLATFORM", std::nullopt);
    const ModeRun run = velmora({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "Velmora needs a desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is set; to try it on "
              "a virtual one, run it under xvfb-run.\n");
    EXPECT_THAT(run.lines, IsEmpty());
}

TEST(Launch, VersionAndHelpPrintAndEndWithoutADesktopAndAnUnknownOptionIsRefused) {
    const ScopedEnvironment noX("DISPLAY", std::nullopt);
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment noPlatform("QT_QPA_PLATFORM", std::nullopt);

    const ModeRun version = velmora({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.lines, ElementsAre("Velmora 1.0.0"));
    EXPECT_EQ(version.errors, "");

    const ModeRun help = velmora({"--mock", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.lines.first(), "Usage: Velmora [OPTION…]");
    EXPECT_EQ(help.count("  --toggle-listening "), 1);
    EXPECT_EQ(help.errors, "");

    const ModeRun unknown = velmora({"--frobnicate", "--version"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.lines, IsEmpty());
    EXPECT_EQ(unknown.errors, "Velmora: unknown option '--frobnicate'\nUsage: Velmora [OPTION…]\n"
                              "Run 'Velmora --help' for the options.\n");

    for (const QString& option : {"--help", "--bogus"}) {
        const ModeRun misplaced = velmora({"--render-icons", option});
        EXPECT_EQ(misplaced.exitCode, 2) << option;
        EXPECT_THAT(misplaced.lines, IsEmpty());
        EXPECT_EQ(misplaced.errors, "Velmora: --render-icons needs a folder, not the option '" + option +
                                        "'\nUsage: Velmora [OPTION…]\nRun 'Velmora --help' for the options.\n");
        EXPECT_FALSE(QFileInfo::exists(Sandbox::path(option))) << "No folder takes the option's name.";
    }
    EXPECT_THAT(storedFiles(), IsEmpty()) << "None of them stores anything.";
}
