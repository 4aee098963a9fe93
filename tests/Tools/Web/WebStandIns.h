/*
 * Replaces the web services with one local server, so that tests need no network and know each
 * answer beforehand. The constructor first redirects every service's address in the given settings
 * and then registers one reply per path. Tests may afterwards override a path or read the recorded
 * requests through `server`. Create it before the code under test takes its addresses from the
 * settings, and keep it alive while requests may still arrive.
 */
#pragma once

#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"

#include <QJsonArray>

/// The seven services behind web grounding, answering in their real formats. Whatever is asked, the place is Paris, FR
/// (Lyon, ARA when none is named), it is 68 °F and partly cloudy, and the sources are about Moby-Dick; one of them says
/// "Call me Ishmael.". Change an answer with `server.on(WebStandIns::forecast, …)`.
struct WebStandIns {
    // The first segment of each path is the service's raw value, which the constructor puts into
    // the address; the rest is appended by the calling code. If a raw value changes, the path here
    // must follow, or its reply is no longer found.
    static constexpr auto forecast = "/forecast/v1/forecast";
    static constexpr auto geocoding = "/geocoding/v1/search";
    static constexpr auto places = "/places/search";
    static constexpr auto ipLocation = "/ip_location/json/";
    static constexpr auto instantAnswers = "/instant_answers/";
    static constexpr auto webResults = "/web_results/html/";
    static constexpr auto encyclopedia = "/encyclopedia/w/api.php";

    StandInServer server;

    /// Points the services here, for this process and its children. Every answer comes after `delay`.
    explicit WebStandIns(TestSettings& settings, std::chrono::milliseconds delay = {}) {
        for (const Service service : {Service::forecast, Service::geocoding, Service::places, Service::ipLocation,
                                      Service::instantAnswers, Service::webResults, Service::encyclopedia})
            settings.point(service, server.url('/' + rawValue(service)));
        // Captures by reference, including the `delay` parameter, so it must not outlive the
        // constructor.
        const auto answer = [&](const char* path, const QByteArray& body) {
            auto reply = StandInReply::text(body);
            reply.delay = delay;
            server.on(path, reply);
        };

        // The fractions exercise rounding: 67.6 becomes 68 and 71.5 becomes 72. The first entry of
        // each daily list is today; the second differs, so that reading the wrong day would show.
        answer(forecast, R"({"latitude":48.86,"longitude":2.3399997,"timezone":"Europe/Paris","elevation":43.0,
            "current_units":{"time":"iso8601","temperature_2m":"°F","weather_code":"wmo code","is_day":""},
            "current":{"time":"2026-05-04T14:15","interval":900,"temperature_2m":67.6,"weather_code":2,"is_day":1},
            "daily":{"time":["2026-05-04","2026-05-05"],"temperature_2m_max":[71.5,64.2],
                     "temperature_2m_min":[55.4,51.1],"weather_code":[3,61]}})");
        // Two places share the name. France comes first and wins without a qualifier, while
        // "Paris, TX" has to select the second.
        answer(geocoding, R"({"results":[
            {"id":2988507,"name":"Paris","latitude":48.85341,"longitude":2.3488,"country_code":"FR",
             "country":"France","admin1":"Île-de-France"},
            {"id":4717560,"name":"Paris","latitude":33.66094,"longitude":-95.55551,"country_code":"US",
             "country":"United States","admin1":"Texas"}],"generationtime_ms":0.7})");
        // Here the coordinates are strings and the country code is in lower case, unlike in the
        // geocoding reply.
        answer(places, R"([{"place_id":88066702,"lat":"48.8588897","lon":"2.3200410","class":"boundary","name":"Paris",
            "display_name":"Paris, Île-de-France, France","address":{"city":"Paris","country_code":"fr"}}])");
        // The short `region_code` is what appears in "Lyon, ARA", not the full region name.
        answer(ipLocation, R"({"ip":"192.0.2.7","city":"Lyon","region":"Auvergne-Rhône-Alpes","region_code":"ARA",
            "country_code":"FR","latitude":45.7485,"longitude":4.8467})");
        // The last topic is a group without a link of its own. The grounding tests cite the
        // abstract and the Melville topic but not the film nested inside the group.
        answer(instantAnswers, R"({"Heading":"Moby-Dick","AbstractSource":"Wikipedia","Type":"A",
            "AbstractText":"Moby-Dick is an 1851 novel.","AbstractURL":"https://en.wikipedia.org/wiki/Moby-Dick",
            "RelatedTopics":[
                {"FirstURL":"https://duckduckgo.com/Herman_Melville","Text":"Herman Melville - An American novelist."},
                {"Name":"Films","Topics":[{"FirstURL":"https://duckduckgo.com/Moby_Dick_film","Text":"A film."}]}]})");
        // The snippet's link is a redirect without a scheme. The real target is percent-encoded in
        // `uddg` and followed by another parameter, so it must be cut out and decoded to give the
        // cited address. Quotes and bold tags in the text have to be resolved too.
        answer(webResults, R"(<!DOCTYPE html><html><body><div class="result results_links web-result">
            <h2 class="result__title"><a rel="nofollow" class="result__a" href="//duckduckgo.com/l/?uddg=x">Moby</a></h2>
            <a class="result__snippet" href="//duckduckgo.com/l/?uddg=https%3A%2F%2Fwww.gutenberg.org%2Febooks%2F2701&amp;rut=9f">
                &quot;Call me Ishmael.&quot; So begins <b>Moby-Dick</b>.</a></div></body></html>)");
        // No link is supplied, so it has to be built from the title, with the space turned into an
        // underscore. The highlighting tags in the snippet must not reach the citation.
        answer(encyclopedia, R"({"batchcomplete":"","query":{"searchinfo":{"totalhits":1},"search":[
            {"ns":0,"title":"Captain Ahab","pageid":1,"snippet":"Hunts <span class=\"searchmatch\">Moby</span> Dick"}]}})");
    }
};
