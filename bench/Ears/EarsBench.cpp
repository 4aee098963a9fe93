/*
 * Measures speech recognition by its speed, word errors and memory, with PocketSphinx's recordings
 * and synthesized phrases as material. Some tests hand samples straight to a recognizer; the
 * others play a sound file into the microphone while a SpeechListener listens, and count the time
 * from its finish call to the transcript. Where a floor is given, it comes from the recognizer
 * being fed the same sound without the listening path. When the benches run only once, the tests
 * that go through the models keep to Whisper Base, and the lists of utterances are cut as well.
 */
#include "Bench.h"
#include "Ears/SpeechListener.h"
#include "EngineFloors.h"
#include "Neighbours.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/WordErrors.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// File names are appended to this directly, so the closing slash is needed.
const QString recordings = "/usr/share/pocketsphinx/test/data/";

/// The phrases of the journeys and the README.
const QStringList phrases{
    "what is the weather in london today",
    "open the calculator",
    "pause music",
    "set a timer for two minutes",
    "create a note saying buy milk",
    "remind me to buy bread",
    "organize my downloads",
    "find the pdf about the lease",
    "show my photos of receipts",
    "what's going on on my laptop",
    "make a chart of this table",
    "show me a 3d solar system",
    "call the restaurant and book a table for two",
};

/// The recognizers that Velmora can run, each with the goals it is held to: Parakeet is the default.
struct Candidate {
    // The tests pick their candidates by this text, so a changed name has to be changed in their
    // filters too.
    QString name;
    // A function and not a path, so that a model is looked up only when a test gets to its
    // candidate. No value fails the test that asked.
    std::function<std::optional<QString>()> model;
    QString recordedGoal;
    QString synthesizedGoal;
    // Where this is empty, ReleaseToFinalTranscript falls back to a goal relative to its floor.
    QString releaseGoal;
};

const QList<Candidate>& candidates() {
    // Built on the first call and kept for the rest of the program, so references to its entries
    // stay valid.
    static const QList<Candidate> list{
        {"Whisper Tiny", [] { return HubModels::whisper("tiny"); }, "", "", ""},
        {"Whisper Base", [] { return HubModels::whisper("base"); }, "", "", ""},
        {"Whisper Small", [] { return HubModels::whisper("small"); }, "", "", ""},
        {"Parakeet TDT 0.6B v3", [] { return HubModels::parakeet(); }, "under 3 %", "under 5 %", "under 400 ms"},
    };
    return list;
}

/// The recognizer program's threads: one a core it may run on, at most four.
int threads() {
    // This has to agree with the count that the recognizer program picks for itself, as the
    // reports name it and the search for the best floor ends at it.
    return std::min(4, Neighbours::coreCount());
}

struct Utterance {
    QString said;
    Samples samples;
};

// Interpolates linearly between the two nearest input samples. From 22,050 to 16,000 a second,
// 2205 samples become 1600, and result 2 lies at 2 * 22050 / 16000 = 2.756, about three quarters
// of the way from sample 2 to sample 3. Empty input gives an empty result, and the loop that takes
// one off the size never runs.
Samples resampled(const Samples& samples, int from, int to) {
    Samples result(size_t(double(samples.size()) * to / from));
    for (size_t index = 0; index < result.size(); ++index) {
        const double at = double(index) * from / to;
        // Both neighbours are held to the last sample. When two samples are stretched to four,
        // result 3 lies at 1.5, past the end, and repeats sample 1.
        const size_t left = std::min(size_t(at), samples.size() - 1);
        const size_t right = std::min(left + 1, samples.size() - 1);
        result[index] = float(samples[left] + (samples[right] - samples[left]) * (at - double(left)));
    }
    return result;
}

/// Each phrase in three of Flite's voices and in espeak-ng's.
QList<Utterance> synthesized() {
    QList<Utterance> utterances;
    // The full list is 13 phrases in four voices, the 52 that the reports name in fixed text; a
    // phrase added or removed changes that number.
    for (const QString& phrase : phrases.first(Bench::runs(static_cast<int>(phrases.size())))) {
        for (const QString voice : {"slt", "rms", "awb"})
            utterances.append({phrase, Sounds::read(Sounds::speechFile(phrase, voice))});
        // Each phrase overwrites the same file, so it is read before the next one is spoken.
        const QString path = Sandbox::path("espeak.wav");
        EXPECT_TRUE(Process::runBlocking({.program = "espeak-ng", .arguments = {"-v", "en-us", "-w", path, phrase}}));
        // espeak-ng's sound is taken to be at 22,050 samples a second and brought to 16,000.
        utterances.append({phrase, resampled(Sounds::read(path), 22'050, 16'000)});
    }
    return utterances;
}

