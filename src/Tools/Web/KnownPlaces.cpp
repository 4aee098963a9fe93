/*
 * Answers questions about places from three fixed tables, with no network: US state codes by name,
 * cities by nickname, and coordinates by city or state. The tables are constant, and a miss gives
 * an empty result. coordinates joins two of them: it finds the place by name and then uses the
 * state codes to turn down a namesake in another state.
 */
#include "Tools/Web/KnownPlaces.h"

#include "Support/Text.h"

#include <QHash>

namespace {

// Keys are matched with their case, so a lookup needs the capitalised name. "DC" has no row here;
// isStateCode adds it.
const QHash<QString, QString> stateCodeByName{
    {"Alabama", "AL"},        {"Alaska", "AK"},       {"Arizona", "AZ"},      {"Arkansas", "AR"},
    {"California", "CA"},     {"Colorado", "CO"},     {"Connecticut", "CT"},  {"Delaware", "DE"},
    {"Florida", "FL"},        {"Georgia", "GA"},      {"Hawaii", "HI"},       {"Idaho", "ID"},
    {"Illinois", "IL"},       {"Indiana", "IN"},      {"Iowa", "IA"},         {"Kansas", "KS"},
    {"Kentucky", "KY"},       {"Louisiana", "LA"},    {"Maine", "ME"},        {"Maryland", "MD"},
    {"Massachusetts", "MA"},  {"Michigan", "MI"},     {"Minnesota", "MN"},    {"Mississippi", "MS"},
    {"Missouri", "MO"},       {"Montana", "MT"},      {"Nebraska", "NE"},     {"Nevada", "NV"},
    {"New Hampshire", "NH"},  {"New Jersey", "NJ"},   {"New Mexico", "NM"},   {"New York", "NY"},
    {"North Carolina", "NC"}, {"North Dakota", "ND"}, {"Ohio", "OH"},         {"Oklahoma", "OK"},
    {"Oregon", "OR"},         {"Pennsylvania", "PA"}, {"Rhode Island", "RI"}, {"South Carolina", "SC"},
    {"South Dakota", "SD"},   {"Tennessee", "TN"},    {"Texas", "TX"},        {"Utah", "UT"},
    {"Vermont", "VT"},        {"Virginia", "VA"},     {"Washington", "WA"},   {"West Virginia", "WV"},
    {"Wisconsin", "WI"},      {"Wyoming", "WY"},
};

// Keys must be lower case, because alias lowers the text before it looks. The match is exact, so
// each spelling, with or without a comma or full stops, needs its own row.
const QHash<QString, CityAndQualifier> cityAliases{
    {"nyc", {"New York", "NY"}},
    {"new york city", {"New York", "NY"}},
    {"new york, ny", {"New York", "NY"}},
    {"la", {"Los Angeles", "CA"}},
    {"sf", {"San Francisco", "CA"}},
    {"dc", {"Washington", "DC"}},
    {"washington dc", {"Washington", "DC"}},
    {"washington d.c.", {"Washington", "DC"}},
    {"washington, dc", {"Washington", "DC"}},
    {"washington, d.c.", {"Washington", "DC"}},
    {"vegas", {"Las Vegas", "NV"}},
    {"philly", {"Philadelphia", "PA"}},
};

// Keys must be lower case here too. The end of each name is data that coordinates reads: it takes
// the last two letters as the region, while ", US" marks a row for a whole state, whose key must
// then be the state's name.
const QHash<QString, ResolvedCoords> knownPlaces{
    {"new york", {"New York, NY", 40.7128, -74.006}},
    {"brooklyn", {"Brooklyn, NY", 40.6782, -73.9442}},
    {"manhattan", {"Manhattan, NY", 40.7831, -73.9712}},
    {"los angeles", {"Los Angeles, CA", 34.0522, -118.2437}},
    {"chicago", {"Chicago, IL", 41.8781, -87.6298}},
    {"houston", {"Houston, TX", 29.7604, -95.3698}},
    {"phoenix", {"Phoenix, AZ", 33.4484, -112.074}},
    {"philadelphia", {"Philadelphia, PA", 39.9526, -75.1652}},
    {"san antonio", {"San Antonio, TX", 29.4241, -98.4936}},
    {"san diego", {"San Diego, CA", 32.7157, -117.1611}},
    {"dallas", {"Dallas, TX", 32.7767, -96.797}},
    {"san francisco", {"San Francisco, CA", 37.7749, -122.4194}},
    {"austin", {"Austin, TX", 30.2672, -97.7431}},
    {"seattle", {"Seattle, WA", 47.6062, -122.3321}},
    {"denver", {"Denver, CO", 39.7392, -104.9903}},
    {"boston", {"Boston, MA", 42.3601, -71.0589}},
    {"miami", {"Miami, FL", 25.7617, -80.1918}},
    {"orlando", {"Orlando, FL", 28.5383, -81.3792}},
    {"tampa", {"Tampa, FL", 27.9506, -82.4572}},
    {"atlanta", {"Atlanta, GA", 33.749, -84.388}},
    {"las vegas", {"Las Vegas, NV", 36.1699, -115.1398}},
    {"portland", {"Portland, OR", 45.5152, -122.6784}},
    {"detroit", {"Detroit, MI", 42.3314, -83.0458}},
    {"minneapolis", {"Minneapolis, MN", 44.9778, -93.265}},
    {"nashville", {"Nashville, TN", 36.1627, -86.7816}},
    {"charlotte", {"Charlotte, NC", 35.2271, -80.8431}},
    {"washington", {"Washington, DC", 38.9072, -77.0369}},
    {"california", {"California, US", 36.7783, -119.4179}},
    {"florida", {"Florida, US", 27.9944, -81.7603}},
    {"texas", {"Texas, US", 31.9686, -99.9018}},
    {"hawaii", {"Honolulu, HI", 21.3069, -157.8583}},
    {"alaska", {"Anchorage, AK", 61.2181, -149.9003}},
    {"london", {"London, GB", 51.5074, -0.1278}},
    {"paris", {"Paris, FR", 48.8566, 2.3522}},
    {"tokyo", {"Tokyo, JP", 35.6762, 139.6503}},
    {"toronto", {"Toronto, CA", 43.6532, -79.3832}},
    {"vancouver", {"Vancouver, CA", 49.2827, -123.1207}},
    {"sydney", {"Sydney, AU", -33.8688, 151.2093}},
    {"rome", {"Rome, IT", 41.9028, 12.4964}},
    {"madrid", {"Madrid, ES", 40.4168, -3.7038}},
    {"berlin", {"Berlin, DE", 52.52, 13.405}},
    {"seoul", {"Seoul, KR", 37.5665, 126.978}},
    {"dubai", {"Dubai, AE", 25.2048, 55.2708}},
    {"mexico city", {"Mexico City, MX", 19.4326, -99.1332}},
};

/// The code of the state that the text names or abbreviates, in any case; empty when it is no state.
QString stateCode(const QString& text) {
    // The code is tried first, so "tx" and "texas" both give "TX".
    return KnownPlaces::isStateCode(text.toUpper()) ? text.toUpper() : stateCodeByName.value(Text::capitalized(text));
}

} // namespace

