/*
 * Decides from the wording of a prompt whether it needs live facts, gathers them, and renders them
 * as one block of text for the model. The weather and source lookups overlap and share one
 * session, which carries the stop token and the demo flag. Both results land in a package, and the
 * text block is built from it last, once the lookups have ended.
 */
#include "Tools/Web/WebGroundingService.h"

#include "Core/LaunchFlags.h"
#include "Support/HttpClient.h"
#include "Support/ProcessInstance.h"
#include "Support/Text.h"
#include "Tools/Web/WeatherForecast.h"
#include "Tools/Web/WebSources.h"

namespace {

// Limits the prompt text only: with six citations the package keeps six, and the model reads the
// first five.
constexpr qsizetype maxSourcesInPrompt = 5;

// The x flag ignores the blanks and line breaks in the pattern, so a gap between words has to be
// written as \s+. The \b on both sides demands whole words: "stock" matches, "stocks" does not.
bool asksForLiveFacts(const QString& prompt) {
    static const auto liveWebRegex = Text::pattern(R"((?ix)\b(
        news|latest|current\s+events|who\s+is|what\s+is|when\s+is|where\s+is|
        stock|price|score|today|yesterday|this\s+week|2025|2026|search|look\s+up|find\s+out|
        happening|headline|update\s+on
    )\b)");
    return liveWebRegex.match(prompt).hasMatch();
}

/// Only the web can answer: "search the web for…", "look it up", "what's in the news".
bool asksForTheWeb(const QString& prompt) {
    static const auto webRegex = Text::pattern(R"((?ix)\b(
        web|internet|online|google|look\s+((it|that|this|them)\s+)?up|news|headlines?
    )\b)");
    return webRegex.match(prompt).hasMatch();
}

// The numbers are turned into strings so that one arg() call fills every marker in a single pass.
// With chained calls, a "%2" inside a place name would be replaced as well.
QString weatherPart(const WeatherReport& report) {
    return QString("[Live Weather Data for %1]: Currently %2°F (%3), High %4°F, Low %5°F.")
        .arg(report.locationName, QString::number(report.temperatureFahrenheit), report.conditionLabel,
             QString::number(report.highFahrenheit), QString::number(report.lowFahrenheit));
}

// Titles and snippets come from the web and may hold a "%4" of their own, which the single arg()
// call leaves alone.
QString sourcesPart(const QList<SourceCitation>& citations) {
    QString part = "[Live Web Grounding Sources]:";
    for (const auto& source : citations.mid(0, maxSourcesInPrompt))
        part += QString("\n• [%1] %2: %3 (%4)").arg(source.domain, source.title, source.snippet, source.id());
    return part;
}

// Returns an empty string when there are no facts, rather than an instruction to use facts that
// are not there.
QString promptBlock(const GroundingPackage& package) {
    QStringList parts;
    if (package.weather)
        parts.append(weatherPart(*package.weather));
    if (!package.citations.isEmpty())
        parts.append(sourcesPart(package.citations));
    if (parts.isEmpty())
        return {};
    return "Use the following live grounded facts to answer the user's request accurately and concisely:\n" +
           parts.join("\n\n");
}

} // namespace

WebGroundingService::WebGroundingService(HttpClient& http, const ServiceAddresses& addresses, bool usesDemoData)
    : m_http(http), m_addresses(addresses), m_usesDemoData(usesDemoData) {}

// The instance is made on the first call, and the demo flag is read then; later calls return the
// same object.
WebGroundingService& WebGroundingService::shared() {
    static auto& instance = makeProcessInstance<WebGroundingService>(HttpClient::shared(), ServiceAddresses::shared(),
                                                                     LaunchFlags::current().usesDemoData());
    return instance;
}

// The tests before the return hold for every brain. The wider list of live-fact words counts only
// for a brain that is not local: "who is" alone grounds a remote turn but not a local one.
bool WebGroundingService::shouldGround(const QString& prompt, AssistantMode mode, bool isBrainLocal) {
    if (mode == AssistantMode::searcher || isWeatherRequest(prompt) || asksForTheWeb(prompt))
        return true;
    return !isBrainLocal && asksForLiveFacts(prompt);
}

bool WebGroundingService::isWeatherRequest(const QString& prompt) {
    static const auto weatherRegex = Text::pattern(R"((?ix)\b(
        weather|temperature|forecast|rain|raining|snow|snowing|sunny|cloudy|windy|humidity|
        umbrella|degrees|cold\s+outside|hot\s+outside|warm\s+outside|high\s+and\s+low
    )\b)");
    return weatherRegex.match(prompt).hasMatch();
}

// Weather words alone bring only the weather, searcher mode adds sources to it, and other grounded
// prompts bring only sources. The session points into this service, which must therefore outlive
// the task.
QCoro::Task<GroundingPackage> WebGroundingService::ground(QString prompt, AssistantMode mode,
                                                          std::stop_token stop) const {
    GroundingPackage package;
    if (!shouldGround(prompt, mode))
        co_return package;
    const WebSession session{&m_http, &m_addresses, std::move(stop), m_usesDemoData};
    const bool wantsWeather = isWeatherRequest(prompt);

    // Started first and awaited last, so that it runs beside the weather lookup.
    std::optional<QCoro::Task<QList<SourceCitation>>> sources;
    if (mode == AssistantMode::searcher || !wantsWeather)
        sources.emplace(WebSources::fetchWebResults(session, prompt));
    if (wantsWeather)
        package.weather = co_await WeatherForecast::fetchWeather(session, prompt);
    if (sources)
        package.citations = co_await *sources;
    package.promptBlock = promptBlock(package);
    co_return package;
}
