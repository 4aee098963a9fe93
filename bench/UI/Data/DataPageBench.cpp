/*
 * Times the data page from the making of its model to its first frame and to the frame in which it
 * is complete. A fixture fills every log first, then the page is built and torn down in one window
 * that stays open. Frame times are gathered on the render thread and read on the main thread, so a
 * mutex guards them.
 */
#include "Bench.h"
#include "UI/Data/DataPageRig.h"
#include "UI/Host/Views.h"

namespace {

using Bench::elapsed;
using Bench::median;

/// Every log at its limit: 500 exchanges, 25 facts, 30 runs of 20 files, 200 traces, and 500 apps allowed.
struct FullLogs : testing::Test, DataPageRig {
    FullLogs() {
        fill(500);
        for (int number = 0; number < 25; ++number)
            std::ignore = secondBrain.addProfileFact(ProfileFactCategory::projects, QString("Project %1").arg(number));
        for (int number = 0; number < 30; ++number)
            organizer.recordActivityRun(
                run(QString("Organized 20 files, run %1").arg(number), 20, "organize_all_files"));
        // The evaluations go round five tiers, 40 to each, and those whose number divides by 7 are
        // recorded with false: 29 of the 200.
        for (int number = 0; number < 200; ++number)
            logger.recordToolCallEvaluation(static_cast<BrainTier>(number % 5), "Open Notes", "{}", number % 7 != 0);
        // Starts from the present selection, so the 500 are added to what is already allowed.
        QSet<QString> apps = permissions.selectedApps();
        for (int number = 0; number < 500; ++number)
            apps.insert(QString("org.example.App%1").arg(number));
        permissions.setSelectedApps(apps);
    }
};

TEST_F(FullLogs, DataPageToPaintedFrame) {
    QQuickWindow window;
    window.resize(780, 700);
    window.show();
    // Exposed before any run, so that opening the window is not counted.
    ASSERT_TRUE(waitUntil([&] { return window.isExposed(); }));
    QList<double> firstFrames;
    QList<double> completeFrames;
    for (int run = 0; run < Bench::runs(9); ++run) {
        QElapsedTimer clock;
        QList<double> swaps; // The render thread tells the time, so that no later work on the main thread counts.
        std::mutex guard;
        const auto watch = QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&] {
                const std::scoped_lock lock(guard);
                swaps.append(elapsed(clock));
            },
            Qt::DirectConnection);
        clock.start();
        auto model = std::make_unique<DataDashboardModel>(services());
        auto view = Views::create<QQuickItem>("Data/DataDashboardView", {{"model", QVariant::fromValue(model.get())}});
        ASSERT_NE(view, nullptr);
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        // The page is built a part a frame, and counts the frames that it has seen until it is whole.
        ASSERT_TRUE(waitUntil([&] { return view->property("isBuilt").toBool(); }));
        // No new frames are recorded from here on, but a call already under way may still be
        // appending, hence the lock below.
        QObject::disconnect(watch);
        {
            const std::scoped_lock lock(guard);
            firstFrames.append(swaps[0]);
            // The page's count starts at one and the list at zero: a page whole after 4 frames
            // takes swaps[3].
            completeFrames.append(swaps[view->property("shownFrames").toInt() - 1]);
        }
        // The view goes first, as it holds a bare pointer to the model.
        view.reset();
        model.reset();
        runEventLoop(200ms);
    }
    Bench::report({.what = "Your Data page to painted frame, every log full",
                   .value = median(firstFrames),
                   .goal = "under 100 ms"});
    Bench::report({.what = "… and to the frame in which it is whole", .value = median(completeFrames)});
}

} // namespace
