#include "TestSupport/Testing.h"
#include "Tools/Web/WeatherForecast.h"
#include "Tools/Web/WebGroundingService.h"
#include "Tools/Web/WebStandIns.h"

#include <QScopeGuard>

namespace {

const QString opening =
    "Use the following live grounded facts to answer the user's request accurately and concisely:\n";

QStringList links(const GroundingPackage& package) {
    QStringList links;
    for (const auto& citation : package.citations)
        links.append(citation.id());
    return links;
}

struct Grounding : testing::Test {
    GroundingPackage ground(const QString& prompt, AssistantMode mode = AssistantMode::assistant) {
        return await(service.ground(prompt, mode));
    }

    // Lists every request since the fixture was created, in the server's order; nothing resets it
    // between calls to `ground`.
    QByteArrayList targets() const {
        QByteArrayList targets;
        for (const auto& request : web.server.requests())
            targets.append(request.target);
        return targets;
    }

    // The order of these members matters. `web` redirects the addresses in `settings` before
    // `service` is built from them, and destruction in reverse order ends the service before the
    // server and the settings.
    TestSettings settings;
    WebStandIns web{settings};
    WebGroundingService service{settings.http, settings.addresses};
};

TEST_F(Grounding, FetchesOnlyWhatTheRequestCallsFor) {
    // "rainbow" and "snowboard" contain rain and snow but must not trigger a forecast.
    for (const char* prompt : {"Tell me a joke", "rainbow snowboard prices", "updates on 20256"})
        EXPECT_EQ(ground(prompt), GroundingPackage()) << prompt;
    // A blank prompt fetches nothing, even in the mode that otherwise looks up sources for a mere
    // "hello".
    EXPECT_EQ(ground("  ", AssistantMode::searcher), GroundingPackage());
    EXPECT_THAT(targets(), testing::IsEmpty());

    const auto weatherOnly = ground("Will it RAIN today?");
    EXPECT_TRUE(weatherOnly.weather && weatherOnly.citations.isEmpty());
    const auto sourcesOnly = ground("hello", AssistantMode::searcher);
    EXPECT_TRUE(!sourcesOnly.weather && !sourcesOnly.citations.isEmpty());
    // When both kinds of facts are present, the weather comes first and a blank line separates the
    // two.
    EXPECT_THAT(ground("high  and  low", AssistantMode::searcher).promptBlock,
                HasText("Low 55°F.\n\n[Live Web Grounding Sources]:\n• "));
}

TEST_F(Grounding, TellsTheWeatherTheSameWayInAGermanLocale) {
    // A German locale writes a decimal comma, which would corrupt the coordinates in the request.
    // The guard resets the default even if the test returns early, because it is shared by the
    // whole process.
    QLocale::setDefault(QLocale(QLocale::German));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });

    const auto package = ground("What's the weather in Paris, TX?");
    EXPECT_EQ(package.weather, (WeatherReport{"Paris, TX", 68, 72, 55, "Partly Cloudy", "cloud.sun.fill"}));
    EXPECT_EQ(package.promptBlock,
              opening + "[Live Weather Data for Paris, TX]: Currently 68°F (Partly Cloudy), High 72°F, Low 55°F.");
    // The order is fixed because the forecast needs the coordinates found by geocoding. The
    // qualifier TX picks the second Paris, whose 33.66094 is sent with four decimals as 33.6609.
    EXPECT_THAT(targets(), testing::ElementsAre("/geocoding/v1/search?name=Paris&count=10&language=en&format=json",
                                                "/forecast/v1/forecast?latitude=33.6609&longitude=-95.5555"
                                                "&current=temperature_2m,weather_code,is_day"
                                                "&daily=temperature_2m_max,temperature_2m_min,weather_code"
                                                "&temperature_unit=fahrenheit&timezone=auto&forecast_days=2"));
}

