/*
 * Splits a line of Markdown into spans of text, each with its style and link. `parseInto` walks
 * the matches of one pattern, copies the text between them in the current style, and calls itself
 * for labels and emphasized text so that styles add up. Markup that does not match stays as plain
 * text.
 */
#include "UI/CommandBar/InlineMarkdown.h"

#include "Support/Text.h"
#include "Support/Url.h"

using InlineMarkdown::Span;

namespace {

// At this depth the loop no longer runs and the remaining text is added with its marks, which
// bounds the recursion.
constexpr int deepestNesting = 6;

const QRegularExpression& markup() {
    // The order of the alternatives matters: at the same position the earlier one wins. An address
    // must end in a word character or a slash, so the full stop of a sentence stays outside it.
    static const auto pattern = Text::pattern(
        R"(\\(?<escaped>[\\`*_~\[\]!]))"
        R"(|(?<ticks>`++)(?<code>.+?)\k<ticks>)"
        R"(|(?<image>!)?\[(?<label>[^\[\]]*+)\]\((?<target>(?:[^\s()]|\([^\s()]*+\))*+)(?:\s+"[^"]*+")?\))"
        R"(|(?<address>https?://[^\s<>()\[\]*`]*[\w/]))"
        R"(|(?|(?<mark>\*{1,3}+|~~)(?![\s*])(?<inner>.+?)(?<![\s*])\k<mark>(?!\*))"
        R"(|(?<!\w)(?<mark>_{1,3}+)(?!\s)(?<inner>.+?)(?<!\s)\k<mark>(?!\w)))");
    return pattern;
}

void append(QList<Span>& spans, Span style, const QString& text) {
    style.text = text;
    if (!text.isEmpty())
        spans.append(std::move(style));
}

void parseInto(QList<Span>& spans, const QString& text, const Span& style, int depth) {
    qsizetype done = 0;
    for (auto matches = markup().globalMatch(text); depth < deepestNesting && matches.hasNext();) {
        const auto match = matches.next();
        append(spans, style, text.sliced(done, match.capturedStart() - done));
        done = match.capturedEnd();

        Span inner = style;
        if (match.hasCaptured("escaped")) {
            append(spans, style, match.captured("escaped"));
        } else if (match.hasCaptured("code")) {
            inner.isCode = true;
            append(spans, inner, match.captured("code"));
        } else if (match.hasCaptured("address")) {
            // Inside a link's label, a bare address keeps the link around it.
            if (const QUrl url(match.captured()); style.link.isEmpty() && Url::isWeb(url))
                inner.link = url;
            append(spans, inner, match.captured());
        } else if (match.hasCaptured("target")) {
            // An image or a target that is not on the web still shows its label, but adds no link.
            if (const QUrl url(match.captured("target")); !match.hasCaptured("image") && Url::isWeb(url))
                inner.link = url;
            parseInto(spans, match.captured("label"), inner, depth + 1);
        } else {
            const QString mark = match.captured("mark");
            // The length of the mark decides: `*` is emphasized, `**` strong, `***` both. `~~`
            // also has length 2, so it is kept out of strong by name. `|=` keeps what the outer
            // style already set.
            inner.isStruck |= mark == "~~";
            inner.isStrong |= mark != "~~" && mark.size() > 1;
            inner.isEmphasized |= mark.size() != 2;
            parseInto(spans, match.captured("inner"), inner, depth + 1);
        }
    }
    append(spans, style, text.sliced(done));
}

} // namespace

QList<Span> InlineMarkdown::parse(const QString& line) {
    QList<Span> spans;
    parseInto(spans, line, {}, 0);
    return spans;
}
