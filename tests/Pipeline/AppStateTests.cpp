/*
 * Checks what AppState keeps between instances and how it tidies what is added to it.
 */
#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"

TEST(AppState, RemembersTheModeAndIgnoresAnUnknownOne) {
    Defaults defaults;
    // This instance is gone after the statement, so the mode read below can only have come from
    // the defaults.
    AppState(defaults).setMode(AssistantMode::fileSearcher);
    EXPECT_EQ(defaults.string("velmora.mode"), "file_searcher");
    EXPECT_EQ(AppState(defaults).mode(), AssistantMode::fileSearcher);

    defaults.set("velmora.mode", "File Searcher");
    EXPECT_EQ(AppState(defaults).mode(), AssistantMode::assistant);
}

TEST(AppState, ThoughtsSkipBlanksCountRepeatsAndCountAsResults) {
    Defaults defaults;
    AppState state(defaults);
    // Steps are trimmed before they are compared, so " one\n" repeats "one". Only neighbours are
    // merged: the "one" after "two" gets a line of its own.
    for (const char* step : {"one", " one\n", " \n", "two", "one", "Echoing…", "Echoing…", "Echoing…"})
        state.appendThought(step);
    EXPECT_EQ(state.thinkingSteps(), (QStringList{"one (2×)", "two", "one", "Echoing… (3×)"}));
    EXPECT_TRUE(state.hasPhase4Content());

    state.clearPhase4Results();
    EXPECT_FALSE(state.hasPhase4Content());
}

TEST(AppState, HoldsFourImagesAtMost) {
    Defaults defaults;
    AppState state(defaults);
    QList<ImageAttachment> images;
    for (int count = 0; count < 5; ++count)
        state.attach(images.emplace_back(ImageAttachment{.id = QUuid::createUuid()}));
    // The fifth image was not taken in, so removing it changes nothing; four less the second
    // leaves three.
    state.removeAttachment(images[1].id);
    state.removeAttachment(images[4].id);
    EXPECT_TRUE(state.attachments() == (QList{images[0], images[2], images[3]}));
}
