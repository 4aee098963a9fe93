/*
 * Reads a chat answer streamed as `data:` lines and hands its pieces to a callback. feed() gathers
 * bytes in m_line up to a line end, and readLine() parses the line; reasoning and text go out at
 * once, while fragments of tool calls collect in m_calls. finish() is to be called once, after the
 * last bytes, since it sends the calls and the closing chunk.
 */
#include "Brain/Chat/ChatEventParser.h"

#include "Support/Json.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Far beyond any answer within our token limits.
constexpr qsizetype maxLength = 4 << 20;
// Needed beside the length limit, since a fragment with a new index adds a call even when it
// carries no characters.
constexpr qsizetype maxToolCalls = 128;

std::unexpected<Failure> tooLong() {
    return fail("The brain's answer was too long to read.");
}

} // namespace

Failure brainHttpError(int status) {
    switch (status) {
    case 401:
    case 403: return Failure::failed("The brain rejected the request (check the API key).");
    case 404: return Failure::failed("The brain endpoint wasn't found.");
    case 429: return Failure::failed("The cloud brain is rate-limited right now — try again shortly.");
    default: return Failure::failed("The brain returned an error (HTTP " + QString::number(status) + ").");
    }
}

Result<> ChatEventParser::feed(QByteArrayView bytes) {
    while (!m_isDone) {
        // Either CR or LF ends a line, so CRLF gives an extra empty line, which readLine() skips.
        // Fed "data: [DO" and then "NE]\n", the first call stores nine bytes and the second
        // completes the marker.
        const qsizetype length =
            std::ranges::find_if(bytes, [](char byte) { return byte == '\n' || byte == '\r'; }) - bytes.begin();
        if (m_line.size() + length > maxLength)
            return tooLong();
        m_line.append(bytes.first(length));
        if (length == bytes.size())
            break;
        bytes = bytes.sliced(length + 1);
        if (auto read = readLine(); !read)
            return read;
    }
    return {};
}

Result<> ChatEventParser::finish() {
    // The last line may have come without a line end and still wait in m_line.
    if (auto read = readLine(); !read)
        return read;
    // Qt sometimes takes a chunked body that was cut off for a whole one, so only the server's word counts.
    if (!m_isDone && m_finishReason.isEmpty())
        return fail("The brain's answer broke off.");
    // Only now is it certain that no later fragment brings the id.
    for (ToolCall& call : m_calls) {
        if (call.id.isEmpty())
            call.id = ToolCall::makeID();
    }
    if (!m_calls.isEmpty())
        m_onChunk({.kind = ChatChunk::Kind::toolCalls, .calls = m_calls.values()});
    m_onChunk({.kind = ChatChunk::Kind::finished, .text = m_finishReason});
    return {};
}

Result<> ChatEventParser::readLine() {
    constexpr QByteArrayView field = "data:";
    const QByteArray line = std::exchange(m_line, {});
    if (!line.startsWith(field))
        return {};
    const QByteArray payload = line.sliced(field.size()).trimmed();
    if (payload == "[DONE]") {
        m_isDone = true;
        return {};
    }

    // A payload that is no JSON object becomes an empty one, in which the lookups below find
    // nothing.
    const QJsonObject event = Json::parseObject(payload).value_or(QJsonObject());
    // An error can come inside a stream that began well; {"code": 429} reads as rate-limited, and
    // a missing code counts as 500.
    if (const QJsonValue error = event["error"_L1]; error.isObject())
        return fail(brainHttpError(error["code"_L1].toInt(500)));
    if (const QJsonValue progress = event["prompt_progress"_L1]; progress.isObject()) {
        m_isReading = true;
        m_onChunk({.kind = ChatChunk::Kind::reading,
                   .reading = {.total = progress["total"_L1].toInt(),
                               .cached = progress["cache"_L1].toInt(),
                               .processed = progress["processed"_L1].toInt()}});
    }
    const QJsonValue choice = event["choices"_L1][0];
    m_finishReason = choice["finish_reason"_L1].toString(m_finishReason);
    readDelta(choice["delta"_L1].toObject());
    if (m_answerLength > maxLength || m_calls.size() > maxToolCalls)
        return tooLong();
    return {};
}

void ChatEventParser::readDelta(const QJsonObject& delta) {
    send(ChatChunk::Kind::reasoning, delta["reasoning_content"_L1].toString(delta["reasoning"_L1].toString()));
    send(ChatChunk::Kind::text, delta["content"_L1].toString());
    for (const QJsonValue fragment : delta["tool_calls"_L1].toArray()) {
        if (fragment.isObject())
            readToolCallFragment(fragment.toObject());
    }
}

void ChatEventParser::readToolCallFragment(const QJsonObject& fragment) {
    const QString id = fragment["id"_L1].toString();
    const QString name = fragment["function"_L1]["name"_L1].toString();
    const QString arguments = fragment["function"_L1]["arguments"_L1].toString();
    // Fragments with the same index build one call, and a missing index counts as 0. The id is
    // replaced, while name and arguments are appended.
    ToolCall& call = m_calls[fragment["index"_L1].toInt()];
    if (!id.isEmpty())
        call.id = id;
    call.name += name;
    call.arguments += arguments;
    m_answerLength += id.size() + name.size() + arguments.size();
}

void ChatEventParser::send(ChatChunk::Kind kind, const QString& text) {
    // Equal counts mean that only white space has come so far. After "\n" both are 1; "\n Hi" then
    // makes them 3 and 5, so wordsLength() is 2 and the leading space stays fixed.
    if (m_answerLength == m_leadingSpace)
        m_leadingSpace += std::ranges::find_if_not(text, [](QChar c) { return c.isSpace(); }) - text.begin();
    m_answerLength += text.size();
    if (!text.isEmpty())
        m_onChunk({.kind = kind, .text = text});
}