/// The real recordings that PocketSphinx comes with: a novel read aloud, and playing cards called out.
QList<Utterance> recorded() {
    QList<Utterance> utterances;
    // A line such as "<s> ten of clubs </s> (007)" gives the words and the name of the sound file
    // without its ending. The file lies in the folder that the list's own path begins with, so in
    // the cards list this one is cards/007.wav.
    const QRegularExpression line(R"(<s>(.*)</s> \((.*)\))");
    for (const QString list : {"librivox/transcription", "cards/cards.transcription"}) {
        for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(recordings + list))))
            utterances.append({match.captured(1).simplified(),
                               Sounds::read(recordings + list.section('/', 0, 0) + '/' + match.captured(2) + ".wav")});
    }
    return utterances;
}

struct Score {
    // In percent of all words spoken, not a mean over the utterances: one error in 2 words and
    // none in 8 make 10 %, not 25 %.
    double errorRate = 0;
    double medianMs = 0;
};

// Runs every utterance through hear, one after the other. The function returns only text, so a
// caller turns a failure into an empty string, and the words that were said then count against the
// recognizer. The list needs at least one word in all, as the errors are divided by their number.
Score score(const QList<Utterance>& utterances, const std::function<QString(const Samples&)>& hear) {
    double errors = 0;
    double total = 0;
    QList<double> times;
    for (const Utterance& utterance : utterances.first(Bench::runs(static_cast<int>(utterances.size())))) {
        QElapsedTimer clock;
        clock.start();
        const QString heard = hear(utterance.samples);
        // Taken before the words are compared, so that only the recognizer is timed.
        times.append(Bench::elapsed(clock));
        const QStringList said = WordErrors::words(utterance.said);
        errors += double(WordErrors::count(said, WordErrors::words(heard)));
        total += double(said.size());
    }
    return {100 * errors / total, Bench::median(times)};
}

// Feeds the recognizer a finished recording as a stream of blocks, the form in which it takes live
// sound. Partial transcripts are ignored, and a failure gives an empty text.
QString sphinxHears(SpeechRecognizer& recognizer, const Samples& samples) {
    std::vector<Samples> blocks;
    // Only full blocks of 320 samples are passed on: 1000 samples make three blocks, and the last
    // 40 are left out. Comparing the distance to the end keeps the iterator from stepping past it.
    for (auto next = samples.begin(); samples.end() - next >= 320; next += 320)
        blocks.emplace_back(next, next + 320);
    auto audio = Stream<Samples>::of(std::move(blocks));
    return recognizer.transcribe(audio, [](const QString&) {}).value_or("");
}

// Adds up the kernel's Private_ lines, so pages shared with other processes, such as those of
// common libraries, are left out. The lines are in KiB: "Private_Dirty: 2048 kB" adds 2,097,152
// bytes, which the reports show as 2.1 MB.
qint64 privateBytes(qint64 pid) {
    qint64 total = 0;
    for (const QByteArray& line : Sandbox::read(QString("/proc/%1/smaps_rollup").arg(pid)).split('\n')) {
        if (line.startsWith("Private_"))
            total += line.simplified().split(' ').value(1).toLongLong() * 1024;
    }
    return total;
}

/// The whole listening path, microphone included, hearing with this model once it has loaded.
struct ListeningPath {
    // Has to stay above the listener, which is built from its http and addresses. Members are
    // destroyed in reverse order, so the listener also goes first.
    TestSettings test;
    SpeechListener listener{AudioDevices::shared(), SpeechRecognizer::makeBuiltIn(), test.http, test.addresses};

    explicit ListeningPath(const QString& model) {
        // The engine is set before the probe, so that the probe waits for this model and loading
        // is not part of the first turn's time. The model's path has to be one that locate
        // accepts, as its result is used directly.
        listener.setWhisperEngine(std::make_shared<WhisperEngine>(*WhisperEngine::locate(model)));
        EXPECT_TRUE(await(listener.probe(), 120s));
    }
};

