/*
 * Feeds sentences to a filter that lets one through only if the facts it states about a computer
 * were given by the user's words or by an added source, and checks what feed() and flush()
 * release.
 */
#include "Brain/Chat/MachineClaims.h"

#include "TestSupport/Testing.h"

namespace {

TEST(MachineClaims, KeepOnlySentencesWhoseFactsOfAComputerSomethingGave) {
    const QString facts = R"j({"battery":"80% (charging)","chip":"Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz",)j"
                          R"j("free_disk":"120 GB","memory_gb":16})j";
    // Amounts match across spellings: "memory_gb":16 covers "16GB", "120 GB" covers "120
    // gigabytes" and 80% covers "80 percent". One ungiven fact is enough to drop a sentence.
    for (const auto& [sentence, kept] : {
             std::pair{"Your Intel Core i7-8550U runs at 1.80 GHz.", true},
             {"It has 16GB of RAM, 120 gigabytes free and 80 percent battery.", true},
             {"Your 2 TB drive is fine.", true}, // The user said so.
             {"It runs Debian 12 and is doing well.", true},
             {"It has an Intel Core i9.", false},
             {"Your AMD Ryzen 9 6950X is fast.", false},
             {"Apple M5, with 32 GB.", false},
             {"Claude 5.5 Quota: 95% remaining.", false},
             {"It has 8 cores.", false},
         }) {
        MachineClaims claims("What about my 2 TB drive?");
        claims.addSource(facts);
        EXPECT_EQ(claims.feed(sentence) + claims.flush(), kept ? sentence : "") << sentence;
        EXPECT_EQ(claims.heldBackAny(), !kept) << sentence;
    }
}

TEST(MachineClaims, ReleaseASentenceOnlyOnceItIsComplete) {
    MachineClaims claims(R"({"memory_gb":24})");
    EXPECT_EQ(claims.feed("You have 24"), "");
    EXPECT_EQ(claims.feed(" GB. You have 2"), "You have 24 GB. ");
    // The "2" held from the last piece becomes 25 here, which nothing gave, so that sentence is
    // dropped; "Nice" waits for flush().
    EXPECT_EQ(claims.feed("5 GB free.\nNice"), "");
    EXPECT_EQ(claims.flush(), "Nice");
    EXPECT_TRUE(claims.statesGivenFact("About 24 GB."));
    EXPECT_FALSE(claims.statesGivenFact("All is well."));
}

} // namespace
