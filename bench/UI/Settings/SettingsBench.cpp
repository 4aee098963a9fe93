/*
 * Measures how long a settings section takes from being chosen to its first frame, with many apps
 * allowed and uploads waiting. One window stays open throughout, and each run starts from the data
 * section. A section without a page gives the floor for the others.
 */
#include "Bench.h"
#include "UI/Settings/SettingsRig.h"

namespace {

struct SettingsBench : testing::Test, SettingsRig {
    SettingsBench() {
        QJsonArray allowed;
        for (int index = 0; index < 500; ++index)
            allowed.append("org.example.Tool" + QString::number(index));
        // Written straight into the defaults as a list of ids, not through a permission object.
        defaults.set("selected_apps", allowed);
        for (int index = 0; index < 50; ++index)
            uploads.enqueueWithoutFlush({.userName = "User " + QString::number(index)});
        // The window is opened and left to settle here, so its own first frame is in none of the
        // measurements.
        controller.show(SettingsTab::data);
        runEventLoop(300ms);
    }

    /// From choosing the section to its first frame on screen, the median of the runs.
    double timeToShow(SettingsTab tab) {
        QList<double> times;
        for (int run = 0; run < Bench::runs(9); ++run) {
            // Going back first makes the next choice a real change. The loop that waits for a
            // frame is made only after the pause, so frames of the data page during it cannot end
            // the wait.
            nav().select(SettingsTab::data);
            runEventLoop(100ms);
            QEventLoop loop;
            QObject::connect(controller.window(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            QElapsedTimer clock;
            clock.start();
            nav().select(tab);
            loop.exec();
            times.append(Bench::elapsed(clock));
        }
        return Bench::median(times);
    }
};

TEST_F(SettingsBench, ShowingAPageWith500AppsAllowed) {
    const double floor = timeToShow(SettingsTab::voice); // The rig has no page for it: the shell alone.
    for (const SettingsTab tab : {SettingsTab::general, SettingsTab::brain, SettingsTab::account}) {
        const double shown = timeToShow(tab);
        // Guards against timing a section that brought no page.
        EXPECT_FALSE(root.pageView().isEmpty());
        Bench::report({.what = "Show the settings page \"" + rawValue(tab) + "\", 500 apps allowed",
                       .value = shown,
                       .goal = "under 100 ms",
                       .floor = floor,
                       .floorName = "a section without a page"});
    }
}

} // namespace
