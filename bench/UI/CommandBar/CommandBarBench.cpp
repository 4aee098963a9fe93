/*
 * Measures the command bar from key press to long answers: its first frame, the way from
 * submitting to the request, stalls under a flood of tokens, memory over many turns and the
 * processor time of one token. The tests share a fixture whose coordinator talks to fakes. Those
 * that need real routes and the cloud client build a second coordinator on the same state, so the
 * bar shows its turns too. Most results are set against a floor measured in the same process.
 */
#include "Bench.h"
#include "Brain/Router/TestRouter.h"
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/StandardRoutes.h"
#include "Support/Text.h"
#include "TestSupport/BrainStandIn.h"
#include "UI/CommandBar/TestBar.h"

namespace {

using Bench::elapsed;
using Bench::median;

// Shows the window, waits for its next swapped frame and hides it again, and gives the median of
// the runs. The queued connection matters: the frame may be swapped on the render thread, and a
// quit that comes before the loop runs stays in the queue instead of being lost.
double timeToFirstFrame(QQuickWindow& window, const std::function<void()>& show, const std::function<void()>& hide) {
    QList<double> times;
    for (int run = 0; run < Bench::runs(9); ++run) {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QElapsedTimer clock;
        clock.start();
        show();
        loop.exec();
        times.append(elapsed(clock));
        hide();
        // Lets the hiding settle, so that its work does not fall into the next run.
        runEventLoop(200ms);
    }
    return median(times);
}

struct MainRoad : testing::Test, TestBar {
    FakeEars ears;
    FakeBrain brain;
    FakeVoice voice;
    // Built from the members above it, so it has to stay declared after them.
    PipelineCoordinator coordinator{state, ears, brain, voice, settings};

    // Joins the coordinator's signals to the bar, so that a key press or a cancelled turn shows or
    // hides the real panel.
    MainRoad() {
        QObject::connect(&coordinator, &PipelineCoordinator::showBar, &controller(), &CommandBarController::show);
        QObject::connect(&coordinator, &PipelineCoordinator::hideBar, &controller(), &CommandBarController::hide);
    }
};

/// Turns as the program takes them: the real coordinator and routes, and the cloud client with a router of the user's
/// own, played by a local stand-in.
struct CloudTurns {
    TestRouter cloud;
    CloudLLMRouterService router;
    PipelineCoordinator coordinator;

    // The settings are switched to the custom router while the router's own argument is worked
    // out, so the client is built with the choice already made. The members must keep their order:
    // cloud, router, coordinator.
    explicit CloudTurns(MainRoad& road)
        : router(withOwnRouter(cloud).collaborators),
          coordinator(road.state, road.ears, router, road.voice, road.settings, standardRoutes(road.state)) {}

