#pragma once

#include "Tools/Web/KnownPlaces.h"
#include "Tools/Web/WebSession.h"

/// Asks Open-Meteo, Nominatim and the built-in table in turn. Only when no place is named is this computer located,
/// by its public address.
QCoro::Task<std::optional<ResolvedCoords>> resolveLocation(WebSession session, std::optional<QString> query);
