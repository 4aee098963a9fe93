#pragma once

#include "Core/BrainTypes.h"

#include <QJsonArray>

#include <chrono>

/// A brain's last few exchanges, forgotten after some minutes of silence.
class ConversationMemory {
public:
    /// The wall clock, since time asleep is silence too.
    using Clock = std::chrono::system_clock;

    struct Turn {
        QString user;
        QString assistant;
    };

    static constexpr qsizetype maxTurns = 6;
    static constexpr std::chrono::seconds expiry{300};

    /// Oldest first; none once the memory has expired.
    QList<Turn> turns(Clock::time_point now = Clock::now()) const;
    QJsonArray messagesForContext() const;

    /// The messages that open a turn: the system prompt, what is remembered, and the request with its images.
    QJsonArray openingMessages(const QString& systemPrompt, const BrainRequest& request) const;

    /// A blank reply changes nothing. An empty user text, which is a picture sent alone, is kept as "[image]".
    void record(const QString& user, const QString& assistant, Clock::time_point now = Clock::now());
    void clear() { m_turns.clear(); }

private:
    QList<Turn> m_turns;
    Clock::time_point m_lastActivity;
};
