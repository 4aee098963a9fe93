#pragma once

#include "TestSupport/Testing.h"

#include <QElapsedTimer>

#include <functional>

/// A benchmark is a GoogleTest case that checks its work was right and prints rows. It never asserts a speed.
namespace Bench {

/// Whether to run each job once, as CI does to see that every benchmark still works (VELMORA_BENCH_ONCE=1). Its
/// figures mean nothing.
bool runsOnce();

/// `count`, or 1 when each job runs once.
int runs(int count);

/// The median time of the runs, in milliseconds.
double milliseconds(const std::function<void()>& work, int runs = 5);

/// Milliseconds since the clock was started.
double elapsed(const QElapsedTimer& clock);

/// The middle one of the values.
double median(QList<double> values);

struct Row {
    QString what;
    double value = 0;
    QString unit = "ms";
    QString goal;                ///< "under 60 ms", "within 2×".
    std::optional<double> floor; ///< The least that the job could cost, measured in the same run and unit.
    QString floorName;           ///< "grep -ril".
};

/// Prints a row of the Markdown table that scripts/bench puts together.
void report(const Row& row);

} // namespace Bench
