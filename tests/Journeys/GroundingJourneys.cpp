#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"
#include "Tools/Web/WebStandIns.h"

namespace {

const QString& bar = RunningApp::bar;

struct Grounded : testing::Test {
    Grounded() { RunningApp::useBrain(brain); }

    /// Runs a typed turn to its reply, and gives the request that the brain got.
    QString ask(const QString& text, const QString& reply) {
        // Once the key has reached the keyring, the brain is ready.
        EXPECT_TRUE(RunningApp::brainIsReady());
        brain.on(BrainStandIn::chatPath, BrainStandIn::chat({reply}));
        RunningApp::ask(text);
        EXPECT_TRUE(Desktop::showsText(bar, reply));
        return brain.requests().value(brain.requests().size() - 1).body;
    }

    TestSettings settings;
    WebStandIns web{settings};
    StandInServer brain;
    RunningApp app;
};

TEST_F(Grounded, WeatherAndSourcesReachTheBrainInAGermanLocale) {
    const ScopedEnvironment locale("LC_ALL", "de_DE.UTF-8");
    app.start();

    EXPECT_THAT(ask("What's the weather in Paris?", "Quite mild today"), HasText("Paris, FR]: Currently 68°F"));
    EXPECT_EQ(web.server.requests(WebStandIns::forecast).value(0).query("latitude"), "48.8534");
    EXPECT_TRUE(Desktop::findText(bar, "Cloudy")); // The weather card, above the reply.
    Desktop::screenshot("journey-weather", bar);

    EXPECT_THAT(ask("Who is Moby Dick?", "The white whale"), HasText("Moby-Dick is an 1851 novel."));
    Desktop::screenshot("journey-citations", bar);
}

TEST_F(Grounded, ANameAndAnExchangeOutliveARestart) {
    app.start();
    ask("Call me Ada. Who is Moby Dick?", "The white whale");
    app.stop();

    const ScopedEnvironment dark("VELMORA_APPEARANCE", "dark");
    app.start();
    const QString request = ask("Greet me", "Good evening");
    EXPECT_THAT(request, HasText("User: Ada | "));
    EXPECT_THAT(request, testing::Not(HasText("Ishmael")));

    const auto focusedWindow = [] { return Desktop::run("xdotool", {"getwindowfocus", "-f"}); };
    const QString barWindow = focusedWindow();
    Desktop::click(Desktop::geometry(bar).topRight() + QPoint(-100, 36));
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() != barWindow; }));
    Desktop::type("\t\t\t\tmoby\t"); // Past the switch, the new fact and "Clear" to the search, then to its result.
    Desktop::screenshot("journey-second-brain");
    Desktop::press("Return");
    EXPECT_TRUE(Desktop::showsText(bar, "white whale"));
    EXPECT_TRUE(Desktop::hasKeyboard(bar));

    Desktop::run("xdotool", {"mousemove", "0", "0"}); // Off the pill, whose tooltip would cover the picture.
    EXPECT_THAT(ask("Chance of rain in São Paulo?", "Bring an umbrella"), HasText("Currently 68°F"));
    EXPECT_EQ(web.server.requests(WebStandIns::geocoding).last().query("name"), "São Paulo");
    Desktop::screenshot("journey-weather-dark", bar);
}

} // namespace
