/*
 * Feeds replies to the chunker in pieces and compares the sentences that come out, since the
 * places where a streamed reply is cut must not change what is spoken. One test covers markup,
 * abbreviations, links and units, the other text in which no sentence ends.
 */
#include "Mouth/SentenceChunker.h"
#include "TestSupport/Testing.h"

namespace {

// finish() hands over what no sentence end has released yet, such as the closing "Bye" in the
// first case below.
QStringList sentences(const QString& reply, qsizetype pieceSize) {
    SentenceChunker chunker;
    QStringList result;
    for (qsizetype start = 0; start < reply.size(); start += pieceSize)
        result += chunker.add(reply.mid(start, pieceSize));
    return result + chunker.finish();
}

TEST(SentenceChunker, GivesTheSameSpokenSentencesHoweverTheReplyIsSplit) {
    const QList<std::pair<QString, QStringList>> cases{
        {"Hi! Really?! He said \"go.\" So do I. Bye", {"Hi!", "Really?!", "He said \"go.\"", "So do I.", "Bye"}},
        {"Dr. J. Smith paid $3.50, e.g. at 5 p.m. on Main St. today. It was 42. Yes.",
         {"Dr. J. Smith paid $3.50, e.g. at 5 p.m. on Main St. today.", "It was 42.", "Yes."}},
        {"Mail a.b@c.org or see https://www.example.com/a_b?c=1. Then [the docs](http://x.y/z) [1].",
         {"Mail a.b@c.org or see example.com.", "Then the docs."}},
        {"## Plan\n\n1. **Buy milk.** Run `ls`\n- [x] _done_ 🎉\n---\n> quote\r\n",
         {"Plan", "1. Buy milk.", "Run ls", "done", "quote"}},
        {"Here:\n```cpp\nint a. b;\n~~~\n```\nDone.\n```x```\nNext.\n```chart\n{\"a\": 1}",
         {"Here:", "Done.", "Next."}},
        {"| City | Low |\n|:--|--:|\n| Oslo | -3°C |\n", {"City, Low", "Oslo, -3 degrees Celsius"}},
        {"It is 20°C. And 2 * 3 < 7.", {"It is 20 degrees Celsius.", "And 2 times 3 less than 7."}},
        {" ... \n**", {}},
    };
    for (const auto& [reply, expected] : cases) {
        // Pieces of one UTF-16 unit even split the emoji, which takes two.
        for (qsizetype size = 1; size <= reply.size(); ++size)
            ASSERT_EQ(sentences(reply, size), expected) << "in pieces of " << size;
    }
}

TEST(SentenceChunker, CutsTextThatRunsOnWithoutLosingAWord) {
    // This makes 1,999 characters, so more than five pieces means fewer than 334 each on average.
    // Joining them with spaces must restore the text, so cuts may fall only at spaces.
    const QString reply = QString("and then some more, ").repeated(100).trimmed();
    const QStringList cut = sentences(reply, 7);
    EXPECT_GT(cut.size(), 5);
    EXPECT_EQ(cut.join(' '), reply);
}

} // namespace
