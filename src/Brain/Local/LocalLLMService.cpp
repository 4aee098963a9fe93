#include "Brain/Local/LocalLLMService.h"

#include "Brain/Chat/StandardTools.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Local/ModelStore.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Clock/ClockChanges.h"
#include "Settings/AppSettings.h"
#include "Support/Async.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"
#include "Support/Text.h"

#include <QElapsedTimer>

LOG_CATEGORY(lcLocalBrain, "local-brain")

namespace {

constexpr int spokenReplyTokens = 400;
constexpr int writtenReplyTokens = 1200;
constexpr double tokensPerCharacter = 0.25;
constexpr qint64 shortestMeasuredReplyMs = 200;

} // namespace

LocalLLMService::LocalLLMService(const AppSettings& settings, const ModelStore& store, HttpClient& http,
                                 ChatTurnRunner runner, TrainingEvaluationLogger& logger, LocalBrainOptions options)
    : m_settings(settings),
      m_store(store),
      m_http(http),
      m_runner(runner),
      m_logger(logger),
      m_options(std::move(options)),
      m_tier(isLocal(settings.selectedBrain()) ? settings.selectedBrain() : BrainTier::nimbel),
      m_server(http, m_options.timing) {
    m_idle.setSingleShot(true);
    m_idle.callOnTimeout(&m_server, &LlamaServerProcess::stop);
    // A coarse timer may be off by 5 % of its interval, which is an hour of a day.
    m_newDay.setSingleShot(true);
    m_newDay.setTimerType(Qt::PreciseTimer);
    m_newDay.callOnTimeout(this, &LocalLLMService::awaitNewDay);
    if (m_options.clockChanges)
        connect(m_options.clockChanges, &ClockChanges::changed, this, &LocalLLMService::clockChanged);
    connect(&m_server, &LlamaServerProcess::stateChanged, this, &LocalLLMService::engineStateChanged);
    connect(&m_server, &LlamaServerProcess::stateChanged, this, &LocalLLMService::restartIdleClock);
    connect(&m_server, &LlamaServerProcess::stateChanged, this, [this] {
        if (engineState().kind == EngineState::Kind::ready)
            warmUp();
        else
            m_newDay.stop();
    });
    connect(&settings, &AppSettings::keepBrainWarmChanged, this, &LocalLLMService::restartIdleClock);
    connect(&store, &ModelStore::stateChanged, this, [this] {
        if (!isAvailable())
            m_server.stop();
    });
}

LocalLLMService& LocalLLMService::shared() {
    static auto& instance = makeProcessInstance<LocalLLMService>(
        AppSettings::shared(), ModelStore::shared(), HttpClient::shared(), ChatTurnRunner::shared(),
        TrainingEvaluationLogger::shared(),
        LocalBrainOptions{.privateContext =
                              std::bind_front(&SecondBrainService::compactContextBlock, &SecondBrainService::shared()),
                          .clockChanges = &ClockChanges::shared()});
    return instance;
}

void LocalLLMService::setTier(BrainTier tier) {
    if (!isLocal(tier) || tier == m_tier)
        return;
    m_tier = tier;
    m_memory.clear();
    m_server.stop();
}

bool LocalLLMService::isAvailable() const {
    return m_store.isReady(m_tier);
}

void LocalLLMService::prewarm() {
    if (isAvailable() && !isAwake())
        m_server.ensureRunning(model());
    restartIdleClock();
}

QCoro::Task<Result<>> LocalLLMService::reload(BrainTier tier) {
    const auto alive = m_lifetime.token();
    while (m_runningReplies > 0) {
        if (!co_await Async::signal(this, &LocalLLMService::replyEnded, alive) || alive.stop_requested())
            co_return fail(Failure::cancelled());
    }
    if (tier != m_tier || !isAwake())
        co_return {};
    // A server that is stopped on the way has the new files at its next start.
    if (const auto address = co_await m_server.ensureRunning(model()); !address && !address.error().isCancelled())
        co_return fail(address.error());
    co_return {};
}

Stream<BrainEvent> LocalLLMService::respond(BrainRequest request) {
    if (!isAvailable())
        return Stream<BrainEvent>::of({}, BrainError::notInstalled(m_tier));
    auto [writer, events] = Stream<BrainEvent>::open();
    answer(std::move(request), writer);
    return std::move(events);
}

QCoro::Task<> LocalLLMService::answer(BrainRequest request, StreamWriter<BrainEvent> events) {
    const auto alive = m_lifetime.token();
    const std::stop_source turn;
    const std::stop_callback onAbandoned(events.stopToken(), [turn] { turn.request_stop(); });
    const std::stop_callback onQuit(alive, [turn] { turn.request_stop(); });

    ++m_runningReplies;
    m_readingAhead.stop(); // Guessed, it is worth less than the question's own reading.
    restartIdleClock();
    const auto result = co_await converse(std::move(request), events, turn.get_token());
    if (alive.stop_requested())
        co_return;
    --m_runningReplies;
    restartIdleClock();
    if (result)
        events.finish();
    else
        events.fail(result.error());
    Q_EMIT replyEnded();
}

