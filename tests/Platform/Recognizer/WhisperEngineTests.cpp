/*
 * Runs the real recognizer program on Whisper models from the hub, and checks the converter that
 * makes the program's model file from a hub folder. An engine is built from a set-up, started, and
 * then given sounds; a model that fails to load shows in the answer to transcribe, not at the
 * start. Tests on the fixture share one converted model and are skipped without it, while the
 * converter's tests on made-up files need no hub. Damaged models and altered configurations are
 * written in the sandbox.
 */
#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/Recognizer/WhisperModelFile.h"
#include "RecognizerLog.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/Testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

namespace {

/// Lower case, letters, digits and single spaces: what a transcript is compared by.
QString words(QString text) {
    return text.toLower().replace(QRegularExpression("[^a-z0-9' ]"), " ").simplified();
}

struct Whisper : testing::Test {
    static void SetUpTestSuite() { converted = HubModels::whisper("tiny").value_or(""); }

    // Static, so that the Whisper Base test can use it from outside the fixture; that test then
    // lengthens the timeout.
    static WhisperEngine::Setup setup(const QString& model) {
        auto found = WhisperEngine::locate(model);
        EXPECT_TRUE(found) << "whisper.cpp or the recognizer program is missing";
        found->loadTimeout = 20s;
        return *found;
    }