std::optional<CityAndQualifier> KnownPlaces::alias(const QString& place) {
    // Only case is forgiven. Outer spaces would make the lookup miss, so callers trim first, as
    // PlaceNames::parseCityAndQualifier does.
    const auto row = cityAliases.constFind(place.toLower());
    return row == cityAliases.cend() ? std::nullopt : std::optional(*row);
}

bool KnownPlaces::isStateCode(const QString& code) {
    // key() searches by value through the rows and gives an empty string when there is none. The
    // case must match: "NY" is a code and "ny" is not, so callers convert to upper case first.
    return code == "DC" || !stateCodeByName.key(code).isEmpty();
}

QString KnownPlaces::stateCodeOrName(const QString& region) {
    // The second argument is what comes back on a miss. The case counts: "Illinois" becomes "IL",
    // but "illinois" stays as it is.
    return stateCodeByName.value(region, region);
}

std::optional<ResolvedCoords> KnownPlaces::coordinates(const CityAndQualifier& place) {
    const auto row = knownPlaces.constFind(place.city.toLower());
    if (row == knownPlaces.cend())
        return std::nullopt;
    // Empty when there is no qualifier or when it is no US state, as in "Paris, France". Such a
    // qualifier does not narrow the match.
    const QString wanted = stateCode(place.qualifier.value_or(QString()));
    // A row for a whole state ends in "US", which is no state's code, so its region comes from the
    // place itself: "California, US" counts as "CA". Other rows carry the region in their name, as
    // "HI" in "Honolulu, HI".
    const QString region = row->name.endsWith(", US") ? stateCode(place.city) : row->name.right(2);
    // For "Paris, TX" the wanted code is "TX" and the row's region "FR", so nothing is returned;
    // plain "Paris" gets the row.
    return wanted.isEmpty() || wanted == region ? std::optional(*row) : std::nullopt;
}
