/*
 * Sorts a streamed answer, piece by piece, into text to show and one tool call to hide. The feed
 * method joins each piece to what was held back and tests each possible start of a call with
 * shapeOf. A start that proves to be a call moves the rest into `captured`, where all later pieces
 * go too; an undecided one waits in `pending`. When the stream ends, finish must be called, or
 * text still in `pending` is lost. The two static helpers at the end read calls that are not valid
 * JSON.
 */
#include "Brain/Chat/ToolTagFilter.h"

#include "Support/Text.h"

#include <array>

namespace {

// Compared exactly, and only with keys at the top level of the object; what stands inside the
// arguments may have any keys.
constexpr std::array<QStringView, 3> callKeys{u"name", u"arguments", u"parameters"};

/// How far a text that opens with a brace is an object with a call's keys and no others.
struct Shape {
    // While the outer brace is unclosed the kind stays open, and more text can still turn it into
    // either of the others.
    enum class Kind { notCall, open, closed };
    Kind kind = Kind::open;
    qsizetype end = 0; ///< Just after the closing brace.
    QString name;      ///< Once its string has ended.
};

/// Of shape only: whether the object parses is for the reader of the call.
Shape shapeOf(QStringView text) {
    // The text must begin with the brace, which brings the depth to 1. In {"name": "x",
    // "arguments": {"a": 1}} the key "a" is at depth 2, so it is not held against callKeys.
    int depth = 0;
    QChar quote;
    bool escaped = false;
    bool expectsKey = false;
    qsizetype stringStart = 0;
    QStringView key;
    QString name;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        // Inside a string only its own quote ends it, so braces, commas and the other kind of
        // quote are passed over.
        if (!quote.isNull()) {
            if (escaped) {
                escaped = false;
            } else if (character == '\\') {
                escaped = true;
            } else if (character == quote) {
                quote = QChar();
                const QStringView string = text.sliced(stringStart, at - stringStart);
                // At depth 1 a string is a key after the opening brace or a comma, and a value
                // after a colon. One foreign key settles the matter without waiting for the end.
                if (depth == 1 && expectsKey) {
                    if (std::ranges::find(callKeys, string) == callKeys.end())
                        return {.kind = Shape::Kind::notCall};
                    key = string;
                } else if (depth == 1 && key == u"name") {
                    name = string.toString();
                }
            }
            continue;
        }
        switch (character.unicode()) {
        case '"':
        case '\'':
            quote = character;
            stringStart = at + 1;
            break;
        case '{':
        case '[':
            if (++depth == 1)
                expectsKey = true;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return {.kind = Shape::Kind::closed, .end = at + 1, .name = name};
            break;
        case ':': expectsKey = depth == 1 ? false : expectsKey; break;
        case ',': expectsKey = depth == 1 ? true : expectsKey; break;
        default:
            // A key has to be quoted, so a code block such as { return x; } is ruled out at its
            // first letter and not held back.
            if (depth == 1 && expectsKey && !character.isSpace())
                return {.kind = Shape::Kind::notCall};
        }
    }
    return {.kind = Shape::Kind::open, .end = text.size(), .name = name};
}

/// What the text at a possible start of a call is.
struct Candidate {
    enum class Kind {
        none, ///< No call starts here.
        open, ///< One may still start here.
        call, ///< One does, from `from` on.
        text, ///< An object of `length` characters that is no call.
    };
    Kind kind = Kind::none;
    qsizetype from = 0;
    qsizetype length = 0;
};

} // namespace