QCoro::Task<Result<>> LocalLLMService::converse(BrainRequest request, StreamWriter<BrainEvent> events,
                                                std::stop_token stop) {
    const BrainTier tier = m_tier;
    m_lastMode = request.mode;
    if (engineState().kind != EngineState::Kind::ready)
        events.push(BrainEvent::status("Waking up " + displayName(tier) + "…"));
    const auto address = co_await m_server.ensureRunning(model(), stop);
    if (!address)
        co_return fail(address.error());

    events.push(BrainEvent::status(displayName(tier) + " is thinking on this device…"));
    // The server reads the shared part of the prompt first, and tells how far it is with this one only after.
    if (m_isWarmingUp)
        events.push(BrainEvent::passing("Reading…"));
    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> firstTokenMs;
    auto turn = makeTurn(request, toolStyle(request, *address), *address);
    // The next question repeats this one as the server read it, remembered context and all, so that the server has it
    // read already. Pictures are not repeated.
    const QJsonValue asked = turn.messages.last()["content"];
    const QString said = asked.isString() ? asked.toString() : request.ownWords();
    turn.onEvent = [&](BrainEvent event) {
        if (event.kind == BrainEvent::Kind::token && !firstTokenMs) {
            firstTokenMs = clock.restart();
            m_logger.recordFirstTokenLatency(tier, std::max<qint64>(*firstTokenMs, 1));
        }
        const bool isStatus = event.kind == BrainEvent::Kind::status;
        events.push(std::move(event));
        // A tool that ran before the first word, such as the facts read for a question about this computer, is done
        // at once, and the server is still reading.
        if (isStatus && m_isWarmingUp && !firstTokenMs)
            events.push(BrainEvent::passing("Reading…"));
    };
    const auto reply = co_await m_runner.run(std::move(turn), stop);
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    if (!reply)
        co_return fail(reply.error());
    if (reply->text.trimmed().isEmpty())
        co_return fail(displayName(tier) + " had no answer. Try asking again.");

    if (const qint64 elapsedMs = clock.elapsed(); elapsedMs > shortestMeasuredReplyMs) {
        const double tokens = static_cast<double>(Text::characterCount(reply->text)) * tokensPerCharacter;
        setLastTokensPerSecond(tokens * 1000 / static_cast<double>(elapsedMs));
    }
    // An answer that rests on a call that failed may be made up: repeated later, it would pass for a fact.
    if (reply->restsOnFailedCall)
        co_return {};
    if (tier == m_tier)
        m_memory.record(said, reply->text);
    events.push(BrainEvent::answered(tier));
    co_return {};
}

ChatTurnRunner::ToolStyle LocalLLMService::toolStyle(const BrainRequest& request,
                                                     const LlamaServerProcess::Address& address) const {
    using Style = ChatTurnRunner::ToolStyle;
    if (!PromptBook::shouldOfferTools(request.ownWords(), request.mode, !request.images.isEmpty()))
        return Style::none;
    return address.takesTools ? Style::native : Style::tagged;
}

ChatTurnRunner::Turn LocalLLMService::makeTurn(const BrainRequest& request, ChatTurnRunner::ToolStyle tools,
                                               const LlamaServerProcess::Address& address) const {
    using Style = ChatTurnRunner::ToolStyle;
    // The second brain's block changes with every question, so it comes after all that stays the same. Without tools
    // that is the end of the system prompt. With them it rides with the question, so that the tools stay read,
    // whether the server's template lays them out after the system prompt or they end it: after the tools' list,
    // models take the block for more of it, and at the head of a plain question small ones repeat it.
    const QString context = m_options.privateContext ? m_options.privateContext(request.ownWords()) : QString();
    BrainRequest asked = request;
    const bool withQuestion = tools != Style::none && !context.isEmpty();
    if (withQuestion) {
        asked.userText = request.ownWords();
        // A question of no words, as read ahead, ends with the block: the words that will follow it are not known.
        asked.prompt = request.prompt.isEmpty() ? context : context + "\n\n" + request.prompt;
    }
    const QString system = m_runner.promptBook().system(request.mode, tools == Style::tagged, m_settings.speakReplies(),
                                                        withQuestion ? QString() : context, today());
    const PromptSlot slot = tools == Style::none ? PromptSlot::plain : PromptSlot::withTools;
    std::optional<ChatTurnRunner::Turn::MachineQuestion> aboutMachine;
    if (PromptBook::asksForMachineFacts(request.ownWords()) && m_runner.tools().find(StandardTools::machineFacts))
        aboutMachine = {.calls = {{ToolCall::makeID(), StandardTools::machineFacts, "{}"}}, .given = request.prompt};
    return {
        .endpoint = {.baseURL = address.root,
                     .apiKey = address.key,
                     .model = rawValue(m_tier),
                     .patience = m_options.patience},
        .messages = m_memory.openingMessages(system, asked),
        .tools = tools,
        .maxTokens = m_settings.speakReplies() ? spokenReplyTokens : writtenReplyTokens,
        .serverOptions = {{"id_slot", static_cast<int>(slot)}, {"return_progress", true}},
        .aboutMachine = std::move(aboutMachine),
    };
}

