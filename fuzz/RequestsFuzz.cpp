// What the routes and the web read from the user's own words.

#include "FuzzInput.h"
#include "Pipeline/Routes/FileRequests.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "Tools/Web/PlaceNames.h"
#include "Tools/Web/WebGroundingService.h"

// Runs each reader of a request over the same text and drops the results, so only a crash, a hang
// or a sanitizer's report counts. The calls share nothing but the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text is a decoded copy, so it outlives the temporary that made it.
    const QString text = FuzzInput(data, size).text();
    (void)FileRequests::isPhotoRequest(text);
    (void)FileRequests::isFileRequest(text);
    (void)FileRequests::detectFileOrganizerMode(text);
    (void)FileRequests::target(text);
    (void)InteractiveVisualsService::shouldGenerateChart(text);
    (void)InteractiveVisualsService::shouldGenerateTable(text);
    (void)InteractiveVisualsService::shouldGenerate3DModel(text);
    (void)InteractiveVisualsService::cleanTitle(text);
    (void)InteractiveVisualsService::classify3DPreset(text);
    (void)WebGroundingService::shouldGround(text, AssistantMode::assistant);
    (void)WebGroundingService::isWeatherRequest(text);
    (void)PlaceNames::parseCityAndQualifier(text);
    // Zero tells libFuzzer that the input was taken normally.
    return 0;
}
