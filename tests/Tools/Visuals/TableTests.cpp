/*
 * Covers Markdown tables from extraction out of a reply to their CSV text and sort order.
 * Extraction decides which lines form a table, gives it a title and squares up its rows; the CSV
 * and sorting tests then work on tables built by hand. Sorting returns row indices and leaves the
 * rows where they are.
 */
#include "TestSupport/Testing.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

namespace {

using Visuals = InteractiveVisualsService;
using Rows = QList<QStringList>;

TEST(Tables, AreTitledByTheLastHeadingAndNeedADataRow) {
    const auto tables =
        Visuals::extractMarkdownTables("| a | b |\n| 1 | 2 |\n\n| lone | line |\n\n| c | d |\n|--|:-:|\n"
                                       "## Sales | net | gross #\n| e | f |\n| 3 | 4 |\ntext\n"
                                       "| g | h |\n| 5 | 6 |",
                                       "Fallback");
    // The lone line and the table with only a separator below its header are dropped. Pipes in a
    // heading do not make it a table row, and its title holds for both tables that follow.
    ASSERT_EQ(tables.size(), 3);
    EXPECT_EQ(tables[0].title, "Fallback");
    EXPECT_EQ(tables[1].title, "Sales | net | gross");
    EXPECT_EQ(tables[2].title, tables[1].title);
    EXPECT_EQ(tables[2].rows, (Rows{{"5", "6"}}));
}

TEST(Tables, KeepEveryValueUnderItsHeader) {
    const auto tables = Visuals::extractMarkdownTables(
        "| | **Q1** | `Q2` |\r\n|---|---|---|\r\n| Tea | 1 | 2 | extra |\r\n| Milk | 3 |\r\n| Ale | | 4 |\r\n", {});
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].headers, (QStringList{"", "Q1", "Q2"}));
    // Surplus cells are cut and missing ones become a dash, while a cell that is present but blank
    // stays empty.
    EXPECT_EQ(tables[0].rows, (Rows{{"Tea", "1", "2"}, {"Milk", "3", "—"}, {"Ale", "", "4"}}));
}

TEST(Tables, QuoteEveryCellOfTheirCsv) {
    const ParsedDataTable table{{}, {"Name", "Note"}, {{"Ann", R"(said "hi", left)"}}};
    EXPECT_EQ(table.csvString(), "\"Name\",\"Note\"\n\"Ann\",\"said \"\"hi\"\", left\"");
}

TEST(Tables, SortNumbersByValueThenWordsAndKeepEqualRowsInOrder) {
    ParsedDataTable table;
    for (const char* cell : {"Banana", "$1,200", "1a", "12%", "apple", "−5", "APPLE", "1e3", "nan", "12", "2"})
        table.rows.append({cell});
    const auto sorted = [&table](Qt::SortOrder order) {
        QStringList cells;
        for (const qsizetype row : table.rowOrder(0, order))
            cells += table.rows[row];
        return cells.join(' ');
    };
    // "12%" and "12" are equal, as are "apple" and "APPLE", so each pair keeps its insertion order
    // in both directions. Descending order is therefore not simply the reverse of ascending. "1a"
    // and "nan" count as words.
    EXPECT_EQ(sorted(Qt::AscendingOrder), "−5 2 12% 12 1e3 $1,200 1a apple APPLE Banana nan");
    EXPECT_EQ(sorted(Qt::DescendingOrder), "nan Banana apple APPLE 1a $1,200 1e3 12% 12 2 −5");
}

} // namespace
