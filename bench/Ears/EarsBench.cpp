#include "Bench.h"
#include "Ears/SpeechListener.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/TestSettings.h"

namespace {

const QString recordings = "/usr/share/pocketsphinx/test/data/";

/// The fewest words to insert, delete or replace.
qsizetype wordErrors(const QStringList& said, const QStringList& heard) {
    std::vector<qsizetype> row(heard.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QString& word : said) {
        qsizetype diagonal = row[0]++;
        for (qsizetype index = 0; index < heard.size(); ++index) {
            const qsizetype replaced = diagonal + (word == heard[index] ? 0 : 1);
            diagonal = std::exchange(row[index + 1], std::min({replaced, row[index] + 1, row[index + 1] + 1}));
        }
    }
    return row.back();
}

TEST(Ears, ReleaseToTranscript) {
    TestSettings test;
    SpeechListener listener(AudioDevices::shared(), SpeechRecognizer::makeBuiltIn(), test.http, test.addresses);
    const double loading = Bench::milliseconds([&] { EXPECT_TRUE(await(listener.probe())); }, 1);
    Bench::report({.what = "Loading the recognizer, off the main thread", .value = loading});

    std::array<double, 3> times{};
    for (double& time : times) {
        listener.start(AssistantMode::assistant, {});
        ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
        DesktopSound::say(recordings + "librivox/sense_and_sensibility_01_austen_64kb-0880.wav");
        time = Bench::milliseconds([&] { EXPECT_THAT(*await(listener.finish(0ms)), HasText("young man")); }, 1);
    }
    std::ranges::sort(times);
    Bench::report({.what = "Release to transcript, three-second phrase", .value = times[1], .goal = "under 150 ms"});
}

TEST(Ears, WordErrorRate) {
    const auto recognizer = SpeechRecognizer::makeBuiltIn();
    const QRegularExpression line(R"(<s>(.*)</s> \((.*)\))");
    double errors = 0;
    double words = 0;
    for (const QString list : {"librivox/transcription", "cards/cards.transcription"}) {
        for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(recordings + list)))) {
            const Samples samples =
                Sounds::read(recordings + list.section('/', 0, 0) + '/' + match.captured(2) + ".wav");
            std::vector<Samples> blocks;
            for (auto next = samples.begin(); samples.end() - next >= 320; next += 320)
                blocks.emplace_back(next, next + 320);
            auto audio = Stream<Samples>::of(std::move(blocks));
            const QStringList said = match.captured(1).simplified().split(' ');
            errors += wordErrors(said, recognizer->transcribe(audio, [](const QString&) {}).value().split(' '));
            words += said.size();
        }
    }
    ASSERT_GT(words, 0);
    Bench::report({.what = "Word error rate of the built-in recognizer", .value = 100 * errors / words, .unit = "%"});
}

} // namespace
