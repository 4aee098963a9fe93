#include "Brain/Local/ModelFile.h"
#include "Brain/Local/SpeechModels.h"
#include "Journeys/RealEngines.h"
#include "Settings/ServiceAddresses.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"

#include <QElapsedTimer>

#include <cstdio>
#include <random>

using namespace std::chrono_literals;

namespace {

const QString& bar = RunningApp::bar;
const QString& settingsWindow = RunningApp::settingsWindow;
// Spoken without punctuation; the tests expect the recognizer to write it as "What is the weather
// in London today?".
const QString weather = "what is the weather in london today";

/// A 16 kHz WAV file of these samples.
QString soundFile(const QString& name, const Samples& samples) {
    const QByteArray pcm = Pcm::encode(samples);
    QByteArray wav = "RIFF";
    // Appends the lowest bytes of the value, least significant first, as RIFF requires:
    // put(16'000, 4) appends 80 3E 00 00.
    const auto put = [&wav](quint32 value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            wav.append(char((value >> (8 * index)) & 0xFF));
    };
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's header, then the samples. One second of sound is 32,000 bytes, which gives
    // 32,036.
    put(36 + quint32(pcm.size()), 4);
    wav += "WAVEfmt ";
    // A format chunk of 16 bytes: PCM, one channel, 16,000 samples a second, 32,000 bytes a
    // second, 2 bytes a frame, 16 bits a sample. The byte rate and frame size must change with the
    // sample format.
    put(16, 4), put(1, 2), put(1, 2), put(16'000, 4), put(32'000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(quint32(pcm.size()), 4);
    return Sandbox::write(name, wav + pcm);
}

// Members are destroyed in reverse order, so the program is stopped before the server it talks to
// goes away. Keep `brain` declared above `app`.
struct SpeechJourney : testing::Test {
    StandInServer brain;
    RunningApp app;

    // The reply and the preferences must be in place before the start. A failed assertion here
    // ends only this function, and the test carries on.
    void startWith(const StandInReply& reply) {
        brain.on(BrainStandIn::chatPath, reply);
        RunningApp::useBrain(brain);
        app.start();
        ASSERT_TRUE(RunningApp::brainIsReady());
    }

    /// Holds the shortcut while the file plays into the microphone, and gives when the bar was first seen not to read
    /// as listening after the release: pictures are taken first and read afterwards.
    double holdWhile(const QString& sound) {
        Desktop::hold("alt+z");
        EXPECT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
        DesktopSound::say(sound);
        EXPECT_THAT(Desktop::readText(bar), HasText("Listening")) << "while held";
        Desktop::letGo("alt+z");
        QElapsedTimer clock;
        clock.start();
        QList<std::pair<double, QImage>> pictures;
        // Reading a picture between two shots would delay the next one and coarsen the timing. The
        // time is taken before its picture, as a braced list is evaluated from left to right.
        while (clock.elapsed() < 1000)
            pictures.append({double(clock.elapsed()), Desktop::screenshot("journey-release", bar)});
        for (const auto& [at, picture] : pictures) {
            // With pictures at 0, 90 and 180 ms of which only the last lacks the word, this gives
            // 180.
            if (!Desktop::textIn(picture).contains("Listening"))
                return at;
        }
        // Every picture still read as listening; 1000 is far over the limit that the noise test
        // sets.
        return 1000;
    }

    /// The Engine Status of the Voice & Audio page, through the navigation menu.
    static void openEngineStatus() {
        ASSERT_TRUE(Desktop::shows(settingsWindow));
        // A fixed offset from the window's corner, so it holds only while the window keeps its
        // first size and layout.
        Desktop::click(Desktop::geometry(settingsWindow).topLeft() + QPoint(684, 148));
        ASSERT_TRUE(Desktop::showsText(settingsWindow, "App Permissions"));
        ASSERT_TRUE(Desktop::clickText(settingsWindow, "Audio"));
        ASSERT_TRUE(Desktop::showsText(settingsWindow, "Voice Customizer"));
        // Button 5 is the wheel turned down in X11.
        for (int scroll = 0; scroll < 15; ++scroll)
            Desktop::click(Desktop::geometry(settingsWindow).center(), 5);
    }
};

TEST_F(SpeechJourney, NoiseABlipAndMusicAskNothingAndSilenceAfterAPhraseAddsNoWords) {
    const auto model = HubModels::whisper("base");
    ASSERT_TRUE(model) << "The model hub cannot be reached";
    RealEngines::placeRecognizer(*model);
    startWith(BrainStandIn::chat({"Showers later."}));

    // A fixed seed, so every run plays the same ten seconds of noise.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> hiss(-0.3F, 0.3F);
    Samples noise(10 * 16'000);
    std::ranges::generate(noise, [&] { return hiss(random); });
    const Samples phrase = Sounds::read(Sounds::speechFile(weather, "slt"));
    Samples thenSilence = phrase;
    // The added 48,000 samples are zeros: three seconds of complete silence.
    thenSilence.resize(phrase.size() + 3 * 16'000);

    QList<double> releases;
    releases << holdWhile(soundFile("noise.wav", noise));
    EXPECT_TRUE(Desktop::showsText(bar, "catch that"));
    Desktop::screenshot("journey-noise-not-caught", bar);
    // 800 samples from half a second into the phrase, 50 ms of real voice: too short to be words.
    releases << holdWhile(soundFile("blip.wav", Samples(phrase.begin() + 8'000, phrase.begin() + 8'800)));
    EXPECT_TRUE(Desktop::showsText(bar, "catch that"));
    // Whisper Base writes sentences for held notes unless they are found to be no voice.
    const Samples chords = Sounds::music({{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}}, 0.7);
    releases << holdWhile(soundFile("chords.wav", chords));
    EXPECT_TRUE(Desktop::showsText(bar, "catch that"));
    // This also guards the checks below, which take the first request to be the phrase's.
    EXPECT_TRUE(brain.requests().isEmpty()) << "noise, a blip and music ask nothing";

    releases << holdWhile(soundFile("then-silence.wav", thenSilence));
    // The result is kept rather than asserted at once, so that the picture is taken on a failure
    // too.
    const bool asks = waitUntil([this] { return !brain.requests().isEmpty(); }, 90s);
    Desktop::screenshot("journey-phrase-then-silence", bar);
    ASSERT_TRUE(asks) << app.log().toStdString();
    const QString asked = QString::fromUtf8(brain.requests().first().body);
    EXPECT_THAT(asked, HasText("What is the weather in London today?"));
    // Without further words the closing quote follows the question mark directly; "today? Thank
    // you" would match and fail.
    EXPECT_THAT(asked, testing::Not(HasText("today? "))) << "no words after the phrase";
    EXPECT_TRUE(Desktop::showsText(bar, "Showers later"));
    for (const double release : releases)
        EXPECT_LT(release, 200) << "the bar read as listening after the release";
    std::fprintf(stderr, "The bar left listening %.0f, %.0f, %.0f and %.0f ms after the releases.\n", releases.value(0),
                 releases.value(1), releases.value(2), releases.value(3));
}

/// A fresh home, the real hub and a policy that never asks: the first start fetches both, which then hear and speak.
/// Then the converted model is cut in half, is shown as broken, and is got again.
TEST_F(SpeechJourney, TheFirstStartFetchesBothAndABrokenModelIsGotAgain) {
    const ScopedEnvironment hub(ServiceAddresses::environmentVariable(Service::modelHub), std::nullopt);
    RunningApp::setDefault("velmora.files.permissionMode", "never_ask");
    // Whisper Base rather than the default's 2.5 GB, which would be fetched twice here.
    RunningApp::setDefault("velmora.voice.recognizer", "whisper-base");
    app.keepsSettingsWindow = true;
    startWith(BrainStandIn::chat({"Showers later, ", "so take an umbrella."}));
    const SpeechModelSpec& whisper = SpeechModelCatalog::recognizer("whisper-base");
    const SpeechModelSpec& piper = SpeechModelCatalog::defaultVoice();
    const QString converted = RealEngines::speechFolder(whisper) + '/' + whisper.engineFile;
    const QString voice = RealEngines::speechFolder(piper) + '/' + piper.engineFile;

    openEngineStatus();
    EXPECT_TRUE(Desktop::showsText(settingsWindow, "Whisper Base"));
    Desktop::screenshot("journey-speech-models-coming", settingsWindow);
    // Both markers are awaited, since either model may be finished first.
    ASSERT_TRUE(
        waitUntil([&] { return QFile::exists(converted + ".verified") && QFile::exists(voice + ".verified"); }, 10min));
    EXPECT_TRUE(Desktop::showsText(settingsWindow, "Whisper Base"));
    Desktop::screenshot("journey-speech-models-ready", settingsWindow);
    // The parent of the voice's folder, which holds the recognizer's folder as well, so one check
    // covers both.
    const QString speechFolder = QFileInfo(RealEngines::speechFolder(piper)).path();
    EXPECT_THAT(filesOpenToOthers(speechFolder), testing::IsEmpty());

    DesktopSound::SpeakerRecording speaker;
    holdWhile(Sounds::speechFile(weather, "slt"));
    ASSERT_TRUE(waitUntil([this] { return !brain.requests().isEmpty(); }));
    EXPECT_THAT(QString::fromUtf8(brain.requests().first().body), HasText("What is the weather in London today?"));
    EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
    // The log is checked before the next start, which clears it.
    EXPECT_THAT(app.log(), testing::Not(HasText("Piper failed")));
    app.stop();

    // Cut while the program is stopped. This leaves the marker beside the file as it was.
    QFile::resize(converted, QFileInfo(converted).size() / 2);
    // The brain's preferences and its key outlast the stop, so a plain start is enough.
    app.start();
    openEngineStatus();
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "again")); // the orange reason reads poorly
    Desktop::screenshot("journey-speech-model-broken", settingsWindow);
    ASSERT_TRUE(Desktop::clickText(settingsWindow, "again"));
    Desktop::screenshot("journey-speech-model-getting-again", settingsWindow);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(converted + ".verified"); }, 10min));
    // The marker's existence says nothing about the file's length, so the size is awaited too.
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(converted).size() > 100'000'000; }));
    EXPECT_THAT(filesOpenToOthers(speechFolder), testing::IsEmpty());

    // The server still holds the requests from before the restart, so only a longer list shows a
    // new one.
    const qsizetype asked = brain.requests().size();
    holdWhile(Sounds::speechFile(weather, "slt"));
    ASSERT_TRUE(waitUntil([&] { return brain.requests().size() > asked; }));
    EXPECT_THAT(QString::fromUtf8(brain.requests().last().body), HasText("What is the weather in London today?"));
}

