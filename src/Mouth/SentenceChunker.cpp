#include "Mouth/SentenceChunker.h"

#include "Mouth/SpokenText.h"
#include "Support/Text.h"

namespace {

/// Text that runs on without a full stop is cut within this many characters, so that the voice does not wait for it.
constexpr qsizetype longestSentence = 280;

/// Whether a full stop after this text belongs to its last word.
bool endsInAbbreviation(const QString& text) {
    static const auto abbreviation = Text::pattern(
        R"((?<![\w.°'’])(?:Mr|Mrs|Ms|Dr|Prof|Sr|Jr|St|Mt|Ave|Blvd|Rd|Apt|Inc|Ltd|Co|Corp|Dept|Fig|Gen|Sen|Rev|vs|etc|)"
        R"([Aa]pprox|cf|Jan|Feb|Aug|Sept?|Oct|Nov|Dec|(?:\p{L}{1,2}\.)+\p{L}|(?!I)\p{Lu})$)");
    return abbreviation.match(text).hasMatch();
}

bool isListNumber(const QString& lineStart) {
    static const auto number = Text::pattern(R"(^[\s#>*]*\d{1,3}$)");
    return number.match(lineStart).hasMatch();
}

} // namespace

QStringList SentenceChunker::add(const QString& piece) {
    m_buffer += piece;
    QStringList sentences;
    while (const auto sentence = takeNext()) {
        if (!sentence->isEmpty())
            sentences.append(*sentence);
    }
    return sentences;
}

std::optional<QString> SentenceChunker::takeNext() {
    static const auto fenceStart = Text::pattern(R"(^[ \t]*(`{3,}|~{3,}))");
    const QString fence = m_isAtLineStart ? fenceStart.match(m_buffer.left(longestSentence)).captured(1) : QString();
    if (!fence.isEmpty() || !m_openFence.isEmpty()) {
        const qsizetype lineEnd = m_buffer.indexOf('\n');
        if (lineEnd < 0)
            return std::nullopt;
        if (!m_openFence.isEmpty() && fence.startsWith(m_openFence))
            m_openFence.clear();
        else if (m_openFence.isEmpty() && m_buffer.left(lineEnd).count(fence) == 1) // Else it closes on its own line.
            m_openFence = fence;
        m_buffer.remove(0, lineEnd + 1);
        return QString();
    }

    const auto end = sentenceEnd();
    if (!end)
        return std::nullopt;
    const QString sentence = m_buffer.left(*end);
    m_buffer.remove(0, *end);
    return SpokenText::from(sentence, std::exchange(m_isAtLineStart, sentence.endsWith('\n')));
}

std::optional<qsizetype> SentenceChunker::sentenceEnd() const {
    // Only the blank after a full stop tells it from the point in "3.14" or "example.com".
    static const auto ending = Text::pattern(R"(\n|[。！？]|([.!?…]+)["'”’)\]*_`]*\s)");
    const QString text = m_buffer.left(longestSentence);
    for (const auto& match : ending.globalMatch(text)) {
        const QString before = text.left(match.capturedStart());
        const bool continues = match.captured(1) == "." && !match.captured().endsWith('\n') &&
                               (endsInAbbreviation(before) || (m_isAtLineStart && isListNumber(before)));
        if (!continues)
            return match.capturedEnd();
    }
    if (text.size() < longestSentence)
        return std::nullopt;
    for (const char* pause : {"; ", ", ", " "}) {
        if (const qsizetype index = text.lastIndexOf(pause); index > 0)
            return index + 1;
    }
    return text.back().isHighSurrogate() ? text.size() - 1 : text.size();
}
