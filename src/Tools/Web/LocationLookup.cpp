/*
 * Finds the coordinates of a place by asking one source after another and stopping at the first
 * usable answer. Each service has its own coroutine, which picks a result, builds a display name
 * and passes both through located. An answer without valid coordinates becomes no value there, and
 * that is what moves the search on to the next source. The requests are awaited one by one, so a
 * later service is contacted only when the earlier ones had nothing.
 */
#include "Tools/Web/LocationLookup.h"

#include "Support/Text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using Lookup = QCoro::Task<std::optional<ResolvedCoords>>;

// Bounds the names that located passes on, since they come from a service's reply or the user's
// query.
constexpr qsizetype maxNameLength = 120;

// One fixed point under whatever name is given: a demo place keeps the name that was asked for,
// but not its real position.
ResolvedCoords demoPlace(const QString& name) {
    return {name, 40.7128, -74.006};
}

QString qualified(const QString& name, const QString& region) {
    return region.isEmpty() ? name : name + ", " + region;
}

/// Nothing unless the numbers are a point on the earth.
std::optional<ResolvedCoords> located(const QString& name, double lat, double lon) {
    // NaN fails both comparisons, so a coordinate that could not be read is refused here without a
    // test of its own.
    if (std::abs(lat) <= 90 && std::abs(lon) <= 180)
        return ResolvedCoords{Text::prefix(name, maxNameLength), lat, lon};
    return std::nullopt;
}

std::optional<ResolvedCoords> located(const QString& name, const QJsonValue& place) {
    // The default has to be NaN. With 0, a reply without coordinates would pass as the valid point
    // 0, 0.
    return located(name, place["latitude"].toDouble(qQNaN()), place["longitude"].toDouble(qQNaN()));
}

// For coordinates sent as JSON strings. A real JSON number gives an empty string here and so NaN.
double numberInText(const QJsonValue& text) {
    bool isNumber = false;
    const double number = text.toString().toDouble(&isNumber);
    return isNumber ? number : qQNaN();
}

bool matchesQualifier(const QJsonValue& result, const QString& qualifier) {
    const QString region = result["admin1"].toString();
    const QString country = result["country"].toString();
    const QString countryCode = result["country_code"].toString();
    // The region is listed by name and by code, so both "Illinois" and "il" match a result in
    // Illinois. Names must match in full.
    const QStringList names{region, KnownPlaces::stateCodeOrName(region), country, countryCode};
    if (names.contains(qualifier, Qt::CaseInsensitive))
        return true;
    // The country code for the United Kingdom is GB, so "uk" would not match by code.
    if (qualifier.toLower() == "uk")
        return countryCode.toLower() == "gb" || country.contains("united kingdom", Qt::CaseInsensitive);
    // The District of Columbia is not in the table of states, so no "DC" turns up among the names
    // above.
    return qualifier.toLower() == "dc" && region.contains("columbia", Qt::CaseInsensitive);
}

QJsonValue bestResult(const QJsonArray& results, const std::optional<QString>& qualifier) {
    for (const QJsonValue result : results) {
        if (qualifier && matchesQualifier(result, *qualifier))
            return result;
    }
    // The qualifier is a preference: when no result matches it, the first one is still used. For
    // an empty array first() gives an undefined value, which located later turns into no value.
    return results.first();
}

QString displayName(const QJsonValue& result, const QString& city) {
    const QString name = result["name"].toString(city);
    const QString region = result["admin1"].toString();
    const QString countryCode = result["country_code"].toString();
    // Outside the US the country follows the name, as in "Paris, FR"; inside it the state does, as
    // in "Springfield, IL". A place named like its state stands alone, so New York is not "New
    // York, NY".
    if (countryCode != "US" || region.isEmpty())
        return qualified(name, countryCode);
    return name.compare(region, Qt::CaseInsensitive) == 0 ? name
                                                          : qualified(name, KnownPlaces::stateCodeOrName(region));
}

// The parameters are values because a coroutine outlives the call that started it: a reference
// could dangle once the first co_await suspends.
Lookup resolveViaOpenMeteo(WebSession session, QString query) {
    const auto place = PlaceNames::parseCityAndQualifier(query);
    // From the most likely name to the least: "Mexico City" is tried as it is and then as
    // "Mexico". The query itself comes last and is dropped here as a duplicate, which saves a
    // request.
    QStringList candidates{place.city};
    if (const QString suffix = " city"; place.city.endsWith(suffix, Qt::CaseInsensitive))
        candidates.append(place.city.chopped(suffix.size()).trimmed());
    candidates.append(query);
    candidates.removeDuplicates();

    for (const QString& name : std::as_const(candidates)) {
        const auto answer = co_await session.getJson(
            Service::geocoding, "/v1/search", {{"name", name}, {"count", "10"}, {"language", "en"}, {"format", "json"}},
            WebSession::Status::any);
        const auto result = bestResult(answer["results"].toArray(), place.qualifier);
        if (auto coords = located(displayName(result, place.city), result))
            co_return coords;
    }
    co_return std::nullopt;
}

Lookup resolveViaNominatim(WebSession session, QString query) {
    const auto answer = co_await session.getJson(
        Service::places, "/search", {{"q", query}, {"format", "json"}, {"limit", "1"}, {"addressdetails", "1"}},
        WebSession::Status::any);
    const QJsonValue place = answer[0];
    const QJsonValue address = place["display_name"];
    // Falls back from the name to the part of the full address before its first comma, and then to
    // the query.
    const QString name = place["name"].toString(address.isString() ? address.toString().section(',', 0, 0) : query);
    co_return located(name, numberInText(place["lat"]), numberInText(place["lon"]));
}

Lookup resolveViaPublicAddress(WebSession session) {
    const auto answer = co_await session.getJson(Service::ipLocation, "/json/", {}, WebSession::Status::any);
    const QString city = answer["city"].toString();
    co_return city.isEmpty() ? std::nullopt : located(qualified(city, answer["region_code"].toString()), answer);
}

Lookup resolveNamedPlace(WebSession session, QString place) {
    if (auto coords = co_await resolveViaOpenMeteo(session, place))
        co_return coords;
    if (auto coords = co_await resolveViaNominatim(session, place))
        co_return coords;
    // Needs no network, so it can still answer when both services fail.
    co_return KnownPlaces::coordinates(PlaceNames::parseCityAndQualifier(place));
}

} // namespace

Lookup resolveLocation(WebSession session, std::optional<QString> query) {
    // A query of nothing but spaces counts as none.
    const QString place = query.value_or(QString()).trimmed();
    const auto coords =
        co_await (place.isEmpty() ? resolveViaPublicAddress(session) : resolveNamedPlace(session, place));
    if (!coords && session.usesDemoData)
        co_return demoPlace(place.isEmpty() ? "New York, NY" : place);
    co_return coords;
}
