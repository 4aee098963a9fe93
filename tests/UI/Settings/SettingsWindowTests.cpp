/*
 * Checks the settings window from its navigation state out to its visible text and accessible
 * names. The rig supplies the controller that builds the window and the root model that holds the
 * selected section's page; open() returns a ViewHarness that clicks in the window and reads it. A
 * click or a call to controller.show() changes the selection, the page and the header follow, and
 * the tests compare both ends. Items can be looked up only after open(), since there is no window
 * before it.
 */
#include "UI/Settings/SettingsRig.h"

#include <QAccessible>

namespace {

using Tab = SettingsTab;

struct SettingsWindowTest : testing::Test, SettingsRig {};

// One model runs through all the rows, so their order is part of the test. Data comes first and
// still gives brain, which is what lastNavTab() holds before a menu section is chosen; general
// gives voice because the row before it chose voice.
TEST(NavigationModelTest, OnlyMenuSectionsBecomeTheLastMenuSection) {
    struct Case {
        Tab tab;
        Tab lastNavTab;
    };
    NavigationModel nav;
    for (const auto& [tab, lastNavTab] : {Case{Tab::data, Tab::brain},
                                          {Tab::voice, Tab::voice},
                                          {Tab::general, Tab::voice},
                                          {Tab::advanced, Tab::advanced}}) {
        nav.select(tab);
        EXPECT_EQ(nav.selectedTab(), tab);
        EXPECT_EQ(nav.lastNavTab(), lastNavTab) << rawValue(tab).toStdString();
    }
    nav.selectTitle("Voice & Audio");
    EXPECT_EQ(nav.selectedTab(), Tab::voice);
    // A title that matches no section leaves the selection as it was.
    nav.selectTitle("Nowhere");
    EXPECT_EQ(nav.selectedTab(), Tab::voice);
}

TEST_F(SettingsWindowTest, OneWindowIsBuiltOnFirstUseAndComesBackOnItsSection) {
    EXPECT_FALSE(controller.window());
    ViewHarness view = open(Tab::general);
    QQuickWindow* window = controller.window();
    EXPECT_EQ(window->size(), SettingsWindowController::defaultSize);
    EXPECT_EQ(window->minimumSize(), SettingsWindowController::minimumSize);
    EXPECT_EQ(window->title(), "Velmora — AI Companion Studio");

    controller.show(Tab::brain);
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(root.pageView(), "Settings/BrainSettingsView");

    // Closing only hides the window: the same pointer comes back below, and show() without a
    // section returns to brain, the last one selected.
    window->close();
    EXPECT_FALSE(window->isVisible());
    controller.show();
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(nav().selectedTab(), Tab::brain);
}

TEST_F(SettingsWindowTest, APageStartsAfreshEachTimeItsSectionIsSelected) {
    ViewHarness view = open(Tab::general);
    // A QPointer turns null when its object is destroyed, so it can tell a deleted page model from
    // one merely replaced.
    const QPointer first = root.pageModel();
    ASSERT_TRUE(first);
    controller.show(Tab::general);
    EXPECT_EQ(root.pageModel(), first) << "Selecting the shown section again keeps its page";

    view.click("header-select-models-button");
    EXPECT_TRUE(page<BrainSettingsModel>());
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_TRUE(view.find("brain-card-tovan"));

    view.click("main-bar-settings");
    EXPECT_TRUE(page<GeneralSettingsModel>());
    EXPECT_NE(root.pageModel(), first);

    view.click("main-bar-your-data");
    EXPECT_EQ(root.pageView(), "") << "A section without a page shows nothing";
    EXPECT_FALSE(view.find("general-check-for-updates"));
}

TEST_F(SettingsWindowTest, TheHeaderFollowsTheSectionTheBrainTheReviewAndTheShortcut) {
    ViewHarness view = open(Tab::data);
    EXPECT_TRUE(view.find("header-account-card"));
    QQuickItem* menu = view.find("main-bar-navigation-dropdown");
    EXPECT_EQ(menu->property("text"), "Navigation Bar");
    const auto spoken = [&](const QString& name) {
        return QAccessible::queryAccessibleInterface(view.find(name))->text(QAccessible::Name);
    };
    EXPECT_EQ(spoken("main-bar-navigation-dropdown"), "Navigation Bar section menu: Your Data")
        << "The menu names the section shown, even one it does not list";
    EXPECT_THAT(view.visibleText(), HasText("Active Model: Velmora Nimbel"));

    // Measured while the account card is still in the header, since its removal is what could move
    // the menu.
    const qreal menuAt = menu->mapToScene({}).y();
    view.click("main-bar-navigation-dropdown");
    ViewHarness(popup()).click("option-Account");
    EXPECT_EQ(nav().selectedTab(), Tab::account);
    EXPECT_EQ(nav().lastNavTab(), Tab::account);
    EXPECT_TRUE(waitUntil([&] { return !view.find("header-account-card"); }))
        << "The Account page has the card of its own";
    view.window().grabWindow(); // Lays everything out.
    EXPECT_EQ(menu->mapToScene({}).y(), menuAt) << "The menu stays under the pointer that chose the section";
    EXPECT_EQ(menu->property("text"), "Navigation Bar: Account");
    savePictures(view, "account");

    settings.setGeminiAPIKey("test-gemini-key");
    manager.select(BrainTier::skerra);
    EXPECT_THAT(view.visibleText(), HasText("Active Model: Velmora Skerra"));

    EXPECT_TRUE(await(hotKeys.manager.registerCombo({.keyCode = 40, .modifiers = HotKeyCombo::control}, true)));
    EXPECT_THAT(view.visibleText(), HasText("Popup (⌃ K)"));
    EXPECT_EQ(spoken("main-bar-popup-button"), "Open Command Bar Popup: Shortcut ⌃ K");
    // Only the desktop's own shortcut talks: there are no keys to name.
    hotKeys.desktop->offersNone = true;
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_EQ(view.find("main-bar-popup-button")->property("text"), "Popup");
    EXPECT_EQ(spoken("main-bar-popup-button"), "Open Command Bar Popup");
    savePictures(view, "no-global-shortcut");
    hotKeys.desktop->offersNone = false;
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));

    view.click("header-leave-beta-feedback-button");
    EXPECT_TRUE(reviews.isReviewSheetPresented());
}

