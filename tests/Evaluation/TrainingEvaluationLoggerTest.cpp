/*
 * Checks how the logger adds up results into one scorecard per model version, keeps a trace of
 * single runs and exports those traces as JSON lines. State lives in the Defaults store that the
 * fixture shares: a second logger built on the same store plays the part of the next launch. The
 * tests therefore look both at what a logger reports and at what it left in the store.
 */
#include "Evaluation/TrainingEvaluationLogger.h"

#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"

namespace {

struct EvaluationLogger : testing::Test {
    // Comes before the logger, which is constructed with it.
    Defaults defaults;
    TrainingEvaluationLogger logger{defaults};
};

TEST_F(EvaluationLogger, CountsWhatWasMeasuredAndKeepsItAcrossLaunches) {
    logger.recordToolCallEvaluation(BrainTier::tovan, "open it", "{}", true);
    logger.recordToolCallEvaluation(BrainTier::tovan, "open it", "{", false, 300);
    logger.recordMacControlAttempt(BrainTier::tovan, true);
    logger.recordMacControlAttempt(BrainTier::tovan, false);
    logger.recordFirstTokenLatency(BrainTier::tovan, 101);
    logger.recordFolderSortingUndo(BrainTier::tovan);
    logger.recordFolderSortingRun(BrainTier::tovan, "organize_all_files", "Moved 3");
    logger.recordFolderSortingRun(BrainTier::tovan, "business_website_scaffold", "Built");
    logger.recordFolderSortingUndo(BrainTier::tovan);

    // The 6 adds two tool calls, two control attempts and two folder runs; latencies and undos are
    // no runs. Two undos count as 1, since the first had no run before it. Latencies of 300 and
    // 101 average 200.5, kept as 200.
    const ModelVersionScorecard expected{"velmora_tovan", "Velmora Tovan", "1.0.0", 6, 2, 1, 2, 1, 2, 1, 2, 200};
    ASSERT_EQ(logger.scorecards().size(), 1);
    EXPECT_EQ(logger.scorecards()[0].toJson(), expected.toJson());
    // Tool calls and folder runs leave traces, oldest first; control attempts, lone latencies and
    // undos leave none.
    ASSERT_EQ(logger.traces().size(), 4);
    // No latency was given here, and this 0 stays out of the average above, which has two
    // readings.
    EXPECT_EQ(logger.traces()[0].firstTokenLatencyMs, 0);
    EXPECT_FALSE(logger.traces()[1].validJSONToolCall);
    EXPECT_EQ(logger.traces()[2].taskCategory, "folder_sort");
    EXPECT_EQ(logger.traces()[3].taskCategory, "website_scaffold");

    const TrainingEvaluationLogger relaunched(defaults);
    EXPECT_EQ(relaunched.scorecards(), logger.scorecards());
    EXPECT_EQ(relaunched.traces(), logger.traces());
}

TEST_F(EvaluationLogger, KeepsOneCardForEachVersionNewestFirst) {
    // The last three spellings all mean 1.1.0, so they share one card with three attempts.
    for (const QString version : {"1.0.0", " v1.1.0", "V1.1.0", "1.1.0\n"}) {
        // Captured by copy, as the logger keeps the function after this loop variable is gone.
        logger.setVersionProvider([version](BrainTier) { return version; });
        logger.recordMacControlAttempt(BrainTier::nimbel, true);
    }
    ASSERT_EQ(logger.scorecards().size(), 2);
    EXPECT_EQ(logger.scorecards()[0].id(), "velmora_nimbel@1.1.0");
    EXPECT_EQ(logger.scorecards()[0].macControlAttempts, 3);
}

TEST_F(EvaluationLogger, KeepsTheNewestTwoHundredTraces) {
    // Runs 0 to 200 make 201 traces, so the oldest, "0", is dropped and "1" comes first.
    for (int run = 0; run <= 200; ++run)
        logger.recordFolderSortingRun(BrainTier::nimbel, "organize_all_files", QString::number(run));
    ASSERT_EQ(logger.traces().size(), 200);
    EXPECT_EQ(logger.traces().first().assistantOutput, "1");
}

TEST_F(EvaluationLogger, NeverSavesDemonstrationData) {
    TrainingEvaluationLogger demo(defaults, true);
    demo.recordFirstTokenLatency(BrainTier::nimbel, 100);
    EXPECT_EQ(demo.scorecards().size(), 4);
    // A latency adds no trace, so these three were there from the start.
    EXPECT_EQ(demo.traces().size(), 3);
    EXPECT_THAT(defaults.keys(), testing::IsEmpty());
}

TEST_F(EvaluationLogger, SetsAsideWhatItCannotDecode) {
    const QJsonArray damaged{QJsonObject{{"modelID", "velmora_nimbel"}}};
    // This must be the key that the logger reads; under another one the value would simply stay
    // untouched and the test would prove nothing.
    defaults.set("velmora.telemetry.scorecards.v8", damaged);
    TrainingEvaluationLogger relaunched(defaults);
    EXPECT_TRUE(relaunched.scorecards().isEmpty());
    // Recording saves new cards, after which the damaged value must still be found under some key.
    relaunched.recordFirstTokenLatency(BrainTier::nimbel, 100);
    EXPECT_TRUE(std::ranges::any_of(defaults.keys(), [&](const auto& key) { return defaults.value(key) == damaged; }));
}

TEST_F(EvaluationLogger, ExportsOneLineForEachTraceOrSaysThatItFailed) {
    logger.recordToolCallEvaluation(BrainTier::nimbel, "é\n", "a/b", true, 12);
    // A path below a plain file cannot be created, whatever the user's permissions.
    EXPECT_FALSE(logger.exportFineTuningDatasetJSONL(Sandbox::write("file", "") + "/below.jsonl"));
    EXPECT_FALSE(logger.lastExportedURL());

    const auto path = logger.exportFineTuningDatasetJSONL();
    ASSERT_TRUE(path);
    EXPECT_EQ(logger.lastExportedURL(), *path);
    // Compared byte for byte: keys are in alphabetical order, the slash is escaped and "é" stays
    // UTF-8. The newline inside the prompt is escaped too, so the only real one ends the line.
    EXPECT_EQ(Sandbox::read(*path),
              R"({"messages":[{"content":"You are Velmora, a precision on-device macOS AI assistant.",)"
              R"("role":"system"},{"content":"é\n","role":"user"},{"content":"a\/b","role":"assistant"}],)"
              R"("metrics":{"accepted_without_undo":true,"first_token_latency_ms":12,)"
              R"("first_try_mac_control_success":true,"valid_json_tool_call":true},"model_id":"velmora_nimbel",)"
              R"("model_version":"1.0.0","task_category":"tool_call"})"
              "\n");
}

} // namespace