TEST(WeatherForecast, ReadsWhatIsThereAndInventsNothing) {
    // Wraps the fragments into a complete reply. The parsed JSON is dereferenced unchecked, so
    // fragments must be valid JSON even where the forecast is meant to be refused.
    const auto report = [](const QByteArray& current, const QByteArray& daily = "{}") {
        return WeatherForecast::parse(*Json::parse(R"({"current":{)" + current + R"(},"daily":)" + daily + '}'), "X");
    };
    // Halves round away from zero: -3.5 gives -4 and -10.5 gives -11. The list of highs is empty,
    // so the current temperature stands in.
    EXPECT_EQ(report(R"("temperature_2m":-3.5,"weather_code":63,"is_day":0)",
                     R"({"temperature_2m_max":[],"temperature_2m_min":[-10.5]})"),
              (WeatherReport{"X", -4, -4, -11, "Rain", "cloud.rain.fill"}));
    // Without daily values the current temperature serves as high and low, and a missing `is_day`
    // counts as day.
    EXPECT_EQ(report(R"("temperature_2m":41.5,"weather_code":0)"),
              (WeatherReport{"X", 42, 42, 42, "Clear Sky", "sun.max.fill"}));
    EXPECT_EQ(report(R"("temperature_2m":1,"weather_code":100,"is_day":0)"),
              (WeatherReport{"X", 1, 1, 1, "Partly Cloudy", "cloud.sun.fill"}));
    // Refused in turn: no weather code, a temperature given as text, one far beyond any integer,
    // and daily data that is null rather than an object.
    EXPECT_FALSE(report(R"("temperature_2m":50)"));
    EXPECT_FALSE(report(R"("temperature_2m":"50","weather_code":0)"));
    EXPECT_FALSE(report(R"("temperature_2m":1e300,"weather_code":0)"));
    EXPECT_FALSE(report(R"("temperature_2m":50,"weather_code":0)", "null"));
}

TEST_F(Grounding, CitesAllThreeSourcesInAFixedOrder) {
    // The search text is "C++ & Moby", without the question words. Its plus signs and ampersand
    // have to be percent-encoded, or they would read as spaces and as the start of another
    // parameter.
    EXPECT_EQ(ground("Who is C++ & Moby?").promptBlock,
              opening +
                  "[Live Web Grounding Sources]:\n"
                  "• [wikipedia.org] Moby-Dick: Moby-Dick is an 1851 novel. (https://en.wikipedia.org/wiki/Moby-Dick)\n"
                  "• [duckduckgo.com] Herman Melville: Herman Melville - An American novelist. "
                  "(https://duckduckgo.com/Herman_Melville)\n"
                  "• [gutenberg.org] gutenberg.org — Search Result: \"Call me Ishmael.\" So begins Moby-Dick. "
                  "(https://www.gutenberg.org/ebooks/2701)\n"
                  "• [wikipedia.org] Captain Ahab: Hunts Moby Dick (" +
                  web.server.url("/encyclopedia/wiki/Captain_Ahab").toString() + ')');
    // Arrival order is left open since the three lookups run concurrently; only the order of the
    // citations is fixed.
    EXPECT_THAT(targets(), testing::UnorderedElementsAre(
                               "/instant_answers/?q=C%2B%2B%20%26%20Moby&format=json&no_html=1&skip_disambig=1",
                               "/web_results/html/?q=C%2B%2B%20%26%20Moby",
                               "/encyclopedia/w/api.php?action=query&list=search&srsearch=C%2B%2B%20%26%20Moby"
                               "&utf8=1&format=json&srlimit=3"));
}

