#include "Support/Text.h"

#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/Url.h"
#include "TestSupport/Testing.h"

TEST(Text, NeverCutsInsideACharacter) {
    const QString family = "👨‍👩‍👧";
    const QString accented = "e\u0301";
    const QString text = accented + family + "z";
    EXPECT_EQ(Text::characterCount(text), 3);
    EXPECT_EQ(Text::prefix(text, 2), accented + family);
    EXPECT_EQ(Text::suffix(text, 2), family + "z");
    EXPECT_EQ(Text::prefix(text, 0), "");
    EXPECT_EQ(Text::truncated(text, 3), text);
    EXPECT_EQ(Text::truncated(text, 1), accented + "…");
}

TEST(Text, FindsWholeWordsOnly) {
    EXPECT_FALSE(Text::containsWord(u"buy bread", u"read"));
    EXPECT_FALSE(Text::containsWord(u"un café", u"caf"));
    EXPECT_TRUE(Text::containsWord(u"Bread? READ it.", u"read"));
    EXPECT_TRUE(Text::containsAnyWord(u"is c++17 hard", {u"java", u"c++"}));
    EXPECT_EQ(Text::folded("ZÜRICH São"), "zurich sao");
    EXPECT_EQ(Text::capitalized("joe's well-known CAFÉ"), "Joe's Well-Known Café");
}

TEST(Json, WritesCompactlyWithSortedKeys) {
    const QJsonObject object{{"b", "</x>"}, {"a", QJsonArray{1, 2.5}}};
    EXPECT_EQ(Json::compact(object), R"({"a":[1,2.5],"b":"</x>"})");
    EXPECT_EQ(Json::compact(object, Json::Slashes::escaped), R"({"a":[1,2.5],"b":"<\/x>"})");
    EXPECT_FALSE(Json::parseObject("[1]"));
    EXPECT_FALSE(Json::parse(R"({"a":)"));
}

TEST(Url, KeepsOutsideTextInItsPlace) {
    const QUrl url = Url::appending(QUrl("https://example.org/api/"), "models/" + Url::encoded("a/../b?c"),
                                    {{"q", "c++ & 100%"}, {"select", "*"}});
    EXPECT_EQ(url.toEncoded(), "https://example.org/api/models/a%2F..%2Fb%3Fc?q=c%2B%2B%20%26%20100%25&select=*");
    EXPECT_TRUE(Url::isSafeForKeys(QUrl("http://[::1]:80")));
    EXPECT_FALSE(Url::isSafeForKeys(QUrl("http://127.0.0.1.example.org")));
}

TEST(Log, BlanksOutSecrets) {
    Log::conceal("sk-partial");
    Log::conceal("sk-partial-and-the-rest");
    EXPECT_EQ(Log::line("sent sk-partial-and-the-rest"), "[Velmora] sent •••");
}