QString ToolTagFilter::feed(const QString& piece) {
    if (captured) {
        *captured += piece;
        return {};
    }
    // Held text is scanned again from its start together with the new piece. After "Hi <tool", "Hi
    // " is shown and "<tool" waits; "_call>{" then completes the tag, and "{" is captured.
    const QString text = std::exchange(pending, {}) + piece;
    // The first character of each shape of a call: the tag, a fence and an object.
    const QString starts = toolNames.isEmpty() ? QString("<") : QString("<`{");
    const auto candidateAt = [&](QStringView rest) -> Candidate {
        using enum Candidate::Kind;
        if (rest.front() == '<') {
            if (rest.startsWith(openingTag))
                return {.kind = call, .from = openingTag.size()};
            // The text ends inside what may be the tag, as "<tool" does; "<b" can no longer become
            // it and is shown.
            return openingTag.startsWith(rest) ? Candidate{.kind = open} : Candidate{};
        }
        qsizetype object = 0;
        if (rest.front() == '`') {
            while (object < rest.size() && rest[object] == '`')
                ++object;
            // One or two backticks at the very end may grow into a fence with the next piece.
            // Followed by something else they are ordinary text, such as inline code.
            if (object != 3)
                return object < 3 && object == rest.size() ? Candidate{.kind = open} : Candidate{};
            // An optional language word and white space may stand between the fence and the brace.
            // If the text ends there, the brace may still come.
            while (object < rest.size() && (rest[object].isLetter() || rest[object] == '_'))
                ++object;
            while (object < rest.size() && rest[object].isSpace())
                ++object;
            if (object == rest.size())
                return {.kind = open};
            if (rest[object] != '{')
                return {};
        }
        const Shape shape = shapeOf(rest.sliced(object));
        const bool namesTool = toolNames.contains(shape.name);
        switch (shape.kind) {
        case Shape::Kind::notCall: return {};
        // An object that names something else is shown at once.
        case Shape::Kind::open: return shape.name.isEmpty() || namesTool ? Candidate{.kind = open} : Candidate{};
        // A closed object without a known name is plain text. Behind a fence the answer is none,
        // so the backticks are shown one at a time and the scan then meets the object by itself.
        case Shape::Kind::closed:
            if (namesTool)
                return {.kind = call, .from = object};
            return object == 0 ? Candidate{.kind = text, .length = shape.end} : Candidate{};
        }
        Q_UNREACHABLE();
    };

    QString shown;
    for (qsizetype at = 0; at < text.size();) {
        const auto start =
            std::find_if(text.begin() + at, text.end(), [&](QChar character) { return starts.contains(character); }) -
            text.begin();
        shown += QStringView(text).sliced(at, start - at);
        if (start == text.size())
            break;
        const Candidate candidate = candidateAt(QStringView(text).sliced(start));
        switch (candidate.kind) {
        // The capture begins after the tag or at the brace, so an opening fence is neither shown
        // nor captured. Since `pending` was emptied above, it stays empty once there is a capture.
        case Candidate::Kind::call: captured = text.sliced(start + candidate.from); return shown;
        case Candidate::Kind::open: pending = text.sliced(start); return shown;
        case Candidate::Kind::text:
            // Passing over the whole object keeps an object nested in its arguments from being
            // tested as a call of its own.
            shown += QStringView(text).sliced(start, candidate.length);
            at = start + candidate.length;
            break;
        case Candidate::Kind::none:
            // Only this one character is given up, as a call may start right after it.
            shown += text[start];
            at = start + 1;
            break;
        }
    }
    return shown;
}

QString ToolTagFilter::finish() {
    // Held text may begin with a fence, so the name is sought from the first brace on. Without a
    // brace it is at most part of a tag or a fence, and is shown.
    const qsizetype object = pending.indexOf('{');
    if (!captured && object >= 0 && toolNames.contains(calledName(QStringView(pending).sliced(object)))) {
        captured = std::exchange(pending, {});
        return {};
    }
    return std::exchange(pending, {});
}

QString ToolTagFilter::calledName(QStringView object) {
    // The first match counts, at whatever depth, and either kind of quote will do. Without a match
    // the name is empty.
    static const auto name = Text::pattern(R"re(["']name["']\s*:\s*["']([^"'\\]+)["'])re");
    return name.match(object).captured(1);
}

// One pass that tracks whether it is inside a string: {'ok': True, 'say': 'it\'s "on"'} becomes
// {"ok": true, "say": "it's \"on\""}.
QString ToolTagFilter::doubleQuoted(QStringView text) {
    QString json;
    QChar quote;
    bool escaped = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (quote.isNull()) {
            if (character == '"' || character == '\'') {
                quote = character;
                json += '"';
            } else if (character.isLetter()) {
                // A bare word is read whole, so that only a complete True, False or None is
                // replaced; other words are copied. The index then steps back by one, because the
                // loop adds one.
                qsizetype end = at;
                while (end < text.size() && text[end].isLetterOrNumber())
                    ++end;
                const QStringView word = text.sliced(at, end - at);
                json += word == u"True" ? u"true" : word == u"False" ? u"false" : word == u"None" ? u"null" : word;
                at = end - 1;
            } else {
                json += character;
            }
        } else if (escaped) {
            escaped = false;
            // In a single-quoted string \' becomes a plain apostrophe, which needs no escape
            // between double quotes. Other escapes keep their backslash.
            if (quote != '\'' || character != '\'')
                json += '\\';
            json += character;
        } else if (character == '\\') {
            escaped = true;
        } else if (character == quote) {
            quote = QChar();
            json += '"';
        } else {
            // A double quote gets here only inside single quotes, where it was ordinary; in the
            // new double quotes it would end the string.
            json += character == '"' ? QStringView(u"\\\"") : QStringView(&character, 1);
        }
    }
    return json;
}
