#include "Brain/Chat/ChatTurnRunner.h"

#include "Brain/Chat/MachineClaims.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Chat/ToolTagFilter.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Settings/AppSettings.h"
#include "Support/ProcessInstance.h"
#include "Support/Text.h"

/// The state of one turn. Each request to the model is a pass.
class ChatTurnRunner::Run {
public:
    Run(const ChatTurnRunner& runner, Turn turn, std::stop_token stop)
        : m_runner(runner),
          m_turn(std::move(turn)),
          m_request(contentOf(m_turn.messages.size() - 1)),
          m_stop(std::move(stop)),
          m_hidesTags(m_turn.tools != ToolStyle::none || m_turn.aboutMachine) {
        if (m_hidesTags)
            std::ranges::transform(m_runner.m_tools.tools(), std::back_inserter(m_toolNames),
                                   &ToolRegistry::Tool::name);
    }

    QCoro::Task<Result<Reply>> toEnd() {
        if (m_turn.aboutMachine && !co_await readMachine())
            co_return fail(Failure::cancelled());
        for (bool asksAgain = true; asksAgain && m_pass <= lastPass && !m_stop.stop_requested(); ++m_pass) {
            if (const auto streamed = co_await streamPass(); !streamed)
                co_return fail(streamed.error());
            switch (m_turn.tools) {
            case ToolStyle::none: asksAgain = false; break;
            case ToolStyle::tagged: asksAgain = co_await endTaggedPass(); break;
            case ToolStyle::native:
                // A server that cannot tell how its model writes calls leaves one written as tagged text in the answer.
                asksAgain =
                    m_calls.isEmpty() && m_filter.captured ? co_await endTaggedPass() : co_await endNativePass();
                break;
            }
        }
        if (m_stop.stop_requested())
            co_return fail(Failure::cancelled());
        flushClaims();
        // A model that only called tools has said nothing of what they did, and one asked after this computer may
        // have said nothing of what was found.
        if (m_reply.trimmed().isEmpty() && !m_outcomes.isEmpty()) {
            reveal(ToolRegistry::summarized(m_outcomes));
        } else if (m_claims && !m_machineFacts.isEmpty() && !m_claims->statesGivenFact(m_reply)) {
            separate();
            reveal(ToolRegistry::summarized(m_machineFacts));
        }
        co_return Reply{.text = m_reply, .restsOnFailedCall = m_restsOnFailedCall};
    }

private:
    /// No tools are offered in this one.
    static constexpr int lastPass = 2;
    /// Tokens of prompt that take a small model a second or more on a laptop's processor.
    static constexpr int longRead = 200;

    ChatRequest request() const {
        ChatRequest request{
            .messages = m_turn.messages, .maxTokens = m_turn.maxTokens, .serverOptions = m_turn.serverOptions};
        if (m_pass < lastPass && m_turn.tools == ToolStyle::native)
            request.tools = m_runner.m_tools.schemas();
        if (m_pass < lastPass && m_turn.tools == ToolStyle::tagged)
            request.stop = {ToolTagFilter::closingTag};
        return request;
    }

    QCoro::Task<Result<>> streamPass() {
        m_filter = {.toolNames = m_toolNames};
        m_calls.clear();
        auto chunks = m_runner.m_client.stream(m_turn.endpoint, request());
        while (const auto chunk = co_await chunks.next(m_stop))
            take(*chunk);
        if (const auto failure = m_stop.stop_requested() ? Failure::cancelled() : chunks.failure())
            co_return fail(*failure);
        // What was held back is the answer after all, unless it is a call cut short.
        show(m_filter.finish());
        flushClaims();
        co_return {};
    }

    /// Runs the calls that read this computer's facts, and records them as the model's own.
    QCoro::Task<bool> readMachine() {
        const auto& question = *m_turn.aboutMachine;
        m_claims.emplace(question.given);
        const bool isNative = m_turn.tools == ToolStyle::native;
        if (isNative)
            m_turn.messages.append(ChatStreamClient::assistantToolCalls(question.calls));
        for (const ToolCall& call : question.calls) {
            const auto result = co_await runTool(call);
            if (!result)
                co_return false;
            m_machineFacts.append(m_outcomes.last());
            m_restsOnFailedCall |= ToolRegistry::reportsFailure(*result);
            if (isNative) {
                m_turn.messages.append(QJsonObject{
                    {"role", "tool"}, {"tool_call_id", call.id}, {"name", call.name}, {"content", *result}});
            } else {
                m_turn.messages.append(ChatStreamClient::message("assistant", PromptBook::taggedCall(call)));
                m_turn.messages.append(ChatStreamClient::user(PromptBook::taggedResult(call, *result)));
            }
        }
        co_return true;
    }

    void take(const ChatChunk& chunk) {
        switch (chunk.kind) {
        case ChatChunk::Kind::text: show(m_hidesTags ? m_filter.feed(chunk.text) : chunk.text); break;
        case ChatChunk::Kind::reasoning:
            if (const QString thought = chunk.text.trimmed(); !thought.isEmpty())
                m_turn.onEvent(BrainEvent::status("Thinking: " + thought));
            break;
        case ChatChunk::Kind::toolCalls: m_calls = chunk.calls; break;
        case ChatChunk::Kind::reading: showReading(chunk.reading); break;
        case ChatChunk::Kind::finished: break;
        }
    }

