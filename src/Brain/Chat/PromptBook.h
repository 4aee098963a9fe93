#pragma once

#include "Brain/Chat/ChatTypes.h"
#include "Core/AssistantMode.h"

#include <QDate>

class ToolRegistry;

/// The assistant's instructions to every brain, and the protocol by which a brain calls a tool in plain text.
class PromptBook {
public:
    /// The computer that the model is told it runs on: this one, or a model asked about it makes one up.
    struct Host {
        QString desktop; ///< "GNOME"; empty where the session names none.
        QString system;  ///< "Debian GNU/Linux 12 (bookworm)".

        /// Read once, so that the prompt stays the same for the server's cache.
        static const Host& current();
    };

    explicit PromptBook(const ToolRegistry& tools, Host host = Host::current())
        : m_tools(tools), m_host(std::move(host)) {}

    /// `toolsOffered` describes the tools in the prompt, for a brain that calls them as tagged text.
    QString system(AssistantMode mode, bool toolsOffered, bool speakReplies, const QString& secondBrainContext,
                   QDate today = QDate::currentDate()) const;
    static QString withoutToolSection(const QString& systemPrompt);

    static bool shouldOfferTools(const QString& prompt, AssistantMode mode, bool hasImages);

    /// Whether the user's words ask after this computer's own facts, which the answer must then rest on.
    static bool asksForMachineFacts(const QString& ownWords);

    /// A call of a known tool, written as JSON or in the single quotes that small models use, alone or among other
    /// text. A call of a tool that takes no arguments needs no more than its name: its arguments may be malformed.
    std::optional<ToolCall> parseToolCall(const QString& text) const;

    /// The call as the model should have written it, and the message that hands it the result.
    static QString taggedCall(const ToolCall& call);
    static QString taggedResult(const ToolCall& call, const QString& result);

private:
    QString toolSection() const;

    const ToolRegistry& m_tools;
    Host m_host;
};
