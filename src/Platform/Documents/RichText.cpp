/*
 * Extracts plain text from RTF and from the XML of office documents. RtfReader goes through the
 * bytes once: read() tracks the groups, readControl() and readWord() interpret what follows a
 * backslash, and all text passes through append(), which drops what is hidden or a substitute. The
 * XML side streams through the elements, collects characters and puts spaces where paragraphs and
 * breaks end.
 */
#include "Platform/Documents/RichText.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <cctype>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9f. Byte 0x93 is entry 19 of the table, an
// opening double quote; bytes without a character there give a space.
QChar fromWindows1252(uchar byte) {
    static constexpr QStringView upperControls = u"€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž  ‘’“”•–—˜™š›œ žŸ";
    return byte >= 0x80 && byte < 0xa0 ? upperControls[byte - 0x80] : QChar(byte);
}

class RtfReader {
public:
    explicit RtfReader(const QByteArray& rtf) : m_rtf(rtf) {}

    QString read() {
        while (m_position < m_rtf.size()) {
            const uchar byte = m_rtf[m_position++];
            if (byte == '{')
                ++m_depth;
            else if (byte == '}')
                closeGroup();
            else if (byte == '\\')
                readControl();
            else if (byte != '\r' && byte != '\n')
                append(fromWindows1252(byte));
        }
        return m_text;
    }

private:
    uchar peek() const { return m_position < m_rtf.size() ? m_rtf[m_position] : 0; }

    void closeGroup() {
        // Compares the depth before it is lowered. In "{a{\info b}c}" the inner group hides depth
        // 2, and its closing brace, also at 2, ends that, which leaves "ac".
        if (m_hiddenDepth == m_depth--)
            m_hiddenDepth.reset();
    }

    // Inside a hidden group the outer depth is kept, or text would show again as soon as the inner
    // group closed.
    void hideGroup() { m_hiddenDepth = m_hiddenDepth.value_or(m_depth); }

    void append(QChar character) {
        // Substitutes are counted off even in hidden groups, so the count still fits when the
        // group ends.
        if (m_substitutesLeft > 0)
            --m_substitutesLeft;
        else if (!m_hiddenDepth)
            m_text += character;
    }

    void readControl() {
        const uchar symbol = peek();
        if (std::isalpha(symbol)) {
            readWord();
            return;
        }
        ++m_position;
        // The mark of a destination that readers may ignore if they do not know it; here all such
        // groups are hidden.
        if (symbol == '*') {
            hideGroup();
        } else if (symbol == '\'') {
            // Two hexadecimal digits name a byte: "\'e9" gives é.
            append(fromWindows1252(m_rtf.mid(m_position, 2).toUShort(nullptr, 16)));
            m_position += 2;
        } else if (symbol == '~') {
            append(u' ');
        } else if (symbol != '-') {
            append(QChar(symbol));
        }
    }

    void readWord() {
        static const QSet<QByteArray> hidden{"fonttbl", "colortbl", "stylesheet", "info", "pict", "object"};
        static const QHash<QByteArray, char16_t> characters{{"par", u'\n'},      {"line", u'\n'},  {"row", u'\n'},
                                                            {"tab", u'\t'},      {"cell", u'\t'},  {"lquote", u'‘'},
                                                            {"rquote", u'’'},    {"endash", u'–'}, {"ldblquote", u'“'},
                                                            {"rdblquote", u'”'}, {"emdash", u'—'}, {"bullet", u'•'}};
        QByteArray word;
        QByteArray number;
        while (std::isalpha(peek()))
            word += m_rtf[m_position++];
        while (std::isdigit(peek()) || (number.isEmpty() && peek() == '-'))
            number += m_rtf[m_position++];
        // One space ends a control word and is not text: "\par Hi" gives a line break and "Hi".
        if (peek() == ' ')
            ++m_position;

        if (word == "u") {
            // RTF writes the number as signed 16 bits, so -3913 stands for 61623. The cast wraps
            // it back.
            append(QChar(static_cast<char16_t>(number.toInt())));
            m_substitutesLeft = m_substituteLength;
        } else if (word == "uc") {
            m_substituteLength = number.toInt();
        } else if (hidden.contains(word)) {
            hideGroup();
        } else if (characters.contains(word)) {
            append(characters[word]);
        }
    }

    // Only a reference, so the bytes must outlive the reader.
    const QByteArray& m_rtf;
    qsizetype m_position = 0;
    QString m_text;
    int m_depth = 0;
    // The depth of the outermost hidden group; empty while text is shown.
    std::optional<int> m_hiddenDepth;
    int m_substituteLength = 1; ///< How many characters follow each Unicode one, for readers that lack Unicode.
    int m_substitutesLeft = 0;
};

} // namespace

QString RichText::fromOfficeXml(const QByteArray& xml) {
    // Names are compared without their prefix, so "p" matches the paragraphs of both formats.
    // "<p>One</p><p>Two</p>" gives "One Two ".
    static const QStringList breaks{"p", "h", "br", "line-break", "tab", "s"};
    static const QStringList hidden{"instrText", "delText", "tracked-changes", "posOffset"};
    QString text;
    QXmlStreamReader reader(xml);
    // An error in the XML also counts as the end, so damaged input keeps the text found before it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD())
            break; // No document has one, and its entities could inflate without bound.
        if (reader.isCharacters())
            text += reader.text();
        else if (reader.isStartElement() && hidden.contains(reader.name()))
            reader.skipCurrentElement();
        else if (reader.isEndElement() && breaks.contains(reader.name()))
            text += ' ';
    }
    return text;
}

QString RichText::fromRtf(const QByteArray& rtf) {
    return RtfReader(rtf).read();
}
