/*
 * Supplies fixed example records, so that the scorecard pages have something to show without any
 * real use. The logger takes each list only when it runs with demo data and has no such records of
 * its own. The model IDs and versions in the traces match those of the cards.
 */
#include "Evaluation/DemoEvaluations.h"

// The numbers are positional, so they must follow the order of the fields in
// ModelVersionScorecard. The first row reads: 20 tasks, 17 of 20 tool calls valid, 17 of 20 folder
// sorts kept, 18 of 20 Mac actions right at the first try, and 20 latency samples averaging 184
// ms.
QList<ModelVersionScorecard> DemoEvaluations::scorecards() {
    return {
        {"velmora_nimbel", "Velmora Nimbel", "1.0.0", 20, 20, 17, 20, 17, 20, 18, 20, 184},
        {"velmora_nimbel", "Velmora Nimbel", "1.1.0", 20, 20, 19, 20, 19, 20, 19, 20, 176},
        {"velmora_tovan", "Velmora Tovan", "1.0.0", 20, 20, 19, 20, 19, 20, 19, 20, 268},
        {"velmora_orvenn", "Velmora Orvenn", "1.0.0", 20, 20, 20, 20, 20, 20, 19, 20, 412},
    };
}

// Oldest first, as the logger keeps its traces. The fields left out take their defaults: the three
// success flags are true, and each call makes new IDs.
QList<FineTuningTraceEntry> DemoEvaluations::defaultBaselineTraces() {
    return {
        {.timestamp = "2026-10-24T22:00:00Z",
         .modelID = "velmora_nimbel",
         .modelVersion = "1.0.0",
         .taskCategory = "folder_sort",
         .userPrompt = "Organize all messy invoices and screenshots in my Downloads folder",
         .assistantOutput = R"(<tool_call>{"name": "organize_workspace", "arguments": {"target_path": "~/Downloads", )"
                            R"("mode": "organize_all_files", "dry_run": false}}</tool_call>)",
         .firstTokenLatencyMs = 182},
        {.timestamp = "2026-10-24T22:05:00Z",
         .modelID = "velmora_nimbel",
         .modelVersion = "1.1.0",
         .taskCategory = "website_scaffold",
         .userPrompt = "Scaffold a clean business website and teach me how the folders work",
         .assistantOutput = R"(<tool_call>{"name": "organize_workspace", "arguments": {"target_path": )"
                            R"("~/Documents/VelmoraBusinessWebsite", "mode": "business_website_scaffold", )"
                            R"("coding_teacher_mode": true}}</tool_call>)",
         .firstTokenLatencyMs = 174},
        {.timestamp = "2026-10-24T22:10:00Z",
         .modelID = "velmora_tovan",
         .modelVersion = "1.0.0",
         .taskCategory = "mac_control",
         .userPrompt = "Open Wikipedia in Safari",
         .assistantOutput =
             R"(<tool_call>{"name": "open_url", "arguments": {"url": "https://www.wikipedia.org"}}</tool_call>)",
         .firstTokenLatencyMs = 264},
    };
}
