/*
 * Tests how recorded results become the texts and verdicts of the scorecards, and how the panel
 * filters its cards and exports the dataset. The figures are tested alone, from plain counts. The
 * panel tests record through a logger, then read the cards as maps or look at them in a window. A
 * function that answers at once takes the place of the save dialog, so an export is over when the
 * click returns.
 */
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Appearance/Appearance.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Folders/Folders.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Data/ScorecardFigures.h"
#include "UI/Data/ScorecardPanelModel.h"

namespace {

using namespace ScorecardFigures;

// Lets a row of the table name just the counts it is about. The others stay 0, which means not
// attempted.
struct Counts {
    qint64 tools = 0, validTools = 0, sorts = 0, keptSorts = 0, macTries = 0, macFirstTry = 0;

    ModelVersionScorecard card() const {
        return {.modelID = "velmora_nimbel",
                .displayName = "Velmora Nimbel",
                .version = "1.0.0",
                .toolCallsTotal = tools,
                .toolCallsValidJSON = validTools,
                .folderSortsTotal = sorts,
                .folderSortsAcceptedWithoutUndo = keptSorts,
                .macControlAttempts = macTries,
                .macControlFirstTrySuccesses = macFirstTry};
    }
};

TEST(ScorecardFiguresTest, JudgesOnlyWhatWasAttempted) {
    struct Case {
        Counts counts;
        // One decimal, padded to six characters so that 85.0% lines up with 100.0%. A dash is not
        // padded.
        const char* toolBar;
        // A whole percentage without padding: 2 of 3 sorts read 67%.
        const char* sortShort;
        // Mac control has a text but no say in the verdict: the row with 10 of 20 shows 50.0% and
        // still meets the target.
        const char* macBar;
        // For tool calls alone, 17 of 20 is below the target and 18 of 20 meets it, so 90% itself
        // counts as met. Without tool calls the sorts decide: 2 of 3 is below.
        Verdict verdict;
    };
    const Case cases[] = {
        {{}, "—", "—", "—", Verdict::none},
        {{.tools = 20, .validTools = 17}, " 85.0%", "—", "—", Verdict::belowTarget},
        {{.tools = 20, .validTools = 18}, " 90.0%", "—", "—", Verdict::targetMet},
        {{.tools = 4, .validTools = 4, .sorts = 3, .keptSorts = 3, .macTries = 20, .macFirstTry = 10},
         "100.0%",
         "100%",
         " 50.0%",
         Verdict::targetMet},
        {{.sorts = 3, .keptSorts = 2}, "—", "67%", "—", Verdict::belowTarget},
        {{.tools = 4, .validTools = 3, .sorts = 3, .keptSorts = 2}, " 75.0%", "67%", "—", Verdict::belowTarget},
        // "%.0f": a half goes to the even neighbour.
        {{.sorts = 8, .keptSorts = 1}, "—", "12%", "—", Verdict::belowTarget},
        {{.sorts = 8, .keptSorts = 3}, "—", "38%", "—", Verdict::belowTarget},
    };
    for (const auto& [counts, toolBar, sortShort, macBar, judged] : cases) {
        const auto card = counts.card();
        EXPECT_EQ(barText(toolCallRate(card)), toolBar);
        // 1 of 8 is 12.5% and goes to 12, while 3 of 8 is 37.5% and goes to 38. Rounding halves up
        // would give 13 for the first.
        EXPECT_EQ(roundedText(folderSortRate(card)), sortShort);
        EXPECT_EQ(barText(macControlRate(card)), macBar);
        // The rows have no names, so a failure prints two texts that help to find the row.
        EXPECT_EQ(verdict(card), judged) << toolBar << " " << sortShort;
    }
    EXPECT_EQ(verdictText(Verdict::none), "");
}

struct ScorecardPanel : testing::Test {
    Defaults defaults;
    TrainingEvaluationLogger logger{defaults};
    // What the user will answer when next asked for a path; empty means that no file was chosen.
    std::optional<QString> chosenPath;
    int asked = 0;
    // Reads chosenPath only when called, so a test can change the answer between two exports. It
    // answers before it returns, and counts how often it was asked.
    ScorecardPanelModel panel{logger, [this](const auto& answer) {
                                  ++asked;
                                  answer(chosenPath);
                              }};

    ViewHarness show() {
        return ViewHarness::fromSource(R"(import QtQuick
                                          import QtQuick.Layouts
                                          import Velmora.Data
                                          import Velmora.Design
                                          Window {
                                              id: window
                                              required property ScorecardPanelModel panel
                                              width: 640; height: 560; color: DS.Color.window
                                              ColumnLayout {
                                                  x: 16; width: parent.width - 32
                                                  InstrumentsTrainingScorecardView { model: window.panel }
                                              }
                                          })",
                                       {{"panel", QVariant::fromValue(&panel)}});
    }

    QStringList cardNames() const {
        QStringList names;
        for (const QVariant& card : panel.cards())
            names.append(card.toMap()["displayName"].toString());
        return names;
    }
};

