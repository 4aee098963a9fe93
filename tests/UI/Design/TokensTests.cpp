/*
 * Checks the numbers and pictures under the design system: spring curves against a simulation,
 * symbols by their pixels and the waveform by the size of its bars.
 */
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Design/DS.h"
#include "UI/Design/Symbols.h"
#include "UI/Design/WaveformView.h"

#include <numbers>

// Simulates a unit mass pulled towards 1 and compares it with the curve at each millisecond,
// allowing an error of 0.01.
TEST(Motion, ASpringFollowsItsEquationOfMotion) {
    for (const auto& [response, damping] : {std::pair(0.38, 0.86), {0.14, 0.72}}) {
        const MotionCurve curve = MotionCurve::spring(response, damping);
        // The response is the period of the undamped spring in seconds: 0.38 gives about 16.5
        // radians a second.
        const double frequency = 2 * std::numbers::pi / response;
        constexpr double step = 1e-5;
        double position = 0;
        double speed = 0;
        for (int millisecond = 1; millisecond <= curve.duration; ++millisecond) {
            // 100 steps of 0.00001 s make one millisecond, the unit of curve.duration.
            for (int tick = 0; tick < 100; ++tick) {
                // The speed is updated first and the position then uses the new speed, which keeps
                // the stepping stable.
                speed += (frequency * frequency * (1 - position) - 2 * damping * frequency * speed) * step;
                position += speed * step;
            }
            ASSERT_NEAR(curve.easing.valueForProgress(1.0 * millisecond / curve.duration), position, 0.01)
                << millisecond;
        }
    }
}

TEST(Symbols, EveryNameDrawsSomethingAndAnUnknownOneWarns) {
    QStringList names = Symbols::names();
    names.sort();
    for (const QString& name : names) {
        const QImage picture = Symbols::image(name, 24, Qt::black);
        // Pixels that were never painted are zero in all their bytes, so one byte that is not zero
        // shows that something was drawn.
        EXPECT_TRUE(std::ranges::any_of(std::span(picture.constBits(), picture.sizeInBytes()), std::identity()))
            << name;
    }
    ViewHarness::fromSource(R"(
        import QtQuick
        import Velmora.Design
        Grid {
            id: root
            property var names
            columns: 20; padding: 10; spacing: 14
            Repeater { model: root.names; SymbolIcon { name: modelData; size: 28; color: "#222"; multicolor: true } }
        })",
                            {{"names", names}})
        .savePicture("symbols");

    Warnings::allow("no.such.symbol");
    Symbols::image("no.such.symbol", 16, Qt::black);
    EXPECT_THAT(Warnings::loggedLines().join('\n'), HasText("no.such.symbol"));
}

TEST(Waveform, BarsRestLowAndNeverOutgrowAFullLevel) {
    WaveformView meter;
    meter.setLevel(1);
    // The level is full but the meter is not active, so the bar stays at about 3.
    EXPECT_NEAR(meter.bar(12, 0.3).height(), 3.083, 0.001);
    EXPECT_NEAR(meter.bar(23, 0.3).right(), 120, 0.001);

    meter.setActive(true);
    // Takes the highest of 600 frames, ten seconds at 60 a second. It must come close to 14
    // without passing it.
    double tallest = 0;
    for (int frame = 0; frame < 600; ++frame)
        tallest = std::max(tallest, meter.bar(12, frame / 60.0).height());
    EXPECT_GT(tallest, 13);
    EXPECT_LE(tallest, 14);
}
