#include "Bench.h"
#include "EngineFloors.h"
#include "Mouth/TTSService.h"
#include "Neighbours.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/TestSettings.h"

namespace {

using EngineFloors::threadsNamed;
using EngineFloors::waitForRest;

/// The times from asking for a sentence: to the first sound on the speaker, and to the sound server's taking Velmora's
/// first block of it, which is when Velmora shows that it speaks. What lies between the two is the sound server's, and
/// the recording's that hears the speaker.
struct FirstSounds {
    QList<double> heard;
    QList<double> taken;
};

QList<double> afterTaken(const FirstSounds& times) {
    QList<double> after;
    for (qsizetype run = 0; run < times.heard.size(); ++run)
        after.append(times.heard[run] - times.taken[run]);
    return after;
}

/// Speaks the sentence once to start the voice, then as many times as the benchmark runs, and times each.
FirstSounds timesToFirstSound(TTSService& tts, const QString& sentence, std::chrono::milliseconds timeout = patience) {
    FirstSounds times;
    for (int run = 0; run < 1 + Bench::runs(5); ++run) {
        DesktopSound::SpeakerRecording recording;
        QElapsedTimer clock;
        std::optional<double> taken;
        const QMetaObject::Connection speaking = QObject::connect(&tts, &TTSService::isSpeakingChanged, [&] {
            if (tts.isSpeaking() && !taken)
                taken = Bench::elapsed(clock);
        });
        clock.start();
        tts.speak(Stream<QString>::of({sentence}), {});
        EXPECT_TRUE(waitUntilAnnounced([&] { return recording.hasSound(); }, timeout));
        if (run > 0) { // the first one starts the voice
            times.heard.append(Bench::elapsed(clock));
            times.taken.append(taken.value_or(times.heard.back()));
        }
        QObject::disconnect(speaking);
        tts.stop();
        // A stopped sentence ends its piece in the voice program; the next one is timed once the program rests, as a
        // reply asked for after one that was cut short would find it.
        EXPECT_TRUE(waitForRest(tts.piper().voice().get()));
    }
    return times;
}

} // namespace

TEST(Mouth, FirstSentenceToFirstSound) {
    TestSettings test;
    TTSService tts(test.settings, test.http, test.addresses, AudioDevices::shared());
    const auto timeToSound = [&tts] {
        DesktopSound::SpeakerRecording recording;
        const double time = Bench::milliseconds(
            [&] {
                tts.speak(Stream<QString>::of({"It is twelve degrees in London, with light rain until noon."}), {});
                EXPECT_TRUE(waitUntilAnnounced([&] { return recording.hasSound(); }));
            },
            1);
        tts.stop();
        runEventLoop(300ms);
        return time;
    };
    Bench::report({.what = "First sentence to sound at the speaker, voice not yet loaded", .value = timeToSound()});
    std::array<double, 5> times{};
    std::ranges::generate(times, timeToSound);
    std::ranges::sort(times);
    Bench::report({.what = "First sentence to sound at the speaker", .value = times[2], .goal = "under 150 ms"});
}

#if VELMORA_HAS_PIPER

#include "Platform/Recognizer/WhisperEngine.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/WordErrors.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString sentence = "It is twelve degrees in London, with light rain until noon.";

const QStringList replies{
    "It is twelve degrees in London, with light rain until noon.",
    "Your next meeting starts at three in the afternoon.",
    "I have created a note that says buy milk.",
    "The timer is set for two minutes.",
    "Here are the photos of your receipts from last week.",
    "The document about the lease is in your downloads folder.",
    "Music is paused, and the volume is at half.",
    "The restaurant has a table for two at seven.",
    "Your laptop has four windows and two terminals open.",
    "The solar system has eight planets that circle the sun.",
};

std::shared_ptr<PiperVoice> piperVoice() {
    const auto model = HubModels::piperVoice();
    EXPECT_TRUE(model) << "The model hub cannot be reached";
    if (!model)
        return nullptr;
    return std::make_shared<PiperVoice>(*PiperVoice::locate(*model), *PiperVoice::Config::read(*model + ".json"));
}

/// The speech service of the virtual desktop, with the Piper voice as its system voice.
struct PiperService {
    explicit PiperService(std::shared_ptr<PiperVoice> voice) { tts.piper().setVoice(std::move(voice)); }

