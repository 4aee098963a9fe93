/*
 * Drives the second brain pill and its popover by clicks and typing, then checks the model, the
 * app state and what was stored. The fixture's service, state and model rest on one Defaults
 * object, with twenty exchanges as history. Edits made in a view go through the model to the
 * service.
 */
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/CommandBar/SecondBrainModel.h"

#include <QDir>
#include <QGuiApplication>

namespace {

struct SecondBrainPopover : testing::Test {
    SecondBrainPopover() {
        QList<ConversationTurnRecord> history;
        for (int number = 20; number > 0; --number)
            history.append({.userPrompt = QString("Question %1").arg(number),
                            .assistantReply = QString("Answer\n%1!").arg(number)});
        secondBrain.setConversationHistory(history);
    }

    ViewHarness show(const QString& view = "CommandBar/SecondBrainQuickPopoverView") {
        return ViewHarness(view, {{"model", QVariant::fromValue(&model)}});
    }

    // Each later member is built from earlier ones, so this order must stay.
    Defaults defaults;
    AppState state{defaults};
    SecondBrainService secondBrain{defaults};
    SecondBrainModel model{secondBrain, state};
};

TEST_F(SecondBrainPopover, FindsAnExchangeAndRestoresItInTheBar) {
    state.setInputText("draft");
    const auto pill = show("CommandBar/SecondBrainPill");
    EXPECT_THAT(pill.visibleText(), HasText("2nd Brain (20)"));
    pill.click("command-bar-second-brain-button");
    // The popover is a window of its own, found as the visible one whose transient parent is the
    // pill's window. Null means it is closed.
    const auto popoverWindow = [&pill]() -> QQuickWindow* {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->transientParent() == &pill.window() && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return popoverWindow() != nullptr; }));

    const ViewHarness popover(*popoverWindow());
    EXPECT_EQ(model.results().size(), 8);
    popover.click("second-brain-search");
    // Only Question 3 contains this text: in Question 13 a 1 stands before the 3.
    popover.type("question 3");
    popover.click("second-brain-result-0");
    EXPECT_EQ(state.lastPrompt(), "Question 3");
    EXPECT_EQ(state.response(), "Answer\n3!");
    EXPECT_EQ(state.inputText(), "");
    EXPECT_EQ(state.focusRequest(), 1);
    ASSERT_TRUE(waitUntil([&] { return popoverWindow() == nullptr; }));

    pill.click("command-bar-second-brain-button");
    // The query typed on the first visit must not survive into the second.
    EXPECT_EQ(model.searchQuery(), "");
}

TEST_F(SecondBrainPopover, EditsReachTheDisk) {
    const auto view = show();
    view.click("second-brain-new-fact");
    view.type("  ");
    EXPECT_FALSE(view.find("second-brain-save-fact")->isEnabled());
    view.type("Likes kites");
    view.press(Qt::Key_Return);
    EXPECT_EQ(view.find("second-brain-new-fact")->property("text").toString(), "");
    view.savePicture("second-brain-popover");
    view.click("second-brain-switch");
    view.click("second-brain-clear");
    EXPECT_THAT(view.visibleText(), HasText("No past conversations yet."));
    EXPECT_EQ(view.find("second-brain-clear"), nullptr);

    // A second service over the same Defaults knows nothing of the first one's memory, so what it
    // reports was stored.
    const SecondBrainService next(defaults);
    // Two spaces were typed ahead of these words, so the fact was also trimmed.
    EXPECT_EQ(next.profile().facts.first().fact, "Likes kites");
    EXPECT_FALSE(next.isEnabled());
    EXPECT_EQ(Json::parseArray(Sandbox::read(next.historyPath())), QJsonArray());
}

TEST_F(SecondBrainPopover, SaysWhenAnEditCouldNotBeSaved) {
    // A folder at the history file's path makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(secondBrain.historyPath()));
    const auto view = show();
    view.click("second-brain-clear");
    EXPECT_THAT(view.visibleText(), HasText("Not saved: "));
}

} // namespace
