/*
 * Works the card through its QML view and through its model, then reads the outcome back from the
 * profile, the history, the settings and the files in the sandbox. DataPageRig supplies the page
 * and the services behind it, and the fixture keeps a reference to the model that the page hands
 * out. The view and the tests share that one model, so a search set in code shows up in the window
 * and a click changes what the test reads. Model and store values are checked straight after an
 * action, while changes that appear in the window later are awaited with waitUntil.
 */
#include "UI/Data/DataPageRig.h"

namespace {

struct SecondBrainCard : testing::Test, DataPageRig {
    // A reference can be bound here because page comes from a base, and bases are built before
    // members.
    SecondBrainCardModel& card = *page.secondBrainCard();

    // Set on the shared Appearance before a test makes its view, so the view starts out with
    // reduced motion.
    SecondBrainCard() { Appearance::shared().forceReducedMotion(true); }

    // The expanded state lives in window.open. The card reports a click through onSwitched and
    // gets the new value back through isExpanded, so two clicks on the disclosure close the card
    // and open it again.
    ViewHarness showCard() {
        return ViewHarness::fromSource(R"(import QtQuick
                                          import QtQuick.Layouts
                                          import Velmora.Data
                                          import Velmora.Design
                                          Window {
                                              id: window
                                              required property SecondBrainCardModel card
                                              property bool open: true
                                              width: 760; height: 1500; color: DS.Color.window
                                              ColumnLayout {
                                                  width: parent.width
                                                  OnDeviceSecondBrainDashboardCard {
                                                      model: window.card
                                                      isExpanded: window.open
                                                      onSwitched: expanded => window.open = expanded
                                                  }
                                              }
                                          })",
                                       {{"card", QVariant::fromValue(&card)}});
    }

    // Keeps the order of the model's rows, so first() is the row the card lists first. A row
    // without a prompt would give an empty string, not be skipped.
    QStringList prompts() const {
        QStringList texts;
        for (const QVariant& row : card.results())
            texts.append(row.toMap()["prompt"].toString());
        return texts;
    }
};

TEST_F(SecondBrainCard, EditsTheProfileThroughItsDrafts) {
    fill();
    const auto view = showCard();
    EXPECT_EQ(card.nameDraft(), "Ada Lovelace");

    view.click("second-brain-name-field");
    // Selects the whole name, so that typing replaces it and does not add to it.
    view.press(Qt::Key_A, Qt::ControlModifier);
    view.type("Grace");
    // The first click closes the card and the second opens it, which loads the drafts from the
    // stored profile again.
    view.click("on-device-second-brain-disclosure");
    view.click("on-device-second-brain-disclosure");
    EXPECT_EQ(card.nameDraft(), "Ada Lovelace"); // Unsaved edits are lost when the card opens again.

    view.click("second-brain-name-field");
    view.press(Qt::Key_A, Qt::ControlModifier);
    view.type("  Grace  ");
    view.click("second-brain-save-profile");
    // The draft is trimmed on its way into the profile: "  Grace  " is stored as "Grace".
    EXPECT_EQ(secondBrain.profile().displayName, "Grace");
    EXPECT_THAT(Sandbox::read(secondBrain.profilePath()), HasText("Grace"));
    // Saving writes the drafts together, so a field that was not edited must come through
    // unchanged.
    EXPECT_EQ(secondBrain.profile().roleOrFocus, "AI Builder & Creator");
}

TEST_F(SecondBrainCard, AddsAFactOnceAndAlwaysClearsTheField) {
    // Starts from an empty list, so the sizes below count just what this test adds.
    for (const auto& fact : secondBrain.profile().facts)
        std::ignore = secondBrain.removeProfileFact(fact.id);
    const auto view = showCard();
    // An empty field leaves nothing to add, so the button is disabled.
    EXPECT_FALSE(view.find("second-brain-add-fact")->isEnabled());
    EXPECT_FALSE(view.find("second-brain-remove-fact")); // No facts, no box.

    view.click("second-brain-fact-field");
    view.type("Prefers dark mode");
    // Return in the field adds the fact, just as the button does further down.
    view.press(Qt::Key_Return);
    ASSERT_EQ(secondBrain.profile().facts.size(), 1);
    // No category was chosen, and the fact is filed under preferences.
    EXPECT_EQ(secondBrain.profile().facts[0].category, ProfileFactCategory::preferences);
    EXPECT_EQ(card.newFactText(), "");

    // The same words in capitals count as the same fact: the list stays at one, yet the field is
    // cleared as after a real addition.
    view.click("second-brain-fact-field");
    view.type("PREFERS DARK MODE");
    view.click("second-brain-add-fact");
    EXPECT_EQ(secondBrain.profile().facts.size(), 1);
    EXPECT_EQ(card.newFactText(), "");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("PREFERENCES & STYLE"); }));

    view.click("second-brain-remove-fact");
    EXPECT_TRUE(secondBrain.profile().facts.isEmpty());
}

