/*
 * Checks the weather strip and the citation pills against AppState, with a recording workspace
 * standing where links would be opened. The tests set a report or citations in the state, then
 * read the text drawn from them or click a pill and see which addresses reached the workspace.
 */
#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Cards/CitationPillsModel.h"
#include "UI/Cards/WeatherStripModel.h"

namespace {

struct WebCards : testing::Test {
    static ViewHarness show(const QString& view, QObject& model) {
        return ViewHarness(view, {{"model", QVariant::fromValue(&model)}, {"width", 420}});
    }

    Defaults defaults;
    AppState state{defaults};
    RecordingWorkspace workspace;
};

TEST_F(WebCards, TheStripFollowsTheReport) {
    WeatherStripModel model(state);
    const auto view = show("Cards/NativeWeatherStrip", model);
    // The numbers are the current, highest and lowest temperatures. The model exists before the
    // report, so the view has to follow the change.
    state.setWeatherReport(WeatherReport{"Oslo, NO", -4, 0, -12, "Snow", "cloud.snow.fill"});
    EXPECT_THAT(view.visibleText(), HasText("-4°\nOslo, NO\nSnow\nH:0°  L:-12°"));
    EXPECT_EQ(model.accessibleName(), "Weather in Oslo, NO: -4 degrees, Snow, high 0, low -12");
    view.savePicture("weather-strip");
}

TEST_F(WebCards, APillOpensItsSourceOnlyIfThatIsAWebPage) {
    state.setCitations({{"Passwords", "web", QUrl("file:///etc/passwd"), {}},
                        {"Tides", "example.org", QUrl("https://example.org/tides"), {}}});
    CitationPillsModel model(state, workspace);
    const auto view = show("Cards/CitationPillsRow", model);
    view.click("citation-pill-0");
    view.click("citation-pill-1");
    // Both pills were clicked, yet only the https address may arrive; the file address is dropped
    // without opening anything.
    EXPECT_THAT(workspace.opened, testing::ElementsAre(QUrl("https://example.org/tides")));
    EXPECT_EQ(view.find("citation-pill-1")->property("help").toString(), "Tides — https://example.org/tides");
}

} // namespace
