/*
 * Supplies two fixed charts as literals, which buildChartIfRequested falls back on when it found
 * no real figures and demonstration data is on. Both hold two series over the same five labels,
 * and carry a source table that repeats the figures as text. Nothing derives one from the other,
 * so a changed figure must be changed in the point, in its note and in the table.
 */
#include "Tools/Visuals/DemoCharts.h"

// The table is wider than the chart: it has a context column that no point shows, and its row
// names differ a little from the point labels.
InteractiveChartSpec DemoCharts::brainBenchmark() {
    // Serves as the series name of the points and as a table header, so the two stay equal. The
    // quality name goes to the points alone, as the table words that header differently.
    const QString throughput = "Throughput (tok/s)";
    const QString quality = "Quality Index";
    return {
        .title = "Velmora Local & Quillo Cloud Benchmark",
        .subtitle = "Throughput (tokens/sec) vs Reasoning Quality Index",
        .unitLabel = "Score / tok/s",
        .points = {{"Nimbel 4B", throughput, 78, "78 tok/s · 2.4 GB RAM"},
                   {"Tovan 12B", throughput, 46, "46 tok/s · 16 GB RAM"},
                   {"Orvenn 27B", throughput, 24, "24 tok/s · 32 GB RAM"},
                   {"Skerra 3.8", throughput, 165, "165 tok/s · Cloud"},
                   {"Quillo 5.5", throughput, 190, "190 tok/s · Vextor"},
                   {"Nimbel 4B", quality, 84, "84 / 100"},
                   {"Tovan 12B", quality, 91, "91 / 100"},
                   {"Orvenn 27B", quality, 95, "95 / 100"},
                   {"Skerra 3.8", quality, 93, "93 / 100"},
                   {"Quillo 5.5", quality, 98, "98 / 100"}},
        .sourceTable = ParsedDataTable{"Velmora Brain Performance & Throughput",
                                       {"Brain Tier", throughput, "Context (K)", "Quality Score"},
                                       {{"Nimbel 4B (Local)", "78", "8", "84"},
                                        {"Tovan 12B (Local)", "46", "32", "91"},
                                        {"Orvenn 27B (Local)", "24", "64", "95"},
                                        {"Skerra 3.8 (Cloud)", "165", "128", "93"},
                                        {"Quillo Haiku 5.5", "190", "200", "98"}}},
    };
}

// The percentages in the notes compare the two series of a period: 68.4 against 60 is 1.14 times
// as much, hence +14.0%. A change to either series makes the note of that period stale. The
// caller's title is used for both the chart and its table.
InteractiveChartSpec DemoCharts::quarters(const QString& title) {
    return {
        .title = title,
        .subtitle = "Quillo Interactive Analytics · Hover bars/points or switch chart type",
        .unitLabel = "Index",
        .points = {{"Q1", "Actual", 68.4, "+14.0% vs baseline"},
                   {"Q2", "Actual", 82.1, "+17.3% vs baseline"},
                   {"Q3", "Actual", 94.7, "+18.4% vs baseline"},
                   {"Q4", "Actual", 112.5, "+25.0% vs baseline"},
                   {"Proj", "Actual", 128, "+21.9% projected"},
                   {"Q1", "Baseline", 60, "Baseline 60.0"},
                   {"Q2", "Baseline", 70, "Baseline 70.0"},
                   {"Q3", "Baseline", 80, "Baseline 80.0"},
                   {"Q4", "Baseline", 90, "Baseline 90.0"},
                   {"Proj", "Baseline", 105, "Baseline 105.0"}},
        .sourceTable = ParsedDataTable{title,
                                       {"Period", "Primary Series", "Target Baseline"},
                                       {{"Q1", "68.4", "60.0"},
                                        {"Q2", "82.1", "70.0"},
                                        {"Q3", "94.7", "80.0"},
                                        {"Q4", "112.5", "90.0"},
                                        {"Proj", "128.0", "105.0"}}},
    };
}
