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

        /// Gets tokens and status lines. Like the next, it is never called once the run is stopped.
        std::function<void(BrainEvent)> onEvent;
        std::function<void(const ToolCall&, const QString& result)> onToolResult; ///< Optional.
    };

    ChatTurnRunner(HttpClient& http, const ToolRegistry& tools, const AppSettings& settings,
                   TrainingEvaluationLogger& logger)
        : m_client(http), m_tools(tools), m_settings(settings), m_logger(logger) {}
    static const ChatTurnRunner& shared();

    const ToolRegistry& tools() const { return m_tools; }
    PromptBook promptBook() const { return PromptBook(m_tools); }

    /// Gives the whole visible reply, which may be empty.
    QCoro::Task<Result<QString>> run(Turn turn, std::stop_token stop = {}) const;

private:
    class Run;

    ChatStreamClient m_client;
    const ToolRegistry& m_tools;
    const AppSettings& m_settings;
    TrainingEvaluationLogger& m_logger;
};
