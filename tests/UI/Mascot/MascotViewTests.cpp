/*
 * Checks the mascot's blending sums at fixed times, then loads small QML scenes to compare
 * pictures and count frames. The first test passes its own clock values to the motion object, so
 * it needs neither a window nor waiting. The other two work through ViewHarness and the shared
 * Appearance object, whose forced reduced motion would outlast the scene and is therefore released
 * after use.
 */
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Mascot/MascotIcons.h"
#include "UI/Mascot/MascotMotion.h"

using namespace std::chrono_literals;

TEST(MascotMotion, FadesFromTheStateJustLeft) {
    MascotMotion motion;
    motion.change(MascotState::listening, 10);
    motion.change(MascotState::listening, 10.05);
    EXPECT_NEAR(motion.weight(MascotState::listening, 10.1), 0.15625, 1e-9);
    EXPECT_NEAR(motion.weight(MascotState::idle, 10.3), 0.15625, 1e-9);

    // Listening is only partly faded in here, yet the next fade starts from it at full weight and
    // idle drops out at once.
    motion.change(MascotState::thinking, 10.3);
    EXPECT_EQ(motion.weight(MascotState::listening, 10.3), 1);
    EXPECT_EQ(motion.weight(MascotState::idle, 10.3), 0);
    // Time 11 is 0.7 s after the change, past the fade, so the pose is that of thinking alone.
    EXPECT_DOUBLE_EQ(motion.pose(11, 1).rotation, 4 * std::sin(1.8 * 11));
    EXPECT_DOUBLE_EQ(motion.pose(11, 1).offsetY, 0);
}

TEST(MascotViews, EveryStateLooksDifferentEvenWithReducedMotion) {
    Appearance::shared().forceReducedMotion(true);
    const auto view =
        ViewHarness::fromSource(R"(
        import QtQuick
        import Velmora.Design
        import Velmora.Mascot
        Rectangle {
            id: root
            property var appIcon
            property var glyph
            width: 900; height: 300; color: DS.Color.window
            Repeater {
                model: ["idle", "listening", "thinking", "speaking", "proactive_co_pilot"]
                Column {
                    x: 20 + 120 * index; y: 20; spacing: 24
                    Repeater { model: [96, 52, 32]; AnimatedMascotView { state: parent.name; size: modelData; level: 0.8 } }
                    property string name: modelData
                }
            }
            Picture { x: 620; image: root.appIcon }
            MascotMedallion { x: 660; y: 250; size: 44 }
            MascotMedallion { x: 720; y: 260; size: 24 }
            MascotInk { x: 760; y: 256; box: 32; crop: "head" }
            Picture { x: 810; y: 262; image: root.glyph }
        })",
                                {{"appIcon", MascotIcons().appIconImage(256)}, {"glyph", MascotIcons().glyph(18, 1)}});

    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        Appearance::shared().forceScheme(scheme);
        const QImage sheet = view.savePicture(scheme == ColorScheme::dark ? "mascot-dark" : "mascot-light");
        // At a pixel ratio of 1, column 1 is cut from x = 130 to 250, which holds its 96 wide
        // mascot at 140 with room on both sides.
        const int cell = qRound(120 * sheet.devicePixelRatio());
        const auto state = [&](int index) { return sheet.copy(cell * index + cell / 12, 0, cell, sheet.height()); };
        for (int first = 0; first < 5; ++first) {
            for (int second = 0; second < first; ++second)
                EXPECT_FALSE(state(first) == state(second)) << first << " and " << second;
        }
    }
    Appearance::shared().forceReducedMotion({});
}

TEST(MascotViews, NoFrameIsAskedForWhileHiddenOrResting) {
    for (const QByteArray item : {"AnimatedMascotView {}", "WaveformView { active: true }", "Spinner {}"}) {
        const auto view = ViewHarness::fromSource("import QtQuick; import Velmora.Design; import Velmora.Mascot; "
                                                  "Item { width: 200; height: 60; MascotMedallion {} WaveformView {} "
                                                  "Item { objectName: 'moving'; " +
                                                  item + " } }");
        int frames = 0;
        // Declared after the frame count, so it is destroyed first and cuts the connection before
        // the count goes away.
        const QObject counter;
        QObject::connect(&view.window(), &QQuickWindow::afterAnimating, &counter, [&] { ++frames; });
        // The start value is taken when the wait begins, so frames drawn earlier don't count.
        const auto moves = [&] { return waitUntil([&, start = frames] { return frames > start + 5; }); };
        // Rest means a stretch of 100 ms without a new frame; until one comes, the wait tries
        // again. The idle medallion and waveform beside the moving item must be still too, or this
        // would fail.
        const auto comesToRest = [&] {
            return waitUntil([&] {
                const int before = frames;
                runEventLoop(100ms);
                return frames == before;
            });
        };
        EXPECT_TRUE(moves()) << item.constData();

        QQuickItem* moving = view.find("moving");
        moving->setVisible(false);
        EXPECT_TRUE(comesToRest()) << item.constData();
        moving->setVisible(true);
        EXPECT_TRUE(moves()) << item.constData();

        view.window().hide();
        EXPECT_TRUE(comesToRest()) << item.constData();
        view.window().show();
        EXPECT_TRUE(moves()) << item.constData();

        Appearance::shared().forceReducedMotion(true);
        EXPECT_TRUE(comesToRest()) << item.constData();
        Appearance::shared().forceReducedMotion({});
    }
}
