#include "TestSupport/Testing.h"
#include "Tools/Web/LocationLookup.h"
#include "Tools/Web/WebStandIns.h"

namespace {

using Cases = QList<std::pair<QString, QString>>;

TEST(PlaceNames, FindsThePlaceInARequest) {
    // Words around the place must not leak into it: "right now please" and "this weekend" are cut
    // off, and "for me in Miami" must not yield "me". A later "in an hour" does not replace Oslo.
    // Requests that name no place, such as "outside" or "in my area", have to give nothing rather
    // than a wrong name.
    const Cases cases{
        {"What's the weather in Paris?", "Paris"},
        {"Can you pull up the weather for me in Miami?", "Miami"},
        {"Pull up the weather in Los Angeles, CA right now please", "Los Angeles, CA"},
        {"What is the weather like in New York City today?", "New York City"},
        {"What’s the forecast for Austin TX this weekend?", "Austin TX"},
        {"Can you check the weather in the city of Boston please", "Boston"},
        {"Show me the weather at the moment in Berlin", "Berlin"},
        {"how's the Tokyo weather", "Tokyo"},
        {"weather Chicago", "Chicago"},
        {"Is it going to rain in São Paulo tomorrow?", "São Paulo"},
        {"Zürich weather", "Zürich"},
        {"Chance of rain in Seattle?", "Seattle"},
        {"Will it rain in Oslo in an hour?", "Oslo"},
        {"What's the weather like outside right now?", ""},
        {"How's the weather for me today", ""},
        {"what's the weather in my area", ""},
        {"Any chance of rain?", ""},
    };
    for (const auto& [request, place] : cases)
        EXPECT_EQ(PlaceNames::extractLocation(request).value_or(""), place) << request;
}

TEST(PlaceNames, SplitsOffTheQualifier) {
    // The bar separates city and qualifier in the expected text. "City" is not mistaken for a
    // qualifier, and a trailing comma with nothing after it stays with the city.
    const Cases cases{{"Los Angeles, CA.", "Los Angeles|CA"},
                      {" Washington D.C. ", "Washington|DC"},
                      {"Austin tx", "Austin|TX"},
                      {"Kansas City", "Kansas City|"},
                      {"Paris,", "Paris,|"}};
    for (const auto& [place, expected] : cases) {
        const auto [city, qualifier] = PlaceNames::parseCityAndQualifier(place);
        EXPECT_EQ(city + '|' + qualifier.value_or(""), expected);
    }
}

struct LocationLookup : testing::Test {
    // A failed lookup becomes an empty string, so failures can be listed in the same table as
    // names.
    QString resolvedName(const QString& place) {
        const auto coords = await(resolveLocation({&settings.http, &settings.addresses, {}}, place));
        return coords ? coords->name : QString();
    }

    TestSettings settings;
    WebStandIns web{settings};
};

TEST_F(LocationLookup, TheQualifierChoosesAmongNamesakes) {
    QJsonArray results;
    // All five share one name, so only the qualifier can tell them apart. The first tuple fixes
    // the element type for the braced entries after it.
    for (const auto& [region, country, code] : {std::tuple{"Ontario", "Canada", "CA"},
                                                {"England", "United Kingdom", "GB"},
                                                {"Illinois", "United States", "US"},
                                                {"District of Columbia", "United States", "US"},
                                                {"Troy", "United States", "US"}}) {
        results.append(QJsonObject{{"name", "Troy"},
                                   {"latitude", 1},
                                   {"longitude", 2},
                                   {"admin1", region},
                                   {"country", country},
                                   {"country_code", code}});
    }
    web.server.on(WebStandIns::geocoding, StandInReply::json(QJsonObject{{"results", results}}));
    // Without a qualifier, or with one that matches nothing, the first result wins. Its CA is the
    // country code of Canada. Within the United States the state's abbreviation is shown instead,
    // "UK" is understood as GB, and a region equal to the city is not repeated.
    const Cases cases{{"Troy", "Troy, CA"},
                      {"Troy, Mars", "Troy, CA"},
                      {"Troy il", "Troy, IL"},
                      {"Troy, illinois", "Troy, IL"},
                      {"Troy, UK", "Troy, GB"},
                      {"Troy, Troy", "Troy"},
                      {"Troy, DC", "Troy, District of Columbia"}};
    for (const auto& [place, name] : cases)
        EXPECT_EQ(resolvedName(place), name) << place;
}

TEST_F(LocationLookup, FallsBackStepByStepButNeverToAnotherPlace) {
    // A valid reply without `results` means that geocoding knows no such place, which sends the
    // lookup on to its next step.
    web.server.on(WebStandIns::geocoding, StandInReply::text(R"({"generationtime_ms":0.4})"));
    EXPECT_EQ(resolvedName("Kansas City, MO"), "Paris");
    QStringList asked;
    // Geocoding carries the place in `name`; `q` is added so that a request using that parameter
    // is listed too.
    for (const auto& request : web.server.requests())
        asked.append(request.query("name") + request.query("q"));
    // The shortened name "Kansas" is tried before the full text. The places service comes last,
    // and its fixed answer, Paris, is the result.
    EXPECT_THAT(asked, testing::ElementsAre("Kansas City", "Kansas", "Kansas City, MO", "Kansas City, MO"));

    // A latitude of "nan" must not pass as a number. With both services useless, the names below
    // can only come from what the program itself knows.
    web.server.on(WebStandIns::places, StandInReply::text(R"([{"lat":"nan","lon":"2.3"}])"));
    // A known city is accepted only if the qualifier agrees: Portland matches Oregon but not
    // Maine, and Paris is refused for TX.
    const Cases cases{{"paris, France", "Paris, FR"},
                      {"Paris, TX", ""},
                      {"Portland, maine", ""},
                      {"Portland, Oregon", "Portland, OR"},
                      {"Texas, TX", "Texas, US"},
                      {"nyc", "New York, NY"},
                      {"Springfield", ""}};
    for (const auto& [place, name] : cases)
        EXPECT_EQ(resolvedName(place), name) << place;
    // When a place was named, the location of this computer must not be offered as a substitute,
    // so that service is not even asked.
    EXPECT_TRUE(web.server.requests(WebStandIns::ipLocation).isEmpty());
}

TEST_F(LocationLookup, WithoutAPlaceLocatesThisComputer) {
    EXPECT_EQ(resolvedName(" "), "Lyon, ARA");
    // Coordinates without a city name are not enough for a result.
    web.server.on(WebStandIns::ipLocation, StandInReply::text(R"({"city":"","latitude":1,"longitude":2})"));
    EXPECT_EQ(resolvedName(""), "");
}

} // namespace
