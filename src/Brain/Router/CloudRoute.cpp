/*
 * Carries one request through a chain of backends until one gives a reply. `start` ties the route
 * to its stream and its router; `answer` then waits for the keys, tries the cloud backends, then
 * the warm local brain, and at last shows a canned reply. A backend puts its own words on the
 * stream and returns the text, and `endsWith` records it and decides whether the next one is
 * tried. The steps share `m_lastError`, which goes into the canned reply, `m_hasShownWords`, which
 * rules out another backend, and `m_answeringTier`, which is reported with the answer.
 */
#include "Brain/Router/CloudRoute.h"

#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Chat/ToolTagFilter.h"
#include "Brain/Router/LiveEndpoints.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Async.h"
#include "Support/Json.h"

using namespace std::chrono_literals;

namespace {

constexpr int streamedMaxTokens = 1500;
std::optional<ToolCall> findToolCall(const PromptBook& book, const QString& reply) {
    ToolTagFilter filter;
    filter.feed(reply);
    return filter.captured ? book.parseToolCall(*filter.captured) : std::nullopt;
}

} // namespace

// Joins two reasons to stop, a dropped stream and a dying router, into one token that every step
// watches. A stop callback runs at once if its token has already been stopped, so a stream dropped
// early is noticed too. The route lives in this coroutine's frame, which is why the backends may
// bind `this`.
QCoro::Task<> CloudRoute::start(CloudLLMRouterService* router, BrainRequest request, StreamWriter<BrainEvent> writer) {
    const std::stop_source source;
    const auto stopRoute = [source] { source.request_stop(); };
    const std::stop_callback whenDropped(writer.stopToken(), stopRoute);
    const std::stop_callback whenRouterDies(router->m_lifetime.token(), stopRoute);
    CloudRoute route(*router, std::move(request), writer, source.get_token());
    co_await route.answer();
}

// Members are set in the order the class declares them, and later ones read earlier ones:
// `m_config` needs `m_tier`, and `m_secondBrainContext` needs `m_request`. Reordering the
// declarations would read unset members. Any selected brain other than Skerra is handled as
// Quillo.
CloudRoute::CloudRoute(CloudLLMRouterService& router, BrainRequest request, StreamWriter<BrainEvent> writer,
                       std::stop_token stop)
    : m_router(router),
      m_with(router.m_with),
      m_request(std::move(request)),
      m_writer(std::move(writer)),
      m_stop(std::move(stop)),
      m_tier(m_with.settings.selectedBrain() == BrainTier::skerra ? BrainTier::skerra : BrainTier::quillo),
      m_config(isSkerra() ? router.skerraConfig() : router.quilloConfig()),
      m_secondBrainContext(m_with.secondBrainContext ? m_with.secondBrainContext(m_request.ownWords()) : QString()) {}

QCoro::Task<> CloudRoute::answer() {
    announce();
    if (!isSkerra())
        startCallPreview();
    // The keys are read when the backends are listed, so this wait must come before
    // `cloudBackends`; otherwise a vendor whose key is still loading would be left out.
    co_await m_with.keychain.whenLoaded(m_stop);
    if (m_stop.stop_requested())
        co_return;

    for (const Backend& backend : cloudBackends()) {
        if (co_await endsWith(backend))
            co_return;
    }
    if (const auto warm = m_router.warmBrain()) {
        if (co_await endsWith(std::bind_front(&CloudRoute::collectLocalStream, this, *warm)))
            co_return;
    }
    // A problem with the router's setup is given as the cause only if no backend has failed; a
    // real failure says more and is kept.
    if (const auto problem = m_with.settings.routerProblem(); problem && !m_lastError)
        m_lastError = Failure::unavailable(problem->reason);
    // The canned text is shown as words and the stream finishes, but no `answered` event is sent
    // and nothing goes into the memory, so it can't pass for a real answer in later turns.
    const QString canned = m_with.cannedReply.instantCloudFallbackSynthesis(m_request, m_with.settings.selectedBrain(),
                                                                            m_config.customDisplayName, m_lastError);
    if (co_await deliver(canned, isSkerra() ? 16ms : 18ms))
        m_writer.finish();
}

// A config named "Velmora Skerra" at "v3.8.0" gives "Velmora Skerra (v3.8.0) is thinking…"; for
// Quillo the closing bracket is followed by "· Routing…".
void CloudRoute::announce() {
    const QString model = m_config.customDisplayName + " (" + m_config.semanticVersion;
    m_writer.push(BrainEvent::status(model + (isSkerra() ? ") is thinking…" : ") · Routing…")));
}

