#pragma once

#include "Brain/Chat/ChatTurnRunner.h"
#include "Brain/Chat/ConversationMemory.h"
#include "Brain/Local/LlamaServerProcess.h"
#include "Brain/Local/PromptWarmUp.h"
#include "Core/AssistantBrain.h"
#include "Support/Observable.h"

#include <QDateTime>

class ClockChanges;
class ModelStore;

struct LocalBrainOptions {
    /// Gives the second brain's block of the system prompt for the user's words.
    std::function<QString(const QString&)> privateContext;
    std::chrono::milliseconds idleUnload = std::chrono::minutes(10); ///< Applies while keep-warm is off.
    ServerTiming timing;
    BrainPatience patience = BrainPatience::local();
    /// The wall clock, whose date is in the prompt.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    /// Says when that clock was set or the machine woke, when the date may not be what a timer would make it.
    const ClockChanges* clockChanges = nullptr;
};

/// The brain that runs on this machine, one local tier at a time.
class LocalLLMService : public QObject, public AssistantBrain {
    Q_OBJECT

    /// An estimate from the length of the last reply that took long enough to measure.
    OBSERVABLE_READONLY(std::optional<double>, lastTokensPerSecond, setLastTokensPerSecond)

public:
    LocalLLMService(const AppSettings& settings, const ModelStore& store, HttpClient& http, ChatTurnRunner runner,
                    TrainingEvaluationLogger& logger, LocalBrainOptions options = {});
    static LocalLLMService& shared();

    BrainTier tier() const { return m_tier; }

    /// Another local tier stops the server and forgets the conversation; any other changes nothing.
    void setTier(BrainTier tier);

    const EngineState& engineState() const { return m_server.state(); }
    LlamaServerProcess& server() { return m_server; }

    /// Starts the server first when it is not running.
    Stream<BrainEvent> respond(BrainRequest request) override;
    bool isAvailable() const override;
    void prewarm() override;

    /// If the tier is awake, has it load the store's present files once no reply is under way.
    QCoro::Task<Result<>> reload(BrainTier tier);

    /// What the server reads before the first question: the system prompt of a turn in the last mode, with the tools.
    PromptWarmUp warmUpFor(const LlamaServerProcess::Address& address) const;

Q_SIGNALS:
    void engineStateChanged();
    void replyEnded();
    /// The server has read ahead what the next question repeats, the shared part of it taken back from the cache where
    /// it could be; for tests and benchmarks.
    void warmedUp(PromptWarmUp::Outcome outcome);

private:
    QCoro::Task<> answer(BrainRequest request, StreamWriter<BrainEvent> events);
    QCoro::Task<Result<>> converse(BrainRequest request, StreamWriter<BrainEvent> events, std::stop_token stop);
    ChatTurnRunner::ToolStyle toolStyle(const BrainRequest& request, const LlamaServerProcess::Address& address) const;
    /// The second brain's block is the one that goes with the request's words.
    ChatTurnRunner::Turn makeTurn(const BrainRequest& request, ChatTurnRunner::ToolStyle tools,
                                  const LlamaServerProcess::Address& address) const;
    LlamaServerProcess::Model model() const;
    bool isAwake() const;
    void restartIdleClock();
    QCoro::Task<> warmUp();
    /// What the next question of either kind repeats, beyond the shared part: the conversation so far and the start of
    /// the second brain's block, read as they will go with it.
    QCoro::Task<Result<>> readNextTurnsAhead(LlamaServerProcess::Address address, std::stop_token stop);
    /// The prompt holds the date, so a new day's is read ahead at midnight, before the day's first question.
    void awaitNewDay();
    void clockChanged();
    QDate today() const { return m_options.now().date(); }
    QString systemPrompt(AssistantMode mode, bool tagsTools) const;

    const AppSettings& m_settings;
    const ModelStore& m_store;
    HttpClient& m_http;
    ChatTurnRunner m_runner;
    TrainingEvaluationLogger& m_logger;
    LocalBrainOptions m_options;
    BrainTier m_tier;
    AssistantMode m_lastMode = AssistantMode::assistant;
    ConversationMemory m_memory;
    LlamaServerProcess m_server;
    QTimer m_idle;
    QTimer m_newDay;
    QDate m_readDay; ///< The date in the prompt that the server read last.
    int m_runningReplies = 0;
    bool m_isWarmingUp = false;
    StopScope m_readingAhead; ///< Of what the next question repeats, which the question itself ends.
    StopScope m_lifetime;
};
