#include "Platform/Recognizer/ParakeetModelFile.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

namespace {

QString words(QString text) {
    return text.toLower().replace(QRegularExpression("[^a-z0-9' ]"), " ").simplified();
}

struct Parakeet : testing::Test {
    static void SetUpTestSuite() { converted = HubModels::parakeet().value_or(""); }

    static WhisperEngine::Setup setup(const QString& model) {
        auto found = WhisperEngine::locate(model);
        EXPECT_TRUE(found) << "whisper.cpp or the recognizer program is missing";
        found->loadTimeout = 60s;
        return *found;
    }

    void SetUp() override {
        if (converted.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no Parakeet model.";
    }

    static inline QString converted;
};

TEST_F(Parakeet, TheRecognizerProgramHearsAHubModelItConvertedItself) {
    WhisperEngine engine(setup(converted));
    engine.start();
    for (const auto& [phrase, voice] : {std::pair{"what is the weather in london today", "slt"},
                                        {"open the calculator", "rms"},
                                        {"remind me to buy bread tomorrow", "awb"}}) {
        const auto heard = engine.transcribe(Sounds::read(Sounds::speechFile(phrase, voice)), {});
        ASSERT_TRUE(heard) << heard.error().message.toStdString();
        EXPECT_EQ(words(*heard), phrase) << voice;
    }
    EXPECT_EQ(engine.transcribe({}, {}), "");
}

} // namespace