/// A converted model that its engine could not load, beside the downloads it was made of: getting it again asks only
/// to convert it again, and fetches nothing.
TEST_F(SpeechJourney, GettingAConvertedModelAgainAsksToConvertItAndFetchesNothing) {
    const StandInServer hub;
    const ScopedEnvironment hubRoot(ServiceAddresses::environmentVariable(Service::modelHub), hub.url().toString());
    const SpeechModelSpec& parakeet = SpeechModelCatalog::defaultRecognizer();
    // The downloads are in place with their markers, while the engine file links to a few bytes of
    // text.
    RealEngines::placeRecognizer(Sandbox::write("garbled.bin", "not a model"), parakeet);
    Sandbox::write(RealEngines::speechFolder(parakeet) + "/broken.txt", "The speech model could not be loaded.");
    RunningApp::setDefault("velmora.files.permissionMode", "always_ask");
    app.keepsSettingsWindow = true;
    for (const QString appearance : {"light", "dark"}) {
        // The program inherits its environment when it starts, so this is set before `start` and
        // lasts until after `stop`.
        const ScopedEnvironment scheme("VELMORA_APPEARANCE", appearance);
        app.start();
        openEngineStatus();
        ASSERT_TRUE(Desktop::clickText(settingsWindow, "again"));
        // The question's bold title is read only now and then from the whole screen; its message says the same.
        EXPECT_TRUE(Desktop::showsText({}, "is converted again from its download"));
        EXPECT_TRUE(Desktop::showsText({}, "fetches nothing"));
        Desktop::screenshot("journey-speech-model-convert-again-" + appearance);
        // The question is left without agreeing, as the second round needs the model still broken.
        Desktop::press("Escape");
        app.stop();
    }
    // Checked once both runs have ended, so a late request would count too.
    EXPECT_TRUE(hub.requests().isEmpty());
}

} // namespace
