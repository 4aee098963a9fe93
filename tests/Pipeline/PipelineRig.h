#pragma once

#include "Pipeline/PipelineCoordinator.h"
#include "Support/Async.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"

struct FakeEars : SpeechListening {
    Callbacks callbacks;
    Result<QString> transcript;
    std::optional<std::chrono::milliseconds> grace;
    bool isOpen = false;
    std::chrono::milliseconds writing{0}; ///< How long the transcript takes after the release.

    void start(AssistantMode, Callbacks given) override {
        callbacks = std::move(given);
        isOpen = true;
    }
    QCoro::Task<Result<QString>> finish(std::chrono::milliseconds given) override {
        grace = given;
        isOpen = false;
        if (writing.count() > 0)
            co_await Async::sleep(writing, {});
        co_return transcript;
    }
    void cancel() override { isOpen = false; }
};

/// Answers with `reply`, or, when that is empty, with whatever the test pushes into `writers`.
struct FakeBrain : AssistantBrain {
    QString reply = "Done.";
    bool available = true;
    QList<BrainRequest> requests;
    std::vector<StreamWriter<BrainEvent>> writers;

    Stream<BrainEvent> respond(BrainRequest request) override {
        requests.append(std::move(request));
        if (!reply.isEmpty())
            return Stream<BrainEvent>::of({BrainEvent::token(reply), BrainEvent::answered(BrainTier::tovan)});
        auto [writer, events] = Stream<BrainEvent>::open();
        writers.push_back(writer);
        return std::move(events);
    }
    bool isAvailable() const override { return available; }
    std::optional<StandIn> standIn() const override { return standingIn; }

    std::optional<StandIn> standingIn;
};

struct FakeVoice : VoiceOutput {
    QString spoken;
    Result<> outcome;
    int stops = 0;
    bool hasHeardTheEnd = false;
    std::function<void(const QString&)> onPiece; ///< As each piece arrives.

    QCoro::Task<Result<>> speak(Stream<QString> pieces, LevelHandler onLevel) override {
        hasHeardTheEnd = false;
        while (const auto piece = co_await pieces.next()) {
            if (onPiece)
                onPiece(*piece);
            spoken += *piece;
            onLevel(0.5);
        }
        hasHeardTheEnd = true;
        if (const auto failure = pieces.failure())
            co_return fail(*failure);
        co_return outcome;
    }
    void stop() override { ++stops; }
};

/// A coordinator over fake roles: `rig.add<MyRoute>(service); rig.ask("…");` then look at `state` and `brain.requests`.
struct PipelineRig : TestSettings {
    AppState state{defaults};
    FakeEars ears;
    FakeBrain brain;
    FakeVoice voice;
    QList<Exchange> exchanges;

    /// Only before the coordinator is first used.
    template <typename T, typename... Arguments>
    T& add(Arguments&&... arguments) {
        return static_cast<T&>(*m_routes.emplace_back(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
    }

    PipelineCoordinator& coordinator() {
        if (!m_coordinator) {
            m_coordinator.emplace(state, ears, brain, voice, settings, std::move(m_routes));
            QObject::connect(&*m_coordinator, &PipelineCoordinator::exchangeCompleted,
                             [this](const Exchange& exchange) { exchanges.append(exchange); });
        }
        return *m_coordinator;
    }

    void submit(const QString& text) {
        state.setInputText(text);
        coordinator().submitTyped();
    }

    void waitFor(MascotState mascot) const {
        ASSERT_TRUE(waitUntil([&] { return state.mascotState() == mascot; }));
    }

    /// Runs a typed turn to its end.
    void ask(const QString& text) {
        submit(text);
        waitFor(MascotState::idle);
    }

    /// A turn that a test leaves running ends while the roles are still there: its streams wake their readers, the
    /// voice among them, through the event loop.
    ~PipelineRig() {
        if (!m_coordinator)
            return;
        m_coordinator->cancel();
        runEventLoop(std::chrono::milliseconds(20));
    }

private:
    Routes m_routes;
    std::optional<PipelineCoordinator> m_coordinator;
};