    TestSettings test;
    TTSService tts{test.settings, test.http, test.addresses, AudioDevices::shared()};
};

} // namespace

TEST(Mouth, PiperVoiceFirstSoundAndSpeed) {
    const auto voice = piperVoice();
    ASSERT_TRUE(voice);
    PiperService service(voice);
    TTSService& tts = service.tts;
    ASSERT_EQ(tts.nextEngine().displayName(), "Piper · en_US-ljspeech-medium");

    const QList<double> toSound = timesToFirstSound(tts, sentence).heard;

    // The floor: the same sentence from the voice process alone, warm, to its first sound.
    PiperVoice alone(*PiperVoice::locate(voice->model()), voice->config());
    alone.start();
    QList<double> floor;
    double synthesis = 0;
    double spoken = 0;
    for (int run = 0; run < 1 + Bench::runs(5); ++run) {
        QElapsedTimer clock;
        clock.start();
        std::optional<double> first;
        ASSERT_TRUE(alone.synthesize(sentence, 1.0, {}, [&](const AudioClip& clip) {
            first = first.value_or(Bench::elapsed(clock));
            spoken += run > 0 ? clip.seconds() : 0;
        }));
        if (run > 0) {
            floor.append(*first);
            synthesis += Bench::elapsed(clock) / 1000;
        }
    }
    Bench::report({.what = "First sentence to sound at the speaker, Piper voice warm",
                   .value = Bench::median(toSound),
                   .goal = "within 2×",
                   .floor = Bench::median(floor),
                   .floorName = "the voice process alone"});
    Bench::report({.what = QString("Piper's real-time factor, %1 cores").arg(QThread::idealThreadCount()),
                   .value = synthesis / spoken,
                   .unit = "×"});
}

/// The first reply after start: the voice program starts as listening does, and the user speaks for a second and a
/// half. Then a warm one. Each against the voice program alone, cold (from its start) and warm.
TEST(Mouth, FirstReplyToFirstSoundColdAndWarm) {
    const auto voice = piperVoice();
    ASSERT_TRUE(voice);
    PiperService service(voice);
    TTSService& tts = service.tts;
    const auto toSound = [&tts] {
        DesktopSound::SpeakerRecording recording;
        QElapsedTimer clock;
        clock.start();
        tts.speak(Stream<QString>::of({sentence}), {});
        EXPECT_TRUE(waitUntilAnnounced([&] { return recording.hasSound(); }));
        const double time = Bench::elapsed(clock);
        tts.stop();
        runEventLoop(300ms);
        return time;
    };
    tts.prewarm();
    runEventLoop(1500ms);
    const double cold = toSound();
    QList<double> warm;
    for (int run = 0; run < 5; ++run)
        warm.append(toSound());

    const auto firstClip = [](PiperVoice& alone, QElapsedTimer& clock) {
        std::optional<double> first;
        EXPECT_TRUE(alone.synthesize(sentence, 1.0, {},
                                     [&](const AudioClip&) { first = first.value_or(Bench::elapsed(clock)); }));
        return first.value_or(0);
    };
    PiperVoice alone(*PiperVoice::locate(voice->model()), voice->config());
    QElapsedTimer clock;
    clock.start();
    alone.start();
    const double aloneCold = firstClip(alone, clock);
    QList<double> aloneWarm;
    for (int run = 0; run < 5; ++run) {
        clock.restart();
        aloneWarm.append(firstClip(alone, clock));
    }
    Bench::report({.what = "First reply to first sound, voice started with listening 1.5 s before",
                   .value = cold,
                   .goal = "within 2×",
                   .floor = aloneCold,
                   .floorName = "the voice program alone, from its start"});
    Bench::report({.what = "First reply to first sound, voice warm",
                   .value = Bench::median(warm),
                   .goal = "within 2×",
                   .floor = Bench::median(aloneWarm),
                   .floorName = "the voice program alone, warm"});
}

