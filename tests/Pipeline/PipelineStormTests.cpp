// Thousands of random interleavings of the shortcut, typed requests, Escape and brains that stream slowly, fail or
// answer at once. Under the sanitizers this shows a use after free or a leak; the checks show a late result that lands
// in a newer turn. A failure prints its seed; VELMORA_STORM_SEED replays it.

#include "Pipeline/PipelineCoordinator.h"
#include "Support/Async.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"

#include <QRegularExpression>

#include <random>

namespace {

using Random = std::mt19937;

int pick(Random& random, int below) {
    return std::uniform_int_distribution(0, below - 1)(random);
}

/// Every piece of a reply is tagged with the number of the request that asked for it: «7».
QString tag(int request) {
    return QString("«%1»").arg(request);
}

std::set<int> tagsIn(const QString& text) {
    static const QRegularExpression pattern("«(\\d+)»");
    std::set<int> tags;
    for (const auto& match : pattern.globalMatch(text))
        tags.insert(match.captured(1).toInt());
    return tags;
}

/// The request number in a prompt "ask 7" or a transcript "say 7".
int numberIn(const QString& prompt) {
    return prompt.section(' ', -1).toInt();
}

struct StormEars : SpeechListening {
    Random& random;
    Callbacks callbacks;
    bool isOpen = false;
    int heard = 0;

    explicit StormEars(Random& random) : random(random) {}

    void start(AssistantMode, Callbacks given) override {
        callbacks = std::move(given);
        isOpen = true;
    }
    QCoro::Task<Result<QString>> finish(std::chrono::milliseconds) override {
        isOpen = false;
        const int wait = pick(random, 3);
        const QString transcript = pick(random, 5) == 0 ? QString() : QString("say %1").arg(1000 + ++heard);
        if (wait > 0)
            co_await Async::sleep(std::chrono::milliseconds(wait));
        co_return transcript;
    }
    void cancel() override { isOpen = false; }
};

/// Answers each request in one of three ways; the slow ones are fed by the storm.
struct StormBrain : AssistantBrain {
    Random& random;
    struct Open {
        int request;
        StreamWriter<BrainEvent> writer;
    };
    std::vector<Open> open;
    int answered = 0;

    explicit StormBrain(Random& random) : random(random) {}

    Stream<BrainEvent> respond(BrainRequest request) override {
        const int number = numberIn(request.ownWords());
        switch (pick(random, 4)) {
        case 0: return Stream<BrainEvent>::of({BrainEvent::token(tag(number)), BrainEvent::answered(BrainTier::tovan)});
        case 1: return Stream<BrainEvent>::of({}, Failure::failed("The brain broke."));
        default: {
            auto [writer, events] = Stream<BrainEvent>::open();
            open.push_back({number, writer});
            return std::move(events);
        }
        }
    }
    bool isAvailable() const override { return true; }

    /// Moves one slow answer along: a status, a piece, its end, a failure, or dropping it unfinished.
    void feed() {
        if (open.empty())
            return;
        const auto at = open.begin() + pick(random, static_cast<int>(open.size()));
        switch (pick(random, 6)) {
        case 0: at->writer.push(BrainEvent::status("Thinking")); return;
        case 1:
        case 2: at->writer.push(BrainEvent::token(tag(at->request))); return;
        case 3:
            at->writer.push(BrainEvent::answered(BrainTier::orvenn));
            at->writer.finish();
            break;
        case 4: at->writer.fail(Failure::failed("The connection broke.")); break;
        default: break;
        }
        ++answered;
        open.erase(at);
    }
};

/// Speaks slowly enough to be stopped midway, and checks that one utterance never mixes two replies.
struct StormVoice : VoiceOutput {
    std::set<int> mixed;
    int utterances = 0;

    QCoro::Task<Result<>> speak(Stream<QString> pieces, LevelHandler onLevel) override {
        ++utterances;
        std::set<int> heard;
        while (const auto piece = co_await pieces.next()) {
            heard.merge(tagsIn(*piece));
            onLevel(0.5);
            co_await Async::sleep(1ms);
        }
        if (heard.size() > 1)
            mixed.merge(heard);
        co_return {};
    }
    void stop() override {}
};

/// A route that takes a moment over some requests, and one that answers others without the brain.
struct SlowRoute : Route {
    bool matches(const Turn& turn) const override { return numberIn(turn.text()) % 3 == 0; }
    QCoro::Task<> run(Turn& turn) override {
        co_await Async::sleep(1ms);
        if (!turn.isCancelled())
            turn.appendBlock("[looked]");
    }
};

struct CannedRoute : Route {
    bool matches(const Turn& turn) const override { return numberIn(turn.text()) % 7 == 0; }
    QCoro::Task<> run(Turn& turn) override {
        turn.endBeforeBrain();
        turn.setReplyWithoutBrain(tag(numberIn(turn.text())));
        co_return;
    }
};

/// Holds some requests back until "Allow & Run", which then goes on to the brain.
struct GatedRoute : Route {
    bool matches(const Turn& turn) const override { return numberIn(turn.text()) % 5 == 0; }
    QCoro::Task<> run(Turn& turn) override {
        pending = turn.text();
        turn.endBeforeBrain();
        co_return;
    }
    std::optional<QString> grantPendingPermission() override { return std::exchange(pending, {}); }
    QCoro::Task<> resume(Turn& turn) override {
        co_await Async::sleep(1ms);
        if (!turn.isCancelled())
            turn.appendBlock("[allowed]");
    }

