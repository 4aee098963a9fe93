#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

/// A server that speaks the OpenAI chat protocol.
struct ChatEndpoint {
    QUrl baseURL;
    QString apiKey; ///< Empty for none.
    QString model;
    QString googleProject; ///< The project number that Google bills; empty for none.
};

struct ToolCall {
    QString id;
    QString name;
    QString arguments; ///< JSON text, as the model wrote it.

    /// For a call that came without an id.
    static QString makeID() { return "call_" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toUpper(); }

    bool operator==(const ToolCall&) const = default;
};

struct ChatChunk {
    enum class Kind {
        text,
        reasoning,
        toolCalls, ///< All of the answer's calls, complete; just before `finished`.
        finished,  ///< Its text is the server's finish reason, if it gave one.
        reading,   ///< How far the server has read the prompt, where it says so.
    };

    /// In tokens of the prompt.
    struct Reading {
        int total = 0;
        int cached = 0; ///< Kept from an earlier request, so not read again.
        int processed = 0;

        bool operator==(const Reading&) const = default;
    };

    Kind kind = Kind::text;
    QString text;
    QList<ToolCall> calls;
    Reading reading;

    bool operator==(const ChatChunk&) const = default;
};