// No Whisper engine is set here, so this is the path with the built-in recognizer alone.
TEST(Ears, ReleaseToTranscript) {
    TestSettings test;
    SpeechListener listener(AudioDevices::shared(), SpeechRecognizer::makeBuiltIn(), test.http, test.addresses);
    const double loading = Bench::milliseconds([&] { EXPECT_TRUE(await(listener.probe())); }, 1);
    Bench::report({.what = "Loading the recognizer, off the main thread", .value = loading});

    std::array<double, 3> times{};
    for (double& time : times) {
        listener.start(AssistantMode::assistant, {});
        // Sound played before the microphone is open would be lost, and the transcript would miss
        // its beginning.
        ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
        DesktopSound::say(recordings + "librivox/sense_and_sensibility_01_austen_64kb-0880.wav");
        // The phrase has been played by now, so only the work that is left after the release is
        // timed.
        time = Bench::milliseconds([&] { EXPECT_THAT(*await(listener.finish(0ms)), HasText("young man")); }, 1);
    }
    // Puts the median in the middle: 140, 120 and 180 ms become 120, 140 and 180, and times[1] is
    // 140.
    std::ranges::sort(times);
    Bench::report({.what = "Release to transcript, three-second phrase", .value = times[1], .goal = "under 150 ms"});
}

// Compares the recognizers on the same sound without microphone or listener: first the built-in
// one, then each model in an engine of its own. Both sets of utterances are made once, before any
// recognizer runs.
TEST(Ears, WordErrorRate) {
    const QList<Utterance> speech = recorded();
    const QList<Utterance> voices = synthesized();
    // The warm-up calls below take the first recording, and a score over no words would have
    // nothing to divide by.
    ASSERT_GT(speech.size(), 0);

    const auto recognizer = SpeechRecognizer::makeBuiltIn();
    const auto sphinx = [&](const Samples& samples) { return sphinxHears(*recognizer, samples); };
    // An uncounted first call, so that what the recognizer does only once is not charged to the
    // first utterance.
    sphinx(speech.first().samples);
    for (const auto& [set, name] :
         {std::pair{&speech, "PocketSphinx's recordings"}, {&voices, "52 synthesized phrases"}}) {
        const Score built = score(*set, sphinx);
        Bench::report(
            {.what = QString("Word error rate, PocketSphinx, %1").arg(name), .value = built.errorRate, .unit = "%"});
    }

    // Run once, only the size that Velmora offers first.
    for (const Candidate& candidate : candidates()) {
        if (Bench::runsOnce() && candidate.name != "Whisper Base")
            continue;
        const auto file = candidate.model();
        ASSERT_TRUE(file) << "The model hub cannot be reached";
        const auto setup = WhisperEngine::locate(*file);
        ASSERT_TRUE(setup) << "whisper.cpp is missing";
        WhisperEngine engine(*setup);
        engine.start();
        // Counted apart from the word errors, as a failed utterance and one heard as silence both
        // come back as empty text.
        int failures = 0;
        // A failed utterance ends the program; the next one starts it again, as a hold of the key does.
        const auto hear = [&](const Samples& samples) {
            engine.start();
            const auto heard = engine.transcribe(samples, {});
            failures += heard ? 0 : 1;
            return heard.value_or("");
        };
        // Warms the model up, as with PocketSphinx above. It goes through the same function, so a
        // failure here is counted too.
        hear(speech.first().samples);
        const Score real = score(speech, hear);
        const Score spoken = score(voices, hear);
        const QString& what = candidate.name;
        Bench::report({.what = what + ", word error rate, PocketSphinx's recordings",
                       .value = real.errorRate,
                       .unit = "%",
                       .goal = candidate.recordedGoal});
        Bench::report({.what = what + ", word error rate, 52 synthesized phrases",
                       .value = spoken.errorRate,
                       .unit = "%",
                       .goal = candidate.synthesizedGoal});
        // Taken from the synthesized phrases, which are short commands such as a user would speak,
        // and not from the recordings.
        Bench::report({.what = QString("%1, median time to hear a phrase, %2 threads").arg(what).arg(threads()),
                       .value = spoken.medianMs});
        // Read after both sets, so that it includes what the program has allocated while hearing
        // them.
        Bench::report({.what = what + ", private memory of the recognizer",
                       .value = double(privateBytes(*engine.processID())) / 1e6,
                       .unit = "MB"});
        if (failures > 0)
            Bench::report({.what = what + ", utterances that failed", .value = double(failures), .unit = ""});
    }
}