    std::optional<QString> pending;
};

struct Storm : TestSettings {
    Random random;
    AppState state{defaults};
    StormEars ears{random};
    StormBrain brain{random};
    StormVoice voice;
    std::optional<PipelineCoordinator> coordinator;
    QList<Exchange> exchanges;
    int asked = 0;

    explicit Storm(unsigned seed) : random(seed) {
        Routes routes;
        routes.push_back(std::make_unique<SlowRoute>());
        routes.push_back(std::make_unique<CannedRoute>());
        routes.push_back(std::make_unique<GatedRoute>());
        coordinator.emplace(state, ears, brain, voice, settings, std::move(routes));
        QObject::connect(&*coordinator, &PipelineCoordinator::exchangeCompleted,
                         [this](const Exchange& exchange) { exchanges.append(exchange); });
    }

    void step() {
        switch (pick(random, 13)) {
        case 0: coordinator->hotKeyPressed(); break;
        case 1: coordinator->hotKeyReleased(); break;
        case 2:
            state.setInputText(QString("ask %1").arg(++asked));
            coordinator->submitTyped();
            break;
        case 3: coordinator->cancelAndHide(); break;
        case 4:
            if (ears.isOpen)
                ears.callbacks.onPartial("say");
            break;
        case 5:
            if (ears.isOpen && pick(random, 4) == 0) {
                ears.isOpen = false;
                ears.callbacks.onFailure(Failure::unavailable("No microphone."));
            }
            break;
        case 6:
            // Now and then long enough for a held press to become a hold.
            runEventLoop(state.isHotKeyHeld() && !ears.isOpen && pick(random, 2) == 0 ? 170ms : 1ms);
            break;
        default: brain.feed(); break;
        }
        QCoreApplication::processEvents();
    }

    /// What is on screen belongs to the request on screen, and every recorded exchange to its own request.
    void check() const {
        const auto shown = tagsIn(state.response());
        if (!shown.empty()) {
            ASSERT_EQ(shown.size(), 1U) << state.response().toStdString();
            ASSERT_EQ(*shown.begin(), numberIn(state.lastPrompt()))
                << "reply " << state.response().toStdString() << " under " << state.lastPrompt().toStdString();
        }
        for (const auto& exchange : exchanges)
            ASSERT_EQ(tagsIn(exchange.reply), std::set{numberIn(exchange.userPrompt)})
                << exchange.reply.toStdString() << " for " << exchange.userPrompt.toStdString();
        ASSERT_TRUE(voice.mixed.empty());
    }

    /// After Escape and every slow answer ended, nothing is left running.
    void settle() {
        coordinator->cancelAndHide();
        while (!brain.open.empty())
            brain.feed();
        runEventLoop(5ms);
        ASSERT_EQ(state.mascotState(), MascotState::idle);
        ASSERT_FALSE(state.isHotKeyHeld());
        ASSERT_FALSE(ears.isOpen);
        ASSERT_EQ(state.audioLevel(), 0);
    }
};

unsigned stormSeed() {
    if (const auto given = qEnvironmentVariable("VELMORA_STORM_SEED"); !given.isEmpty())
        return given.toUInt();
    return std::random_device{}();
}

TEST(PipelineStorm, RandomInterleavingsLeaveEachReplyInItsOwnTurn) {
    const unsigned seed = stormSeed();
    SCOPED_TRACE(testing::Message() << "VELMORA_STORM_SEED=" << seed);
    Random seeds(seed);
    constexpr int runs = 60;
    constexpr int stepsPerRun = 60;
    int turns = 0;
    qsizetype answers = 0;
    for (int run = 0; run < runs; ++run) {
        // Some runs end with the coordinator destroyed in the middle of a turn, as when the program quits.
        const bool destroyMidway = run % 4 == 3;
        {
            Storm storm(seeds());
            for (int step = 0; step < stepsPerRun; ++step) {
                storm.step();
                ASSERT_NO_FATAL_FAILURE(storm.check()) << "run " << run << ", step " << step;
            }
            if (!destroyMidway)
                ASSERT_NO_FATAL_FAILURE(storm.settle()) << "run " << run;
            turns += storm.asked + storm.ears.heard;
            answers += storm.exchanges.size();
            storm.coordinator.reset();
            while (!storm.brain.open.empty())
                storm.brain.feed();
            runEventLoop(3ms);
        }
        runEventLoop(1ms);
    }
    std::printf("storm: %d runs, %d steps, %d requests, %lld answered, seed %u\n", runs, runs * stepsPerRun, turns,
                static_cast<long long>(answers), seed);
}

} // namespace
