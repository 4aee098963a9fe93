#include "Cloud/BackendFixture.h"
#include "Cloud/TestReviews.h"
#include "Core/Confirmer.h"
#include "Platform/Appearance/Appearance.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Account/AccountViewModel.h"
#include "UI/Account/BetaReviewViewModel.h"
#include "UI/Account/UpdatePillViewModel.h"

// The order of the members matters: each is built from those above it. The view comes last, so it
// is destroyed first, while the models that its QML is bound to still exist.
class AccountViewsTest : public BackendFixture {
protected:
    AccountViewsTest() { Appearance::shared().forceReducedMotion(true); }

    // The click comes first because typed text goes to the field that has the focus.
    void fill(const QString& field, const QString& text) {
        view.click(field);
        view.type(text);
    }

    /// Opens the sign-in sheet and waits for its first field to take the focus, as it does a moment after it opens:
    /// text typed into another field before that could end in the first one.
    void openSignInSheet() {
        view.click("account-sign-in-button");
        // ASSERT_TRUE can only stand in a function that returns void, so this helper cannot hand
        // back a result. A failure here ends the helper, not the test that called it.
        ASSERT_TRUE(waitUntil([&] {
            const QQuickItem* focused = view.window().activeFocusItem();
            return focused && focused->objectName() == "auth-email-field";
        }));
    }

    // Waits for the text instead of looking once, and returns whether it came, so that a test can
    // choose between ASSERT, where later steps depend on it, and EXPECT.
    bool shows(const QString& text) {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    // Saves the window in both schemes: "review_sheet" gives "review_sheet_dark" and
    // "review_sheet_light". The light scheme comes last and stays forced afterwards.
    void savePictures(const QString& name) {
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::dark, "_dark"}, {ColorScheme::light, "_light"}}) {
            Appearance::shared().forceScheme(scheme);
            view.savePicture(name + suffix);
        }
    }

    StandInServer webhook;
    RecordingWorkspace workspace;
    Confirmer confirmer;
    AccountAuthService auth{http, config, keychain};
    AppUpdateService updater{{http, config}, deployment, confirmer, &workspace};
    // The webhook's address is handed over as a function, so it is asked for when it is needed and
    // not fixed here.
    BetaReviewService reviews{
        reviewCollaborators(*this, Sandbox::path("beta_reviews.csv"), [this] { return webhook.url().toString(); })};
    AccountViewModel account{auth};
    BetaReviewViewModel review{reviews, auth, workspace};
    UpdatePillViewModel pill{updater};
    ViewHarness view = ViewHarness::fromSource(
        R"(import QtQuick
           import Velmora.Account
           import Velmora.Design
           Window {
               id: root
               required property var models
               width: 640; height: 680; color: DS.Color.window
               AccountSettingsView { anchors.fill: parent; model: root.models.account }
               AppUpdateAvailablePill { x: 20; y: 150; visible: model.isPresent; model: root.models.pill }
               BetaReviewPresenter { model: root.models.review }
           })",
        {{"models", QVariantMap{{"account", QVariant::fromValue(&account)},
                                {"review", QVariant::fromValue(&review)},
                                {"pill", QVariant::fromValue(&pill)}}}});
};

TEST_F(AccountViewsTest, SignsInByPasswordAfterAMistakeAndSignsOut) {
    // The replies are used up in order: the Return key gets the 400 and the last click on the
    // submit button gets the session. The attempt between them, without a key, must not take one,
    // or the last sign-in would have none left.
    backend.onEach("/auth/v1/token", {StandInReply::text("{}", 400), session()});
    openSignInSheet();
    // No click is needed, as the helper has waited until the email field has the focus.
    view.type("ada.lovelace@example.com");
    // An email without a password is not enough to submit.
    EXPECT_FALSE(view.find("auth-submit-button")->isEnabled());
    fill("auth-password-field", "hunter22");
    view.press(Qt::Key_Return);
    ASSERT_TRUE(shows("Unable to verify credentials"));
    EXPECT_TRUE(account.isStatusError());
    EXPECT_EQ(backend.requests().size(), 1);
    savePictures("sign_in_sheet");

    {
        // The key is missing only within this block. It is back when the block ends, which the
        // last attempt needs in order to reach the backend.
        const ScopedEnvironment noKey("SUPABASE_ANON_KEY", std::nullopt);
        view.click("auth-submit-button");
        ASSERT_TRUE(shows("No backend is configured in this build."));
        EXPECT_FALSE(account.isStatusError()) << "A build without a backend is told, not blamed";
    }

    // Neither field is filled again: the email and password must have outlived both failed
    // attempts.
    view.click("auth-submit-button");
    ASSERT_TRUE(shows("Ada Lovelace"));
    EXPECT_FALSE(view.find("auth-password-field"));
    // Once it has served to sign in, the password must not stay in the model.
    EXPECT_EQ(account.password(), "");
    view.click("account-sign-out-button");
    EXPECT_TRUE(shows("Sign In to Velmora Account"));
}

