/*
 * Runs the navigator tool on sandboxed data and checks the sentence that the canned reply makes of
 * its result, with no model involved. The data is added step by step within one test, so the order
 * of the steps matters: the empty case has to come before the first write.
 */
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Router/CannedReply.h"
#include "Support/Json.h"
#include "Tools/Navigator/NavigatorRig.h"

namespace {

/// Asks through the brains' tool, then words the result without a brain.
QString offlineReply(const QString& query) {
    const auto result =
        Json::parseObject(await(ToolRegistry::shared().find("navigate_laptop")->run({{"query", query}}, {})).toUtf8());
    // The telemetry goes below the question in one prompt, and that prompt is all the canned reply
    // gets to work from.
    const BrainRequest request{.prompt = query + "\n\n" + result->value("telemetry").toString()};
    return CannedReply::standard()
        .instantCloudFallbackSynthesis(request, BrainTier::quillo, "Quillo", {})
        .section(") ", 1);
}

TEST(NavigatorReply, SaysWhatWasFoundAndNoMore) {
    EXPECT_EQ(offlineReply("quota"), "No Antigravity quota data was found.");

    // The fraction is what remains, so 0.4 must read as 40.00% left and 60.00% used.
    AgentFiles::writeQuota(R"({"quota_groups":[{"displayName":"Claude","buckets":[{"remainingFraction":0.4}]}]})");
    EXPECT_EQ(offlineReply("quota"), "On Antigravity (Unknown), you have **40.00%** of your **Claude 5.5 (Opus 5.5 / "
                                     "Sonnet 5.5)** weekly usage limit left (60.00% used, rolling window).");

    AgentFiles::writeSummaries("('a', 'Fix login', 4, '1')");
    EXPECT_EQ(offlineReply("did it finish"),
              "Your latest Antigravity session **“Fix login”** (4 steps) has **finished**. "
              "No approval is needed right now. Latest message: “Session idle.”");

    Sandbox::write("Documents/homework essay.pdf", {});
    // The path is matched up to its first slash, since the rest depends on where the sandbox lies.
    EXPECT_THAT(offlineReply("homework"),
                HasText("Latest match from Local Coursework / File: **homework essay.pdf** (In /"));
}

} // namespace