TEST_F(SettingsWindowTest, TheHeaderCallsALocalBrainReadyOnlyWithAModelServerToRunIt) {
    // With the model installed, a missing download cannot be what makes the brain unready.
    // noServer has to exist before open(), because showing the window starts the search for the
    // server, and it lives to the end of the test.
    ASSERT_TRUE(installFromHub(BrainTier::nimbel));
    const WithoutModelServer noServer;
    ViewHarness view = open(Tab::general);
    ASSERT_TRUE(waitUntil([&] { return serverCheck.isMissing(); })) << "showing the window looks for the server";
    EXPECT_FALSE(root.isActiveModelReady());
    EXPECT_THAT(root.activeModelStatus(), HasText("llama-server missing · run scripts/setup"));
    // The spoken name belongs to the item around header-active-model, hence the step up to its
    // parent.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(view.find("header-active-model")->parentItem())->text(QAccessible::Name),
        "Active Model Velmora Nimbel, not ready");
    savePictures(view, "header_no_server");
}

TEST_F(SettingsWindowTest, APageReadsAgainWhenTheWindowIsShownAgain) {
    ViewHarness view = open(Tab::general);
    EXPECT_THAT(view.visibleText(), HasText("0 of 9 apps"));
    controller.window()->close();
    // Written while the window is hidden, so the new count has to come from reading again on
    // show(). Two apps are saved, but only com.apple.Notes is a core app, which gives 1 of 9.
    defaults.set("selected_apps", QJsonArray{"com.apple.Notes", "org.example.Other"});
    controller.show();
    EXPECT_THAT(view.visibleText(), HasText("1 of 9 apps")) << "Only the core apps count";
}

} // namespace
