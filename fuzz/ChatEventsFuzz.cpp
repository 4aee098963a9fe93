// The server-sent events of a chat answer, in pieces, and the tagged tool calls of a streamed reply.

#include "Brain/Chat/ChatEventParser.h"
#include "Brain/Chat/PromptBook.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Chat/ToolTagFilter.h"
#include "FuzzInput.h"

// Gives the same bytes to both streaming parsers, cut into pieces of the length that the first
// byte chose. Nothing is compared: a crash or a sanitizer's report is the finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input(data, size);
    const auto [piece, bytes] = input.split();

    QString shown;
    ChatEventParser parser([&](const ChatChunk& chunk) {
        if (chunk.kind == ChatChunk::Kind::text)
            shown += chunk.text;
    });
    // The last piece may be shorter: 10 bytes in pieces of 4 go in as 4, 4 and 2. These cuts can
    // fall inside a UTF-8 character.
    for (qsizetype at = 0; at < bytes.size() && !parser.isDone(); at += piece) {
        if (!parser.feed(bytes.sliced(at, std::min(piece, bytes.size() - at))))
            break;
    }
    (void)parser.finish();

    // Static, so that they are built once and not for every input.
    static const ToolRegistry tools({{.name = "get_weather"}, {.name = "search_files"}});
    static const PromptBook book(tools);
    const QString reply = QString::fromUtf8(bytes);
    ToolTagFilter filter{.toolNames = {"get_weather", "search_files"}};
    // Here the text is already decoded, so the cuts fall between UTF-16 units.
    for (qsizetype at = 0; at < reply.size(); at += piece)
        shown += filter.feed(reply.sliced(at, std::min(piece, reply.size() - at)));
    shown += filter.finish();
    if (filter.captured)
        (void)book.parseToolCall(*filter.captured);
    (void)book.parseToolCall(reply);
    return 0;
}
