/*
 * Times a Markdown table of 1,000 rows from its text to a rendered window: parsed, put into the
 * state, sorted by its second column and drawn.
 */
#include "Bench.h"
#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/Cards/TableCardModel.h"
#include "UI/Cards/TableCardsModel.h"

TEST(TableCard, ShowsAThousandRows) {
    QString reply = "| City | Revenue | Growth | Note |\n|---|---|---|---|\n";
    for (int row = 0; row < 1000; ++row)
        reply += QString("| City %1 | $%2,500 | %3% | steady through the year |\n")
                     .arg(row)
                     .arg(row * 37 % 1000)
                     .arg(row % 40);

    Defaults defaults;
    AppState state(defaults);
    TableCardsModel model(state);
    const ViewHarness view("Cards/TableCardsColumn",
                           {{"model", QVariant::fromValue(&model)}, {"width", 648}, {"height", 500}});
    const double time = Bench::milliseconds([&] {
        state.setParsedTables(InteractiveVisualsService::extractMarkdownTables(reply, "Cities"));
        model.tables().first().value<TableCardModel*>()->sortBy(1);
        // Grabbing the window renders it before returning, so the drawing falls within the
        // measured time.
        view.window().grabWindow();
    });
    // Row 973 gives 973 * 37 % 1000 = 1, hence $1,500, the second lowest revenue after the $0,500
    // of row 0. Finding the two cells together shows that the rows near the top are drawn.
    EXPECT_THAT(view.visibleText(), HasText("City 973\n$1,500"));
    Bench::report({.what = "A 1,000-row table parsed, sorted and shown", .value = time, .goal = "under 100 ms"});
}
