/*
 * Finds the figures for a chart by trying sources in a fixed order. The reply's fenced block comes
 * first, then its first table, and neither needs the prompt to ask for a chart. After that the
 * prompt must ask for one, and the search goes on to labeled numbers, a plotted function and at
 * last demonstration data. A source with too little to show returns nothing, which sends control
 * to the next one.
 */
#include "Support/Json.h"
#include "Tools/Visuals/DemoCharts.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "Tools/Visuals/RequestDetection.h"
#include "Tools/Visuals/WrittenNumbers.h"

namespace {

// The order of the tests decides when a name holds several words. An absent or unknown type ends
// as a bar chart. The tests are for lower case, so the caller lowers the name first.
ChartKind kindNamed(const QString& type) {
    if (type.contains("line"))
        return ChartKind::line;
    if (Text::containsAny(type, {u"pie", u"donut"}))
        return ChartKind::donut;
    return type.contains("scatter") ? ChartKind::scatter : ChartKind::bar;
}

std::optional<InteractiveChartSpec> parseEmbeddedChartBlock(const QString& reply) {
    static const auto fenced =
        Text::pattern(R"(```(?:chart|json-chart)\s*\n(.*?)```)", QRegularExpression::DotMatchesEverythingOption);
    const auto block = Json::parseObject(fenced.match(reply).captured(1).toUtf8());
    if (!block)
        return std::nullopt;

    InteractiveChartSpec chart{
        .title = block->value("title").toString("Interactive Analytics Chart"),
        .subtitle = block->value("subtitle").toString("Velmora Quillo Interactive Graph"),
        .unitLabel = block->value("unit").toString("Value"),
        .defaultKind = kindNamed(block->value("type").toString().toLower()),
    };
    // One entry that is not an object discards the whole block, and chartFromReply then looks for
    // a table instead.
    for (const QJsonValue item : block->value("data").toArray()) {
        if (!item.isObject())
            return std::nullopt;
        const QJsonValue written = item["value"];
        const double value = WrittenNumbers::first(written.toString()).value_or(written.toDouble());
        // Entries that name no series share the unit label as theirs, so they form one series.
        chart.points.append({item["label"].toString(item["name"].toString("Item")),
                             item["series"].toString(chart.unitLabel), value,
                             item["note"].toString(Text::fixed(value, 1))});
    }
    return chart.points.isEmpty() ? std::nullopt : std::optional(chart);
}

std::optional<InteractiveChartSpec> labeledNumbersChart(const QString& text, const QString& title) {
    const auto pairs = WrittenNumbers::labeled(text);
    if (pairs.size() < 3)
        return std::nullopt;
    InteractiveChartSpec chart{
        .title = title,
        .subtitle = "Interactive Data Breakdown · Switch between Bar, Line, Scatter & Donut",
        .unitLabel = "Value",
    };
    ParsedDataTable table{.title = title, .headers = {"Category", "Value"}};
    for (const auto& [label, value] : pairs) {
        chart.points.append({label, "Metric", value, Text::fixed(value, 1)});
        table.rows.append({label, Text::fixed(value, 2)});
    }
    chart.sourceTable = table;
    return chart;
}

std::optional<InteractiveChartSpec> functionPlot(const QString& prompt) {
    // Either sign of a square is enough by itself. The word "quadratic" is not: "plot a quadratic"
    // gives nothing here, while "plot a quadratic function" passes on "function" and then draws
    // the parabola.
    const bool namesSquare = prompt.contains("x^2", Qt::CaseInsensitive) || mentions(prompt, {u"parabola"});
    if (!namesSquare && !mentions(prompt, {u"sin", u"sine", u"cos", u"cosine", u"wave", u"function"}))
        return std::nullopt;

    const bool isQuadratic = namesSquare || mentions(prompt, {u"quadratic"});
    InteractiveChartSpec chart{
        .title = isQuadratic ? "Quadratic Curve · f(x) = x²" : "Harmonic Wave Plot · f(x)",
        .subtitle = "Interactive Function Graph · Hover any point to inspect coordinates",
        .unitLabel = "f(x)",
        .defaultKind = ChartKind::line,
    };
    // Thirteen points, both ends included. At x = 6 the parabola gives 36 and the wave
    // 10·sin(3.6), rounded to -4.43.
    for (int x = -6; x <= 6; ++x) {
        const double y = isQuadratic ? x * x : 10 * std::sin(0.6 * x);
        chart.points.append({QString("x=%1").arg(x), isQuadratic ? "f(x) = x²" : "f(x) = 10·sin(0.6x)",
                             std::round(y * 100) / 100, QString("(%1, %2)").arg(x).arg(Text::fixed(y, 2))});
    }
    return chart;
}

} // namespace

std::optional<InteractiveChartSpec> InteractiveVisualsService::chartFromTable(const ParsedDataTable& table) {
    QList<ChartPoint> points;
    // Column 0 holds the labels, so the figures start at 1 and stop after column 3. The points
    // come out column by column, with the header as the series.
    for (qsizetype column = 1; column < std::min<qsizetype>(table.headers.size(), 4); ++column) {
        for (const QStringList& row : table.rows) {
            // A cell without a number adds no point. value() tolerates a row that is too short,
            // and first() and row[column] are reached only once a number was found in that column.
            if (const auto value = WrittenNumbers::first(row.value(column)))
                points.append({Text::prefix(row.first(), 22), table.headers[column], *value, row[column]});
        }
    }
    if (points.size() < 2)
        return std::nullopt;
    // At least two headers exist here, or the loop would have found no points. The limit for a
    // line chart counts points, not rows: three rows with three columns of figures make nine
    // points and so a line.
    return InteractiveChartSpec{
        .title = table.title,
        .subtitle = QString("Interactive Visualization · %1 rows × %2 columns")
                        .arg(table.rows.size())
                        .arg(table.headers.size()),
        .unitLabel = table.headers[1],
        .defaultKind = points.size() > 7 ? ChartKind::line : ChartKind::bar,
        .points = points,
        .sourceTable = table,
    };
}

std::optional<InteractiveChartSpec> InteractiveVisualsService::chartFromReply(const QString& prompt,
                                                                              const QString& responseText) {
    if (auto chart = parseEmbeddedChartBlock(responseText))
        return chart;
    const auto tables = extractMarkdownTables(responseText, cleanTitle(prompt));
    return tables.isEmpty() ? std::nullopt : chartFromTable(tables.first());
}

std::optional<InteractiveChartSpec>
InteractiveVisualsService::buildChartIfRequested(const QString& prompt, const QString& responseText) const {
    // This stands before the test of the prompt, so a reply that brings its own figures is charted
    // even when nobody asked.
    if (auto chart = chartFromReply(prompt, responseText))
        return chart;
    if (!shouldGenerateChart(prompt))
        return std::nullopt;

    const QString title = cleanTitle(prompt);
    // Numbers that the user wrote win over those in the reply.
    for (const QString& text : {prompt, responseText}) {
        if (auto chart = labeledNumbersChart(text, title))
            return chart;
    }
    if (auto chart = functionPlot(prompt))
        return chart;
    if (!m_usesDemoData)
        return std::nullopt;
    return mentions(prompt, {u"model", u"token", u"llm", u"speed", u"benchmark", u"brain"})
               ? DemoCharts::brainBenchmark()
               : DemoCharts::quarters(title);
}