namespace {

struct Turns {
    // The turns whose times are returned.
    int runs = 1;
    int settling = 0; ///< Turns before them that are not counted.
    // The longest wait for the transcript of one turn; a busy machine needs more.
    std::chrono::seconds patience = 120s;
};

/// Plays the three-second phrase ("… young man …") into the microphone while the listener listens, and gives each time
/// from the release to its transcript.
QList<double> releaseToTranscript(SpeechListener& listener, const QString& phrase, const Candidate& candidate,
                                  Turns turns) {
    QList<double> times;
    // With one settling turn and three runs there are four turns: turn 0 is played and checked
    // like the others, but only turns 1 to 3 give a time.
    for (int turn = 0; turn < turns.settling + turns.runs; ++turn) {
        listener.start(AssistantMode::assistant, {});
        if (!waitUntil(DesktopSound::isMicrophoneOpen)) {
            ADD_FAILURE() << "The microphone did not open";
            // The times gathered so far are still returned, so the list can be shorter than the
            // runs asked for.
            break;
        }
        DesktopSound::say(phrase);
        // Starts once the phrase has been played, just before finish, which stands for the release
        // of the key.
        QElapsedTimer clock;
        clock.start();
        // Without the waits' heartbeat, which takes turns from the recognizer's threads on busy cores.
        auto finished = listener.finish(0ms);
        EXPECT_TRUE(waitUntilAnnounced([&finished] { return finished.isReady(); }, turns.patience));
        // The result is ready by now, so this await only fetches it. The words are checked in
        // every turn, as a quick but wrong transcript would make the time meaningless.
        EXPECT_THAT(*await(std::move(finished)), HasText("young man")) << candidate.name.toStdString();
        if (turn >= turns.settling)
            times.append(Bench::elapsed(clock));
    }
    return times;
}

} // namespace

// Sets the whole listening path against whisper-floor, a program that calls the model directly on
// the same samples. The path is timed first; the floor then runs as a process of its own, once
// with rests and once without.
TEST(Ears, ReleaseToFinalTranscript) {
    const QString phrase = recordings + "librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
    const Samples samples = Sounds::read(phrase);
    // The bare program cannot read a WAV file; it takes plain 32-bit floats.
    const QString raw = EngineFloors::rawSamples(samples, "phrase.f32");
    for (const Candidate& candidate : candidates()) {
        if (candidate.name == "Whisper Tiny" || (Bench::runsOnce() && candidate.name != "Whisper Base"))
            continue;
        const auto file = candidate.model();
        ASSERT_TRUE(file) << "The model hub cannot be reached";
        ListeningPath path(*file);
        SpeechListener& listener = path.listener;

        const QList<double> times = releaseToTranscript(listener, phrase, candidate, {.runs = Bench::runs(5)});

        // The bare program runs as the recognizer does: through the engine folder's loader, or as it is. It hears the
        // phrase back to back, and after a rest as long as the phrase, as the recognizer rests while the user speaks.
        const auto engine = WhisperEngine::locate(*file);
        const QString bare = Sandbox::buildPath("benchmarks/whisper-floor");
        // An engine with arguments is started through a loader. Its first two arguments are kept
        // and the bare program follows them, so the command reads loader, two arguments,
        // whisper-floor, model, samples, runs, pause. Without arguments whisper-floor is started
        // itself.
        const bool isPrivate = !engine->arguments.isEmpty();
        const auto floor = [&](int pause) {
            // The passive OpenMP policy lets waiting threads sleep instead of spinning. The
            // timeout covers loading the model and all runs with their pauses.
            const auto run = Process::runBlocking(
                {.program = isPrivate ? engine->executable : bare,
                 .arguments = (isPrivate ? engine->arguments.mid(0, 2) << bare : QStringList())
                              << *file << raw << QString::number(Bench::runs(5)) << QString::number(pause),
                 .environment = {{"OMP_WAIT_POLICY", "PASSIVE"}},
                 .timeout = 2min});
            EXPECT_TRUE(run && run->exitCode == 0);
            const QString output = run ? QString::fromUtf8(run->output) : QString();
            EXPECT_THAT(output, HasText("young man"));
            // The program prints the median and then the transcript, so "312.5 … young man …"
            // gives 312.5.
            return output.split(' ').first().toDouble();
        };
        // The length of the phrase in milliseconds: 48,000 samples at 16,000 a second would be a
        // rest of 3000. The multiplication comes first, so that the whole-number division does not
        // cut the result to full seconds.
        const double rested = floor(int(samples.size() * 1000 / SpeechRecognizer::sampleRate));
        const double backToBack = floor(0);
        Bench::report({.what = QString("Release to transcript, three-second phrase, %1, %2 threads on %3 cores")
                                   .arg(candidate.name)
                                   .arg(threads())
                                   .arg(QThread::idealThreadCount()),
                       .value = Bench::median(times),
                       .goal = candidate.releaseGoal.isEmpty() ? "within 1.2×" : candidate.releaseGoal,
                       .floor = rested,
                       .floorName = "the model called directly, after a rest as long as the phrase"});
        // Shows what the rest alone costs the model, so that this share is not taken for a cost of
        // the listening path.
        Bench::report({.what = "The same phrase, " + candidate.name + ", the model called directly back to back",
                       .value = backToBack,
                       .floor = rested,
                       .floorName = "after a rest as long as the phrase"});
        Bench::report({.what = "Private memory of the recognizer, " + candidate.name,
                       .value = double(privateBytes(*listener.whisperEngine()->processID())) / 1e6,
                       .unit = "MB"});
    }
}

