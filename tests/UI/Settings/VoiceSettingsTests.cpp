#include "Brain/Local/SpeechModels.h"
#include "Core/Confirmer.h"
#include "Mouth/TTSService.h"
#include "PageHarness.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"
#include "UI/Settings/SpeechModelRow.h"
#include "UI/Settings/VoiceSettingsModel.h"

#include <QAccessible>
#include <QCryptographicHash>

namespace {

using KokoroKind = KokoroEngine::State::Kind;

TEST(VoiceTexts, ReadAsTheUserExpects) {
    // The mix is the second voice's share: 0.3 gives 30 to af_bella and leaves 70 for af_heart. A
    // mix of zero or an empty second voice leaves the first alone at 100. A voice from another
    // engine is replaced by a Kokoro one, here am_michael for jasper_micro and af_heart for slt.
    EXPECT_EQ(VoiceTexts::blendFormula("kokoro:af_heart", "af_bella", 0.3), "af_heart:70+af_bella:30");
    EXPECT_EQ(VoiceTexts::blendFormula("kokoro:af_heart", "af_bella", 0), "af_heart:100");
    EXPECT_EQ(VoiceTexts::blendFormula("kokoro:af_heart", "", 0.4), "af_heart:100");
    EXPECT_EQ(VoiceTexts::blendFormula("kitten:jasper_micro", "", 0), "am_michael:100");
    EXPECT_EQ(VoiceTexts::blendFormula("system:slt", "af_sky", 0.25), "af_heart:75+af_sky:25");

    // Values up to 0.05 on either side of zero read as Neutral. Beyond that the percentage is
    // rounded, so 0.355, or 35.5, becomes 36.
    for (const auto& [warmth, text] : {std::pair{0.1, "Warm +10%"},
                                       {-0.1, "Crisp -10%"},
                                       {0.05, "Neutral"},
                                       {-0.05, "Neutral"},
                                       {0.0, "Neutral"},
                                       {1.0, "Warm +100%"},
                                       {0.355, "Warm +36%"}})
        EXPECT_EQ(VoiceTexts::warmth(warmth), text) << warmth;
    EXPECT_EQ(VoiceTexts::percent(1.0), "100%");
    EXPECT_EQ(VoiceTexts::percent(0.125), "13%");
}

/// The recognizer's model as three small files that the voice servers' stand-in also serves as the hub.
/// The recognizers, each with small files that the stand-in hub serves.
QList<SpeechModelSpec> recognizerCatalog() {
    // Ids, titles and engine file names stay those of the real catalog; only the files and the
    // converted size are replaced, so the tests can name real recognizers while fetching a few
    // bytes.
    QList<SpeechModelSpec> specs = SpeechModelCatalog::recognizers();
    for (SpeechModelSpec& spec : specs) {
        spec.files.clear();
        // Each file holds its own name as its contents, so size and SHA-256 follow from the name:
        // vocab.json is 10 bytes long. The server has to serve the same text, or the download
        // fails its check. name.size() counts UTF-16 units, which equal bytes here because the
        // names are ASCII.
        for (const QString name : {"config.json", "vocab.json", "model.safetensors"})
            spec.files.append({.name = name,
                               .address = "hub/" + name,
                               .bytes = name.size(),
                               .sha256 = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex()});
        // sizeof counts the closing null of the literal, so one is taken off: 9 bytes, the length
        // of what writeEngineFile writes. The two must change together, or a good conversion looks
        // damaged.
        spec.madeBytes = qint64(sizeof "converted" - 1);
    }
    return specs;
}

// Takes the place of the real conversion: it writes a fixed text under the model's engine file
// name and reports success, without reading the downloads.
Result<> writeEngineFile(const SpeechModelSpec& spec, const QString& folder) {
    Sandbox::write(folder + '/' + spec.engineFile, "converted");
    return {};
}

/// The voice servers, running before the page is shown.
struct VoiceServers : TestSettings {
    VoiceServers() {
        point(Service::fish, server.url());
        point(Service::kokoro, server.url());
        server.on("/health", StandInReply::text("ok"));
        point(Service::modelHub, server.url());
        for (const QString name : {"config.json", "vocab.json", "model.safetensors"})
            server.on("/hub/" + name, StandInReply::text(name.toUtf8()));
        server.on("/v1/audio/speech", StandInReply{.chunks = {Pcm::encode(Sounds::tone(200, 1.5, 24'000))}});
    }

    StandInServer server;
};

// The VoiceServers base is built before the members, so the addresses are set when the page looks
// for its engines. The members depend on their order: tts takes the audio, the model takes tts and
// the speech models, the view takes the model. They are destroyed in reverse, so the view goes
// while its model still exists.
struct VoicePage : testing::Test, VoiceServers {
    VoicePage() { model.pageShown(); }

    // Waits for the text instead of reading once, since server answers and downloads can reach the
    // page later. It gives false if the text has not come when waitUntil gives up.
    bool shows(const QString& text) const {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    std::shared_ptr<StandInAudio> audio = std::make_shared<StandInAudio>();
    TTSService tts{settings, http, addresses, audio};
    SpeechModelStore speechModels{settings, Confirmer::shared(), http, addresses, writeEngineFile, recognizerCatalog()};
    VoiceSettingsModel model{settings, tts, SpeechModelRow::recognizer(speechModels, addresses, settings),
                             SpeechModelRow::voice(speechModels)};
    ViewHarness view = showPage("VoiceSettingsView", model);
};

TEST_F(VoicePage, APresetSetsEverythingAndResetGoesBackToTheFirst) {
    view.click("voice-preset-warm_storyteller");
    EXPECT_EQ(settings.voicePersonaPreset(), "warm_storyteller");
    EXPECT_EQ(settings.voiceBlendSecondaryID(), "af_bella");
    EXPECT_DOUBLE_EQ(settings.voiceWarmth(), 0.55);
    EXPECT_TRUE(shows("af_heart:70+af_bella:30"));
    EXPECT_TRUE(shows("-0.8 st"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.find("voice-rate-slider"))->text(QAccessible::Name),
              "Speaking rate: 0.95 times normal speed");
    EXPECT_TRUE(view.find("voice-blend-slider"));

    // A slider moved by hand keeps the preset, and only writes its own setting.
    view.click("voice-rate-slider");
    // EXPECT_DOUBLE_EQ would accept 1.1000000000000003, the very next double after 1.1, so this
    // comparison has to be exact.
    EXPECT_EQ(settings.speechRate(), 1.1) << "stored in the slider's steps, not as 1.1000000000000003";
    EXPECT_DOUBLE_EQ(settings.voicePitchSemitones(), -0.8);
    EXPECT_EQ(settings.voicePersonaPreset(), "warm_storyteller");

    clickInSight(view, "voice-reset-customizer");
    EXPECT_EQ(settings.voiceID(), "kokoro:af_heart");
    EXPECT_EQ(settings.voiceBlendSecondaryID(), "");
    EXPECT_DOUBLE_EQ(settings.voiceBlendMix(), 0);
    EXPECT_DOUBLE_EQ(settings.speechRate(), 1);
    EXPECT_EQ(settings.voicePersonaPreset(), "default");
    EXPECT_TRUE(shows("af_heart:100"));
    EXPECT_FALSE(view.find("voice-blend-slider"));
}

TEST_F(VoicePage, GetsTheDefaultRecognizerAndThenSaysThatItHears) {
    const SpeechModelSpec& spec = SpeechModelCatalog::defaultRecognizer();
    EXPECT_TRUE(shows("PocketSphinx · " + spec.title + " not downloaded"));
    savePagePictures(view, "voice_recognizer_missing", "voice-recognizer-action");
    // With neverAsk the download starts without a confirmation, which nothing in the test would
    // answer.
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    clickInSight(view, "voice-recognizer-action");
    EXPECT_TRUE(shows(spec.title + " · on this Mac"));
    EXPECT_TRUE(waitUntil([this] { return view.find("voice-recognizer-action") == nullptr; }));
    savePagePictures(view, "voice_recognizer_ready", "voice-recognizer-status");
    EXPECT_EQ(speechModels.engineFile(spec.id), SpeechModelStore::folder(spec.id) + '/' + spec.engineFile);
    EXPECT_EQ(Sandbox::read(SpeechModelStore::folder(spec.id) + "/vocab.json"), "vocab.json");
}

TEST_F(VoicePage, OffersEachRecognizerWithItsSizeAndGetsTheChosenOne) {
    QStringList titles;
    for (const QVariant& option : model.recognizer()->options())
        titles << option.toMap()["title"].toString();
    EXPECT_EQ(titles, (QStringList{"Parakeet TDT 0.6B v3 · 2.5 GB", "Whisper Base · 0.3 GB"}));

    model.recognizer()->choose("whisper-base");
    EXPECT_EQ(settings.speechRecognizer(), "whisper-base");
    EXPECT_TRUE(shows("PocketSphinx · Whisper Base not downloaded"));
    EXPECT_TRUE(shows("Whisper Base · 0.3 GB"));
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    clickInSight(view, "voice-recognizer-action");
    EXPECT_TRUE(shows("Whisper Base · on this Mac"));
    EXPECT_TRUE(speechModels.isReady("whisper-base"));
    EXPECT_FALSE(speechModels.isReady(SpeechModelCatalog::defaultRecognizer().id));

    // A choice that names no recognizer, such as one since removed, falls back on the default.
    settings.setSpeechRecognizer("whisper-huge");
    EXPECT_EQ(speechModels.recognizer().id, SpeechModelCatalog::defaultRecognizer().id);
}

TEST_F(VoicePage, ABrokenModelShowsWhyAndIsGotAgain) {
    settings.setSpeechRecognizer("whisper-base"); // the row shows the chosen recognizer
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    await(speechModels.download(QString("whisper-base")));
    ASSERT_TRUE(speechModels.isReady("whisper-base"));
    const QString folder = SpeechModelStore::folder("whisper-base");

    // The engine could not load it: the page says why, in orange, and nothing uses it any more.
    speechModels.markBroken("whisper-base", "The speech model could not be loaded.");
    EXPECT_TRUE(shows("PocketSphinx · Whisper Base is broken: The speech model could not be loaded."));
    EXPECT_EQ(speechModels.engineFile("whisper-base"), std::nullopt);
    EXPECT_TRUE(waitUntil([this] { return view.find("voice-recognizer-action") != nullptr; }));
    EXPECT_EQ(view.find("voice-recognizer-action")->property("text"), "Get again");
    // A second store over the same settings and folder stands for a restart of the app. That it
    // knows the reason shows that markBroken() keeps it outside the first store.
    const SpeechModelStore restarted{settings,  Confirmer::shared(), http,
                                     addresses, writeEngineFile,     recognizerCatalog()};
    EXPECT_EQ(restarted.brokenReason("whisper-base"), "The speech model could not be loaded.") << "kept";

    // Get again checks every download again, even one that looks whole, and fetches what does not check out.
    Sandbox::write(folder + "/vocab.json", "vocab.jsoX");
    clickInSight(view, "voice-recognizer-action");
    EXPECT_TRUE(shows("Whisper Base · on this Mac"));
    EXPECT_EQ(Sandbox::read(folder + "/vocab.json"), "vocab.json");

    // A converted file cut short is found at the next start, as a download is.
    Sandbox::write(folder + "/ggml-model.bin", "conv");
    SpeechModelStore cut{settings, Confirmer::shared(), http, addresses, writeEngineFile, recognizerCatalog()};
    EXPECT_EQ(cut.brokenReason("whisper-base"), "The converted model is damaged: it is cut short at 44 % of its size");
    EXPECT_EQ(cut.engineFile("whisper-base"), std::nullopt);

    // Got again, it is made again from the downloads, which still check out: nothing is fetched.
    const auto fetches = [this] {
        qsizetype count = 0;
        for (const QString name : {"config.json", "vocab.json", "model.safetensors"})
            count += server.requests("/hub/" + name).size();
        return count;
    };
    // Earlier downloads already stand in the count, so only a difference from here on matters. An
    // unchanged count with the engine file whole again means that the downloads were kept and only
    // the conversion ran.
    const qsizetype fetchedBefore = fetches();
    await(cut.download(QString("whisper-base")));
    EXPECT_TRUE(cut.isReady("whisper-base"));
    EXPECT_EQ(Sandbox::read(folder + "/ggml-model.bin"), "converted");
    EXPECT_EQ(fetches(), fetchedBefore);
}

TEST_F(VoicePage, ALongFailureWrapsInItsColumn) {
    settings.setSpeechRecognizer("whisper-base");      // the row shows the chosen recognizer
    speechModels.markBroken("whisper-base", "unused"); // a model that is not there cannot be broken
    EXPECT_EQ(speechModels.brokenReason("whisper-base"), std::nullopt);
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    // The download has to come first, since markBroken() takes hold only on a model that is there.
    await(speechModels.download(QString("whisper-base")));
    speechModels.markBroken("whisper-base", QString("The speech model could not be loaded: ").repeated(6));
    QQuickItem* action = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (action = view.find("voice-recognizer-action")) != nullptr; }));
    bringIntoSight(view, "voice-recognizer-action");
    QQuickItem* status = view.find("voice-recognizer-status");
    // Relies on the view's nesting: the button's grandparent is the row, and the row's first child
    // is its title. A change to that nesting has to be followed here.
    QQuickItem* row = action->parentItem()->parentItem();
    const auto box = [](QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); };
    EXPECT_LE(box(action).right(), box(row).right() + 0.5) << "Get again stays on the card";
    EXPECT_GT(status->height(), 40) << "the text wraps";
    EXPECT_GT(row->childItems().first()->width(), 100) << "the row's title keeps its words";
    savePagePictures(view, "voice_recognizer_broken", "voice-recognizer-action");
}

TEST_F(VoicePage, APresetPastTheEdgeIsSignalledAndReached) {
    QQuickItem* row = view.find("voice-presets");
    ASSERT_TRUE(row);
    // Says whether a preset lies fully inside the row, after mapping its rectangle into the row's
    // coordinates: from 0 to the row's width, with half a unit to spare at both ends.
    const auto isWhole = [&](const QString& id) {
        const QQuickItem* chip = view.find("voice-preset-" + id);
        const QRectF shown = chip->mapRectToItem(row, chip->boundingRect());
        return shown.left() >= -0.5 && shown.right() <= row->width() + 0.5;
    };
    const QString last = model.presets().last().toMap()["id"].toString();
    ASSERT_FALSE(isWhole(last)) << "The window is narrow enough for some presets to lie past the edge.";
    EXPECT_FALSE(view.find("voice-presets-back"));
    // Ten steps at most, so a button that does not scroll ends in a failure below instead of an
    // endless loop.
    for (int step = 0; step < 10 && !isWhole(last); ++step) {
        ASSERT_TRUE(view.find("voice-presets-more")) << "more presets, and nothing says so";
        view.click("voice-presets-more");
    }
    EXPECT_TRUE(isWhole(last));
    EXPECT_FALSE(view.find("voice-presets-more"));
    EXPECT_TRUE(view.find("voice-presets-back"));
    savePagePictures(view, "voice_page_presets", "voice-presets");
}

TEST_F(VoicePage, TheSampleShowsItsProgressAndCanBeStopped) {
    bringIntoSight(view, "voice-test-button");
    ASSERT_TRUE(shows("Kokoro-82M Ready · Custom DSP Active"));
    // Set before the click, so that the sample does not run out while the test looks for the stop
    // button and the progress.
    audio->speakerStalls = true;
    view.click("voice-test-button");
    ASSERT_TRUE(waitUntil([&] { return view.find("voice-stop-test"); }));
    EXPECT_FALSE(view.find("voice-test-button"));
    EXPECT_EQ(server.requests("/v1/audio/speech").value(0).json().value("input").toString(), "Woof!");
    ASSERT_TRUE(waitUntil([&] { return model.playbackProgress() > 0; }));
    savePagePictures(view, "voice_page_speaking");

    clickInSight(view, "voice-stop-test");
    // Read at once, without waiting: by the time the click returns, the speech has to be stopped
    // and the test button back.
    EXPECT_TRUE(view.find("voice-test-button"));
    EXPECT_FALSE(tts.isSpeaking());
    EXPECT_EQ(view.find("voice-playback-ring")->property("isActive"), false);
}

TEST_F(VoicePage, ChoosingAVoiceLooksForItsEngine) {
    ASSERT_TRUE(shows("github.com/hexgrad/kokoro"));
    view.click("voice-picker");
    const auto& first = SystemVoiceEngine::voices().first();
    model.setVoiceID("system:" + first.identifier); // The menu's row, as its own click would.
    EXPECT_TRUE(shows("System Voice Active"));
    EXPECT_FALSE(view.find("voice-selected-line"));
    EXPECT_TRUE(shows("af_heart:100"));

    server.on("/health", StandInReply::text("down", 503));
    model.setVoiceID("kitten:jasper_micro");
    EXPECT_TRUE(shows("KittenTTS-15M"));
    EXPECT_TRUE(shows("am_michael:100"));
}

TEST_F(VoicePage, TheStatusNamesTheEngineThatWouldSpeakAndWhyAnotherWillNot) {
    // No neural server: the system voice speaks.
    server.on("/health", StandInReply::text("down", 503));
    // Health already answers 503, so a fresh look after this noted failure would not bring Kokoro
    // back.
    tts.kokoro().noteFailure(Failure::failed("refused"));
    bringIntoSight(view, "voice-test-button");
    ASSERT_TRUE(shows("Kokoro-82M Profile · macOS Neural DSP Active"));
    EXPECT_TRUE(shows("The neural voices are unavailable"));
    // Gives the title of the option whose value is the saved voice id, or an empty string when
    // none matches, which fails the comparisons below.
    const auto chosenTitle = [&] {
        for (const QVariant& option : model.voiceOptions()) {
            if (option.toMap()["value"] == settings.voiceID())
                return option.toMap()["title"].toString();
        }
        return QString();
    };
    EXPECT_EQ(chosenTitle(), "Kokoro · Heart [US Female] · unavailable, System Voice speaks")
        << "the chosen voice looked usable";
    EXPECT_EQ(model.engineTone(), "neutral");

    // With a Piper voice, the page names it as the voice that speaks instead.
    tts.setPiperVoice(
        std::make_shared<PiperVoice>(PiperVoice::Setup{.model = "/voices/en_US-amy-low.onnx"}, PiperVoice::Config{}));
    EXPECT_TRUE(shows("Kokoro-82M Profile · Piper Voice Active"));
    EXPECT_TRUE(shows("Replies are spoken by the system voice, Piper · en_US-amy-low."));
    EXPECT_EQ(chosenTitle(), "Kokoro · Heart [US Female] · unavailable, Piper LJSpeech speaks");
    const auto* shown = view.find("voice-picker")->property("contentItem").value<QQuickItem*>();
    // The new title has to arrive first, or truncated would be read for the older one.
    EXPECT_TRUE(waitUntil([&] { return shown->property("text") == chosenTitle(); }));
    EXPECT_TRUE(waitUntil([&] { return !shown->property("truncated").toBool(); }))
        << "the voice that speaks is cut off";
    tts.setPiperVoice(nullptr);

    // The cloud voice on, but its key refused: it is passed over, and the page says why.
    server.on("/health", StandInReply::text("ok"));
    tts.kokoro().prepare();
    server.on("/v1/tts", StandInReply::text("no", 401));
    settings.setFishAPIKey("fish-key");
    settings.setFishModelID("voice-1");
    settings.setFishEnabled(true);
    await(tts.fish().checkConnection());
    EXPECT_TRUE(shows("Kokoro-82M Ready · Custom DSP Active"));
    EXPECT_TRUE(shows("Fish Audio is unavailable: Invalid API key."));
    EXPECT_EQ(tts.nextEngine().displayName(), "Kokoro-82M");

    // A working check makes it the speaker; a key edited since makes that claim unchecked again.
    server.on("/v1/tts", StandInReply::text("pcm"));
    await(tts.fish().checkConnection());
    EXPECT_TRUE(shows("Fish Audio Override Active"));
    EXPECT_EQ(model.engineTone(), "good");
    // Editing the key is enough to lose the good tone: the test runs no new check before it looks.
    settings.setFishAPIKey("fish-key-2");
    EXPECT_TRUE(shows("Fish Audio Override · Not verified yet"));
    EXPECT_EQ(model.engineTone(), "neutral");
    savePagePictures(view, "voice_page");
}

} // namespace