// The preview runs beside the answer and doesn't replace it: the route goes on to its backends
// afterwards. A request that already has a preview starts no second one.
void CloudRoute::startCallPreview() {
    if (m_request.hasCallPreview || !m_with.callPreview || !m_with.callPreview->isBooking(m_request.ownWords()))
        return;
    m_writer.push(BrainEvent::status(m_config.customDisplayName + " · Launching Autonomous Caller…"));
    m_with.callPreview->start(m_request.ownWords());
}

/// Those that have a key, in the order of the tier.
QList<CloudRoute::Backend> CloudRoute::cloudBackends() {
    const QString project = m_with.config.googleCloudProjectNumber().value_or(QString());
    QList<Backend> backends;
    if (const QString key = m_with.settings.activeGeminiKey().trimmed(); !key.isEmpty()) {
        const auto api = NativeApi::gemini(m_with.addresses, key, m_config.internalModelSlug, project);
        backends.append(std::bind_front(&CloudRoute::runNative, this, api));
    }
    if (const QString key = m_with.settings.activeAnthropicKey().trimmed(); !key.isEmpty())
        backends.append(std::bind_front(&CloudRoute::runNative, this, NativeApi::anthropic(m_with.addresses, key)));
    // Gemini was added first, which suits Skerra; Quillo wants Anthropic first. The turn has to
    // happen before the endpoint below is appended, so that the endpoint stays last for both
    // tiers.
    if (!isSkerra())
        std::ranges::reverse(backends);

    const LiveEndpoints endpoints(m_with.settings, m_with.addresses, project);
    // A vendor's row reaches the user's router only when Settings counts that router as set up.
    std::optional<ChatEndpoint> endpoint;
    if (isSkerra() || m_config.speaksOpenAI())
        endpoint = endpoints.resolveLiveEndpoint(m_config);
    else if (m_with.settings.hasCompleteRouter())
        endpoint = endpoints.customRouter(m_config);
    if (endpoint) {
        endpoint->patience = m_with.patience;
        backends.append(std::bind_front(&CloudRoute::runCloudStream, this, *endpoint));
    }
    return backends;
}

/// False when the next backend is to be tried.
QCoro::Task<bool> CloudRoute::endsWith(Backend backend) {
    const auto reply = co_await backend();
    // After a stop, true ends the route without another event or a memory entry, even if a reply
    // has just arrived.
    if (m_stop.stop_requested())
        co_return true;
    if (reply) {
        m_router.m_memory.record(m_request.prompt, *reply);
        m_writer.push(BrainEvent::answered(m_answeringTier));
        m_writer.finish();
        co_return true;
    }
    // Kept for the canned reply, should no later backend answer.
    m_lastError = reply.error();
    // A brain that was too slow ends the turn: the next backends would keep the user waiting as long again.
    const bool ends = m_hasShownWords || reply.error() == BrainError::tooSlow();
    if (ends)
        m_writer.fail(reply.error());
    co_return ends;
}

// Asks the vendor's models in turn with the same prompt, made of the remembered turns and then the
// new one with its images. A failed model gives way to the next, except that one too slow ends the
// round at once. If all fail, the last failure is returned.
CloudRoute::Reply CloudRoute::runNative(NativeApi api) {
    using enum NativeMessage::Author;
    const bool offersTools =
        PromptBook::shouldOfferTools(m_request.prompt, m_request.mode, !m_request.images.isEmpty());
    NativePrompt prompt{.system = systemPrompt(offersTools)};
    for (const auto& turn : m_router.m_memory.turns())
        prompt.messages += {{.author = user, .text = turn.user}, {.author = model, .text = turn.assistant}};
    prompt.messages.append({user, m_request.prompt, m_request.images});

    Result<QString> reply;
    for (const QString& name : std::as_const(api.models)) {
        reply = co_await api.ask(m_with.http, name, prompt, m_with.patience, m_stop);
        if (m_stop.stop_requested())
            co_return fail(Failure::cancelled());
        if (!reply && reply.error() == BrainError::tooSlow())
            co_return reply;
        if (!reply)
            continue;
        // The reply arrived whole, so a tool call is found before any word is shown. The call is
        // added as the model's own message, and the same model is asked about the result.
        if (const auto call = findToolCall(m_with.runner.promptBook(), *reply)) {
            prompt.messages.append({.author = model, .text = *reply});
            co_return co_await runNativeToolRound(api, name, prompt, *call);
        }
        co_return co_await deliver(*reply);
    }
    co_return reply;
}

