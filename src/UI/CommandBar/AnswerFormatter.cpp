/*
 * Writes Markdown into a text editor's document line by line while the text is still growing.
 * Complete lines are settled: their source, end position and fence state are remembered and they
 * are not written again. Each write removes what follows the settled part and continues from
 * there, one slice at a time for long texts. Text that no longer begins with the settled source, a
 * new editor or a new link colour starts everything over.
 */
#include "UI/CommandBar/AnswerFormatter.h"

#include "UI/CommandBar/InlineMarkdown.h"
#include "UI/Design/DS.h"

#include <QQuickTextDocument>

namespace {

/// A longer line is broken at a blank, since a paragraph is always laid out whole.
constexpr qsizetype longestLine = 3000;

/// More text than this is written over several turns of the event loop, and drawn only where it is in view.
constexpr qsizetype sliceLength = 4000;

/// The length of the first line with its ending; 0 while it is still growing.
qsizetype completeLineLength(QStringView text) {
    const QStringView head = text.first(std::min(text.size(), longestLine));
    // A newline at 4 gives 5. Without one, -1 becomes 0 until the text outgrows the limit.
    if (const qsizetype end = head.indexOf('\n'); end >= 0 || text.size() <= longestLine)
        return end + 1;
    if (const qsizetype blank = head.lastIndexOf(' '); blank > 0)
        return blank + 1;
    // A surrogate pair must not be split, so its first half is left for the next line.
    return head.back().isHighSurrogate() ? longestLine - 1 : longestLine;
}

bool isFence(const QString& line) {
    // "```cpp" opens a fence, while "```x```" on one line does not.
    return line.trimmed().startsWith("```") && line.count("```") == 1;
}

} // namespace

AnswerFormatter::AnswerFormatter() {
    m_nextSlice.setSingleShot(true);
    connect(&m_nextSlice, &QTimer::timeout, this, &AnswerFormatter::write);
    connect(this, &AnswerFormatter::markdownChanged, this, &AnswerFormatter::write);
    connect(this, &AnswerFormatter::editorChanged, this, &AnswerFormatter::restart);
    connect(this, &AnswerFormatter::linkColorChanged, this, &AnswerFormatter::restart);
}

void AnswerFormatter::restart() {
    m_settled = {};
    write();
}

void AnswerFormatter::write() {
    if (!m_editor)
        return;
    if (!m_markdown.startsWith(m_settled.source))
        m_settled = {};
    QTextDocument* document = m_editor->property("textDocument").value<QQuickTextDocument*>()->textDocument();
    document->setUndoRedoEnabled(false);
    m_editor->setFlag(QQuickItem::ItemObservesViewport, m_markdown.size() > sliceLength);

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(m_settled.position);
    // Drops the unfinished line of the previous write, which is written anew below.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextBlockFormat spacing;
    spacing.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(spacing);

    const qsizetype sliceEnd = m_settled.source.size() + sliceLength;
    while (m_settled.source.size() < sliceEnd) {
        const QStringView rest = QStringView(m_markdown).sliced(m_settled.source.size());
        const qsizetype length = completeLineLength(rest);
        QString line = (length > 0 ? rest.first(length) : rest).toString();
        line.remove('\n').remove('\r');
        if (!isFence(line) && !rest.isEmpty())
            writeLine(cursor, line);
        // The growing line is on show by now but stays unsettled, so the next write replaces it.
        if (length == 0)
            break;
        m_settled.source += rest.first(length);
        // Switched after the line is handled, so the new state applies from the line that follows.
        m_settled.isInFence ^= isFence(line);
        m_settled.position = cursor.position();
    }
    cursor.endEditBlock();
    // The timer lets other events run between slices.
    if (m_settled.source.size() >= sliceEnd)
        m_nextSlice.start(1);
}

void AnswerFormatter::writeLine(QTextCursor& cursor, const QString& line) const {
    using InlineMarkdown::Span;
    // The break comes before a line instead of after it, so no empty paragraph trails the text.
    if (!cursor.atStart())
        cursor.insertBlock();
    // Inside a fence the whole line is one code span, so its Markdown marks stay visible.
    const auto spans = m_settled.isInFence ? QList{Span{.text = line, .isCode = true}} : InlineMarkdown::parse(line);
    for (const Span& span : spans) {
        QTextCharFormat format;
        if (span.isCode)
            format.setFont(DS::mono(12), QTextCharFormat::FontPropertiesSpecifiedOnly);
        if (span.isStrong)
            format.setFontWeight(QFont::DemiBold);
        format.setFontItalic(span.isEmphasized);
        format.setFontStrikeOut(span.isStruck);
        if (!span.link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(span.link.toString(QUrl::FullyEncoded));
            format.setForeground(m_linkColor);
        }
        cursor.insertText(span.text, format);
    }
}
