#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <chrono>

/// How long a brain may keep the user waiting. It bounds slowness, never length: an answer that keeps coming may take
/// as long as it needs.
struct BrainPatience {
    std::chrono::milliseconds firstWord; ///< From the request to the first piece of the answer.
    std::chrono::milliseconds window;    ///< After that, each window of this length…
    qsizetype leastPerWindow = 0;        ///< …carries at least this many characters of text, reasoning or calls.

    /// A cloud brain starts within seconds and streams tens of words a second, even while it thinks aloud.
    static BrainPatience cloud() { return {std::chrono::seconds(60), std::chrono::seconds(20), 16}; }

    /// A local brain reads the whole prompt before its first word, which takes minutes on a slow, busy processor, and
    /// may then write less than a word a second.
    static BrainPatience local() { return {std::chrono::seconds(300), std::chrono::seconds(60), 8}; }
};

/// A server that speaks the OpenAI chat protocol.
struct ChatEndpoint {
    QUrl baseURL;
    QString apiKey; ///< Empty for none.
    QString model;
    QString googleProject; ///< The project number that Google bills; empty for none.
    BrainPatience patience = BrainPatience::cloud();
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
