/*
 * Keeps the recent exchanges and lays them out as chat messages, with expiry judged on reading,
 * not by a timer.
 */
#include "Brain/Chat/ConversationMemory.h"

#include "Brain/Chat/ChatStreamClient.h"

QList<ConversationMemory::Turn> ConversationMemory::turns(Clock::time_point now) const {
    // Exactly 300 s of silence still counts as remembered. Expired turns stay stored until the
    // next `record` replaces them.
    return now - m_lastActivity > expiry ? QList<Turn>() : m_turns;
}

QJsonArray ConversationMemory::messagesForContext() const {
    QJsonArray messages;
    for (const Turn& turn : turns()) {
        messages.append(ChatStreamClient::user(turn.user));
        messages.append(ChatStreamClient::message("assistant", turn.assistant));
    }
    return messages;
}

QJsonArray ConversationMemory::openingMessages(const QString& systemPrompt, const BrainRequest& request) const {
    QJsonArray messages = messagesForContext();
    messages.prepend(ChatStreamClient::message("system", systemPrompt));
    messages.append(ChatStreamClient::user(request.prompt, request.images));
    return messages;
}

void ConversationMemory::record(const QString& user, const QString& assistant, Clock::time_point now) {
    const QString reply = assistant.trimmed();
    if (reply.isEmpty())
        return;
    // Starts from the unexpired turns, so an old conversation does not come back once
    // `m_lastActivity` is renewed below.
    m_turns = turns(now);
    m_turns.append({user.isEmpty() ? "[image]" : user, reply});
    if (m_turns.size() > maxTurns)
        m_turns.removeFirst();
    m_lastActivity = now;
}
