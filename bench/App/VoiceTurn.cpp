// A spoken turn through the real program, its bar open, with Whisper Base and the Piper voice and a brain that answers
// at once: from the key's release to the transcript's reaching the brain, and from the answer's reaching the program to
// its first sound. Each against the engine's own program fed the same phrase or sentence on the same cores.

#include "Bench.h"
#include "EngineFloors.h"
#include "Journeys/RealEngines.h"
#include "Neighbours.h"
#include "Platform/Recognizer/SpeechRecognizer.h"
#include "ReadyKeys.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "Tools/Web/WebStandIns.h"

namespace {

/// A question that goes to the brain as it is: no tool, no lookup.
const QString phrase = "tell me a short joke about a penguin";
/// The whole answer, one sentence, a word an event, as a brain streams it.
const QString answer = "It is twelve degrees in London, with light rain until noon.";

StandInReply streamed(const QString& text) {
    QStringList tokens;
    for (const QString& word : text.split(' '))
        tokens.append(tokens.isEmpty() ? word : ' ' + word);
    return BrainStandIn::chat(tokens);
}

TEST(VoiceTurn, ReleaseToTranscriptAndAnswerToFirstSound) {
    const auto whisper = HubModels::whisper("base");
    const auto voice = HubModels::piperVoice();
    ASSERT_TRUE(whisper && voice) << "The model hub cannot be reached";
    TestSettings settings;
    const WebStandIns web{settings};
    RealEngines::placeRecognizer(*whisper, SpeechModelCatalog::recognizer("whisper-base"));
    RunningApp::setDefault("velmora.voice.recognizer", "whisper-base");
    RealEngines::placeVoice(*voice);

    // The brain answers as soon as it is asked; the clock says when that was.
    QElapsedTimer clock;
    std::optional<double> asked;
    StandInServer brain;
    brain.on(BrainStandIn::chatPath, [&](const RecordedRequest&) {
        asked = Bench::elapsed(clock);
        return streamed(answer);
    });
    RunningApp::useBrain(brain);
    const QString speech = Sounds::speechFile(phrase, "slt");
    RunningApp app;
    app.start();
    ASSERT_TRUE(RunningApp::brainIsReady());
    ASSERT_TRUE(app.settles()); // and no longer pinged, as a window manager would, a hundred times a second

    QList<double> transcribed, spoken;
    // The first turn loads the recognizer and the voice.
    for (int turn = 0; turn < 1 + Bench::runs(5); ++turn) {
        RunningApp::holdAndSay(speech);
        DesktopSound::SpeakerRecording speaker;
        ASSERT_FALSE(speaker.hasSound());
        ReadyKeys keys;
        asked.reset();
        clock.start();
        keys.letGo("alt+z");
        EXPECT_TRUE(waitUntilAnnounced([&] { return speaker.hasSound(); }, 60s));
        const double heard = Bench::elapsed(clock);
        ASSERT_TRUE(asked);
        EXPECT_THAT(brain.requests().last().body.toLower(), HasText("penguin"));
        if (turn > 0) {
            transcribed.append(*asked);
            spoken.append(heard - *asked);
        }
        Desktop::press("Escape");
        ASSERT_TRUE(Desktop::hides(RunningApp::bar));
        ASSERT_TRUE(waitUntil([&] { return !DesktopSound::isMicrophoneOpen(); }));
        ASSERT_TRUE(app.settles());
    }
    app.stop();

    // The floors, on the same cores: the recognizer program fed the phrase after a rest as long as it, at each count
    // of threads up to the recognizer's own; and the voice program fed the answer, at each count and spinning or not.
    const Samples samples = Sounds::read(speech);
    const QString raw = EngineFloors::rawSamples(samples, "phrase.f32");
    const int pause = Bench::runsOnce() ? 0 : int(samples.size() * 1000 / SpeechRecognizer::sampleRate);
    const int most = std::min(4, Neighbours::coreCount());
    std::optional<std::pair<double, int>> hearing;
    for (int count = Bench::runsOnce() ? most : 1; count <= most; ++count) {
        const auto [time, text] = EngineFloors::hearDirectly(*whisper, raw, Bench::runs(3), pause, count);
        EXPECT_THAT(text.toLower(), HasText("penguin"));
        if (!hearing || time < hearing->first)
            hearing = {time, count};
    }
    const PiperVoice piper(*PiperVoice::locate(*voice), *PiperVoice::Config::read(*voice + ".json"));
    const EngineFloors::Best speaking =
        EngineFloors::bestFirstClip(piper, answer, Bench::runsOnce() ? QList{1} : QList{1, 2, 4});

    const QString cores = QString("%1 cores (%2)").arg(Neighbours::coreCount()).arg(Neighbours::cores());
    Bench::report({.what = "Release to the transcript at the brain, the bar open, Whisper Base, on " + cores,
                   .value = Bench::median(transcribed),
                   .goal = "within 1.2×",
                   .floor = hearing->first,
                   .floorName = QString("the recognizer program fed the phrase, %1, its best")
                                    .arg(EngineFloors::threadsNamed(hearing->second))});
    Bench::report({.what = "The answer's arrival to its first sound, the bar open, Piper, on " + cores,
                   .value = Bench::median(spoken),
                   .goal = "within 1.3×",
                   .floor = speaking.time,
                   .floorName = QString("the voice program alone, %1, its best").arg(speaking.name())});
}

} // namespace
