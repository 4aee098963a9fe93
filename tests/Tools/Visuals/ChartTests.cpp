/*
 * Checks how a prompt and a reply become a chart, from recognising the request to the points,
 * notes and default kind. Most tests go through `chartOf`, which builds a fresh service without
 * the demonstration flag, and compare the result as one line of `label=value` pairs from
 * `pointsOf`. The sources of numbers are covered in turn: tables, chart blocks, figures written in
 * the text, functions and, for demonstrations alone, invented data.
 */
#include "TestSupport/Testing.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

namespace {

using Visuals = InteractiveVisualsService;

// An absent chart gives an empty string, so a comparison fails with a readable message instead of
// dereferencing nothing. The loop binds to a member of the temporary from `value_or`, which keeps
// that temporary alive until the loop ends.
QString pointsOf(const std::optional<InteractiveChartSpec>& chart) {
    QStringList points;
    for (const ChartPoint& point : chart.value_or(InteractiveChartSpec()).points)
        points.append(point.label + '=' + QString::number(point.value));
    return points.join(' ');
}

std::optional<InteractiveChartSpec> chartOf(const QString& prompt, const QString& reply = {}) {
    return Visuals().buildChartIfRequested(prompt, reply);
}

TEST(VisualRequests, MatchWholeWords) {
    for (const char* text : {"Show me a PIE CHART", "two graphs, please", "plot: x"})
        EXPECT_TRUE(Visuals::shouldGenerateChart(text)) << text;
    for (const char* text : {"export it as ship.OBJ", "show it in 3D", "some 3d models"})
        EXPECT_TRUE(Visuals::shouldGenerate3DModel(text)) << text;
    EXPECT_TRUE(Visuals::shouldGenerateTable("as a table"));
    // Near misses: "paragraph" contains "graph", "charter" contains "chart", "stable" contains
    // "table" and "my.object" contains ".obj".
    for (const char* text :
         {"write a paragraph", "a charter flight", "a comfortable stable", "3D printing", "my.object"}) {
        EXPECT_FALSE(Visuals::shouldGenerateChart(text) || Visuals::shouldGenerateTable(text) ||
                     Visuals::shouldGenerate3DModel(text))
            << text;
    }
}

TEST(VisualRequests, GiveATitle) {
    // Words are recapitalised as a whole, so GDP becomes Gdp.
    EXPECT_EQ(Visuals::cleanTitle(" show the GDP of France?"), "Show The Gdp Of France");
    EXPECT_EQ(Visuals::cleanTitle(" ?! "), "Quillo Interactive Analytics");
    EXPECT_EQ(Visuals::cleanTitle(QString(60, 'a')).size(), 46);
}

TEST(Charts, ReadTheNumbersOfATableAsTheyAreWritten) {
    const auto chart =
        chartOf("hello", "| Item | Sum |\n| a | **$1,299.99** |\n| b | -$500 |\n| c | −5 |\n| d | N/A |\n"
                         "| e | 3-5 days |\n| f | $-2 |\n| g | .5% |\n| h | " +
                             QString(400, '9') + " |");
    // Row d has no number and is left out, as is h, whose 400 digits exceed the range of a double.
    // A range such as "3-5 days" counts with its first number. The subtitle still counts all 8
    // rows, though only 6 became points.
    EXPECT_EQ(pointsOf(chart), "a=1299.99 b=-500 c=-5 e=3 f=-2 g=0.5");
    EXPECT_EQ(chart->points[0].secondaryNote, "$1,299.99");
    EXPECT_EQ(chart->subtitle, "Interactive Visualization · 8 rows × 2 columns");
    EXPECT_EQ(chart->defaultKind, ChartKind::bar);
    // One numeric row out of two is too little for a chart.
    EXPECT_FALSE(chartOf("hello", "| a | b |\n| one | 1 |\n| two | none |"));
}

TEST(Charts, TakeThreeColumnsOfATableAtMost) {
    const auto chart = chartOf({}, "|x|a|b|c|d|\n|p|1|2|3|4|\n|q|5|6|7|8|\n|r|9|10|11|12|");
    // Points run column by column, so a label recurs once for each series; the fourth value
    // column, d, is ignored.
    EXPECT_EQ(pointsOf(chart), "p=1 q=5 r=9 p=2 q=6 r=10 p=3 q=7 r=11");
    EXPECT_EQ(chart->defaultKind, ChartKind::line);
}

TEST(Charts, PreferABlockToATableUnlessItIsUnusable) {
    const auto withBlock = [](const QString& json) {
        return chartOf({}, "```chart\n" + json + "```\n|x|y|\n|t|1|\n|u|2|");
    };
    const auto chart =
        withBlock(R"({"type": "Pie", "unit": "kg", "data": [{"name": "a", "value": 3}, {"value": "-1,200"}]})");
    // A nameless entry is labelled Item, and a number given as text is read with its thousands
    // comma.
    EXPECT_EQ(pointsOf(chart), "a=3 Item=-1200");
    EXPECT_EQ(chart->defaultKind, ChartKind::donut);
    EXPECT_EQ(chart->points[0].series, "kg");
    EXPECT_EQ(chart->points[0].secondaryNote, "3.0");
    // Each of these blocks is rejected as a whole, and the table after it supplies the points
    // instead.
    for (const char* json : {"{", "[]", R"({"data": []})", R"({"data": [{"value": 1}, 2]})"})
        EXPECT_EQ(pointsOf(withBlock(json)), "t=1 u=2") << json;
}

TEST(Charts, PutTheUsersOwnNumbersFirst) {
    // A comma both separates pairs and groups thousands: "$1,200" stays one number. The dash in
    // "tea - 4" separates label and value, so the result is 4, whereas the minus directly before
    // "$500" is a sign.
    EXPECT_EQ(pointsOf(chartOf("chart this wave, Zürich: $1,200, loss: -$500, dip = −5.5, tea - 4,oil: 7")),
              "Zürich=1200 loss=-500 dip=-5.5 tea=4 oil=7");
    // The reply holds twelve pairs, of which eight are kept; equal labels are not merged.
    EXPECT_EQ(chartOf("chart it", QString("ab: 1, ").repeated(12))->points.size(), 8);
}

TEST(Charts, PlotFunctions) {
    EXPECT_EQ(chartOf("plot sin(x)")->points[0].value, 4.43);
    EXPECT_EQ(chartOf("graph y = 2x^2")->points[9].secondaryNote, "(3, 9.00)");
}

TEST(Charts, InventFiguresOnlyForDemonstrations) {
    // Asking for a chart without usable figures gives none; the two pairs in the last prompt do
    // not suffice either.
    for (const char* prompt : {"chart my costs", "graph housing", "chart each model", "chart this, ab: 1, cd: 2"})
        EXPECT_FALSE(chartOf(prompt)) << prompt;
    // The flag turns on invented figures, so the first prompt refused above now yields a series.
    const Visuals demo(true);
    EXPECT_EQ(demo.buildChartIfRequested("chart my costs", {})->points[0].series, "Actual");
    EXPECT_EQ(demo.buildChartIfRequested("chart each model", {})->points[0].label, "Nimbel 4B");
}

} // namespace