    void SetUp() override {
        if (converted.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no Whisper model.";
    }

    static inline QString converted;
};

TEST_F(Whisper, HearsWhatIsSaidWithAHubModelItConvertedItself) {
    WhisperEngine engine(setup(converted));
    engine.start();
    for (const auto& [phrase, voice] : {std::pair{"what is the weather in london today", "slt"},
                                        {"open the calculator", "slt"},
                                        {"remind me to buy bread tomorrow", "awb"}}) {
        const auto heard = engine.transcribe(Sounds::read(Sounds::speechFile(phrase, voice)), {});
        ASSERT_TRUE(heard) << heard.error().message.toStdString();
        EXPECT_EQ(words(*heard), phrase) << voice;
    }
    EXPECT_EQ(engine.transcribe({}, {}), "");
}

/// A warm program hears a phrase as a fresh one does: a longer utterance before it leaves nothing behind that
/// changes its words.
TEST_F(Whisper, HearsAPhraseTheSameWhateverItHeardBefore) {
    WhisperEngine engine(setup(converted));
    engine.start();
    const QList<Samples> phrases{Sounds::read("/usr/share/pocketsphinx/test/data/cards/003.wav"),
                                 Sounds::read(Sounds::speechFile("set a timer for two minutes", "awb")),
                                 Sounds::read(Sounds::speechFile("open the calculator", "slt")),
                                 Sounds::read("/usr/share/pocketsphinx/test/data/cards/002.wav")};
    QStringList first;
    for (const Samples& phrase : phrases)
        first.append(engine.transcribe(phrase, {}).value_or("(failed)"));
    // Seven seconds of a novel read aloud: a window more than twice as long as any phrase's.
    ASSERT_TRUE(engine.transcribe(
        Sounds::read("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav"), {}));
    QStringList again;
    for (const Samples& phrase : phrases)
        again.append(engine.transcribe(phrase, {}).value_or("(failed)"));
    // The texts are compared as they came, without words(), so a changed comma or capital counts
    // too.
    EXPECT_EQ(again, first);
}

/// Fed music directly, without the listener's check for a voice, Whisper Base guessed a sentence and then said it
/// again with confidence ("I'm going to go to the bathroom."), or said one word over and over ("Oh, oh, oh, …").
TEST(WhisperBase, WritesNoWordsForChordsAMelodyOrBeeps) {
    const auto model = HubModels::whisper("base");
    if (!model)
        GTEST_SKIP() << "The model hub cannot be reached, so there is no Whisper Base model.";
    auto setup = Whisper::setup(*model);
    setup.loadTimeout = 60s;
    WhisperEngine engine(setup);
    engine.start();
    for (const auto& [what, sound] :
         {std::pair{"chords", Sounds::music({{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}}, 0.7)},
          {"chords with a bass", Sounds::music({{48, 60, 64, 67}, {53, 65, 69, 72}, {55, 67, 71, 74}}, 0.8)},
          {"a melody", Sounds::music({{60}, {64}, {67}, {72}, {67}, {64}, {60}, {55}}, 0.3)},
          {"three beeps", Sounds::music({{81}, {76}, {81}}, 0.15)}})
        EXPECT_EQ(engine.transcribe(sound, {}), "") << what;
    // An engine that answered every sound with an empty text would pass the loop above, so the
    // same one must still hear a phrase.
    EXPECT_EQ(words(engine.transcribe(Sounds::read(Sounds::speechFile("open the calculator", "slt")), {}).value_or("")),
              "open the calculator");
}

TEST_F(Whisper, SaysPlainlyThatAModelFileCannotBeLoaded) {
    QFile whole(converted);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The whole file is held so that it can be cut in different parts: 1000 bytes end within the
    // filters, while a third of the file, or all but its last byte, ends within the weights. The
    // foreign file is longer than the first cut, so it is refused for its content.
    const QByteArray bytes = whole.readAll();
    // whisper.cpp itself took a file cut within its filters for whole, and failed at the first utterance ("map::at").
    const struct {
        QString model;
        const char* reason;
    } broken[] = {
        {Sandbox::write("cut.bin", bytes.left(1000)), "its file is damaged (it is cut short in its filters)"},
        {Sandbox::write("third.bin", bytes.left(bytes.size() / 3)),
         "its file is damaged (it is cut short in its weights)"},
        {Sandbox::write("lastbyte.bin", bytes.chopped(1)), "its file is damaged (it is cut short in its weights)"},
        {Sandbox::write("foreign.bin", QByteArray(4096, 'x')), "its file is damaged (it is not a whisper.cpp model)"},
        {Sandbox::path("missing.bin"), "its file is damaged (it is missing or cannot be read)"},
    };
    for (const auto& [model, reason] : broken) {
        WhisperEngine engine(setup(model));
        engine.start();
        QElapsedTimer clock;
        // The clock starts after start(), so it times the wait for the answer alone. Five seconds
        // is well under the set-up's 20-second loadTimeout, so the failure has to be reported
        // rather than timed out.
        clock.start();
        const auto heard = engine.transcribe(Sounds::tone(440, 1, 16'000), {});
        ASSERT_FALSE(heard);
        EXPECT_THAT(heard.error().message, HasText(QString("could not be loaded: ") + reason)) << model;
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(engine.processID());
    }
}

TEST_F(Whisper, TheLogHoldsWarningsAndEachFailureAsOneLine) {
    const QString cut = RecognizerLog::cutShort(converted, 1000);
    ASSERT_FALSE(cut.isEmpty());
    for (const QString& model : {converted, cut}) {
        bool heard = false;
        // whileUsed starts and ends the engine itself and reads the log after the end, so the
        // lambda only transcribes and passes its outcome out through heard.
        const QStringList lines = RecognizerLog::whileUsed(setup(model), [&](WhisperEngine& engine) {
            heard = bool(engine.transcribe(Sounds::read(Sounds::speechFile("open the calculator", "slt")), {}));
        });
        if (model == converted) {
            EXPECT_TRUE(heard);
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').left(2000).toStdString();
        } else {
            EXPECT_FALSE(heard);
            EXPECT_EQ(lines, QStringList{"velmora-whisper: The speech model could not be loaded: its file is damaged "
                                         "(it is cut short in its filters)."});
        }
    }
}

TEST_F(Whisper, AKilledProcessFailsItsUtteranceAndTheNextStartHearsAgain) {
    WhisperEngine engine(setup(converted));
    engine.start();
    const Samples phrase = Sounds::read(Sounds::speechFile("open the calculator", "slt"));
    // An utterance that succeeds shows that the program is up with its model loaded, so there is a
    // process ID to kill.
    ASSERT_TRUE(engine.transcribe(phrase, {}));
    ::kill(pid_t(*engine.processID()), SIGKILL);
    EXPECT_FALSE(engine.transcribe(phrase, {}));

    // The same engine is started again; it need not be built anew after its program has died.
    engine.start();
    EXPECT_EQ(words(engine.transcribe(phrase, {}).value_or("")), "open the calculator");

    std::stop_source stop;
    // The stop is requested before the call, so the utterance is cancelled from the outset.
    // Afterwards the engine has no process, although it had a working one just before.
    stop.request_stop();
    EXPECT_EQ(engine.transcribe(phrase, stop.get_token()), fail(Failure::cancelled()));
    EXPECT_FALSE(engine.processID());
}

TEST(WhisperModelFile, NamesTensorsAsTheEngineReadsThem) {
    // A decoder layer has two kinds of attention, so self_attn becomes attn and encoder_attn
    // becomes cross_attn. Names that otherwise agree, such as encoder.conv1.weight, lose only
    // their "model." prefix.
    expectEach([](const QString& hub) { return WhisperModelFile::tensorName(hub); },
               {
                   {"model.encoder.layers.3.self_attn.k_proj.weight", "encoder.blocks.3.attn.key.weight"},
                   {"model.decoder.layers.0.encoder_attn.k_proj.weight", "decoder.blocks.0.cross_attn.key.weight"},
                   {"model.decoder.layers.1.fc2.bias", "decoder.blocks.1.mlp.2.bias"},
                   {"model.encoder.layer_norm.weight", "encoder.ln_post.weight"},
                   {"model.decoder.embed_tokens.weight", "decoder.token_embedding.weight"},
                   {"model.encoder.conv1.weight", "encoder.conv1.weight"},
               });
    // A tensor without a counterpart gives nullopt, not its own name back.
    EXPECT_EQ(WhisperModelFile::tensorName("proj_out.weight"), std::nullopt);
}

TEST_F(Whisper, AConfigurationThatDisagreesWithTheWeightsIsRefusedBeforeAnythingIsMade) {
    const auto hub = HubModels::fetch("openai/whisper-tiny", "169d4a4341b33bc18d8881c4b69c2e104e1cc0af",
                                      {"config.json", "vocab.json", "model.safetensors"});
    ASSERT_TRUE(hub);
    const QJsonObject real = QJsonDocument::fromJson(Sandbox::read(*hub + "/config.json")).object();
    const QString folder = Sandbox::path("model");
    QDir().mkpath(folder);
    // Links leave the hub's files in place and save a copy of the weights; config.json is left out
    // because each case writes its own.
    for (const QString name : {"vocab.json", "model.safetensors"})
        ASSERT_TRUE(QFile::link(*hub + '/' + name, folder + '/' + name));

    // The wrong sizes run from one too many (51866 for 51865) to 2000000000, a negative number and
    // a text. Seven heads fail because 384 / 7 leaves 6 over, and 1e12 heads are more than a
    // 32-bit int can hold.
    const struct {
        const char* key;
        QJsonValue value;
        const char* reason;
    } cases[] = {
        {"num_mel_bins", 2'000'000'000, "num_mel_bins is 2000000000, where the weights have 80"},
        {"d_model", 1 << 30, "d_model is 1073741824, where the weights have 384"},
        {"vocab_size", 51'866, "vocab_size is 51866, where the weights have 51865"},
        {"encoder_layers", 1000, "encoder_layers is 1000, where the weights have 4"},
        {"max_source_positions", -1, "max_source_positions is -1, where the weights have 1500"},
        {"max_target_positions", "many", "max_target_positions is wrong, where the weights have 448"},
        {"encoder_attention_heads", 0, "gives 0 attention heads, which cannot share a width of 384"},
        {"decoder_attention_heads", 7, "gives 7 attention heads, which cannot share a width of 384"},
        {"decoder_attention_heads", 1e12, "gives 1e+12 attention heads"},
    };
    for (const auto& [key, value, reason] : cases) {
        // Each case starts afresh from the real configuration and changes one key, so no earlier
        // case's wrong value can cause the refusal.
        QJsonObject config = real;
        config[key] = value;
        Sandbox::write(folder + "/config.json", QJsonDocument(config).toJson());
        const auto converted = WhisperModelFile::convert(folder, folder + "/out.bin");
        ASSERT_FALSE(converted) << key;
        EXPECT_THAT(converted.error().message, HasText(reason));
        EXPECT_FALSE(QFile::exists(folder + "/out.bin"));
    }
}

TEST(WhisperModelFile, RefusesWhatIsNotAWhisperModel) {
    const QString folder = Sandbox::path("model");
    Sandbox::write(folder + "/config.json", R"({"d_model": 384})");
    Sandbox::write(folder + "/vocab.json", R"({"a": 0})");
    // The eight bytes of ff claim the greatest header length that 64 bits can hold, or -1 if read
    // as signed, and only two bytes follow.
    Sandbox::write(folder + "/model.safetensors", QByteArray::fromHex("ffffffffffffffff") + "{}");
    EXPECT_FALSE(WhisperModelFile::convert(folder, folder + "/out.bin"));
    EXPECT_FALSE(QFile::exists(folder + "/out.bin"));

    // A vocabulary is read whole, so one of gigabytes is refused before it is.
    Sandbox::write(folder + "/config.json", "{}");
    QFile vocabulary(folder + "/vocab.json");
    ASSERT_TRUE(vocabulary.open(QIODevice::WriteOnly) && vocabulary.resize(qint64(1) << 30));
    // config.json is now an empty object and the weights are still the broken ones from above, so
    // this exact message shows that the vocabulary's size is reported ahead of either.
    EXPECT_EQ(WhisperModelFile::convert(folder, folder + "/out.bin"),
              fail("The speech model's vocab.json is too large to be Whisper's."));
}

} // namespace
