/*
 * Turns a prompt into a weather report: the place is resolved first, its forecast is requested
 * next, and the JSON answer is reduced to whole Fahrenheit degrees plus a label and symbol looked
 * up by weather code. Parsing yields either a full report or nothing. Canned values replace a
 * missing report in demo runs only, and only once a place is known.
 */
#include "Tools/Web/WeatherForecast.h"

#include "Support/Text.h"
#include "Tools/Web/LocationLookup.h"

#include <QJsonObject>

namespace {

using WeatherForecast::Condition;

struct ConditionRow {
    QList<int> codes;
    Condition day;
    std::optional<Condition> night; ///< Where it differs.
};

const Condition partlyCloudy{"Partly Cloudy", "cloud.sun.fill"};

const QList<ConditionRow> conditions{
    {{0}, {"Clear Sky", "sun.max.fill"}, Condition{"Clear Night", "moon.stars.fill"}},
    {{1, 2}, partlyCloudy, Condition{"Partly Cloudy", "cloud.moon.fill"}},
    {{3}, {"Overcast", "cloud.fill"}, {}},
    {{45, 48}, {"Foggy", "cloud.fog.fill"}, {}},
    {{51, 53, 55, 56, 57}, {"Light Drizzle", "cloud.drizzle.fill"}, {}},
    {{61, 63, 65, 66, 67, 80, 81, 82}, {"Rain Showers", "cloud.sun.rain.fill"}, Condition{"Rain", "cloud.rain.fill"}},
    {{71, 73, 75, 77, 85, 86}, {"Snow", "cloud.snow.fill"}, {}},
    {{95, 96, 99}, {"Thunderstorm", "cloud.bolt.rain.fill"}, {}},
};

// NaN fails the comparison as well, so a missing reading and an absurd one both become nothing,
// and the bound keeps the cast to int in range. 72.5 becomes 73.
std::optional<int> wholeDegrees(double degrees) {
    return std::abs(degrees) < 1000 ? std::optional(static_cast<int>(std::lround(degrees))) : std::nullopt;
}

} // namespace

// The first row that lists the code wins. Code 61 at night gives "Rain", while code 3 has no night
// entry and stays "Overcast". An unlisted code gets the daytime partly cloudy symbol, even at
// night.
Condition WeatherForecast::mapWMO(int code, bool isDay) {
    for (const auto& row : conditions) {
        if (row.codes.contains(code))
            return isDay ? row.day : row.night.value_or(row.day);
    }
    return partlyCloudy;
}

std::optional<WeatherReport> WeatherForecast::parse(const QJsonValue& answer, const QString& locationName) {
    constexpr int noCode = std::numeric_limits<int>::min();
    const QJsonValue current = answer["current"];
    const QJsonValue daily = answer["daily"];
    // NaN stands for a missing temperature and makes the parse fail. The same value is the default
    // for high and low, so with 70 now and no daily maximum the high is 70 too.
    const double degrees = current["temperature_2m"].toDouble(qQNaN());
    const auto now = wholeDegrees(degrees);
    const auto high = wholeDegrees(daily["temperature_2m_max"][0].toDouble(degrees));
    const auto low = wholeDegrees(daily["temperature_2m_min"][0].toDouble(degrees));
    const int code = current["weather_code"].toInt(noCode);
    if (!now || !high || !low || !daily.isObject() || code == noCode)
        return std::nullopt;
    // Without a day flag the daytime wording is used.
    const auto [label, symbol] = mapWMO(code, current["is_day"].toInt(1) == 1);
    return WeatherReport{locationName, *now, *high, *low, label, symbol};
}

QCoro::Task<std::optional<WeatherReport>> WeatherForecast::fetchWeather(WebSession session, QString prompt) {
    const auto place = co_await resolveLocation(session, PlaceNames::extractLocation(prompt));
    if (!place)
        co_return std::nullopt;
    const Url::Query query{{"latitude", Text::fixed(place->lat, 4)},
                           {"longitude", Text::fixed(place->lon, 4)},
                           {"current", "temperature_2m,weather_code,is_day"},
                           {"daily", "temperature_2m_max,temperature_2m_min,weather_code"},
                           {"temperature_unit", "fahrenheit"},
                           {"timezone", "auto"},
                           {"forecast_days", "2"}};
    const auto answer = co_await session.getJson(Service::forecast, "/v1/forecast", query, WebSession::Status::onlyOk);
    const auto report = parse(answer, place->name);
    if (!report && session.usesDemoData)
        co_return WeatherReport{place->name, 64, 68, 52, partlyCloudy.label, partlyCloudy.symbol};
    co_return report;
}
