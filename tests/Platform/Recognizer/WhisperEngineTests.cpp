#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/Recognizer/WhisperModelFile.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/Testing.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <csignal>

namespace {

/// Lower case, letters, digits and single spaces: what a transcript is compared by.
QString words(QString text) {
    return text.toLower().replace(QRegularExpression("[^a-z0-9' ]"), " ").simplified();
}

struct Whisper : testing::Test {
    static void SetUpTestSuite() { converted = HubModels::whisper("tiny").value_or(""); }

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

TEST_F(Whisper, SaysPlainlyThatAModelFileCannotBeLoaded) {
    const QString truncated = Sandbox::path("truncated.bin");
    QFile whole(converted);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    Sandbox::write(truncated, whole.read(whole.size() / 3));
    const QString foreign = Sandbox::write("foreign.bin", QByteArray(4096, 'x'));

    for (const QString& model : {truncated, foreign, Sandbox::path("missing.bin")}) {
        WhisperEngine engine(setup(model));
        engine.start();
        QElapsedTimer clock;
        clock.start();
        const auto heard = engine.transcribe(Sounds::tone(440, 1, 16'000), {});
        ASSERT_FALSE(heard);
        EXPECT_THAT(heard.error().message, HasText("could not be loaded")) << model;
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(engine.processID());
    }
}

TEST_F(Whisper, AKilledProcessFailsItsUtteranceAndTheNextStartHearsAgain) {
    WhisperEngine engine(setup(converted));
    engine.start();
    const Samples phrase = Sounds::read(Sounds::speechFile("open the calculator", "slt"));
    ASSERT_TRUE(engine.transcribe(phrase, {}));
    ::kill(pid_t(*engine.processID()), SIGKILL);
    EXPECT_FALSE(engine.transcribe(phrase, {}));

    engine.start();
    EXPECT_EQ(words(engine.transcribe(phrase, {}).value_or("")), "open the calculator");

    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(engine.transcribe(phrase, stop.get_token()), fail(Failure::cancelled()));
    EXPECT_FALSE(engine.processID());
}

TEST(WhisperModelFile, NamesTensorsAsTheEngineReadsThem) {
    for (const auto& [hub, engine] : {
             std::pair{"model.encoder.layers.3.self_attn.k_proj.weight", "encoder.blocks.3.attn.key.weight"},
             {"model.decoder.layers.0.encoder_attn.k_proj.weight", "decoder.blocks.0.cross_attn.key.weight"},
             {"model.decoder.layers.1.fc2.bias", "decoder.blocks.1.mlp.2.bias"},
             {"model.encoder.layer_norm.weight", "encoder.ln_post.weight"},
             {"model.decoder.embed_tokens.weight", "decoder.token_embedding.weight"},
             {"model.encoder.conv1.weight", "encoder.conv1.weight"},
         })
        EXPECT_EQ(WhisperModelFile::tensorName(hub), engine) << hub;
    EXPECT_EQ(WhisperModelFile::tensorName("proj_out.weight"), std::nullopt);
}

TEST(WhisperModelFile, RefusesWhatIsNotAWhisperModel) {
    const QString folder = Sandbox::path("model");
    Sandbox::write(folder + "/config.json", R"({"d_model": 384})");
    Sandbox::write(folder + "/vocab.json", R"({"a": 0})");
    Sandbox::write(folder + "/model.safetensors", QByteArray::fromHex("ffffffffffffffff") + "{}");
    EXPECT_FALSE(WhisperModelFile::convert(folder, folder + "/out.bin"));
    EXPECT_FALSE(QFile::exists(folder + "/out.bin"));
}

} // namespace
