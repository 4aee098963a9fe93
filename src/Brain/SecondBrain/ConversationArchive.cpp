/*
 * Keeps past exchanges in memory and finds them again by plain substring or by shared words. One
 * list holds the records, newest first, and a second holds the word set of the record at the same
 * position, so each change to one must be matched in the other. Word sets are filled on first use
 * by a ranked lookup and reused until the archive is replaced or the record drops off the end.
 */
#include "Brain/SecondBrain/ConversationArchive.h"

#include "Support/Text.h"

#include <algorithm>

namespace {

constexpr qint64 followUpSeconds = 900;
constexpr qsizetype maxTags = 6;

bool isStopWord(const QString& word) {
    static const QSet<QString> stopWords{
        "the",   "and",   "for",    "that", "this",  "with",  "you",   "your", "are",  "was",    "were",
        "have",  "has",   "had",    "what", "when",  "where", "which", "who",  "how",  "why",    "can",
        "could", "would", "should", "will", "about", "into",  "from",  "they", "them", "please", "velmora",
        "make",  "tell",  "show",   "give", "help",  "just",  "like",  "some"};
    return stopWords.contains(word);
}

bool isLongEnough(const QString& word) {
    // The pattern in tokenize counts combining marks towards its three, so words beyond ASCII are
    // counted again by character. In ASCII each code unit is a character and size() is enough.
    const bool isAscii = std::ranges::all_of(word, [](QChar character) { return character.unicode() < 0x80; });
    return (isAscii ? word.size() : Text::characterCount(word)) >= 3;
}

} // namespace

// m_records is declared before m_words, so its size is known here; each word set starts out unset.
ConversationArchive::ConversationArchive(Records records) : m_records(std::move(records)), m_words(m_records.size()) {}

void ConversationArchive::add(ConversationTurnRecord record) {
    m_records.prepend(std::move(record));
    // Shifts the cached sets along with their records. Without it each set would describe its
    // neighbour.
    m_words.prepend(std::nullopt);
    m_records.resize(std::min(m_records.size(), maxStoredConversations));
    m_words.resize(m_records.size());
}

ConversationArchive::Records ConversationArchive::search(const QString& query) const {
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return m_records;
    const auto matches = [&needle](const QString& text) { return text.contains(needle, Qt::CaseInsensitive); };
    Records found;
    for (const auto& record : m_records) {
        if (matches(record.userPrompt) || matches(record.assistantReply) || std::ranges::any_of(record.tags, matches))
            found.append(record);
    }
    return found;
}

ConversationArchive::Records ConversationArchive::mostRelevant(const QString& request, qsizetype limit) const {
    const auto wanted = tokenize(request);
    // A request such as "what about it?" has only stop words and short ones, so there is nothing
    // to rank by and the newest records are returned whatever their age.
    if (wanted.isEmpty() || m_records.isEmpty())
        return m_records.mid(0, limit);

    struct Candidate {
        qsizetype position;
        qsizetype sharedWords;
    };
    std::vector<Candidate> candidates;
    for (qsizetype position = 0; position < m_records.size(); ++position) {
        // The same question asked before would share every word and crowd out the others.
        if (m_records[position].userPrompt.compare(request, Qt::CaseInsensitive) == 0)
            continue;
        const auto& words = wordsAt(position);
        if (const auto shared =
                std::ranges::count_if(wanted, [&](const QString& word) { return words.contains(word); }))
            candidates.push_back({position, shared});
    }
    if (candidates.empty()) {
        const bool isRecent = m_records.first().timestamp.secsTo(QDateTime::currentDateTimeUtc()) < followUpSeconds;
        return m_records.first(isRecent ? 1 : 0);
    }

    // Negating the count puts the most shared words first, and the position then puts newer before
    // older. Counts of 1, 3 and 3 at positions 0, 2 and 7 come out as 2, 7, 0.
    std::ranges::sort(candidates, {}, [](const Candidate& it) { return std::pair(-it.sharedWords, it.position); });
    Records best;
    for (qsizetype rank = 0; rank < std::min<qsizetype>(limit, std::ssize(candidates)); ++rank)
        best.append(m_records[candidates[rank].position]);
    return best;
}

QSet<QString> ConversationArchive::tokenize(const QString& text) {
    static const auto wordPattern = Text::pattern(R"([\p{L}\p{M}\p{N}]{3,})");
    QSet<QString> words;
    for (const auto& match : wordPattern.globalMatch(text.toLower())) {
        if (const QString word = match.captured(); isLongEnough(word) && !isStopWord(word))
            words.insert(word);
    }
    return words;
}

QStringList ConversationArchive::extractTags(const QString& text) {
    QStringList words = tokenize(text).values();
    // A set has no fixed order, so sorting decides which words the cut keeps.
    words.sort();
    return words.mid(0, maxTags);
}

const QSet<QString>& ConversationArchive::wordsAt(qsizetype position) const {
    // Fills the cache from a const method, so concurrent lookups need a lock outside.
    auto& words = m_words[position];
    if (!words) {
        const auto& record = m_records[position];
        words = tokenize(record.userPrompt + ' ' + record.assistantReply + ' ' + record.tags.join(' '));
    }
    return *words;
}
