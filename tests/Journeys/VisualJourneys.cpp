#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

namespace {

const QString& bar = RunningApp::bar;

struct Visuals : testing::TestWithParam<const char*> {
    Visuals() { RunningApp::useBrain(brain); }

    void answer(const QString& reply) { brain.on(BrainStandIn::chatPath, BrainStandIn::chat({reply})); }

    StandInServer brain;
    RunningApp app;
};

TEST_P(Visuals, ATableIsSortedCopiedAndPlottedAndASceneOrbitedByRealClicks) {
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    // Without a graphics card Velmora draws in software, where Qt Quick 3D cannot; asked, it draws with OpenGL.
    const ScopedEnvironment graphics("QSG_RHI_BACKEND", "opengl");
    const QString suffix = QString("-") + GetParam();
    app.start();

    answer("Here they are.\n\n| Fruit | Price |\n|---|---|\n| Melon | 4 |\n| Apple | 12 |\n| Kiwi | -3 |\n");
    RunningApp::ask("Compare fruit prices in a table");
    // The table card lies below the chart made from it: one step of the wheel brings it into sight.
    ASSERT_TRUE(Desktop::showsText(bar, "Copy CSV"));
    const QRect frame = Desktop::geometry(bar);
    Desktop::run("xdotool", {"mousemove", QString::number(frame.center().x()), QString::number(frame.top() + 300)});
    Desktop::run("xdotool", {"click", "5"});
    // Every word of the header is also in the chart or the title, so the header is found from the card's own button.
    const auto copy = Desktop::findText(bar, "Copy");
    ASSERT_TRUE(copy);
    const QPoint priceHeader = *copy + QPoint(-263, 27);
    const QRect rows(priceHeader - frame.topLeft() + QPoint(-340, 16), QSize(620, 50));
    const QImage unsorted = Desktop::screenshot("journey-table" + suffix, bar).copy(rows);
    Desktop::click(priceHeader);
    EXPECT_TRUE(
        waitUntil([&] { return Desktop::screenshot("journey-table-sorted" + suffix, bar).copy(rows) != unsorted; }));

    Desktop::click(*copy);
    EXPECT_TRUE(Desktop::showsText(bar, "Copied CSV"));
    EXPECT_THAT(Desktop::run("xclip", {"-selection", "clipboard", "-o"}), HasText(R"("Kiwi","-3")"));

    Desktop::click(*copy - QPoint(95, 0)); // "Graph Table", beside "Copy CSV"
    Desktop::run("xdotool", {"click", "4"});
    EXPECT_TRUE(Desktop::showsText(bar, "Interactive Visualization"));
    Desktop::screenshot("journey-table-plotted" + suffix, bar);

    answer("A rocket, ready to orbit.");
    RunningApp::ask("Show me a 3D rocket");
    // The scene spins at first: stop it, so that only the drag can turn it.
    ASSERT_TRUE(Desktop::clickText(bar, "Spinning"));
    const QRect viewport(QPoint(40, 200), QSize(600, 200));
    const auto scene = [&] { return Desktop::screenshot("journey-scene" + suffix, bar).copy(viewport); };
    QImage still;
    ASSERT_TRUE(waitUntil([&] { return (still = scene()) == scene(); }));
    const QPoint centre = frame.topLeft() + viewport.center();
    Desktop::run("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "mousedown", "1"});
    for (int step = 1; step <= 8; ++step)
        Desktop::run("xdotool", {"mousemove_relative", "--", "20", "0"});
    Desktop::run("xdotool", {"mouseup", "1"});
    EXPECT_TRUE(
        waitUntil([&] { return Desktop::screenshot("journey-scene-orbited" + suffix, bar).copy(viewport) != still; }));
}

INSTANTIATE_TEST_SUITE_P(Appearances, Visuals, testing::Values("light", "dark"));

} // namespace