QString LocalLLMService::systemPrompt(AssistantMode mode, bool tagsTools) const {
    return m_runner.promptBook().system(mode, tagsTools, m_settings.speakReplies(), {}, today());
}

PromptWarmUp LocalLLMService::warmUpFor(const LlamaServerProcess::Address& address) const {
    const QFileInfo weights(model().weights);
    return {
        .messages = {ChatStreamClient::message("system", systemPrompt(m_lastMode, !address.takesTools)),
                     ChatStreamClient::user({}, {})},
        .tools = address.takesTools ? m_runner.tools().schemas() : QJsonArray(),
        .model = QString("%1 %2 %3")
                     .arg(weights.absoluteFilePath())
                     .arg(weights.size())
                     .arg(weights.lastModified().toMSecsSinceEpoch()),
    };
}

QCoro::Task<> LocalLLMService::warmUp() {
    const auto alive = m_lifetime.token();
    const auto address = co_await m_server.ensureRunning(model(), alive);
    if (!address || alive.stop_requested())
        co_return;
    m_isWarmingUp = true;
    m_readDay = today();
    auto outcome = co_await warmUpFor(*address).run(m_http, *address, alive);
    if (alive.stop_requested())
        co_return;
    if (outcome) {
        const std::stop_source reading;
        const std::stop_callback onQuit(alive, [reading] { reading.request_stop(); });
        const std::stop_callback onQuestion(m_readingAhead.restart(), [reading] { reading.request_stop(); });
        if (auto ahead = co_await readNextTurnsAhead(*address, reading.get_token()); alive.stop_requested())
            co_return;
        else if (!ahead && !ahead.error().isCancelled())
            outcome = fail(ahead.error());
    }
    m_isWarmingUp = false;
    if (outcome)
        Q_EMIT warmedUp(*outcome);
    else if (!outcome.error().isCancelled())
        qCInfo(lcLocalBrain).noquote() << "The server did not read the prompt ahead:" << outcome.error().message;
    if (engineState().kind == EngineState::Kind::ready)
        awaitNewDay();
}

QCoro::Task<Result<>> LocalLLMService::readNextTurnsAhead(LlamaServerProcess::Address address, std::stop_token stop) {
    using Style = ChatTurnRunner::ToolStyle;
    const QJsonArray shared = warmUpFor(address).messages;
    for (const Style style : {address.takesTools ? Style::native : Style::tagged, Style::none}) {
        // A reply under way brings its own slot up to date, with more than is known here.
        if (m_runningReplies > 0 || stop.stop_requested())
            break;
        // The question's words, and so most of its block, are not known yet.
        const auto next = makeTurn({.mode = m_lastMode}, style, address);
        if (next.messages == shared)
            continue; // Read already.
        const auto slot = static_cast<PromptSlot>(next.serverOptions["id_slot"].toInt());
        const QJsonArray tools = style == Style::native ? m_runner.tools().schemas() : QJsonArray();
        if (auto read = co_await PromptWarmUp::read(m_http, address, slot, next.messages, tools, stop); !read)
            co_return read;
    }
    co_return {};
}

void LocalLLMService::awaitNewDay() {
    if (engineState().kind != EngineState::Kind::ready || m_isWarmingUp)
        return;
    // A day that began while the server read, or a clock set to another day, is read at once.
    const QDateTime now = m_options.now();
    if (now.date() != m_readDay)
        warmUp();
    else
        m_newDay.start(std::chrono::milliseconds(now.msecsTo(now.date().addDays(1).startOfDay()) + 1));
}

void LocalLLMService::clockChanged() {
    // Its timer counted only time awake, or towards a midnight of the clock as it was.
    m_newDay.stop();
    awaitNewDay();
}

LlamaServerProcess::Model LocalLLMService::model() const {
    const auto files = m_store.files(m_tier);
    return {files.first().path(), files.size() > 1 ? files.at(1).path() : QString(),
            BrainCatalog::spec(m_tier).contextSize};
}

bool LocalLLMService::isAwake() const {
    return engineState().kind == EngineState::Kind::waking || engineState().kind == EngineState::Kind::ready;
}

void LocalLLMService::restartIdleClock() {
    if (!m_settings.keepBrainWarm() && m_runningReplies == 0 && engineState().kind == EngineState::Kind::ready)
        m_idle.start(m_options.idleUnload);
    else
        m_idle.stop();
}
