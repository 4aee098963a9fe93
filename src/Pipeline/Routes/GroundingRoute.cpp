/*
 * Fetches live weather and web sources before the brain is asked, stores them in the state for the
 * cards and appends their text to the prompt. The service itself decides whether a turn qualifies,
 * from its words, its mode and whether the selected brain is local.
 */
#include "Pipeline/Routes/GroundingRoute.h"

#include "Settings/AppSettings.h"
#include "Support/Text.h"
#include "Tools/Web/WebGroundingService.h"

bool GroundingRoute::matches(const Turn& turn) const {
    return !turn.text().isEmpty() &&
           WebGroundingService::shouldGround(turn.text(), turn.mode(), isLocal(m_settings.selectedBrain()));
}

QCoro::Task<> GroundingRoute::run(Turn& turn) {
    const bool isAboutWeather = WebGroundingService::isWeatherRequest(turn.text());
    const QString status = isAboutWeather ? "Checking the live weather…" : "Searching the web…";
    turn.setStatus(status);
    turn.addThought(status);

    const auto package = co_await m_grounding.ground(turn.text(), turn.mode(), turn.stopToken());
    if (turn.isCancelled())
        co_return;
    // Both are written even when empty, so they replace what the state held before.
    turn.state().setWeatherReport(package.weather);
    turn.state().setCitations(package.citations);
    turn.appendBlock(package.promptBlock);

    if (package.weather)
        turn.addThought("Got the weather for " + package.weather->locationName);
    else if (isAboutWeather)
        turn.addThought("No live weather was found");
    // Weather and sources are reported independently. Missing sources go unmentioned for a weather
    // request, which does not depend on them.
    if (!package.citations.isEmpty())
        turn.addThought("Found " + Text::counted(package.citations.size(), "web source"));
    else if (!isAboutWeather)
        turn.addThought("No web sources were found");
}
