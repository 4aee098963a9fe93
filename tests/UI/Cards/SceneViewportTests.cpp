#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/Cards/SceneCardModel.h"

#include <QTest>

namespace {

struct SceneViewport : testing::Test {
    ViewHarness show(const QString& reply = {}) {
        state.setInteractive3DScene(InteractiveVisualsService::build3DSceneIfRequested("a 3d model", reply));
        model.setAutoRotate(false);
        ViewHarness view("Cards/Interactive3DViewportCard", {{"model", QVariant::fromValue(&model)}, {"width", 648}});
        EXPECT_TRUE(waitUntil([&view] { return view.find("scene-viewport") != nullptr; }));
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

TEST_F(SceneViewport, DrawsCustomNodesAndThenEveryPreset) {
    const auto view = show(R"(```3d
        [{"shape": "pyramid", "position": [-2, 0, 0]}, {"shape": "torus", "rotation": [60, 0, 0]},
         {"shape": "cone", "position": [2, 0, 0]}, {"position": [0, -1.3, 0]}]```)");
    QList<QImage> pictures{viewport(view, "custom")};
    for (const auto preset : allCases<Preset3DModelKind>()) {
        model.choosePreset(rawValue(preset));
        const QImage picture = viewport(view, rawValue(preset));
        EXPECT_GT(brightPixels(picture), 2000) << rawValue(preset);
        EXPECT_FALSE(pictures.contains(picture)) << rawValue(preset);
        pictures.append(picture);
    }
}

TEST_F(SceneViewport, AnswersEveryControl) {
    const auto view = show();
    QImage before = viewport(view, "start");
    const auto hasChanged = [&](const QString& name) {
        const QImage now = viewport(view, name);
        return std::exchange(before, now) != now;
    };
    EXPECT_FALSE(hasChanged("still"));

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
    EXPECT_TRUE(waitUntil([&] { return hasChanged("spinning"); }));
}

} // namespace