/// The first sound of a sentence with a neighbour that keeps the cores busy, against the voice program alone on the
/// same busy cores with its best count of threads, its threads spinning or not; and beside stress-ng against quiet.
/// Velmora's voice is measured as it runs, and started on each fixed count, to see that its choice beats them.
TEST(Mouth, PiperFirstSoundBesideANeighbour) {
    using Neighbours::Kind;
    const auto voice = piperVoice();
    ASSERT_TRUE(voice);
    PiperService service(voice);
    TTSService& tts = service.tts;
    const QString where = QString("%1 cores (%2)").arg(Neighbours::coreCount()).arg(Neighbours::cores());
    const auto withOptions = [&voice](const QStringList& options) {
        return std::make_shared<PiperVoice>(*PiperVoice::locate(voice->model()), voice->config(), options);
    };
    // Once, as CI runs it, only that it works, beside one neighbour.
    const QList<Kind> kinds = Bench::runsOnce() ? QList{Kind::none, Kind::stress}
                                                : QList{Kind::none, Kind::stress, Kind::fourPrograms, Kind::compile};
    const QList<int> counts = Bench::runsOnce() ? QList{1} : QList{1, 2, 4};
    // Velmora's figures are of the voice loaded for each count of threads that it chooses between, as it is a moment
    // after it starts: it speaks once, and then loads the other count. Its start has figures of its own.
    timesToFirstSound(tts, sentence, 60s);
    EXPECT_TRUE(waitForRest(voice.get()));
    std::map<Kind, double> quick;
    for (const Kind kind : kinds) {
        const Neighbours::Busy busy(kind);
        if (kind != Kind::none && !busy.isRunning())
            GTEST_SKIP() << "No neighbour could be started: " << Neighbours::describe(kind);
        const QString beside = Neighbours::describe(kind) + ", on " + where;
        const FirstSounds chosen = timesToFirstSound(tts, sentence, 60s);
        quick[kind] = Bench::median(chosen.heard);
        std::map<int, double> fixed;
        for (const int threads : counts) {
            PiperService pinned(withOptions({"--threads", QString::number(threads)}));
            fixed[threads] = Bench::median(timesToFirstSound(pinned.tts, sentence, 60s).heard);
        }

        // The floor: the voice program alone on each count of threads, spinning and not; the best of them.
        std::optional<EngineFloors::Best> best;
        std::map<bool, double> bySpinning;
        std::map<int, double> byThreads;
        for (const int threads : counts) {
            for (const bool spins : {false, true}) {
                const auto alone =
                    withOptions({"--threads", QString::number(threads), "--spinning", spins ? "yes" : "no"});
                const double time = EngineFloors::firstClip(*alone, sentence);
                if (!best || time < best->time)
                    best = EngineFloors::Best{time, threads, spins};
                bySpinning[spins] = bySpinning.contains(spins) ? std::min(bySpinning[spins], time) : time;
                if (!spins)
                    byThreads[threads] = time;
            }
        }
        const QString floorName = QString("the voice program alone, %1, its best").arg(best->name());
        Bench::report(
            {.what = QString("First sentence to first sound, Piper, %1, threads chosen by Velmora").arg(beside),
             .value = quick[kind],
             .goal = kind == Kind::none ? "within 1.2×" : "within 1.5×",
             .floor = best->time,
             .floorName = floorName});
        // Where the time goes: Velmora's path ends when the sound server has taken the first block.
        Bench::report({.what = "The same, to the sound server's taking the first sound, threads chosen by Velmora",
                       .value = Bench::median(chosen.taken),
                       .floor = best->time,
                       .floorName = floorName});
        Bench::report({.what = "The same, from the sound server's taking it to the recording's hearing it",
                       .value = Bench::median(afterTaken(chosen))});
        for (const auto& [threads, time] : fixed)
            Bench::report({.what = QString("The same, Velmora's voice fixed at %1").arg(threadsNamed(threads)),
                           .value = time,
                           .floor = best->time,
                           .floorName = floorName});
        for (const auto& [threads, time] : byThreads)
            Bench::report(
                {.what = QString("The voice program alone, %1, spinning off, %2").arg(threadsNamed(threads), beside),
                 .value = time,
                 .floor = best->time,
                 .floorName = "its best"});
        Bench::report({.what = QString("The voice program alone, %1, its threads spinning").arg(beside),
                       .value = bySpinning[true],
                       .floor = bySpinning[false],
                       .floorName = "not spinning, each at its best count of threads"});
    }
    Bench::report(
        {.what =
             QString("The same, Piper, beside stress-ng against alone, on %1, threads chosen by Velmora").arg(where),
         .value = quick[Kind::stress],
         .goal = "within 2× (half the quiet speed)",
         .floor = quick[Kind::none],
         .floorName = "alone"});
}