/// Release to transcript with a neighbour that keeps the cores busy, against the recognizer program fed the same file
/// on the same busy cores with its best count of threads; and beside stress-ng against the path's own quiet speed.
TEST(Ears, ReleaseToTranscriptBesideANeighbour) {
    using Neighbours::Kind;
    // The phrase is the one that releaseToTranscript expects to hear "young man" in.
    const QString phrase = recordings + "librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
    const Samples samples = Sounds::read(phrase);
    const QString raw = EngineFloors::rawSamples(samples, "phrase.f32");
    // Once, as CI runs it, only that it works: no rest before the floor, and one neighbour.
    const int pause = Bench::runsOnce() ? 0 : int(samples.size() * 1000 / SpeechRecognizer::sampleRate);
    // Both lists hold none and stress, as the last report of each candidate sets one against the
    // other.
    const QList<Neighbours::Kind> kinds = Bench::runsOnce()
                                              ? QList{Kind::none, Kind::stress}
                                              : QList{Kind::none, Kind::stress, Kind::fourPrograms, Kind::compile};
    const QString cores = QString("%1 cores (%2)").arg(Neighbours::coreCount()).arg(Neighbours::cores());
    for (const Candidate& candidate : candidates()) {
        if (candidate.name == "Whisper Tiny" || candidate.name == "Whisper Small" ||
            (Bench::runsOnce() && candidate.name != "Whisper Base"))
            continue;
        const auto file = candidate.model();
        ASSERT_TRUE(file) << "The model hub cannot be reached";
        ListeningPath path(*file);
        SpeechListener& listener = path.listener;
        // The path's median for each neighbour, kept beyond the loop for the comparison after it.
        std::map<Kind, double> quick;
        for (const Kind kind : kinds) {
            // Lives to the end of this pass, so that the path and its floor are measured beside
            // the same neighbour.
            const Neighbours::Busy busy(kind);
            // Skipping leaves the whole test, with the neighbours and candidates still to come;
            // reports already made stand. Without a neighbour there is nothing that has to be
            // running.
            if (kind != Kind::none && !busy.isRunning())
                GTEST_SKIP() << "No neighbour could be started: " << Neighbours::describe(kind);
            // The first turn after a change of neighbour settles the cores.
            const QList<double> times = releaseToTranscript(listener, phrase, candidate,
                                                            {.runs = Bench::runs(3), .settling = 1, .patience = 300s});
            quick[kind] = Bench::median(times);

            // The floor: each count of threads up to the recognizer's own, the best of them.
            std::optional<std::pair<double, int>> best;
            // More threads can be slower on busy cores, so each count is tried. If one to four
            // threads take 900, 500, 420 and 460 ms, the floor is 420 with three. Run once, only
            // the recognizer's own count is tried.
            for (int count = Bench::runsOnce() ? threads() : 1; count <= threads(); ++count) {
                const auto [time, text] = EngineFloors::hearDirectly(*file, raw, Bench::runs(3), pause, count);
                EXPECT_THAT(text, HasText("young man"));
                // On a tie the smaller count stays, as it was tried first.
                if (!best || time < best->first)
                    best = {time, count};
            }
            Bench::report(
                {.what = QString("Release to transcript, three-second phrase, %1, %2, %3 threads on %4")
                             .arg(candidate.name, Neighbours::describe(kind))
                             .arg(threads())
                             .arg(cores),
                 .value = quick[kind],
                 .goal = kind == Kind::none ? "within 1.2×" : "within 1.5×",
                 .floor = best->first,
                 .floorName = QString("the recognizer program fed the file, %1 threads, its best").arg(best->second)});
        }
        // Here the path is its own floor: 400 ms alone and 700 ms beside stress-ng make 1.75×,
        // which is within the goal.
        Bench::report({.what = QString("The same, %1, beside stress-ng against alone").arg(candidate.name),
                       .value = quick[Kind::stress],
                       .goal = "within 2× (half the quiet speed)",
                       .floor = quick[Kind::none],
                       .floorName = "alone"});
    }
}

