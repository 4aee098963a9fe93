#pragma once

#include "Brain/SecondBrain/SecondBrainRecords.h"

#include <QSet>

/// Past exchanges, newest first, and the ways to find them again.
class ConversationArchive {
public:
    using Records = QList<ConversationTurnRecord>;

    static constexpr qsizetype maxStoredConversations = 500;

    explicit ConversationArchive(Records records = {});

    const Records& records() const { return m_records; }

    /// Puts the record first and drops the oldest beyond the limit.
    void add(ConversationTurnRecord record);

    /// The records whose prompt, reply or tags contain the query; all of them for a blank one.
    Records search(const QString& query) const;

    /// Ranked by the words shared with the request, then by age. When none shares a word, the newest one, as long as it
    /// is recent enough to be what the request follows up on.
    Records mostRelevant(const QString& request, qsizetype limit) const;

    /// The lower-case words of three or more characters, without stop words.
    static QSet<QString> tokenize(const QString& text);

    /// The first six of those in alphabetical order.
    static QStringList extractTags(const QString& text);

private:
    const QSet<QString>& wordsAt(qsizetype position) const;

    Records m_records;
    mutable QList<std::optional<QSet<QString>>> m_words; ///< Of each record, once asked for: every request reads all.
};
