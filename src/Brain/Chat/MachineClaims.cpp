/*
 * Checks a model's statements about a computer against the words and figures of known sources.
 * `addSource` collects these; `feed` gathers streamed text, cuts it into sentences and lets
 * through those that `judge` does not find unfounded; `flush` does the same for the rest. A source
 * must be added before the sentences that rest on it are released, since a sentence held back is
 * dropped for good.
 */
#include "Brain/Chat/MachineClaims.h"

#include "Support/Text.h"

namespace {

// A processor by its maker or family, with the model's words that follow: "AMD Ryzen 9 6950X", "Apple M5".
const auto processorPattern = QStringLiteral(
    R"((?i:\b(?:intel|amd|apple|qualcomm|mediatek|samsung|nvidia|core\s+(?:i[3579]|ultra)|ryzen|epyc|threadripper|)"
    R"(athlon|opteron|xeon|celeron|pentium|snapdragon|exynos|dimensity|tegra|cortex|m[1-9])\b))"
    R"((?:[\s-]+(?:\((?:R|TM|r|tm)\)|[A-Za-z]*\d[\w-]*|[A-Z][\w-]*)){0,3})");

/// The words of a processor's name that tell it from another; "processor" or "(TM)" tell nothing.
const QStringList processorWords{"intel",  "amd",       "apple", "qualcomm", "mediatek", "samsung",
                                 "nvidia", "core",      "ultra", "ryzen",    "epyc",     "threadripper",
                                 "athlon", "opteron",   "xeon",  "celeron",  "pentium",  "snapdragon",
                                 "exynos", "dimensity", "tegra", "cortex"};

// A quantity with its unit: "24 GB", "80%", "3.5 GHz", "8-core".
const auto figurePattern = QStringLiteral(
    R"((?i)(\d+(?:,\d{3})*(?:\.\d+)?)\s*-?\s*(%|(?:percent|per\s+cent|gb|gib|gigabytes?|gigs?|tb|tib|terabytes?|mb|)"
    R"(mib|megabytes?|ghz|gigahertz|mhz|megahertz|cores?|threads?)\b))");

// A size in a tool's result, given by its key: "memory_gb":24.
const auto keyedSizePattern = QStringLiteral(R"re("\w*_gb"\s*:\s*(\d+(?:\.\d+)?))re");

// Spellings of one unit share a family, and GB and GiB count as the same. Nothing is converted
// between families, so "1 TB" is not backed by a source that says "1024 GB".
QString unitFamily(const QString& unit) {
    const QString lowered = unit.toLower().simplified();
    if (lowered == "%" || lowered.startsWith("per"))
        return "%";
    for (const auto& [family, spellings] : {
             std::pair{"gb", QStringList{"gb", "gib", "gigabyte", "gigabytes", "gig", "gigs"}},
             {"tb", {"tb", "tib", "terabyte", "terabytes"}},
             {"mb", {"mb", "mib", "megabyte", "megabytes"}},
             {"ghz", {"ghz", "gigahertz"}},
             {"mhz", {"mhz", "megahertz"}},
             {"cores", {"core", "cores"}},
             {"threads", {"thread", "threads"}},
         }) {
        if (spellings.contains(lowered))
            return family;
    }
    return lowered;
}

// Lowercases and splits at all but letters and digits: "Core i7-12700H" gives "core", "i7" and
// "12700h". Sources and sentences both pass through here, so their words compare directly.
QStringList wordsOf(const QString& text) {
    static const auto separator = Text::pattern(R"([^\p{L}\p{N}]+)");
    return text.toLower().split(separator, Qt::SkipEmptyParts);
}

/// Where the first sentence of the text ends, with the blanks after it; the text's size when it does not yet.
qsizetype sentenceEnd(const QString& text, qsizetype from = 0) {
    for (qsizetype at = from; at < text.size(); ++at) {
        // A mark counts only with a blank after it, so "3.5 GHz" stays whole. A mark at the very
        // end of the text does not count yet, as "3." may still become "3.5".
        const bool ends = text[at] == '\n' ||
                          (QStringView(u".!?").contains(text[at]) && at + 1 < text.size() && text[at + 1].isSpace());
        if (!ends)
            continue;
        qsizetype end = at + 1;
        while (end < text.size() && text[end].isSpace())
            ++end;
        return end;
    }
    return text.size();
}

} // namespace