TEST_F(Grounding, KeepsSixDistinctWebLinksAndPromptsWithFive) {
    QJsonArray topics;
    // The file link is no web link and is dropped, and the last topic does not get in either,
    // which leaves places for the other services.
    for (const char* link : {"file:///etc/passwd", "https://a.org/1", "https://a.org/x", "https://a.org/3",
                             "https://a.org/4", "https://a.org/5"})
        topics.append(QJsonObject{{"Text", "Topic"}, {"FirstURL", link}});
    QByteArray page;
    // The first link has an unknown scheme, and the second differs from an earlier one only in
    // case and counts as a duplicate.
    for (const QByteArray link : {"httpx://a.org", "https://a.org/X", "https://b.org/"})
        page += R"(<a class="result__snippet" href=")" + link + R"(">Tom &amp; Jerry&#x27;s &amp;quot;</a>)";
    web.server.on(WebStandIns::instantAnswers, StandInReply::json(QJsonObject{{"RelatedTopics", topics}}));
    web.server.on(WebStandIns::webResults, StandInReply::text(page));
    web.server.on(WebStandIns::encyclopedia,
                  StandInReply::text(R"({"query":{"search":[{"title":"C# 100%?"},{"title":"Seventh"}]}})"));

    const auto package = ground("latest news");
    // In the article's link `#`, `%` and `?` must be encoded, or they would start a fragment, an
    // escape or a query.
    EXPECT_THAT(links(package),
                testing::ElementsAre("https://a.org/1", "https://a.org/x", "https://a.org/3", "https://a.org/4",
                                     "https://b.org/", HasText("/wiki/C%23_100%25%3F")));
    // The block ends with the fifth link, although the package cites six.
    EXPECT_TRUE(package.promptBlock.endsWith("Tom & Jerry's &quot; (https://b.org/)")) << package.promptBlock;
}

TEST_F(Grounding, ABrokenServiceCostsOnlyItsOwnResults) {
    // Apart from its defect this article could be cited, so a fault that went unnoticed would show
    // up as an extra citation. The `%` is the spot where one case inserts 100,000 characters.
    const QByteArray article = R"({"query":{"search":[{"title":"A","snippet":"%"}]}})";
    const QList<StandInReply> faults{
        StandInReply::text(article, 503),
        StandInReply::text("\xff\xfe{]"),
        StandInReply::text("[1, null]"),
        StandInReply::text(QByteArray(article).replace("%", QByteArray(100'000, 'x'))),
        StandInReply::text(article + QByteArray(2 << 20, ' ')),
        StandInReply::text(QByteArray(R"(<a class="result__snippet" href="https://a.org"><)").repeated(15'000)),
        {.chunks = {article}, .ending = StandInReply::Ending::cutOff},
    };
    for (const auto& fault : faults) {
        // Geocoding and instant answers keep working. The weather is therefore lost through the
        // forecast alone, and the two citations left are those of the instant answers.
        for (const char* path : {WebStandIns::forecast, WebStandIns::webResults, WebStandIns::encyclopedia})
            web.server.on(path, fault);
        const auto package = ground("weather in Paris", AssistantMode::searcher);
        EXPECT_FALSE(package.weather);
        EXPECT_EQ(package.citations.size(), 2) << fault.chunks.first().left(60).toStdString();
    }
}

TEST_F(Grounding, GivesUpOnASilentService) {
    web.server.on(WebStandIns::instantAnswers, StandInReply::silence());
    // The other two services contribute one citation each once the silent one has been given up.
    EXPECT_EQ(ground("latest news").citations.size(), 2);
}

TEST_F(Grounding, AllLookupsRunAtOnceAndStopTogether) {
    web.server.on("/", StandInReply::silence());
    std::stop_source stop;
    auto grounding = service.ground("weather in Paris, TX", AssistantMode::searcher, stop.get_token());
    // Four lookups can start at once: geocoding and three sources. The forecast has to wait for a
    // place. Requests are counted too, because an open connection may not have sent anything yet.
    ASSERT_TRUE(waitUntil([this] { return web.server.openConnections() == 4 && targets().size() == 4; }));
    stop.request_stop();
    EXPECT_EQ(await(std::move(grounding)), GroundingPackage());
    // After the stop no fallback for the place and no forecast may be requested.
    EXPECT_EQ(targets().size(), 4);
}

TEST_F(Grounding, CannedResultsAppearOnlyInDemonstrationsWhichAskNoService) {
    const WebGroundingService demo(settings.http, settings.addresses, true);
    // Though the services would answer, a demonstration sends them nothing, not even the place.
    EXPECT_EQ(await(demo.ground("weather in Atlantis", AssistantMode::assistant)).weather,
              (WeatherReport{"Atlantis", 64, 68, 52, "Partly Cloudy", "cloud.sun.fill"}));
    const auto placeOf = [&demo](const QString& prompt) {
        return await(demo.ground(prompt, AssistantMode::searcher)).weather.value_or(WeatherReport()).locationName;
    };
    EXPECT_EQ(placeOf("weather in London"), "London, GB");
    EXPECT_EQ(placeOf("what's the weather"), "New York, NY");
    // The words "search for" and the exclamation mark are not part of the query.
    EXPECT_THAT(links(await(demo.ground("search for tide tables!", AssistantMode::assistant))),
                testing::ElementsAre("https://duckduckgo.com/?q=tide%20tables",
                                     "https://en.wikipedia.org/w/index.php?search=tide%20tables",
                                     "https://developer.apple.com/search/?q=tide%20tables"));
    EXPECT_THAT(targets(), testing::IsEmpty());

    // Every service fails now, and outside a demonstration the result must be empty rather than
    // canned.
    web.server.on("/", StandInReply::text("", 500));
    EXPECT_EQ(ground("weather in Atlantis", AssistantMode::searcher), GroundingPackage());
}

} // namespace