/// The same words through the whole path, microphone included, as the worker gives for the file: with Whisper Base,
/// and with Parakeet, the default.
TEST(Ears, PathHearsWhatTheWorkerHears) {
    QList<std::pair<QString, QString>> sets; // what was said, and its file
    // The same lists as recorded() reads, but the file paths are kept, as the microphone needs a
    // file to play and the worker reads the same one.
    const QRegularExpression line(R"(<s>(.*)</s> \((.*)\))");
    for (const QString list : {"librivox/transcription", "cards/cards.transcription"}) {
        for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(recordings + list))))
            sets.append({match.captured(1).simplified(),
                         recordings + list.section('/', 0, 0) + '/' + match.captured(2) + ".wav"});
    }
    // Each is played into the microphone as long as it lasts: run once, one of each set.
    sets = sets.first(Bench::runs(static_cast<int>(sets.size())));
    // Taken after the cut and before the phrases are added: entries below this index are
    // recordings, and those from it on are phrases.
    const qsizetype recordingCount = sets.size();
    const QStringList spoken = phrases.first(Bench::runs(static_cast<int>(phrases.size())));
    for (const QString& phrase : spoken)
        sets.append({phrase, Sounds::speechFile(phrase, "slt")});

    for (const Candidate& candidate : candidates()) {
        if (candidate.name != "Whisper Base" && (Bench::runsOnce() || !candidate.name.startsWith("Parakeet")))
            continue;
        const auto file = candidate.model();
        ASSERT_TRUE(file) << "The model hub cannot be reached";
        ListeningPath path(*file);
        SpeechListener& listener = path.listener;
        // An engine of its own beside the listener's, so a failure or restart of one does not
        // touch the other.
        WhisperEngine worker(*WhisperEngine::locate(*file));
        worker.start();

        // The set chooses the pair and the listener the place in it: set * 2 is the path and set *
        // 2 + 1 the worker, so the phrases are at 2 and 3.
        std::array<double, 4> errors{}; // path and worker, on the recordings and on the phrases
        std::array<double, 2> words{};
        for (qsizetype index = 0; index < sets.size(); ++index) {
            // Inside this loop, path is the sound file and hides the ListeningPath, which is
            // reached through the listener reference taken above.
            const auto& [said, path] = sets[index];
            const size_t set = index < recordingCount ? 0 : 1;
            listener.start(AssistantMode::assistant, {});
            ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
            DesktopSound::say(path);
            // A failure becomes an empty text, so its words count as errors of the path; the
            // worker is treated alike below.
            const QString heard = await(listener.finish(0ms), 60s).value_or("");
            worker.start(); // again, after a failure
            const auto written = worker.transcribe(Sounds::read(path), {});
            if (!written)
                std::fprintf(stderr, "The worker failed: %s\n", qPrintable(written.error().message));
            const QString alone = written.value_or("");
            const QStringList expected = WordErrors::words(said);
            errors[set * 2] += double(WordErrors::count(expected, WordErrors::words(heard)));
            errors[set * 2 + 1] += double(WordErrors::count(expected, WordErrors::words(alone)));
            // Counted once, as both sides are measured against the same words.
            words[set] += double(expected.size());
            // A difference is printed and does not fail the test, as either side may be the one
            // that misheard. The report compares the rates.
            if (heard != alone)
                std::fprintf(stderr, "%s, path: %s | worker: %s\n", qPrintable(candidate.name), qPrintable(heard),
                             qPrintable(alone));
        }
        for (const size_t set : {0U, 1U}) {
            const QString name = set == 0 ? QString("PocketSphinx's recordings")
                                          : QString("%1 phrases in Flite's slt").arg(spoken.size());
            // With 60 words said, 3 errors of the path and 2 of the worker are 5 % against a floor
            // of 3.3 %.
            Bench::report({.what = "Word errors of the whole path, " + candidate.name + ", " + name,
                           .value = 100 * errors[set * 2] / words[set],
                           .unit = "%",
                           .goal = "no worse than the worker",
                           .floor = 100 * errors[set * 2 + 1] / words[set],
                           .floorName = "the worker on the file"});
        }
    }
}

} // namespace
