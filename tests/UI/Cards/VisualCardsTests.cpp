/*
 * Drives the chart, table and scene cards the way a user would, from shared state to drawn window.
 * A test puts tables, a chart or a scene into AppState; the card models built on that state feed a
 * view, and clicks on named items act back on the models and the state. Results are read from the
 * visible text, the models, the clipboard or pictures. Work that finishes later, such as making
 * rows or writing a model file, has to be waited for before it is checked. Stacking and axis
 * arithmetic are checked on the chart data alone, without a view.
 */
#include "Pipeline/AppState.h"
#include "Platform/Appearance/Appearance.h"
#include "Platform/Defaults/Defaults.h"
#include "Support/Async.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Visuals/DemoCharts.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/Cards/ChartCardModel.h"
#include "UI/Cards/SceneCardModel.h"
#include "UI/Cards/TableCardsModel.h"
#include "UI/Design/DS.h"

#include <QClipboard>
#include <QTest>

namespace {

using testing::Not;
using Visuals = InteractiveVisualsService;

// Appearance is shared by the whole process, so a scheme forced in one test would reach the next;
// the destructor puts light back.
struct VisualCards : testing::Test {
    VisualCards() { Appearance::shared().forceReducedMotion(true); }
    ~VisualCards() override { Appearance::shared().forceScheme(ColorScheme::light); }

    static ViewHarness show(const QString& view, QObject& model) {
        return ViewHarness("Cards/" + view, {{"model", QVariant::fromValue(&model)}, {"width", 648}});
    }

    static ParsedDataTable longTable(int rows) {
        ParsedDataTable table{"Long", {"Row", "Value"}, {}};
        // The full stop ends the number, so that a search for "row 100." cannot match row 1000.
        for (int row = 0; row < rows; ++row)
            table.rows.append({QString("row %1.").arg(row), QString::number(std::sin(row / 90.0) * 80 + row % 17)});
        return table;
    }

    const ParsedDataTable prices{
        "Prices",
        {"Item", "Price", "Note"},
        {{"Laptop", "$1,200", "A note so long that it wraps to a second line, and is even cut off there"},
         {"Cable", "$80", "—"},
         {"Phone", "$950", "<b>new</b>"}}};
    Defaults defaults;
    // The state refers to the defaults and the card models to the state, so the declaration order
    // matters: each is built after, and destroyed before, what it uses.
    AppState state{defaults};
    ChartCardModel chart{state};
    TableCardsModel tables{state};
};

TEST_F(VisualCards, ATableSortsCopiesAndPlots) {
    state.setParsedTables({prices});
    const auto view = show("TableCardsColumn", tables);
    // The visible text has the headers before the cells, one to a line. "Note" is the last header,
    // so the line after it is the first cell of the top row.
    const auto firstCell = [&view] { return view.visibleText().section("Note\n", 1).section('\n', 0, 0); };
    EXPECT_EQ(firstCell(), "Laptop");
    // Prices sort by amount: $80 comes before $950 and $1,200. Sorted as text, "$1,200" would lead
    // and Laptop would stay on top. The second click reverses the order.
    view.click("table-header-1");
    EXPECT_EQ(firstCell(), "Cable");
    view.click("table-header-1");
    EXPECT_EQ(firstCell(), "Laptop");

    view.click("table-copy");
    // By now the view is sorted Laptop, Phone, Cable, but the copy keeps the table's own order:
    // Laptop, Cable, Phone. The chart's source table below is the unsorted one too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), prices.csvString());
    EXPECT_THAT(view.visibleText(), HasText("Copied CSV"));
    view.click("table-graph");
    EXPECT_EQ(state.interactiveChart().value().sourceTable, prices);
    view.savePicture("table");

    state.clearPhase4Results();
    EXPECT_FALSE(tables.isPresent() || chart.isPresent());
}

TEST_F(VisualCards, ALongTableMakesOnlyTheRowsInSight) {
    state.setParsedTables({longTable(5000)});
    // The column stands in a Flickable 500 high whose content is as high as the whole table, so
    // most rows lie out of sight. The alias lets the harness hand over the model under the name
    // "tables".
    const auto view = ViewHarness::fromSource(R"(
        import QtQuick
        import Velmora.Cards
        Flickable {
            property alias tables: column.model
            width: 648; height: 500; contentHeight: column.height
            TableCardsColumn { id: column; width: 648 }
        })",
                                              {{"tables", QVariant::fromValue(&tables)}});
    EXPECT_THAT(view.visibleText(), testing::AllOf(HasText("row 0."), HasText("row 21."), Not(HasText("row 100."))));
    // The furthest scroll position is the content's height less the 500 in sight. Rows there are
    // made only after the move, hence the wait; row 4978 is as far from the last row as row 21 is
    // from the first.
    view.root().setProperty("contentY", view.root().property("contentHeight").toReal() - 500);
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("row 4999."); }));
    EXPECT_THAT(view.visibleText(), HasText("row 4978."));
}

