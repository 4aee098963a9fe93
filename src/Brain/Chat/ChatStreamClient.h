#pragma once

#include "Brain/Chat/ChatTypes.h"
#include "Core/ImageAttachment.h"
#include "Support/HttpClient.h"

#include <QJsonArray>
#include <QJsonObject>

struct ChatRequest {
    QJsonArray messages;
    QJsonArray tools; ///< Schemas; empty offers none.
    double temperature = 0.6;
    int maxTokens = 0;
    QStringList stop;
    QJsonObject serverOptions; ///< Fields that only some servers read, added to the request as they stand.
};

/// Talks to any chat-completions endpoint of the OpenAI kind. It keeps nothing between requests.
class ChatStreamClient {
public:
    explicit ChatStreamClient(HttpClient& http) : m_http(http) {}

    /// Starts the request at once. Dropping the stream closes the connection.
    Stream<ChatChunk> stream(const ChatEndpoint& endpoint, const ChatRequest& request) const;

    static QJsonObject message(const QString& role, const QString& content);
    static QJsonObject user(const QString& text, const QList<ImageAttachment>& images = {});
    static QJsonObject assistantToolCalls(const QList<ToolCall>& calls);

    /// The text that goes with pictures: the user's, or a question about them when there is none.
    static QString imageQuestion(const QString& text);

    /// How Google's APIs take a key.
    static HttpHeaders googleHeaders(const QString& apiKey, const QString& project);

private:
    HttpClient& m_http;
};
