#include "Brain/Chat/ToolTagFilter.h"

#include <array>

namespace {

/// Whether the text is, or may still become, a JSON object with no keys but a call's, and nothing after it. The test is
/// of shape only: whether it parses is for the reader of the call.
bool mayBeCall(QStringView text) {
    static constexpr std::array<QStringView, 3> callKeys{u"name", u"arguments", u"parameters"};
    bool opened = false;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool expectsKey = false;
    qsizetype stringStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (character == '\\')
                escaped = true;
            else if (character == '"') {
                inString = false;
                if (depth == 1 && expectsKey &&
                    std::ranges::find(callKeys, text.sliced(stringStart, at - stringStart)) == callKeys.end())
                    return false;
            }
            continue;
        }
        if (depth == 0) {
            if (character.isSpace())
                continue;
            if (opened || character != '{')
                return false;
            opened = true;
            depth = 1;
            expectsKey = true;
            continue;
        }
        switch (character.unicode()) {
        case '"':
            inString = true;
            stringStart = at + 1;
            break;
        case '{':
        case '[': ++depth; break;
        case '}':
        case ']': --depth; break;
        case ':': expectsKey = depth == 1 ? false : expectsKey; break;
        case ',': expectsKey = depth == 1 ? true : expectsKey; break;
        default:
            if (depth == 1 && expectsKey && !character.isSpace())
                return false;
        }
    }
    return true;
}

} // namespace

QString ToolTagFilter::feed(const QString& piece) {
    if (captured) {
        *captured += piece;
        return {};
    }
    const QString text = std::exchange(pending, {}) + piece;
    if (mayBeBareCall) {
        if (mayBeCall(text)) {
            pending = text;
            return {};
        }
        mayBeBareCall = false;
    }
    if (const qsizetype tag = text.indexOf(openingTag); tag >= 0) {
        captured = text.sliced(tag + openingTag.size());
        return text.first(tag);
    }
    const qsizetype bracket = text.lastIndexOf('<');
    if (bracket < 0 || !openingTag.startsWith(QStringView(text).sliced(bracket)))
        return text;
    pending = text.sliced(bracket);
    return text.first(bracket);
}

std::optional<QString> ToolTagFilter::bareCall() const {
    if (captured || !mayBeBareCall || pending.trimmed().isEmpty())
        return std::nullopt;
    return pending.trimmed();
}
