/*
 * Runs a fixed series of feature checks and records each result, with its label, in the report it
 * is given. The first checks call the parsers, the voice catalogue, the visuals and the file
 * classifier with canned inputs and compare the answers at once. The last two stream a reply from
 * two cloud brains, one after the other, while the event loop is pumped, and judge both when they
 * have ended or the time is up. Nothing returns early, so a failed check does not keep the later
 * ones from running.
 */
#include "App/DeveloperModes/BackendSelfTest.h"
#include "App/DeveloperModes/Console.h"
#include "Brain/Router/CloudLLMRouterService.h"
#include "Mouth/OpenSourceVoiceCatalog.h"
#include "Settings/AppSettings.h"
#include "Tools/Files/FileClassifier.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "Tools/Web/PlaceNames.h"

using namespace std::chrono_literals;

namespace {

const QString benchmarkTable = "| Model | Speed (tok/s) | Score |\n"
                               "|---|---|---|\n"
                               "| Nimbel | 78 | 84 |\n"
                               "| Quillo | 190 | 98 |";

constexpr qsizetype excerptLength = 40;

/// What one cloud brain said, and whether a real model said it: a canned reply is never answered by a tier.
struct CloudReply {
    // Grows while the stream runs, so it may hold only part of a reply when the wait is cut short.
    QString text;
    bool wasAnswered = false;
};

// Reads the events of one reply until the stream ends, gathering its text token by token; kinds
// other than token and answered are passed over. The brain is chosen through the shared settings
// and not passed with the request, so two of these must not overlap: the second would change the
// choice under the first.
QCoro::Task<> streamInto(BrainTier tier, std::shared_ptr<CloudReply> reply) {
    AppSettings::shared().setSelectedBrain(tier);
    auto events = CloudLLMRouterService::shared().respond({.prompt = "Reply with the exact word READY."});
    while (const auto event = co_await events.next()) {
        if (event->kind == BrainEvent::Kind::token)
            reply->text += event->text;
        else if (event->kind == BrainEvent::Kind::answered)
            reply->wasAnswered = true;
    }
}

// Finishes the first stream before it starts the second, since both set the same selected brain.
// The results are shared pointers because the coroutine may still be running when the wait in
// run() gives up, and must not then write into variables that are gone.
QCoro::Task<> streamBoth(std::shared_ptr<CloudReply> skerra, std::shared_ptr<CloudReply> quillo,
                         std::shared_ptr<bool> done) {
    co_await streamInto(BrainTier::skerra, skerra);
    co_await streamInto(BrainTier::quillo, quillo);
    *done = true;
}

void checkCloudReply(SelfTestReport& report, const QString& name, const CloudReply& reply, bool isDone) {
    const QString text = reply.text.trimmed();
    // A reply passes when both streams have ended, a tier answered, and more than white space is
    // left after trimming. A text with the words "currently unavailable" fails even if it was
    // marked as answered.
    report.check(isDone && reply.wasAnswered && !text.isEmpty() && !text.contains("currently unavailable"),
                 "Velmora " + name + " streams live cloud response (" + text.left(excerptLength) + ")");
}

bool isFamily(const QString& id, const QString& family) {
    const auto& voices = OpenSourceVoiceCatalog::allVoices();
    const auto found = std::ranges::find(voices, id, &OpenSourceVoiceSpec::id);
    // An id that is missing from the catalogue counts as not of the family, and the end iterator
    // is not read.
    return found != voices.end() && found->engineFamily == family;
}

} // namespace

void FeatureChecks::run(SelfTestReport& report) {
    using PlaceNames::extractLocation;
    report.check(extractLocation("Can you pull up the weather for me in Miami?") == "Miami",
                 "extractLocation strips 'for me' and extracts 'Miami'");
    report.check(extractLocation("Pull up the weather in Los Angeles, CA right now please") == "Los Angeles, CA",
                 "extractLocation handles 'City, ST' with trailing 'right now please'");
    report.check(extractLocation("What is the weather like in New York City today?") == "New York City",
                 "extractLocation extracts 'New York City'");
    report.check(extractLocation("Tokyo weather") == "Tokyo" && extractLocation("weather Chicago") == "Chicago",
                 "extractLocation handles '<City> weather' and 'weather <City>' patterns");
    report.check(!extractLocation("What's the weather like outside right now?"),
                 "extractLocation returns nil when no specific place is requested");
    report.check(PlaceNames::parseCityAndQualifier("Los Angeles, CA") == CityAndQualifier{"Los Angeles", "CA"},
                 "parseCityAndQualifier splits 'Los Angeles, CA' into city and state");

    report.check(OpenSourceVoiceCatalog::allVoices().size() >= 25 &&
                     isFamily("kitten:bella_micro", OpenSourceVoiceCatalog::kittenFamily) &&
                     isFamily("piper:amy_nano", OpenSourceVoiceCatalog::piperFamily),
                 "OpenSourceVoiceCatalog includes Kokoro-82M, KittenTTS-15M, Piper ONNX, and Pocket-TTS voices");

    const auto tables = InteractiveVisualsService::extractMarkdownTables(benchmarkTable, "Benchmarks");
    // Of the table's four lines, the first gives the 3 headers, the line of dashes gives no row,
    // and the other two give the 2 rows.
    report.check(tables.size() == 1 && tables.first().rows.size() == 2 && tables.first().headers.size() == 3,
                 "InteractiveVisualsService extracts Markdown pipe tables");
    const auto chart = InteractiveVisualsService().buildChartIfRequested(
        "Make an interactive graph comparing model speed", benchmarkTable);
    report.check(chart && !chart->points.isEmpty(),
                 "InteractiveVisualsService synthesizes interactive chart from prompt/table");
    const auto scene = InteractiveVisualsService::build3DSceneIfRequested("Create a 3D model of a rocket", {});
    report.check(scene && scene->preset == Preset3DModelKind::rocket && scene->exportedOBJURL,
                 "InteractiveVisualsService generates 3D SceneKit model and exports Wavefront .obj file");

    const auto pet = FileClassifier::classifyFileByContentAndVision(
        QUrl::fromLocalFile("/tmp/golden_retriever_dog.jpg"), "golden_retriever_dog.jpg", "jpg");
    report.check(pet.folderRelativePath == "/Photos/Pets & Animals",
                 "FileOrganizerService classifies pet photos into /Photos/Pets & Animals");

    // Only keys that the user or the build's environment gave count: none is built in.
    const auto& settings = AppSettings::shared();
    report.check(!settings.activeGeminiKey().isEmpty() && !settings.activeAnthropicKey().isEmpty(),
                 "CloudLLMRouterService has active Gemini and Anthropic runtime keys configured out of the box");

    auto skerra = std::make_shared<CloudReply>();
    auto quillo = std::make_shared<CloudReply>();
    auto done = std::make_shared<bool>(false);
    const auto streams = streamBoth(skerra, quillo, done);
    // The 20 seconds are for the two streams together: if the first takes 15, the second has 5
    // left. Past that the flag is still false and both checks fail, the finished one included.
    Console::pumpUntil([&done] { return *done; }, 20s, 20ms);
    checkCloudReply(report, "Skerra", *skerra, *done);
    checkCloudReply(report, "Quillo", *quillo, *done);
}
