/*
 * Picks at most one command-line mode from the launch flags and carries it out, giving an exit
 * status in place of the normal program. Both entry points parse the arguments through modeOf, so
 * the environment that prepareProcess sets belongs to the mode that runIfRequested later runs.
 * prepareProcess has to come first, before the application object, because Qt reads these
 * variables while that object is being made.
 */
#include "App/DeveloperModes/DeveloperModes.h"

#include "App/DeveloperModes/BackendSelfTest.h"
#include "App/DeveloperModes/Console.h"
#include "App/DeveloperModes/NavigatorDryRun.h"
#include "App/DeveloperModes/SnapshotRenderer.h"
#include "Core/LaunchFlags.h"
#include "Platform/Defaults/Defaults.h"
#include "UI/Mascot/MascotIcons.h"

#include <QDir>

namespace {

enum class Mode { backendSelfTest, navigatorDryRun, icons, snapshots };

/// The first flag of this order wins.
std::optional<Mode> modeOf(const LaunchFlags& flags) {
    if (flags.selfTestSupabase)
        return Mode::backendSelfTest;
    if (flags.selfTestNavigator)
        return Mode::navigatorDryRun;
    if (flags.iconFolder)
        return Mode::icons;
    if (flags.snapshotFolder)
        return Mode::snapshots;
    return std::nullopt;
}

int renderIcons(const QString& folder) {
    if (const auto written = MascotIcons().writeIconset(folder); !written) {
        Console::print("icon render failed: " + written.error().message);
        return 1;
    }
    Console::print("iconset written to " + folder);
    return 0;
}

int renderSnapshots(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    QDir().mkpath(absolute); // A folder that cannot be made shows as failed files.
    const int failures = SnapshotRenderer::renderAll(absolute);
    Console::print("snapshots written to " + absolute);
    // The count is folded into 0 or 1: handed over as it is, 256 failed files would read as
    // success where a status keeps only eight bits.
    return failures == 0 ? 0 : 1;
}

} // namespace

void DeveloperModes::prepareProcess(const QStringList& arguments) {
    const auto mode = modeOf(LaunchFlags::parse(arguments));
    if (!mode)
        return;
    // No window of a mode ever shows, and none needs a display, a GPU or a bus.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // The renderer accepts a picture only if it measures the window's size times this scale, so a
    // scale from the user's own environment must not mix in.
    if (mode == Mode::snapshots)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(SnapshotRenderer::scale));
    else
        qunsetenv("QT_SCALE_FACTOR");
}

std::optional<int> DeveloperModes::runIfRequested(const QStringList& arguments) {
    const LaunchFlags flags = LaunchFlags::parse(arguments);
    const auto mode = modeOf(flags);
    if (!mode)
        return std::nullopt;
    Console::quietLog();
    Defaults::shared().stopPersisting(); // What a mode sets is for its own run.
    switch (*mode) {
    case Mode::backendSelfTest: return BackendSelfTest::run();
    case Mode::navigatorDryRun: return NavigatorDryRun::run();
    // The folder can be dereferenced because modeOf gives this mode only when the flag holds one.
    case Mode::icons: return renderIcons(*flags.iconFolder);
    case Mode::snapshots: return renderSnapshots(*flags.snapshotFolder);
    }
    return std::nullopt;
}