TEST_F(VisualCards, AChartSelectsByChipAndPointerAndShowsItsTable) {
    state.setInteractiveChart(DemoCharts::quarters("Revenue"));
    const auto view = show("InteractiveChartStudioCard", chart);
    view.click("chart-label-Q1");
    // 68.4 is 14% above a baseline of 60.
    EXPECT_THAT(view.visibleText(), HasText("Q1: 68.4 (+14.0% vs baseline)"));
    QTest::mouseMove(&view.window(), {300, 100});
    QTest::mouseMove(&view.window(), {310, 100});
    EXPECT_THAT(chart.readout(), HasText("Q3: 94.7"));
    // A second click on the same chip takes the choice back, and the pointer's Q3 must not linger
    // either.
    view.click("chart-label-Q1");
    EXPECT_EQ(chart.readout(), "");

    view.click("chart-table-switch");
    EXPECT_THAT(view.visibleText(),
                testing::AllOf(HasText("Hide Table"), HasText("Target Baseline"), Not(HasText("Graph Table"))));
    view.savePicture("chart-with-table");

    // The chosen kind carries over when one chart directly replaces another. Once the results are
    // cleared, the formula below opens as a line, and it has no table to show.
    view.click("chart-kind-Donut");
    state.setInteractiveChart(Visuals::chartFromTable(prices));
    EXPECT_EQ(chart.kind(), ChartKind::donut);
    // The label keeps the price as the table wrote it, not a bare 1200.
    EXPECT_THAT(view.visibleText(), HasText("Laptop\n$1,200"));
    state.clearPhase4Results();
    state.setInteractiveChart(Visuals().buildChartIfRequested("plot sin(x)", {}));
    EXPECT_EQ(chart.kind(), ChartKind::line);
    EXPECT_EQ(chart.table(), nullptr);
}

TEST_F(VisualCards, EveryKindDrawsAnyData) {
    const auto of = [](const QList<double>& values) {
        InteractiveChartSpec spec;
        // The label is the number of points so far, so two values give points "0" and "1", and an
        // empty list gives a chart without points.
        for (const double value : values)
            spec.points.append({QString::number(spec.points.size()), "Series", value, {}});
        return spec;
    };
    // These cover the edges of scaling: no points, no range, a lone value, and about five points
    // to each pixel of width for "dense". In "extremes", the span from -1e308 to 1e308 alone
    // overflows a double, before infinity and NaN are met.
    const QList<std::pair<QString, InteractiveChartSpec>> charts{
        {"benchmark", DemoCharts::brainBenchmark()},
        {"wave", *Visuals().buildChartIfRequested("plot sin(x)", {})},
        {"dense", *Visuals::chartFromTable(longTable(3000))},
        {"empty", of({})},
        {"zeros", of({0, 0})},
        {"single", of({5e6})},
        {"extremes", of({1e308, -1e308, qInf(), qQNaN(), 1e-300})},
    };
    state.setInteractiveChart(InteractiveChartSpec());
    const auto view = show("InteractiveChartStudioCard", chart);
    for (const auto& [name, spec] : charts) {
        Appearance::shared().forceScheme(name == "wave" ? ColorScheme::dark : ColorScheme::light);
        // Read after the scheme is forced, so that the backdrop matches the card drawn on it.
        view.window().setColor(DS::colors().glass());
        state.setInteractiveChart(spec);
        QList<QImage> plots;
        for (const QString& kind : ChartCardModel::kinds()) {
            view.click("chart-kind-" + kind);
            // Only the band from y 50 to 220 is compared, so that a change elsewhere in the card,
            // such as the highlighted kind, cannot pass for a different plot.
            const QImage plot = view.savePicture("chart-" + name + '-' + kind.left(3)).copy(0, 50, 648, 170);
            // Each kind must draw the data unlike the kinds before it. Without points or with
            // zeros alone, kinds may look the same.
            EXPECT_TRUE(name == "empty" || name == "zeros" || !plots.contains(plot)) << name << ' ' << kind;
            plots.append(plot);
        }
    }
}