void MachineClaims::addSource(const QString& text) {
    m_words += wordsOf(text);
    m_figures += figuresIn(text);
    static const auto keyedSize = Text::pattern(keyedSizePattern);
    // Such a number has its unit in the key and none after it, so `figuresIn` misses it:
    // `"memory_gb":24` is added as 24 of "gb".
    for (auto match = keyedSize.globalMatch(text); match.hasNext();)
        m_figures.append({match.next().captured(1).toDouble(), "gb"});
}

QList<MachineClaims::Figure> MachineClaims::figuresIn(const QString& text) {
    static const auto figure = Text::pattern(figurePattern);
    QList<Figure> figures;
    for (auto match = figure.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        figures.append({QString(found.captured(1)).remove(',').toDouble(), unitFamily(found.captured(2))});
    }
    return figures;
}

// One processor or figure without a source makes the whole sentence unfounded, whatever else in it
// is backed. With sources that give "Apple M5" and "24 GB", "An Apple M5 with 24 GB" is given, the
// same with "32 GB" is unfounded, and a sentence that names neither a processor nor a figure is
// none.
MachineClaims::Verdict MachineClaims::judge(const QString& sentence) const {
    static const auto processor = Text::pattern(processorPattern);
    Verdict verdict = Verdict::none;
    for (auto match = processor.globalMatch(sentence); match.hasNext();) {
        const QStringList named = wordsOf(match.next().captured());
        const bool isGiven = std::ranges::all_of(named, [&](const QString& word) {
            // Only listed names and words with a digit need a source; the pattern may also catch a
            // capitalized word such as "Processor", which passes.
            const bool tells =
                processorWords.contains(word) || std::ranges::any_of(word, [](QChar c) { return c.isDigit(); });
            return !tells || m_words.contains(word);
        });
        if (!isGiven)
            return Verdict::unfounded;
        verdict = Verdict::given;
    }
    for (const Figure& figure : figuresIn(sentence)) {
        const bool isGiven = std::ranges::any_of(m_figures, [&](const Figure& source) {
            // The tolerance absorbs floating-point noise, not rounding: 15.9 does not back 16.
            return source.unit == figure.unit && std::abs(source.value - figure.value) < 0.005;
        });
        if (!isGiven)
            return Verdict::unfounded;
        verdict = Verdict::given;
    }
    return verdict;
}

QString MachineClaims::released(const QString& sentences) {
    QString kept;
    for (qsizetype start = 0; start < sentences.size();) {
        const qsizetype end = sentenceEnd(sentences, start);
        const QString sentence = sentences.sliced(start, end - start);
        if (judge(sentence) == Verdict::unfounded)
            m_heldBackAny = true;
        else
            kept += sentence;
        start = end;
    }
    return kept;
}

QString MachineClaims::feed(const QString& piece) {
    m_pending += piece;
    // The last sentence waits, though it may have ended: not all of the blanks after it may have come.
    qsizetype complete = 0;
    // An end equal to the size means that the last sentence is still open. For "It has 24 GB. It
    // is" the first end is 14 and the next is 19, the size, so the first 14 characters are judged
    // and "It is" waits for the next piece.
    for (qsizetype end = sentenceEnd(m_pending); end < m_pending.size(); end = sentenceEnd(m_pending, end))
        complete = end;
    const QString sentences = m_pending.first(complete);
    m_pending.remove(0, complete);
    return released(sentences);
}

QString MachineClaims::flush() {
    // The rest is judged as it stands, with or without an end mark. The exchange empties the
    // buffer, so a second flush returns nothing.
    return released(std::exchange(m_pending, {}));
}

// True once a single sentence is backed by the sources; sentences without facts do not count, and
// an empty text gives false.
bool MachineClaims::statesGivenFact(const QString& text) const {
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = sentenceEnd(text, start);
        if (judge(text.sliced(start, end - start)) == Verdict::given)
            return true;
        start = end;
    }
    return false;
}
