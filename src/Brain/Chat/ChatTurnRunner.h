#pragma once

#include "Brain/Chat/ChatStreamClient.h"
#include "Brain/Chat/PromptBook.h"
#include "Core/BrainTypes.h"

class AppSettings;
class ToolRegistry;
class TrainingEvaluationLogger;

/// Streams one answer; when the model asks for a tool, runs it, hands back the result and streams again, in at most
/// three requests. A cheap value: its collaborators must outlive a run, the runner itself need not.
class ChatTurnRunner {
public:
    enum class ToolStyle {
        none,
        tagged, ///< The system prompt describes the tools, and calls come as text.
        native, ///< The request carries the schemas, and calls come as structures.
    };

    struct Turn {
        ChatEndpoint endpoint;
        QJsonArray messages; ///< The system message comes first; see `ConversationMemory::openingMessages`.
        ToolStyle tools = ToolStyle::none;
        int maxTokens = 0;
        QJsonObject serverOptions; ///< See `ChatRequest`.

        /// A question after this computer's own facts. The calls that read them run before the model is asked, as
        /// if it had made them, and no sentence of the answer states a fact of a computer that neither `given` nor a
        /// tool's result states. Where the answer states none that they do, what the calls found follows it.
        struct MachineQuestion {
            QList<ToolCall> calls;
            QString given; ///< The user's words and the routes' blocks.
        };
        std::optional<MachineQuestion> aboutMachine;

        /// Gets tokens and status lines. Like the next, it is never called once the run is stopped.
        std::function<void(BrainEvent)> onEvent;
        std::function<void(const ToolCall&, const QString& result)> onToolResult; ///< Optional.
    };

    struct Reply {
        QString text; ///< All that was shown, which may be empty.
        /// It rests on a call that could not be read, or on facts that could not be had: no answer to remember.
        bool restsOnFailedCall = false;
    };

    ChatTurnRunner(HttpClient& http, const ToolRegistry& tools, const AppSettings& settings,
                   TrainingEvaluationLogger& logger)
        : m_client(http), m_tools(tools), m_settings(settings), m_logger(logger) {}
    static const ChatTurnRunner& shared();

    const ToolRegistry& tools() const { return m_tools; }
    PromptBook promptBook() const { return PromptBook(m_tools); }

    QCoro::Task<Result<Reply>> run(Turn turn, std::stop_token stop = {}) const;

private:
    class Run;

    ChatStreamClient m_client;
    const ToolRegistry& m_tools;
    const AppSettings& m_settings;
    TrainingEvaluationLogger& m_logger;
};
