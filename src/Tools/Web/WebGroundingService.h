#pragma once

#include "Core/AssistantMode.h"
#include "Tools/Web/WebResults.h"

#include <qcoro/qcorotask.h>

#include <stop_token>

class HttpClient;
class ServiceAddresses;

/// Fetches the live facts that a request calls for: the weather of a place, and web sources. It keeps no state, so
/// calls may overlap.
class WebGroundingService {
public:
    /// With `usesDemoData`, as in a scripted run, nothing is sent and canned results stand in for the lookups.
    WebGroundingService(HttpClient& http, const ServiceAddresses& addresses, bool usesDemoData = false);
    static WebGroundingService& shared();

    /// Whether a turn asks the web. For a brain on this machine, whose turns stay on it, only the searcher's mode, the
    /// weather and words that ask for the web or the news do.
    static bool shouldGround(const QString& prompt, AssistantMode mode, bool isBrainLocal = false);
    static bool isWeatherRequest(const QString& prompt);

    /// Never fails: a lookup that does is only missing from the package.
    QCoro::Task<GroundingPackage> ground(QString prompt, AssistantMode mode, std::stop_token stop = {}) const;

private:
    HttpClient& m_http;
    const ServiceAddresses& m_addresses;
    bool m_usesDemoData;
};