TEST_F(AccountViewsTest, SignsInByCodeAfterAnEscape) {
    backend.on("/auth/v1/otp", StandInReply::text("{}"));
    backend.on("/auth/v1/verify", session());
    openSignInSheet();
    // Escape must reach the service's own state and not just hide the sheet, so that the sheet can
    // be opened a second time below.
    view.press(Qt::Key_Escape);
    EXPECT_FALSE(auth.isSignInSheetPresented());

    openSignInSheet();
    view.click("auth-method-6-Digit Code");
    fill("auth-email-field", "ada@example.com");
    view.click("auth-send-code-button");
    ASSERT_TRUE(shows("Sent a 6-digit login code to ada@example.com."));
    EXPECT_TRUE(account.isStatusNews());
    // The model keeps the space just as it was typed, and the sign-in must still go through with
    // it.
    fill("auth-otp-field", "123 456");
    EXPECT_EQ(account.otpCode(), "123 456");
    view.click("auth-submit-button");
    EXPECT_TRUE(shows("Sign Out")) << account.statusText().toStdString() << ", to " << account.email().toStdString();
}

TEST_F(AccountViewsTest, AReviewIsPrefilledSentOnceAndTheSheetCloses) {
    backend.on("/", session());
    webhook.on("/", StandInReply::text("ok"));
    ASSERT_TRUE(await(auth.signInWithPassword("ada@example.com", "hunter22")));
    reviews.setReviewSheetPresented(true);
    view.click("beta-review-star-3");
    view.click("beta-review-would-subscribe-picker-maybe");
    fill("beta-review-text-field", "Quick and quiet");
    view.press(Qt::Key_Return);
    // The second Return follows at once, while the first review may still be on its way. It must
    // not send another, so the webhook counts one request.
    view.press(Qt::Key_Return);
    ASSERT_TRUE(shows("Thank you!"));
    savePictures("review_sheet");

    ASSERT_EQ(webhook.requests().size(), 1);
    // The row is checked in two pieces, which leaves open what stands between the tiers and the
    // answer "maybe".
    EXPECT_THAT(Sandbox::read("beta_reviews.csv"), HasText("Ada,ada@example.com,3,all_tiers,"));
    EXPECT_THAT(Sandbox::read("beta_reviews.csv"), HasText(",maybe,Quick and quiet,"));
    // Nothing is clicked here: the sheet has to close by itself after its thanks.
    EXPECT_TRUE(waitUntil([&] { return !reviews.isReviewSheetPresented(); }));

    reviews.setReviewSheetPresented(true);
    view.click("beta-review-reveal-button");
    EXPECT_EQ(workspace.revealed, QStringList{reviews.localCSVPath()});
}

TEST_F(AccountViewsTest, ThePillOpensTheNewerRelease) {
    backend.on("/", StandInReply::json(QJsonArray{release("v1.2.0")}));
    await(updater.checkForUpdates(false));
    ASSERT_TRUE(shows("App Update v1.2.0"));
    savePictures("account_page");
    view.click("command-bar-app-update-pill");
    EXPECT_EQ(workspace.opened.size(), 1);
    // The click also puts the pill away, as the QML shows it only while its model is present.
    EXPECT_FALSE(view.find("command-bar-app-update-pill"));
}

// Checks the rule by itself, without services or a window. A sheet that is not presented has no
// host, nor has one while both windows are closed; with both open, the settings window wins over
// the command bar.
TEST(BetaReviewHost, TheSheetShowsInOneWindowTheSettingsWindowFirst) {
    using Host = BetaReviewViewModel::Host;
    struct Case {
        bool isPresented, isSettingsShown, isCommandBarShown;
        Host host;
    };
    for (const auto& [isPresented, isSettingsShown, isCommandBarShown, host] : {
             Case{false, true, true, Host::none},
             Case{true, false, false, Host::none},
             Case{true, true, false, Host::settings},
             Case{true, true, true, Host::settings},
             Case{true, false, true, Host::commandBar},
         })
        EXPECT_EQ(BetaReviewViewModel::hostFor(isPresented, isSettingsShown, isCommandBarShown), host)
            << isPresented << isSettingsShown << isCommandBarShown;
}

TEST_F(AccountViewsTest, TheHostFollowsTheWindowsAndThePresentation) {
    QStringList hosts;
    QObject::connect(&review, &BetaReviewViewModel::hostChanged, [&] {
        // The host is read while the signal is being sent, so the model must have taken on its new
        // state before it emits.
        hosts.append(review.showsInSettings() ? "settings" : review.showsInCommandBar() ? "bar" : "none");
    });
    // Seven changes give five signals. Showing the command bar changes nothing while no review is
    // presented, and hiding it changes nothing while the settings window is the host. A signal
    // sent without a change of host would add an entry and fail the comparison.
    review.setCommandBarShown(true);
    reviews.setReviewSheetPresented(true);
    review.setSettingsShown(true);
    review.setCommandBarShown(false);
    review.setSettingsShown(false);
    review.setCommandBarShown(true);
    reviews.setReviewSheetPresented(false);
    EXPECT_EQ(hosts, (QStringList{"bar", "settings", "none", "bar", "none"}));
}
