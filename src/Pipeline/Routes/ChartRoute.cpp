/*
 * Offers charts and tables at two points of a turn. Before the brain answers, run() tries to chart
 * the request itself and describes the result to the brain, or asks it for a Markdown table. After
 * the reply, afterReply() reads the tables out of it, for turns that did not match as well, and
 * what it finds replaces the earlier cards.
 */
#include "Pipeline/Routes/ChartRoute.h"

#include "Support/Text.h"

namespace {

/// Every table gets a card, and hundreds of cards would stall the bar.
constexpr qsizetype maxTables = 24;

QString describe(const InteractiveChartSpec& chart) {
    QStringList values;
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    for (const ChartPoint& point : chart.points)
        values.append(point.label + " (" + point.series + "): " + QString::number(point.value, 'g', 15));
    return "The chart “" + chart.title + "” is shown above your reply, with these values: " + values.join("; ") +
           ". Comment on it briefly. If it is not what the user asked for, give the right figures in a Markdown pipe "
           "table, which will replace it.";
}

} // namespace

bool ChartRoute::matches(const Turn& turn) const {
    return InteractiveVisualsService::shouldGenerateChart(turn.text()) ||
           InteractiveVisualsService::shouldGenerateTable(turn.text());
}

QCoro::Task<> ChartRoute::run(Turn& turn) {
    const QString heading = "[Interactive Graph & Table Studio]: ";
    // The second argument is the reply, which does not exist yet, so only figures in the request
    // can be charted.
    const auto chart = m_visuals.buildChartIfRequested(turn.text(), {});
    if (!chart) {
        turn.appendBlock(heading + "If the user wants a table or a chart, give the data in a Markdown pipe table, with "
                                   "the labels in its first column. It will be shown as a sortable table and a chart.");
        co_return;
    }
    turn.state().setInteractiveChart(chart);
    if (chart->sourceTable)
        turn.state().setParsedTables({*chart->sourceTable});
    turn.addThought("Charted " + Text::counted(chart->points.size(), "value"));
    turn.appendBlock(heading + describe(*chart));
}

QCoro::Task<> ChartRoute::afterReply(Turn& turn, QString reply) {
    AppState& state = turn.state();
    const auto tables =
        InteractiveVisualsService::extractMarkdownTables(reply, InteractiveVisualsService::cleanTitle(turn.text()));
    // Of 30 tables the first 24 are shown. A reply without tables leaves the one from run() in
    // place.
    if (!tables.isEmpty())
        state.setParsedTables(tables.mid(0, maxTables));

    // Only the reply's own chart replaces one that was made of the request.
    const auto chart = state.interactiveChart() ? InteractiveVisualsService::chartFromReply(turn.text(), reply)
                                                : m_visuals.buildChartIfRequested(turn.text(), reply);
    // When the reply yields no chart, the one made from the request stays.
    if (chart)
        state.setInteractiveChart(chart);
    co_return;
}
