/*
 * Times jobs, reduces the times to a median and prints each result as a table row, with one
 * environment variable cutting every repeated measurement to a single run.
 */
#include "Bench.h"

#include "Support/Text.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

QString figure(double value, const QString& unit) {
    // Keeps about three significant digits for values from 0.1 up: 123.4 gives 123, 12.34 gives
    // 12.3, and 0.05 gives 0.0500.
    return Text::fixed(value, value >= 100 ? 0 : value >= 10 ? 1 : value >= 0.1 ? 2 : 4) + ' ' + unit;
}

} // namespace

bool Bench::runsOnce() {
    static const bool once = qEnvironmentVariableIntValue("VELMORA_BENCH_ONCE") == 1;
    return once;
}

int Bench::runs(int count) {
    return runsOnce() ? 1 : count;
}

double Bench::milliseconds(const std::function<void()>& work, int runs) {
    std::vector<double> times;
    for (int run = 0; run < Bench::runs(runs); ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double Bench::elapsed(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double Bench::median(QList<double> values) {
    std::ranges::sort(values);
    // Needs at least one value. An even count gives the upper of the middle two, so 3 and 5 give
    // 5.
    return values[values.size() / 2];
}

void Bench::report(const Row& row) {
    const QString floor = row.floor ? figure(*row.floor, row.unit) + " (" + row.floorName + ')' : QString();
    const QString ratio = row.floor ? Text::fixed(row.value / *row.floor, 2) + "×" : QString();
    const QStringList cells{row.what, figure(row.value, row.unit), floor, ratio, row.goal};
    std::printf("| %s |\n", qUtf8Printable(cells.join(" | ")));
    std::fflush(stdout);
}
