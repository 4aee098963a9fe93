/*
 * Exports the training dataset with pointer and key input sent through the Desktop helper, first
 * naming a file in the save dialog and then cancelling it. The fixture records three traces before
 * the test starts, and the button in the view opens the dialog through the panel. The panel's
 * feedback text tells when an export is done, after which the written file is read back.
 */
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Journeys/Desktop.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Data/ScorecardPanelModel.h"

namespace {

// Must match the title of the dialog's window, by which the test knows that the dialog has the
// keyboard.
constexpr auto dialogTitle = "Export Fine-Tuning Dataset (.jsonl)";

struct ExportOnTheDesktop : testing::Test {
    Defaults defaults;
    TrainingEvaluationLogger logger{defaults};
    // Gets no function that answers for the user, so it opens a dialog.
    ScorecardPanelModel panel{logger};
    ViewHarness view = ViewHarness::fromSource(R"(import QtQuick
                                                  import QtQuick.Layouts
                                                  import Velmora.Data
                                                  import Velmora.Design
                                                  Window {
                                                      id: window
                                                      required property ScorecardPanelModel panel
                                                      title: "Training Scorecards"
                                                      width: 640; height: 420; color: DS.Color.window
                                                      ColumnLayout {
                                                          x: 16; width: parent.width - 32
                                                          InstrumentsTrainingScorecardView { model: window.panel }
                                                      }
                                                  })",
                                               {{"panel", QVariant::fromValue(&panel)}});

    ExportOnTheDesktop() {
        // The call with broken JSON is exported too, which makes three lines in the file.
        logger.recordToolCallEvaluation(BrainTier::nimbel, "Open my Notes", R"({"app":"Notes"})", true, 220);
        logger.recordToolCallEvaluation(BrainTier::nimbel, "Play some jazz", R"({"app":)", false);
        logger.recordFolderSortingRun(BrainTier::tovan, "organize_all_files", "Sorted 6 files into 3 folders");
    }

    void clickExport() {
        const QQuickItem* button = view.find("export-finetuning-jsonl-button");
        ASSERT_NE(button, nullptr);
        // Desktop clicks at screen coordinates, so the button's centre is mapped from the item to
        // the screen.
        Desktop::click(button->mapToGlobal(button->boundingRect().center()).toPoint());
        // Keys go to the window that has the keyboard, so nothing may be typed before the dialog
        // has it.
        ASSERT_TRUE(Desktop::hasKeyboard(dialogTitle));
    }
};

TEST_F(ExportOnTheDesktop, WritesTheDatasetWhereTheUserSaysOrElseToTheDefaultFolder) {
    ASSERT_TRUE(Desktop::shows("Training Scorecards"));
    clickExport();
    Desktop::screenshot("export_dialog");
    const QString chosen = Sandbox::path("Desktop/my_traces.jsonl");
    QDir().mkpath(Sandbox::path("Desktop"));
    // Selects the proposed name, so that typing replaces it instead of adding to it.
    Desktop::press("ctrl+a");
    Desktop::type(chosen);
    Desktop::press("Return");
    ASSERT_TRUE(waitUntil([&] { return panel.exportFeedback() == "Exported my_traces.jsonl"; }))
        << panel.exportFeedback();
    // Trimming drops a final newline, which would otherwise yield an empty extra part. The lines
    // follow the order of recording.
    const QList<QByteArray> lines = Sandbox::read(chosen).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_THAT(lines[0], HasText("Open my Notes"));
    EXPECT_THAT(lines[2], HasText("Sorted 6 files into 3 folders"));
    Desktop::screenshot("export_done", "Training Scorecards");

    clickExport();
    Desktop::press("Escape");
    // The text begins with Saved, not Exported, so the first export's feedback can't end this wait
    // early.
    ASSERT_TRUE(waitUntil([&] { return panel.exportFeedback() == "Saved velmora_finetune_dataset.jsonl"; }));
    EXPECT_EQ(Sandbox::read(TrainingEvaluationLogger::defaultExportPath()).trimmed().split('\n').size(), 3);
}

} // namespace