TEST_F(ScorecardPanel, FiltersByModelAndShowsAnUntriedCardWithoutAVerdict) {
    logger.recordMacControlAttempt(BrainTier::nimbel, true);
    logger.recordToolCallEvaluation(BrainTier::skerra, "Hi", "{}", true, 210);
    // Skerra comes first although Nimbel was recorded before it.
    EXPECT_EQ(cardNames(), QStringList({"Velmora Skerra", "Velmora Nimbel"}));
    const QVariantMap skerra = panel.cards()[0].toMap();
    // The 210 came in with the tool call, so no separate latency record is needed.
    EXPECT_EQ(skerra["latency"], "First-Token: 210 ms · 1 tasks");
    EXPECT_EQ(skerra["version"], "v1.0.0");

    panel.setSelectedModelFilter("velmora_nimbel");
    const QVariantMap nimbel = panel.cards()[0].toMap();
    EXPECT_EQ(cardNames(), QStringList({"Velmora Nimbel"}));
    // The one Mac control try succeeded, but it can't earn a verdict by itself.
    EXPECT_EQ(nimbel["verdict"], "");
    EXPECT_EQ(nimbel["latency"], "First-Token: — ms · 1 tasks");
    // This bar has no attempts behind it and shows a dash. The bar at index 2 is Mac control, with
    // 1 of 1.
    EXPECT_EQ(nimbel["bars"].toList()[0].toMap()["text"], "—");
    EXPECT_EQ(nimbel["bars"].toList()[2].toMap()["text"], "100.0%");

    panel.setSelectedModelFilter("velmora_tovan");
    EXPECT_TRUE(panel.cards().isEmpty());
    // The filter belongs to the panel, so the view reports no tasks although the logger holds
    // results for two other models.
    const ViewHarness view = show();
    EXPECT_THAT(view.visibleText(), HasText("No evaluation tasks recorded yet."));
    EXPECT_TRUE(view.find("training-evaluation-reminder-banner"));
}

TEST_F(ScorecardPanel, ACardWithoutAVerdictKeepsItsLatencyOffItsName) {
    // An undo with no recorded sort is enough to make a card but not to give it a verdict, which
    // is the layout wanted here.
    logger.recordFolderSortingUndo(BrainTier::orvenn);
    ASSERT_EQ(panel.cards().size(), 1);
    ASSERT_EQ(panel.cards()[0].toMap()["verdict"], "");
    const ViewHarness view = show();
    view.savePicture("scorecard-without-verdict");
    const QQuickItem* name = view.find("scorecard-name");
    const QQuickItem* latency = view.find("scorecard-latency");
    ASSERT_TRUE(name && latency);
    // Both points are mapped to the scene, as the two items may have different parents. The left
    // edge of the latency must lie to the right of the name's right edge.
    EXPECT_GT(latency->mapToScene({}).x(), name->mapToScene({name->width(), 0}).x());
}

TEST_F(ScorecardPanel, ExportsWhereTheUserChoseElseToTheDefaultFolder) {
    logger.recordToolCallEvaluation(BrainTier::nimbel, "Open Notes", R"({"app":"Notes"})", true);
    logger.recordFolderSortingRun(BrainTier::nimbel, "organize_all_files", "Sorted 4 files");
    const ViewHarness view = show();

    chosenPath = Sandbox::path("Desktop/traces.jsonl");
    view.click("export-finetuning-jsonl-button");
    EXPECT_EQ(panel.exportFeedback(), "Exported traces.jsonl");
    // Each of the two records ends in a newline.
    EXPECT_EQ(Sandbox::read("Desktop/traces.jsonl").count('\n'), 2);

    // With no path chosen the export goes to the default one, and that counts as a success.
    chosenPath.reset();
    view.click("export-finetuning-jsonl-button");
    EXPECT_EQ(panel.exportFeedback(), "Saved velmora_finetune_dataset.jsonl");
    EXPECT_TRUE(QFile::exists(TrainingEvaluationLogger::defaultExportPath()));
    EXPECT_FALSE(panel.isExportFailure());
    EXPECT_EQ(asked, 2);

    // Recorded after both exports, so these change only the pictures, which now show cards for
    // three models.
    logger.recordToolCallEvaluation(BrainTier::tovan, "Open Mail", "{", false);
    logger.recordMacControlAttempt(BrainTier::orvenn, true);
    for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
        Appearance::shared().forceScheme(scheme);
        view.savePicture(QString("scorecard_panel_%1").arg(suffix));
    }
    // Gives up the forced scheme, which would otherwise stay on the shared object after this test.
    Appearance::shared().forceScheme(std::nullopt);
}

TEST_F(ScorecardPanel, SaysWhyAnExportFailed) {
    // A plain file can't hold other files, so the path below can't be created, whatever rights the
    // test runs with.
    Sandbox::write("Desktop/blocker", "a file where a folder should be");
    chosenPath = Sandbox::path("Desktop/blocker/traces.jsonl");
    panel.exportDataset();
    EXPECT_TRUE(panel.isExportFailure());
    EXPECT_TRUE(panel.exportFeedback().startsWith("Export failed: ")) << panel.exportFeedback().toStdString();
    // More text than the prefix means that a reason follows it.
    EXPECT_GT(panel.exportFeedback().size(), QString("Export failed: ").size());
}

} // namespace