// Runs the tool, then asks the model once more with the result as a user message, the default
// author. The system prompt no longer offers tools, so that the model puts the result into words.
// If this second request fails, even for slowness, the tool's outcome is delivered as the answer.
CloudRoute::Reply CloudRoute::runNativeToolRound(NativeApi api, QString model, NativePrompt prompt, ToolCall call) {
    const QString result = co_await m_with.runner.tools().execute(call, m_stop);
    if (m_stop.stop_requested())
        co_return fail(Failure::cancelled());
    prompt.system = systemPrompt(false);
    prompt.messages.append({.text = PromptBook::taggedResult(call, result)});
    const auto reply = co_await api.ask(m_with.http, model, prompt, m_with.patience, m_stop);
    const QString outcome = m_with.runner.tools().outcome(call, result);
    // The tool has run, so no other backend is asked in the model's place.
    if (!reply)
        co_return co_await deliver(outcome);
    // No more calls are taken: one written again is never shown, and what the tool said takes its place.
    ToolTagFilter filter;
    const QString said = filter.feed(*reply).trimmed();
    if (!filter.captured)
        co_return co_await deliver(*reply);
    // With "Noted." written before a second call, the user sees "Noted." followed by the outcome
    // of the first; with nothing before it, just the outcome.
    co_return co_await deliver(said.isEmpty() ? outcome : said + ' ' + outcome);
}

// Streams words as they arrive, unlike the backends that deliver a whole text. The system prompt
// describes no tools because the turn passes them through its tool style, and debater mode gets
// none.
CloudRoute::Reply CloudRoute::runCloudStream(ChatEndpoint endpoint) {
    using Style = ChatTurnRunner::ToolStyle;
    QStringList outcomes;
    ChatTurnRunner::Turn turn{
        .endpoint = std::move(endpoint),
        .messages = m_router.m_memory.openingMessages(systemPrompt(false), m_request),
        .tools = m_request.mode == AssistantMode::debater ? Style::none : Style::native,
        .maxTokens = streamedMaxTokens,
        .onEvent =
            [this](BrainEvent event) {
                // Blank tokens are passed on but don't count as shown words, so a stream that gave
                // nothing but spaces can still be followed by another backend.
                m_hasShownWords |= event.kind == BrainEvent::Kind::token && !event.text.trimmed().isEmpty();
                m_writer.push(std::move(event));
            },
        .onToolResult = [&outcomes,
                         this](const ToolCall& call,
                               const QString& result) { outcomes.append(m_with.runner.tools().outcome(call, result)); },
    };
    const auto reply = co_await m_with.runner.run(std::move(turn), m_stop);
    // Once words are visible, a failure is returned as it is and `endsWith` fails the stream.
    // Without visible words, even a run that succeeded counts as an empty answer, unless a tool
    // has run.
    if (m_hasShownWords)
        co_return reply ? Result<QString>(reply->text) : fail(reply.error());
    // A tool ran and the model then failed: asking another backend would run the tool a second time.
    if (!outcomes.isEmpty())
        co_return co_await deliver(ToolRegistry::summarized(outcomes));
    co_return fail(reply ? BrainError::emptyAnswer() : reply.error());
}

// Gathers the local brain's tokens and shows nothing until its stream has ended well. A brain that
// breaks off halfway therefore leaves no half answer on the stream, and the canned reply can still
// follow. Its other events are dropped.
CloudRoute::Reply CloudRoute::collectLocalStream(CloudLLMRouterService::WarmBrain warm) {
    m_answeringTier = warm.tier;
    QString text;
    auto events = warm.brain->respond(m_request);
    while (const auto event = co_await events.next(m_stop)) {
        if (event->kind == BrainEvent::Kind::token)
            text += event->text;
    }
    if (const auto failure = events.failure())
        co_return fail(*failure);
    if (text.trimmed().isEmpty())
        co_return fail(BrainError::emptyAnswer());
    co_return co_await deliver(text.trimmed());
}

/// Puts a text that arrived whole on the stream, word by word.
CloudRoute::Reply CloudRoute::deliver(QString text, std::chrono::milliseconds pace) {
    // Splits at spaces alone, so a line break stays inside its word while runs of spaces shrink to
    // one: "One  two\nthree" gives "One " and "two\nthree ". The text returned, and so remembered,
    // is the unchanged one. At the default pace 100 words take about a second.
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        if (!co_await Async::sleep(pace, m_stop))
            co_return fail(Failure::cancelled());
        m_writer.push(BrainEvent::token(word + ' '));
    }
    co_return text;
}

QString CloudRoute::systemPrompt(bool toolsOffered) const {
    return m_with.runner.promptBook().system(m_request.mode, toolsOffered, m_with.settings.speakReplies(),
                                             m_secondBrainContext);
}
