/*
 * Runs requests through a pipeline given a scene route and a chart route, then checks the prompt
 * that reached the model and the visuals left in the shared state. A visual can come from the
 * request's own words or from the reply. A test that needs a particular reply sets `brain.reply`
 * before it calls `ask`.
 */
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/ChartRoute.h"
#include "Pipeline/Routes/SceneRoute.h"

namespace {

struct VisualRoutes : testing::Test, PipelineRig {
    VisualRoutes() {
        add<SceneRoute>();
        add<ChartRoute>(InteractiveVisualsService());
    }
};

TEST_F(VisualRoutes, TheRequestsChartStaysUnlessTheReplyBringsItsOwn) {
    const QString request = "chart these, apples: 3, pears: 5, plums: 7";
    ask(request);
    EXPECT_THAT(brain.requests[0].prompt, HasText(request + "\n\n[Interactive Graph & Table Studio]"));
    EXPECT_EQ(state.interactiveChart().value().points.size(), 3);
    EXPECT_EQ(state.parsedTables().value(0).headers, (QStringList{"Category", "Value"}));

    // The reply's table takes the place of the one made from the request, and its second header,
    // Kilos, becomes the chart's unit.
    brain.reply = "| Fruit | Kilos |\n|-|-|\n| Figs | 1 |\n| Limes | 2 |";
    ask(request);
    EXPECT_EQ(state.interactiveChart().value().unitLabel, "Kilos");
    EXPECT_EQ(state.parsedTables().value(0).headers, (QStringList{"Fruit", "Kilos"}));
}

TEST_F(VisualRoutes, ARequestWithoutFiguresShowsNothingOfItsOwn) {
    ask("chart my sales");
    EXPECT_THAT(brain.requests[0].prompt, HasText("Markdown pipe table"));
    EXPECT_FALSE(state.interactiveChart());
    EXPECT_TRUE(state.parsedTables().isEmpty());
}

TEST_F(VisualRoutes, ASceneComesOfTheRequestOrOfTheReply) {
    ask("make a 3d model of a car");
    EXPECT_THAT(brain.requests[0].prompt, HasText("\n\n[Interactive 3D Model Rendered]"));
    EXPECT_EQ(state.interactive3DScene().value().preset, Preset3DModelKind::sportsCar);
    EXPECT_TRUE(QFile::exists(state.interactive3DScene()->exportedOBJURL.value().toLocalFile()));

    brain.reply = "```3d\n[{\"shape\": \"cone\"}]\n```";
    ask("show me a hat");
    // The prompt goes out unchanged, as this request yields no scene; the single node comes from
    // the reply's fenced block.
    EXPECT_EQ(brain.requests[1].prompt, "show me a hat");
    EXPECT_EQ(state.interactive3DScene().value().customNodes.size(), 1);
}

} // namespace