TEST(ChartData, StacksBarsAwayFromZeroOnARoundAxis) {
    // The points share a label, so their bars stack: 30 fills 0 to 30, 45 goes on from 30 to 75,
    // and -12 hangs down from 0. Bars therefore need an axis from -20 to 80, while scattered
    // points, which do not stack, reach 45 and need only 60.
    const ChartData data({{"a", "x", 30, {}}, {"a", "y", -12, {}}, {"a", "z", 45, {}}});
    EXPECT_EQ(data.marks[1].barBase, 0);
    EXPECT_EQ(data.marks[2].barBase, 30);
    EXPECT_EQ(data.axis(ChartKind::bar).ticks(), (QList<double>{-20, 0, 20, 40, 60, 80}));
    EXPECT_EQ(data.axis(ChartKind::scatter).highest, 60);
    // In doubles 3 * 0.2 is slightly more than 0.6, so the label has to round.
    EXPECT_EQ(ChartAxis::covering(0, 1).label(3 * 0.2), "0.6");
    EXPECT_EQ(ChartAxis::covering(0, 2e6).label(1.5e6), "1.5M");
}

TEST_F(VisualCards, WithoutOpenGLASceneStillOffersItsFile) {
    RecordingWorkspace workspace;
    SceneCardModel scene(state, workspace);
    state.setInteractive3DScene(Visuals::build3DSceneIfRequested("hat", "```3d\n[{}]```"));
    const auto view = show("Interactive3DViewportCard", scene);
    EXPECT_THAT(view.visibleText(), HasText("needs OpenGL"));
    view.savePicture("scene-without-opengl");

    scene.choosePreset("dna_helix");
    EXPECT_EQ(scene.batches().size(), 4);
    // The model file is written on this pool. With the writing done, the click can reveal the file
    // at once, and the check after it needs no wait.
    Async::blockingPool().waitForDone();
    view.click("scene-reveal");
    const QString file = Sandbox::path("Downloads/Velmora_3D_Models/Velmora_dna_helix.obj");
    EXPECT_THAT(workspace.revealed, testing::ElementsAre(file));

    // A file deleted since is written again and shown; one that cannot be shown says why.
    QFile::remove(file);
    view.click("scene-reveal");
    EXPECT_TRUE(waitUntil([&] { return workspace.revealed.size() == 2; }));
    EXPECT_TRUE(QFileInfo::exists(file));
    workspace.outcome = fail("No file manager could show it.");
    view.click("scene-reveal");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("No file manager could show it."); }));
    workspace.outcome = {};
    // On Linux this lists the libraries mapped into the process. Finding Qt6Quick shows that the
    // list was really read; its full stop keeps a Quick3D library from matching instead.
    QFile loadedLibraries("/proc/self/maps");
    ASSERT_TRUE(loadedLibraries.open(QIODevice::ReadOnly));
    EXPECT_THAT(loadedLibraries.readAll(), testing::AllOf(HasText("Qt6Quick."), Not(HasText("Quick3D"))));

    // Wireframe belongs to the scene on show, so a new scene must start without it, and without
    // the last one's exported file.
    scene.setWireframe(true);
    state.setInteractive3DScene(Visuals::requestedScene("a 3d car", {}));
    EXPECT_EQ(scene.title(), sceneTitle(Preset3DModelKind::sportsCar));
    EXPECT_FALSE(scene.wireframe() || scene.hasExport());
}

} // namespace
