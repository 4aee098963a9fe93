#pragma once

#include "Tools/Web/PlaceNames.h"

struct ResolvedCoords {
    QString name; ///< "Springfield, IL" in the US, "Paris, FR" elsewhere.
    double lat = 0;
    double lon = 0;

    bool operator==(const ResolvedCoords&) const = default;
};

/// The geography that is built in.
namespace KnownPlaces {

/// What a nickname such as "philly" stands for.
std::optional<CityAndQualifier> alias(const QString& place);

/// The upper-case postal code of a US state, or "DC".
bool isStateCode(const QString& code);

/// "IL" for "Illinois"; any other region as it is.
QString stateCodeOrName(const QString& region);

/// A few large cities, for when no geocoder answers. "Paris, TX" is not the Paris in this table.
std::optional<ResolvedCoords> coordinates(const CityAndQualifier& place);

} // namespace KnownPlaces
