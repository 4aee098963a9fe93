#pragma once

#include <QString>

#include <optional>

struct CityAndQualifier {
    QString city;
    std::optional<QString> qualifier; ///< A state or a country.

    bool operator==(const CityAndQualifier&) const = default;
};

/// Finds places in everyday speech, without the network.
namespace PlaceNames {

/// The place that a weather request names, as it was written: "Tokyo" from "Will it rain in Tokyo tomorrow?".
std::optional<QString> extractLocation(const QString& prompt);

/// Splits "Paris, France" and "Austin tx", and spells out nicknames such as "nyc".
CityAndQualifier parseCityAndQualifier(const QString& place);

} // namespace PlaceNames