    /// Only a long read is worth a word, and only while it lasts.
    void showReading(const ChatChunk::Reading& reading) {
        const int toRead = reading.total - reading.cached;
        if (toRead < longRead && !m_isReading)
            return;
        m_isReading = reading.processed < reading.total;
        if (!m_isReading) {
            m_turn.onEvent(BrainEvent::passing({}));
            return;
        }
        // The server tells how far it is after each batch, so before the first is read no figure is worth showing: it
        // would stand at 0 % for the whole read of a prompt shorter than a batch.
        if (reading.processed <= reading.cached) {
            m_turn.onEvent(BrainEvent::passing("Reading…"));
            return;
        }
        const int percent = std::clamp((reading.processed - reading.cached) * 100 / std::max(toRead, 1), 0, 99);
        m_turn.onEvent(BrainEvent::passing(QString("Reading… %1%").arg(percent)));
    }

    /// The model's words, each sentence once it is complete where it may state this computer's facts.
    void show(const QString& text) { reveal(m_claims ? m_claims->feed(text) : text); }

    void flushClaims() {
        if (m_claims)
            reveal(m_claims->flush());
    }

    void reveal(QString text) {
        // A reply begins with its first word: a server may send a line break first, before it has read the prompt.
        if (m_reply.isEmpty()) {
            const auto firstVisible = std::ranges::find_if(text, [](QChar character) { return !character.isSpace(); });
            text.remove(0, firstVisible - text.begin());
        }
        if (text.isEmpty())
            return;
        m_reply += text;
        m_turn.onEvent(BrainEvent::token(text));
    }

    /// Keeps the next pass's first word apart from what is already shown.
    void separate() {
        flushClaims();
        if (!m_reply.isEmpty() && !m_reply.endsWith(' '))
            reveal(" ");
    }

    /// Nothing when the run was stopped.
    QCoro::Task<std::optional<QString>> runTool(ToolCall call) {
        m_turn.onEvent(BrainEvent::status(m_runner.m_tools.status(call)));
        if (m_stop.stop_requested())
            co_return std::nullopt;
        const QString result = co_await m_runner.m_tools.execute(call, m_stop);
        if (m_stop.stop_requested())
            co_return std::nullopt;
        m_outcomes.append(m_runner.m_tools.outcome(call, result));
        if (m_claims)
            m_claims->addSource(result);
        if (m_turn.onToolResult)
            m_turn.onToolResult(call, result);
        co_return result;
    }

    /// This and the next return whether the model is to be asked again.
    QCoro::Task<bool> endNativePass() {
        if (m_calls.isEmpty())
            co_return false;
        m_turn.messages.append(ChatStreamClient::assistantToolCalls(m_calls));
        for (const ToolCall& call : std::as_const(m_calls)) {
            const auto result = co_await runTool(call);
            if (!result)
                co_return false;
            m_turn.messages.append(
                QJsonObject{{"role", "tool"}, {"tool_call_id", call.id}, {"name", call.name}, {"content", *result}});
        }
        separate();
        co_return true;
    }

    QCoro::Task<bool> endTaggedPass() {
        if (!m_filter.captured)
            co_return false;
        const BrainTier tier = m_runner.m_settings.selectedBrain();
        const auto call = m_pass < lastPass ? m_runner.promptBook().parseToolCall(*m_filter.captured) : std::nullopt;
        m_runner.m_logger.recordToolCallEvaluation(tier, m_request, *m_filter.captured, call.has_value());
        if (!call && m_pass == lastPass && !m_outcomes.isEmpty()) {
            // Called again where no more calls are taken: what the tools said, such as why one refused, is the answer.
            separate();
            reveal(ToolRegistry::summarized(m_outcomes));
            co_return false;
        }
        if (!call) {
            m_restsOnFailedCall = true;
            withdrawTools();
            co_return m_reply.trimmed().isEmpty();
        }

        const auto result = co_await runTool(*call);
        if (!result)
            co_return false;
        m_runner.m_logger.recordMacControlAttempt(tier, !ToolRegistry::reportsFailure(*result));
        m_turn.messages.append(ChatStreamClient::message("assistant", PromptBook::taggedCall(*call)));
        m_turn.messages.append(ChatStreamClient::user(PromptBook::taggedResult(*call, *result)));
        separate();
        co_return true;
    }

    void withdrawTools() {
        m_turn.messages.replace(0, ChatStreamClient::message("system", PromptBook::withoutToolSection(contentOf(0))));
        m_turn.tools = ToolStyle::none;
    }

    QString contentOf(qsizetype message) const { return m_turn.messages.at(message)["content"].toString(); }

    const ChatTurnRunner m_runner;
    Turn m_turn;
    const QString m_request; ///< The user's, which each later pass follows with tool results.
    std::stop_token m_stop;
    QString m_reply;
    int m_pass = 0;
    /// A model that was shown tools, or the calls of one, may write a call even once they are withdrawn: it is never
    /// shown.
    bool m_hidesTags;
    QStringList m_toolNames; ///< Of the calls that are hidden.
    bool m_isReading = false;
    ToolTagFilter m_filter;
    QList<ToolCall> m_calls;
    QStringList m_outcomes;     ///< Of the tools that ran, in the user's words.
    QStringList m_machineFacts; ///< The outcomes of the calls that read this computer's facts.
    std::optional<MachineClaims> m_claims;
    bool m_restsOnFailedCall = false;
};

const ChatTurnRunner& ChatTurnRunner::shared() {
    static const auto& instance = makeProcessInstance<ChatTurnRunner>(
        HttpClient::shared(), ToolRegistry::shared(), AppSettings::shared(), TrainingEvaluationLogger::shared());
    return instance;
}

QCoro::Task<Result<ChatTurnRunner::Reply>> ChatTurnRunner::run(Turn turn, std::stop_token stop) const {
    Run run(*this, std::move(turn), std::move(stop));
    co_return co_await run.toEnd();
}