TEST_F(SecondBrainCard, SearchesShowsTheNewestFifteenAndDeletes) {
    // Stores 40 numbered conversations. The results stop at 15 and begin with the newest, number
    // 40.
    fill(40);
    EXPECT_EQ(card.results().size(), 15);
    EXPECT_EQ(prompts().first(), "You: How do I tidy project 40?");

    card.setHistorySearch("  TIDY7  "); // A tag, in another case, with blanks around it.
    EXPECT_EQ(prompts(), QStringList({"You: How do I tidy project 7?"}));
    // No row matches, so the list shows its empty message, while both headings still count the 40
    // stored conversations and not the matches.
    card.setHistorySearch("nothing like it");
    const auto view = showCard();
    EXPECT_THAT(view.visibleText(), HasText("No conversations recorded yet."));
    EXPECT_THAT(view.visibleText(), HasText("100% LOCAL · 40 MEMORIES"));
    EXPECT_THAT(view.visibleText(), HasText("2. PAST CONVERSATIONS ARCHIVE (40 SAVED ON THIS MAC)"));

    // Brings rows back into the list, as a delete button is needed for the click. One click takes
    // the history from 40 to 39.
    card.setHistorySearch("project 2");
    view.click("second-brain-delete-conversation");
    EXPECT_EQ(secondBrain.conversationHistory().size(), 39);
    // The search is still set, but clearing empties the whole history and not just the rows that
    // match.
    view.click("second-brain-clear-all");
    EXPECT_TRUE(secondBrain.conversationHistory().isEmpty());
    // simplified() folds blanks and line breaks into one space, so an empty array spread over two
    // lines reads as "[ ]".
    EXPECT_EQ(Sandbox::read(secondBrain.historyPath()).simplified(), "[ ]");
    EXPECT_EQ(secondBrain.profile().facts.size(), 3);
    EXPECT_EQ(secondBrain.profile().displayName, "Ada Lovelace");
    EXPECT_TRUE(waitUntil([&] { return !view.find("second-brain-clear-all"); }));
}

TEST_F(SecondBrainCard, ShowsAWriteThatFailed) {
    fill(3);
    // A plain file now has the folder's name, so nothing can be written beneath it. Unlike a
    // change of permissions, this also stops a privileged user.
    std::filesystem::remove_all(Sandbox::path("SecondBrain").toStdString());
    std::ignore = Sandbox::write("SecondBrain", "a file where the folder should be");
    const auto view = showCard();
    view.click("second-brain-clear-all");
    EXPECT_TRUE(secondBrain.conversationHistory().isEmpty()); // Gone from memory, but still on disk.
    EXPECT_TRUE(waitUntil([&] { return view.find("second-brain-failure"); }));
    EXPECT_TRUE(card.failure().startsWith("The archive changed here but was not saved: "))
        << card.failure().toStdString();

    // With the file out of the way the next write can succeed, and a successful write clears the
    // earlier message.
    std::filesystem::remove(Sandbox::path("SecondBrain").toStdString());
    card.setNewFactText("Likes tea");
    card.addFact();
    EXPECT_EQ(card.failure(), "");
}

TEST_F(SecondBrainCard, ClaimsNoPrivacyThatACloudBrainBreaks) {
    // Without its model the local brain hands requests to the cloud.
    EXPECT_THAT(card.storageNote(), HasText("While on, excerpts go with requests to a cloud brain."));
    // Once the download is done the note makes its stronger promise, with no change of the
    // selected brain.
    await(store->download(BrainTier::nimbel));
    EXPECT_THAT(card.storageNote(), HasText("Never leaves your device"));
    EXPECT_THAT(card.profileHeading(), HasText("(NEVER LEAVES THIS MAC)"));
    EXPECT_THAT(card.storageNote(), HasText("Stored strictly on this Mac (~/SecondBrain)."));

    // Selecting another brain must also withdraw the promise, so the test checks that the old
    // words are gone as well as that the warning is there.
    settings.setSelectedBrain(BrainTier::skerra);
    EXPECT_THAT(card.storageNote(), HasText("While on, excerpts go with requests to a cloud brain."));
    EXPECT_THAT(card.storageNote(), testing::Not(HasText("Never leaves")));
    EXPECT_THAT(card.profileHeading(), HasText("(STORED ON THIS MAC)"));
}

TEST_F(SecondBrainCard, SwitchesTheSecondBrainOffAndOn) {
    const auto view = showCard();
    // The first click switches it off, so it starts out on. Both clicks must reach the stored
    // setting, not just the object in memory.
    view.click("second-brain-active-toggle");
    EXPECT_FALSE(secondBrain.isEnabled());
    EXPECT_EQ(defaults.value("velmora.secondBrain.enabled"), false);
    view.click("second-brain-active-toggle");
    EXPECT_EQ(defaults.value("velmora.secondBrain.enabled"), true);
}

} // namespace
