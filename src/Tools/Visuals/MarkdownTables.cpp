/*
 * Reads pipe tables out of Markdown in one pass over the lines. Neighbouring lines with pipes
 * gather in a block, and a heading, another line or the end of the text closes it. A closed block
 * becomes a table or is dropped.
 */
#include "Support/Text.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

namespace {

QStringList splitCells(QStringView line) {
    // Without the outer pipes "| a | b |" splits into two cells, not four.
    if (line.startsWith('|'))
        line = line.sliced(1);
    if (line.endsWith('|'))
        line.chop(1);
    QStringList cells;
    for (const QStringView cell : line.split('|'))
        cells.append(cell.trimmed().toString().remove("**").remove('`'));
    return cells;
}

// Also true of a row whose cells are all blank, which is therefore skipped like "|:--|--:|".
bool isSeparator(const QString& line) {
    return std::ranges::all_of(
        line, [](QChar character) { return character.isSpace() || QStringView(u"|-:").contains(character); });
}

std::optional<ParsedDataTable> parsePipeTableBlock(const QStringList& lines, const QString& title) {
    if (lines.size() < 2)
        return std::nullopt;
    QStringList headers = splitCells(lines.first());
    while (!headers.isEmpty() && headers.last().isEmpty())
        headers.removeLast();
    if (headers.size() < 2)
        return std::nullopt;

    QList<QStringList> rows;
    for (const QString& line : lines.sliced(1)) {
        if (isSeparator(line))
            continue;
        QStringList cells = splitCells(line);
        // Makes each row as wide as the headers: with three headers, "| a | 1 |" gains a dash and
        // a fourth cell is cut off.
        cells.resize(headers.size(), "—");
        rows.append(std::move(cells));
    }
    if (rows.isEmpty())
        return std::nullopt;
    return ParsedDataTable{title, headers, rows};
}

} // namespace

QList<ParsedDataTable> InteractiveVisualsService::extractMarkdownTables(const QString& text,
                                                                        const QString& fallbackTitle) {
    static const auto lineBreak = Text::pattern(R"(\R)");
    static const auto headingMarks = Text::pattern("^[# ]+|[# ]+$");

    QList<ParsedDataTable> tables;
    QStringList block;
    QString title = fallbackTitle;
    const auto closeBlock = [&] {
        // The exchange empties the block even when it makes no table, so the next one starts
        // afresh.
        if (auto table = parsePipeTableBlock(std::exchange(block, {}), title))
            tables.append(std::move(*table));
    };

    for (const QString& untrimmed : text.split(lineBreak)) {
        QString line = untrimmed.trimmed();
        if (line.startsWith('#')) {
            closeBlock();
            // Stays in force for later tables until another heading comes.
            title = line.remove(headingMarks);
        } else if (line.count('|') >= 2) {
            block.append(line);
        } else {
            closeBlock();
        }
    }
    closeBlock();
    return tables;
}
