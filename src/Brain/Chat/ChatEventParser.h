#pragma once

#include "Brain/Chat/ChatTypes.h"
#include "Support/Result.h"

#include <QJsonObject>
#include <QMap>

#include <functional>

/// What the user is told when a brain's server answers with this status. The server's own words are never shown.
Failure brainHttpError(int status);

/// Turns the server-sent events of one chat answer into chunks, however the bytes are split. Malformed lines are
/// skipped; a line or an answer without end is a failure.
class ChatEventParser {
public:
    explicit ChatEventParser(std::function<void(ChatChunk)> onChunk) : m_onChunk(std::move(onChunk)) {}

    Result<> feed(QByteArrayView bytes);

    /// The end marker has been read.
    bool isDone() const { return m_isDone; }

    /// How many characters of text, reasoning and calls the answer has carried so far.
    qsizetype answerLength() const { return m_answerLength; }
    /// The same from the first character that is not white space: a server may send a line break before it has read
    /// the prompt, which is no word of the answer yet.
    qsizetype wordsLength() const { return m_answerLength - m_leadingSpace; }
    /// Whether the server has said how far it has read the prompt, while no word has come.
    bool isReading() const { return m_isReading; }

    /// Ends the answer: gives its tool calls, if any, and `finished`. Fails when neither an end marker nor a finish
    /// reason came.
    Result<> finish();

private:
    Result<> readLine();
    void readDelta(const QJsonObject& delta);
    void readToolCallFragment(const QJsonObject& fragment);
    void send(ChatChunk::Kind kind, const QString& text);

    std::function<void(ChatChunk)> m_onChunk;
    QByteArray m_line;
    QMap<int, ToolCall> m_calls;
    QString m_finishReason;
    qsizetype m_answerLength = 0;
    qsizetype m_leadingSpace = 0;
    bool m_isReading = false;
    bool m_isDone = false;
};
