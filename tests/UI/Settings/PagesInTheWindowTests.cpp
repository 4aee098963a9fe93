/*
 * Opens the permissions, voice and advanced pages in turn, waits for a known item on each, and
 * takes pictures of it at two window sizes in light and dark.
 */
#include "UI/Settings/PagesRig.h"

namespace {

struct PagesInTheWindow : testing::Test, PagesRig {
    PagesInTheWindow() {
        // One tool call and one first-token latency, for two different tiers, give the scorecards
        // something to show.
        scorecards.recordToolCallEvaluation(BrainTier::nimbel, "Open Notes", "{}", true, 240);
        scorecards.recordFirstTokenLatency(BrainTier::tovan, 180);
    }
};

TEST_F(PagesInTheWindow, EachPageFitsTheWindowInBothAppearances) {
    for (const auto& [tab, name, firstItem] :
         {std::tuple{SettingsTab::permissions, "app_permissions", "file-permission-mode-picker"},
          {SettingsTab::voice, "voice", "voice-picker"},
          {SettingsTab::advanced, "advanced", "advanced-command-bar-dismiss-behavior"}}) {
        ViewHarness view = open(tab);
        ASSERT_TRUE(waitUntil([&] { return view.find(firstItem); })) << name;
        savePictures(view, name);
    }
    // The advanced page opens on its scorecards.
    EXPECT_TRUE(ViewHarness(*controller.window()).find("instruments-training-scorecard"));
}

} // namespace
