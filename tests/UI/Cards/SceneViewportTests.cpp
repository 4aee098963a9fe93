#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/Cards/SceneCardModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

/// How long the calling thread has waited for a core while it could have run, by the kernel's own count.
qint64 millisecondsWaitedForACore() {
    QFile file("/proc/thread-self/schedstat");
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() / 1'000'000 : 0;
}

struct SceneViewport : testing::Test {
    ViewHarness show(const QString& reply = {}) {
        state.setInteractive3DScene(InteractiveVisualsService::build3DSceneIfRequested("a 3d model", reply));
        model.setAutoRotate(false);
        ViewHarness view("Cards/Interactive3DViewportCard", {{"model", QVariant::fromValue(&model)}, {"width", 648}});
        // The scene draws on a thread of its own, so its frames come a moment after what changed them.
        EXPECT_TRUE(waitUntil([&view] {
            const QObject* viewport = view.find("scene-viewport");
            return viewport != nullptr && viewport->property("isDrawn").toBool();
        }));
        return view;
    }

    static QImage viewport(const ViewHarness& view, const QString& name) {
        return view.savePicture("scene-" + name).copy(20, 60, 608, 200);
    }

    static int brightPixels(const QImage& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixelColor(x, y).value() > 130;
        }
        return count;
    }

    Defaults defaults;
    AppState state{defaults};
    RecordingWorkspace workspace;
    SceneCardModel model{state, workspace};
};

// A scene's first frame takes the software rasterizer a quarter of a second, and the scene spins meanwhile: the window
// that it shows in must go on.
TEST_F(SceneViewport, ItsFirstFrameDoesNotHoldTheMainThread) {
    state.setInteractive3DScene(InteractiveVisualsService::build3DSceneIfRequested("a 3d rocket", {}));
    const auto view = ViewHarness::fromSource(R"(
        import QtQuick
        import Velmora.Cards
        Item {
            id: host
            required property SceneCardModel model
            property bool showsCard
            width: 648; height: 320
            Loader {
                width: parent.width
                active: host.showsCard
                sourceComponent: Interactive3DViewportCard { model: host.model }
            }
        })",
                                              {{"model", QVariant::fromValue(&model)}});
    const auto isDrawn = [&view] {
        const QObject* viewport = view.find("scene-viewport");
        return viewport != nullptr && viewport->property("isDrawn").toBool();
    };
    // The card's own first frame, its texts and controls, is drawn by the window; on busy cores that alone held the
    // main thread for a third of the scene's frame. Shown a second time, the card has a new scene, which draws its
    // first frame again as slowly.
    view.root().setProperty("showsCard", true);
    ASSERT_TRUE(waitUntil(isDrawn));
    view.root().setProperty("showsCard", false);
    ASSERT_TRUE(waitUntil([&view] { return view.find("scene-viewport") == nullptr; }));
    view.root().setProperty("showsCard", true);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 waitedBefore = millisecondsWaitedForACore();
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(2);
    // A busy machine keeps the main thread from a core now and then, which holds it as well, but for the machine's
    // sake: each gap leaves out the time that the kernel counts as waited for one.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 waited = millisecondsWaitedForACore();
        longest = std::max(longest, now - last - (waited - waitedBefore));
        last = now;
        waitedBefore = waited;
    });
    ticker.start();
    ASSERT_TRUE(waitUntil(isDrawn));
    const qint64 drawn = clock.elapsed();
    EXPECT_TRUE(waitUntil([&] { return clock.elapsed() > drawn + 300; }));
    // Held for the frame, the main thread would wait as long as the frame took; a loaded machine slows both.
    EXPECT_LT(longest, std::max<qint64>(drawn / 2, 50)) << "the first frame took " << drawn << " ms";
}

TEST_F(SceneViewport, DrawsCustomNodesAndThenEveryPreset) {
    const auto view = show(R"(```3d
        [{"shape": "pyramid", "position": [-2, 0, 0]}, {"shape": "torus", "rotation": [60, 0, 0]},
         {"shape": "cone", "position": [2, 0, 0]}, {"position": [0, -1.3, 0]}]```)");
    QList<QImage> pictures{viewport(view, "custom")};
    for (const auto preset : allCases<Preset3DModelKind>()) {
        model.choosePreset(rawValue(preset));
        QImage picture;
        EXPECT_TRUE(waitUntil([&] { return !pictures.contains(picture = viewport(view, rawValue(preset))); }))
            << rawValue(preset);
        EXPECT_GT(brightPixels(picture), 2000) << rawValue(preset);
        pictures.append(picture);
    }
}

TEST_F(SceneViewport, AnswersEveryControl) {
    const auto view = show();
    QImage before = viewport(view, "start");
    const auto hasChanged = [&](const QString& name) {
        return waitUntil([&] {
            const QImage now = viewport(view, name);
            return std::exchange(before, now) != now;
        });
    };
    EXPECT_TRUE(viewport(view, "still") == before);

    QTest::mousePress(&view.window(), Qt::LeftButton, {}, {300, 150});
    QTest::mouseMove(&view.window(), {380, 190});
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, {380, 190});
    EXPECT_TRUE(hasChanged("orbited"));
    QWheelEvent wheel({300, 150}, view.window().mapToGlobal(QPointF(300, 150)), {}, {0, 240}, {}, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&view.window(), &wheel);
    EXPECT_TRUE(hasChanged("zoomed"));
    view.click("scene-material");
    EXPECT_TRUE(hasChanged("tinted"));
    view.click("scene-wireframe");
    EXPECT_TRUE(hasChanged("wireframe"));
    view.click("scene-spin");
    EXPECT_TRUE(hasChanged("spinning"));
}

} // namespace