/// The voice program's own memory as Velmora runs it, loaded for each count of threads that it chooses between, against
/// the voice loaded once.
TEST(Mouth, PiperVoiceMemory) {
    const auto voice = piperVoice();
    ASSERT_TRUE(voice);
    const auto privateMegabytes = [&voice](const QStringList& options) {
        PiperVoice program(*PiperVoice::locate(voice->model()), voice->config(), options);
        program.start();
        EXPECT_TRUE(program.synthesize(sentence, 1.0, {}, [](const AudioClip&) {}));
        double kilobytes = 0;
        QFile rollup(QString("/proc/%1/smaps_rollup").arg(*program.processID()));
        EXPECT_TRUE(rollup.open(QIODevice::ReadOnly));
        for (const QByteArray& line : rollup.readAll().split('\n')) {
            if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
                kilobytes += line.simplified().split(' ').value(1).toDouble();
        }
        return kilobytes / 1024;
    };
    const int most = std::min(Neighbours::coreCount(), 4);
    Bench::report(
        {.what = QString("The voice program's private memory after a sentence, as Velmora runs it, on %1 cores")
                     .arg(Neighbours::coreCount()),
         .value = privateMegabytes({}),
         .unit = "MB",
         .floor = privateMegabytes({"--threads", QString::number(most)}),
         .floorName = QString("loaded once, for %1").arg(threadsNamed(most))});
}

TEST(Mouth, ReplyIsHeardBeforeItsStreamEnds) {
    const auto voice = piperVoice();
    ASSERT_TRUE(voice);
    PiperService service(voice);
    TTSService& tts = service.tts;
    voice->start();

    DesktopSound::SpeakerRecording recording;
    auto [writer, pieces] = Stream<QString>::open();
    auto speaking = tts.speak(std::move(pieces), {});
    QElapsedTimer clock;
    clock.start();
    std::optional<double> heardAt;
    for (const QString& piece : replies) {
        for (const QString& word : piece.split(' ')) {
            writer.push(word + ' ');
            runEventLoop(60ms); // a brain's pace
            if (!heardAt && recording.hasSound())
                heardAt = Bench::elapsed(clock);
        }
    }
    const double ended = Bench::elapsed(clock);
    writer.finish();
    EXPECT_TRUE(await(std::move(speaking), 60s));
    ASSERT_TRUE(heardAt) << "nothing was heard while the reply streamed";
    EXPECT_GT(Pcm::peak(recording.samples()), 0.1);
    Bench::report({.what = "Sound began before the reply's stream ended, by", .value = ended - *heardAt});
}

TEST(Mouth, IntelligibilityOfPiperAndFlite) {
    const auto voice = piperVoice();
    const auto ears = HubModels::whisper("base");
    ASSERT_TRUE(voice && ears);
    WhisperEngine recognizer(*WhisperEngine::locate(*ears));
    recognizer.start();
    PiperService service(voice);
    TTSService& tts = service.tts;

    for (const auto& [engine, voiceID] : {std::pair{"Piper", "kokoro:af_heart"}, {"Flite", "system:slt"}}) {
        service.test.settings.setVoiceID(voiceID);
        double errors = 0;
        double total = 0;
        for (const QString& reply : replies.first(Bench::runs(static_cast<int>(replies.size())))) {
            DesktopSound::SpeakerRecording recording;
            EXPECT_TRUE(await(tts.speak(Stream<QString>::of({reply}), {}), 60s));
            runEventLoop(300ms);
            const auto heard = recognizer.transcribe(recording.samples(), {});
            errors += double(WordErrors::count(WordErrors::words(reply), WordErrors::words(heard.value_or(""))));
            total += double(WordErrors::words(reply).size());
        }
        Bench::report({.what = QString("Word errors of Whisper base on the recorded replies, %1").arg(engine),
                       .value = 100 * errors / total,
                       .unit = "%",
                       .goal = QString(engine) == "Piper" ? "under 5 %" : ""});
    }
}

#endif