    static TestRouter& withOwnRouter(TestRouter& cloud) {
        cloud.useCustomRouter();
        cloud.settings.setSelectedBrain(BrainTier::quillo);
        return cloud;
    }
};

TEST_F(MainRoad, PressToPaintedBar) {
    FloatingPanel& panel = controller().panel();
    QQuickWindow bare;
    bare.setFlags(panel.flags());
    bare.resize(panel.size());
    // The bare window has the panel's flags and size, so the difference between the two is what
    // the bar itself costs.
    const double floor = timeToFirstFrame(bare, [&] { bare.show(); }, [&] { bare.hide(); });
    const double bar =
        timeToFirstFrame(panel, [&] { coordinator.hotKeyPressed(); }, [&] { coordinator.cancelAndHide(); });
    Bench::report({"Press to painted bar", bar, "ms", "within 2×", floor, "a bare Qt Quick window"});
}

TEST_F(MainRoad, SubmitToRequestOnTheWire) {
    CloudTurns cloudTurns(*this);
    // The names bind to the members in the order of their declaration. Here "real" is the
    // coordinator with the cloud client, while the fixture's "coordinator" still talks to the fake
    // brain.
    auto& [cloud, router, real] = cloudTurns;
    QElapsedTimer clock;
    QList<double> times;
    cloud.custom.on(BrainStandIn::chatPath, [&](const RecordedRequest&) {
        times.append(elapsed(clock));
        return BrainStandIn::chat({"Hello"});
    });
    controller().show(true);
    for (int run = 0; run < Bench::runs(9); ++run) {
        state.setInputText("Tell me a joke");
        // Gives the bar time to take in the typed text before the clock starts.
        runEventLoop(400ms);
        clock.start();
        real.submitTyped();
        ASSERT_TRUE(waitUntil([this] { return state.mascotState() == MascotState::idle; }));
    }
    // One request for each run: a repeated or missing one would spoil the median.
    ASSERT_EQ(times.size(), Bench::runs(9));
    Bench::report({.what = "Submit to request on the wire, bar shown", .value = median(times), .goal = "under 15 ms"});
}

TEST_F(MainRoad, LongReply) {
    brain.reply.clear();
    controller().show(true);
    state.setInputText("Write a book");
    coordinator.submitTyped();
    runEventLoop(500ms);

    constexpr int tokenCount = 20'000;
    int sent = 0;
    double longestStall = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    // A tick can only run when the main thread is free, so the gap between two ticks shows how
    // long it was held up. The clock restarts before the tokens are pushed, which counts the
    // pushing towards the next gap. Ticks go on after the last token, so the work that follows it
    // is watched as well.
    ticker.callOnTimeout([&] {
        longestStall = std::max(longestStall, elapsed(sinceTick));
        sinceTick.start();
        // Ten tokens a tick spread the 20,000 over 2,000 ticks. Tokens 79, 159 and so on end a
        // paragraph, and of the others each thirteenth is bold.
        for (int burst = 0; burst < 10 && sent < tokenCount; ++burst, ++sent)
            brain.writers[0].push(BrainEvent::token(sent % 80 == 79 ? "end.\n\n" : sent % 13 ? "word " : "**bold** "));
    });
    ticker.start(1);
    ASSERT_TRUE(waitUntil([&] { return sent == tokenCount && model->answer() == state.response(); }, 120s));
    runEventLoop(300ms);
    Bench::report(
        {.what = "Longest main-thread stall in a 20,000-token reply", .value = longestStall, .goal = "under 50 ms"});
}

/// Private resident memory (RssAnon) of this process, in mebibytes.
double privateMegabytes() {
    const QString status = QString::fromUtf8(Sandbox::read("/proc/self/status"));
    // The kernel gives kibibytes: 204800 kB becomes 200. Without a match the captured text is
    // empty and the result is 0.
    return Text::pattern(R"(RssAnon:\s+(\d+) kB)").match(status).captured(1).toDouble() / 1024;
}

TEST_F(MainRoad, MemoryOverManyTurns) {
    CloudTurns cloudTurns(*this);
    auto& [cloud, router, real] = cloudTurns;
    cloud.custom.on(BrainStandIn::chatPath, BrainStandIn::chat({"Here is **one** thought, ", "and a *second* one."}));
    controller().show(true);
    int turns = 0;
    // The argument is a running total: after talk(50), talk(500) adds 450 turns.
    const auto talk = [&](int until) {
        for (; turns < until; ++turns) {
            state.setInputText(QString("Tell me thought number %1").arg(turns));
            real.submitTyped();
            // The request is awaited first, because the mascot may still be idle from the turn
            // before, and that alone would not prove that this turn has run.
            ASSERT_TRUE(waitUntil([&] { return cloud.custom.requests().size() == turns + 1; }));
            ASSERT_TRUE(waitUntil([this] { return state.mascotState() == MascotState::idle; }));
        }
    };
    talk(50);
    runEventLoop(500ms);
    const double afterFifty = privateMegabytes();
    talk(500);
    runEventLoop(500ms);
    Bench::report(
        {"Private memory after 500 turns", privateMegabytes(), "MB", "within 1.1×", afterFifty, "after 50 turns"});
}

} // namespace

namespace {

/// Processor time of the calling thread, in milliseconds.
double threadMilliseconds() {
    timespec now{};
    // This clock stands still while the thread sleeps, so waiting in the event loop costs nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The main thread's processor time for showing one token, as a local model writes them, early in an answer and late
/// in a long one: the same, where the bar lays out only the line that grows.
TEST_F(MainRoad, ShowingATokenLateInALongAnswer) {
    controller().show(true);
    runEventLoop(500ms);
    constexpr int tokensASecond = 20;
    constexpr auto span = 3s;
    // Runs the event loop for the whole span, with or without a token every 50 ms, and gives the
    // processor time used meanwhile.
    const auto threadTime = [&](bool writes) {
        QTimer writer;
        int written = 0;
        writer.callOnTimeout([&] {
            state.appendResponse(++written % 12 == 0 ? "end.\n\n" : written % 7 ? "word " : "**bold** ");
        });
        if (writes)
            writer.start(1000 / tokensASecond);
        const double start = threadMilliseconds();
        runEventLoop(span);
        return threadMilliseconds() - start;
    };
    // Takes off what the bar uses when nothing is written, then divides by the 20 * 3 = 60 tokens
    // of the span. With 30 ms idle and 90 ms writing, a token costs 1 ms.
    const auto perToken = [&] {
        const double idle = threadTime(false);
        return (threadTime(true) - idle) / (tokensASecond * std::chrono::duration<double>(span).count());
    };
    // Has to come before the 6,000 tokens are added, while the answer is still short.
    const double early = perToken();
    for (int token = 0; token < 6000; ++token)
        state.appendResponse(token % 12 == 11 ? "end.\n\n" : "word ");
    // The shown answer must have caught up, or the backlog would be charged to the late tokens.
    ASSERT_TRUE(waitUntil([&] { return model->answer() == state.response(); }));
    runEventLoop(500ms);
    Bench::report({"Main thread's time to show a token 6,000 tokens into an answer, 20 a second", perToken(), "ms",
                   "within 1.5×", early, "in the answer's first 60"});
}

} // namespace
