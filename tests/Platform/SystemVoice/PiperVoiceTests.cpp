#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/SystemVoice/PiperVoice.h"
#include "Platform/SystemVoice/Worker/ThreadChoice.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Testing.h"
#include "TestSupport/WordErrors.h"

#include <QDir>
#include <QElapsedTimer>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <numeric>
#include <thread>

namespace {

/// The voice's samples at the recognizer's rate, each the mean of the voice's samples that it stands for, with a
/// moment of silence around them as a microphone would hear them.
Samples toSpeechRate(const AudioClip& clip) {
    const double step = double(clip.sampleRate) / 16'000;
    constexpr size_t silence = 4'800;
    Samples result(size_t(double(clip.samples.size()) / step) + 2 * silence);
    for (size_t index = 0; index + 2 * silence < result.size(); ++index) {
        const auto first = size_t(double(index) * step);
        const size_t last = std::min(clip.samples.size(), size_t(double(index + 1) * step) + 1);
        result[silence + index] =
            std::accumulate(clip.samples.begin() + long(first), clip.samples.begin() + long(last), 0.0F) /
            float(last - first);
    }
    return result;
}

/// The processor time, in clock ticks, that the process's threads other than its first have had, or all of them. The
/// thread that reads how busy the cores are is left out.
qint64 threadsTicks(qint64 pid, bool includingFirst = false) {
    qint64 ticks = 0;
    const QDir tasks(QString("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if ((!includingFirst && task == QString::number(pid)) ||
            Sandbox::read(tasks.filePath(task + "/comm")).trimmed() == "voice cores")
            continue;
        // The fields after the name in parentheses, of which utime and stime are the 12th and 13th.
        const QByteArray stat = Sandbox::read(tasks.filePath(task + "/stat"));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            ticks += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return ticks;
}

/// Holds this process, and the programs it starts, to two of its cores while it lives.
class OnTwoCores {
public:
    OnTwoCores() {
        sched_getaffinity(0, sizeof m_before, &m_before);
        const std::vector<int> allowed = ThreadChoice::allowedCores();
        cores.assign(allowed.begin(), allowed.begin() + std::min<long>(2, long(allowed.size())));
        cpu_set_t two;
        CPU_ZERO(&two);
        for (const int core : cores)
            CPU_SET(core, &two);
        sched_setaffinity(0, sizeof two, &two);
    }
    ~OnTwoCores() { sched_setaffinity(0, sizeof m_before, &m_before); }
    OnTwoCores(const OnTwoCores&) = delete;
    OnTwoCores& operator=(const OnTwoCores&) = delete;

    std::vector<int> cores;

private:
    cpu_set_t m_before{};
};

struct Piper : testing::Test {
    static void SetUpTestSuite() {
        model = HubModels::piperVoice().value_or("");
        ears = HubModels::whisper("base").value_or("");
    }

    void SetUp() override {
        if (model.isEmpty() || ears.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no voice or recognizer.";
    }

    static PiperVoice voiceFor(const QString& file) {
        auto setup = PiperVoice::locate(file);
        EXPECT_TRUE(setup) << "ONNX Runtime or the voice program is missing";
        setup->loadTimeout = 20s;
        return PiperVoice(*setup, PiperVoice::Config::read(model + ".json").value());
    }

    /// All that the voice says for the text, as one clip.
    static Result<AudioClip> say(PiperVoice& voice, const QString& text, std::stop_token stop = {}) {
        AudioClip whole{.sampleRate = voice.config().sampleRate};
        const auto spoken = voice.synthesize(text, 1.0, stop, [&](const AudioClip& clip) {
            whole.samples.insert(whole.samples.end(), clip.samples.begin(), clip.samples.end());
        });
        if (!spoken)
            return fail(spoken.error());
        return whole;
    }

    static inline QString model;
    static inline QString ears;
};

TEST_F(Piper, ReadsTheVoicesConfiguration) {
    const auto config = PiperVoice::Config::read(model + ".json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->sampleRate, 22'050);
    EXPECT_EQ(config->language, "en");
    // The start, then each phoneme followed by the padding, then the end.
    const QList<qint64> ids = config->idsOf(QString::fromUtf8("hə"));
    ASSERT_EQ(ids.size(), 7);
    EXPECT_EQ(ids.first(), config->ids[U'^'].first());
    EXPECT_EQ(ids[1], config->ids[U'_'].first());
    EXPECT_EQ(ids[2], config->ids[U'h'].first());
    EXPECT_EQ(ids.last(), config->ids[U'$'].first());
    EXPECT_FALSE(PiperVoice::Config::read(Sandbox::write("voice.json", "{}")));
}

TEST(PiperConfig, RefusesEveryValueThatNoVoiceHasAndSaysWhichItIs) {
    const auto config = [](const QByteArray& audio, const QByteArray& inference, const QByteArray& rest) {
        return PiperVoice::Config::read(
            Sandbox::write("voice.onnx.json", R"({"audio": {"sample_rate": )" + audio + R"(}, "inference": {)" +
                                                  inference + R"(}, "num_symbols": 10, "phoneme_id_map": {)" + rest +
                                                  R"("^": [1], "_": [0], "$": [2], "a": [3, 4]}})"));
    };
    const auto sound = config("16000", R"("noise_scale": 0.5, "length_scale": 1.5, "noise_w": 0.9)", "");
    ASSERT_TRUE(sound) << sound.error().message.toStdString();
    EXPECT_EQ(sound->sampleRate, 16'000);
    EXPECT_EQ(sound->lengthScale, 1.5F);
    EXPECT_EQ(sound->idsOf("a"), (QList<qint64>{1, 0, 3, 4, 0, 2}));

    const struct {
        QByteArray audio, inference, rest;
        const char* reason;
    } refused[] = {
        {"0", "", "", "sample rate, 0,"},
        {"2147483647", "", "", "sample rate, 2147483647,"},
        {"-22050", "", "", "sample rate, -22050,"},
        {"22050.5", "", "", "sample rate, 22050.5,"},
        {"\"fast\"", "", "", R"(sample rate, "fast",)"},
        {"22050", R"("noise_scale": -1)", "", "noise_scale, -1, is not between 0 and 2"},
        {"22050", R"("length_scale": 0)", "", "length_scale, 0,"},
        {"22050", R"("length_scale": 1e9)", "", "length_scale, 1000000000,"},
        {"22050", R"("noise_w": 1e308)", "", "noise_w"},
        {"22050", "", R"("b": [10],)", "phoneme table numbers a phoneme 10,"},
        {"22050", "", R"("b": [-1],)", "phoneme table numbers a phoneme -1,"},
        {"22050", "", R"("b": [1.5],)", "phoneme table numbers a phoneme 1.5,"},
        {"22050", "", R"("b": [],)", "phoneme table gives a phoneme 0 ids"},
    };
    for (const auto& [audio, inference, rest, reason] : refused) {
        const auto read = config(audio, inference, rest);
        ASSERT_FALSE(read) << reason;
        EXPECT_THAT(read.error().message, HasText("The voice's configuration cannot be used: its " + QString(reason)));
    }
    // The language goes to the voice program's command line.
    EXPECT_FALSE(PiperVoice::Config::read(Sandbox::write(
        "voice.json", R"({"espeak": {"voice": "--model"}, "phoneme_id_map": {"^": [1], "_": [0], "$": [2]}})")));
    EXPECT_FALSE(PiperVoice::Config::read(Sandbox::write("voice.json", "[1, 2]")));
}

TEST_F(Piper, SpeaksWordsThatTheRecognizerHearsBack) {
    PiperVoice voice = voiceFor(model);
    voice.start();
    WhisperEngine recognizer(*WhisperEngine::locate(ears));
    recognizer.start();
    for (const QString sentence : {"The weather in London is sunny and warm today.",
                                   "I have written a note that says to call the bank tomorrow."}) {
        const auto clip = say(voice, sentence);
        ASSERT_TRUE(clip) << clip.error().message.toStdString();
        EXPECT_GT(clip->seconds(), 0.8);
        EXPECT_GT(Pcm::peak(clip->samples), 0.1);
        // The voice varies a little each time, and the recognizer may mishear a word of it.
        const QStringList heard = WordErrors::words(recognizer.transcribe(toSpeechRate(*clip), {}).value_or(""));
        EXPECT_LE(WordErrors::count(WordErrors::words(sentence), heard), 1) << heard.join(' ').toStdString();
    }
    // Both share the processor with a busy neighbour as programs of their own, and their threads sleep as they wait.
    for (const qint64 pid : {*voice.processID(), *recognizer.processID()}) {
        EXPECT_EQ(getsid(pid_t(pid)), pid);
        EXPECT_TRUE(
            Sandbox::read(QString("/proc/%1/environ").arg(pid)).split('\0').contains("OMP_WAIT_POLICY=PASSIVE"));
    }
}

/// The voice runs a sentence on more threads only while the cores it may use stood idle since the last one: beside
/// threads that keep both of its cores busy it speaks on one, and on the idle cores before and after on two.
TEST_F(Piper, GivesASentenceMoreThreadsOnlyWhileItsCoresAreIdle) {
    const OnTwoCores pinned;
    if (pinned.cores.size() < 2)
        GTEST_SKIP() << "On one core the voice has one thread.";
    PiperVoice voice = voiceFor(model);
    voice.start();
    ASSERT_TRUE(say(voice, "Hello."));
    // The voice is loaded for its other count of threads as it speaks, on a thread that would count as one of the
    // runtime's.
    EXPECT_TRUE(waitUntil([pid = *voice.processID()] {
        const qint64 before = threadsTicks(pid, true);
        std::this_thread::sleep_for(300ms);
        return threadsTicks(pid, true) == before;
    }));
    const QString sentence = "It is twelve degrees in London, with light rain until noon.";
    // Whether the runtime's threads besides the first took part in the sentence, and how many cores were idle in the
    // second before it, as the test sees them.
    const auto speak = [&] {
        const auto before = ThreadChoice::read().value();
        std::this_thread::sleep_for(1s);
        ThreadChoice::Reading waited;
        ThreadChoice::add(waited, before, ThreadChoice::read().value());
        const auto idle = ThreadChoice::idleCores(waited, pinned.cores);
        const qint64 ticks = threadsTicks(*voice.processID());
        EXPECT_TRUE(say(voice, sentence));
        return std::pair(idle.value_or(0), threadsTicks(*voice.processID()) > ticks);
    };
    // Last, a neighbour that starts a second before the sentence, after a long quiet wait, counts in full.
    for (const auto [busy, quietFirst] : {std::pair(false, 0s), {true, 0s}, {false, 0s}, {true, 6s}}) {
        std::this_thread::sleep_for(quietFirst);
        std::atomic<bool> stop = false;
        std::vector<std::jthread> neighbours;
        for (int core = 0; busy && core < 2; ++core) {
            neighbours.emplace_back([&stop] {
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
        }
        const auto [idle, helped] = speak();
        stop = true;
        // A machine shared with others may be neither quiet nor busy enough to tell.
        if (idle >= 1.9)
            EXPECT_TRUE(helped) << "idle cores: " << idle;
        else if (idle <= 1.0)
            EXPECT_FALSE(helped) << (busy ? "beside two busy threads, " : "") << "idle cores: " << idle;
    }
}

TEST_F(Piper, LongTextsComeInPiecesAndOddTextsStillSpeak) {
    PiperVoice voice = voiceFor(model);
    voice.start();
    QString essay;
    while (essay.size() < 5000)
        essay += "This sentence is one of many, and it goes on; it is there to make the text long. ";
    int pieces = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 firstSound = -1;
    ASSERT_TRUE(voice.synthesize(essay, 1.0, {}, [&](const AudioClip& clip) {
        if (pieces++ == 0)
            firstSound = clock.elapsed();
        EXPECT_GT(clip.samples.size(), 0U);
    }));
    EXPECT_GT(pieces, 5);
    EXPECT_LT(firstSound, 5000);

    for (const QString& odd :
         {QString::fromUtf8("🙂 👍🏽"), QString("std::vector<int> v{1, 2}; return v[0];"), QString(" ")})
        EXPECT_TRUE(say(voice, odd)) << odd.toStdString();
}

TEST_F(Piper, AKilledOrUnloadableVoiceFailsPlainlyAndTheNextStartSpeaks) {
    PiperVoice voice = voiceFor(model);
    voice.start();
    ASSERT_TRUE(say(voice, "Hello."));
    ::kill(pid_t(*voice.processID()), SIGKILL);
    EXPECT_FALSE(say(voice, "Hello."));
    voice.start();
    EXPECT_TRUE(say(voice, "Hello again."));

    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(say(voice, "Hello.", stop.get_token()), fail(Failure::cancelled()));

    QFile whole(model);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString truncated = Sandbox::write("voice.onnx", whole.read(whole.size() / 3));
    PiperVoice broken = voiceFor(truncated);
    broken.start();
    QElapsedTimer clock;
    clock.start();
    const auto spoken = say(broken, "Hello.");
    ASSERT_FALSE(spoken);
    EXPECT_THAT(spoken.error().message, HasText("could not be loaded"));
    EXPECT_LT(clock.elapsed(), 10'000);
}

TEST_F(Piper, TheLogHoldsWarningsAndEachFailureAsOneLine) {
    QFile whole(model);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = Sandbox::write("cut.onnx", whole.read(whole.size() / 2));
    for (const QString& file : {model, cut}) {
        auto setup = PiperVoice::locate(file);
        ASSERT_TRUE(setup);
        setup->log = Sandbox::path("voice.log");
        QFile::remove(setup->log);
        PiperVoice voice(*setup, PiperVoice::Config::read(model + ".json").value());
        voice.start();
        const bool spoke = bool(say(voice, "Hello there."));
        voice.end();
        const QStringList lines = QString::fromUtf8(Sandbox::read(setup->log)).split('\n', Qt::SkipEmptyParts);
        if (file == model) {
            EXPECT_TRUE(spoke);
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').left(2000).toStdString();
        } else {
            EXPECT_FALSE(spoke);
            ASSERT_EQ(lines.size(), 1) << lines.join('\n').left(2000).toStdString();
            EXPECT_THAT(lines.first(), HasText("velmora-voice: The voice could not be loaded: "));
        }
    }
}

} // namespace
