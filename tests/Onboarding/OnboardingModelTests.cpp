/*
 * Drives an onboarding model through its steps up to launch and checks what each step demands, how
 * a held shortcut is timed and what gets stored. Hold lengths come from a clock that the tests
 * move by hand, while step changes and the level meter depend on the real event loop. A step
 * therefore changes only after the loop has run, and tests must let it run before they look.
 * Permissions, defaults and keychain are shared with the model, so several effects are read there.
 */
#include "Onboarding/OnboardingModel.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"
#include "TestSupport/Waiting.h"
#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/AppRig.h"
#include "Tools/Apps/PermissionManager.h"

using namespace std::chrono_literals;
using Step = OnboardingModel::Step;

namespace {

// Returned as a set because selections are compared without regard to order.
QSet<QString> coreApps() {
    QSet<QString> ids;
    for (const AccessibleApp& app : AccessibleApp::all())
        ids.insert(app.bundleID);
    return ids;
}

// The members are built in the order they are declared: the permission manager needs the installed
// apps, and the model needs the permission manager. The defaults and the keychain belong to a base
// class and so exist before either.
class OnboardingModelTest : public testing::Test, protected TestSettings {
protected:
    // A model whose engine check has not run refuses to continue, so the check is finished here.
    // It has no steps and no pause, which keeps this quick.
    OnboardingModelTest() { await(model.bootstrapper()->run()); }

    /// Moves forward through the steps, filling in what each needs.
    void reach(Step target) {
        // This replaces any name or terms set earlier, so a test that wants its own values has to
        // set them after calling reach().
        model.setUserName("Ada");
        model.setAcceptedTerms(true);
        // Only moves forward; a target already reached costs no move. The limit of five ends the
        // loop if a step refuses to be left, and the test's own expectations then show it.
        for (int moves = 0; model.step() < target && moves < 5; ++moves) {
            model.advance();
            // advance() takes effect on the next turn of the event loop, so without this the step
            // would not have changed when the loop condition is read again.
            runEventLoop(5ms);
        }
    }

    // Only the test clock moves between press and release, so the length is exact and no real time
    // is spent.
    void hold(std::chrono::milliseconds duration) {
        model.hotKeyPressed();
        now += duration;
        model.hotKeyReleased();
    }

    FakeInstalledApps installed;
    PermissionManager permissions{defaults, installed};
    // Declared before the model because the model's clock function reads it. Its starting value
    // does not matter, since holds are measured as differences.
    std::chrono::steady_clock::time_point now;
    OnboardingModel model{defaults, permissions, keychain,
                          std::make_unique<EngineBootstrapper>(HardwareProfile{}, QList<EngineStep>{}, 0ms),
                          [this] { return now; }};
};

} // namespace

TEST_F(OnboardingModelTest, EachStepMayBeLeftOnlyWhenItsAnswerIsThere) {
    OnboardingModel fresh{defaults, permissions, keychain,
                          std::make_unique<EngineBootstrapper>(HardwareProfile{}, QList<EngineStep>{}, 0ms)};
    EXPECT_FALSE(fresh.canContinue()) << "the engine check has not run";

    reach(Step::identity);
    // A name of nothing but white space counts as missing, while blanks around a real name do no
    // harm.
    model.setUserName(" \n\t ");
    EXPECT_FALSE(model.canContinue());
    model.setUserName("  Ada ");
    EXPECT_TRUE(model.canContinue());

    reach(Step::grounding);
    model.setAcceptedTerms(false);
    EXPECT_FALSE(model.canContinue());
    model.setAcceptedTerms(true);

    reach(Step::apps);
    // Choosing no app at all is a valid answer.
    EXPECT_TRUE(model.selectedApps().isEmpty());
    EXPECT_TRUE(model.canContinue());

    reach(Step::hotkey);
    EXPECT_FALSE(model.canContinue());
    model.setShortcutUnavailable(true);
    EXPECT_TRUE(model.canContinue()) << "a shortcut that the desktop refused cannot be tested";
    // Taken back so that the next expectation rests on the skip alone.
    model.setShortcutUnavailable(false);
    model.skipHotKeyTest();
    EXPECT_TRUE(model.canContinue());
}

TEST_F(OnboardingModelTest, OneAdvanceMovesOneStepAndTheDirectionComesFirst) {
    reach(Step::identity);
    model.setUserName("Ada");
    model.advance();
    model.advance(); // A second Return of the same move.
    EXPECT_EQ(model.step(), Step::identity) << "the step changes on the next turn";
    runEventLoop(5ms);
    // Had both calls counted, the model would already be past this step.
    EXPECT_EQ(model.step(), Step::grounding);

    model.goBack();
    // The direction turns at once and the step follows a turn later, so code that reacts to the
    // new step can already read which way it went.
    EXPECT_EQ(model.direction(), -1);
    EXPECT_EQ(model.step(), Step::grounding);
    runEventLoop(5ms);
    EXPECT_EQ(model.step(), Step::identity);
    model.advance();
    EXPECT_EQ(model.direction(), 1);
}

TEST_F(OnboardingModelTest, AHoldPassesFromAQuarterSecond) {
    reach(Step::hotkey);
    // The limit is inclusive: 240 ms falls short and exactly 250 ms passes.
    hold(240ms);
    EXPECT_FALSE(model.testPassed());
    hold(250ms);
    EXPECT_TRUE(model.testPassed());
    hold(10ms);
    EXPECT_TRUE(model.testPassed()) << "a short hold takes no pass back";
}

TEST_F(OnboardingModelTest, PressesThatDoNotFitAreIgnored) {
    reach(Step::apps);
    model.hotKeyPressed();
    EXPECT_FALSE(model.hotKeyHeld());
    // Real time for a meter to tick, had the ignored press started one.
    runEventLoop(80ms);
    EXPECT_EQ(model.level(), 0);

    model.hotKeyReleased(); // No hold under way.
    reach(Step::hotkey);
    model.hotKeyPressed();
    // The hold counts from the first press: 100 + 150 = 250 ms, just enough. Had the repeat
    // restarted it, only 150 ms would count and the test would not pass.
    now += 100ms;
    model.hotKeyPressed(); // A repeat does not restart the hold.
    now += 150ms;
    // The meter follows the real event loop, so it rises here although the test clock stands
    // still.
    ASSERT_TRUE(waitUntil([&] { return model.level() > 0; }));
    EXPECT_GE(model.level(), 0.35);
    EXPECT_LE(model.level(), 1.0);
    model.hotKeyReleased();
    EXPECT_TRUE(model.testPassed());
    EXPECT_EQ(model.level(), 0);
}

TEST_F(OnboardingModelTest, RecordingDuringAHoldEndsItAndStopsTheMeter) {
    reach(Step::hotkey);
    model.hotKeyPressed();
    ASSERT_TRUE(waitUntil([&] { return model.level() > 0; }));
    model.beginRecordingShortcut();
    EXPECT_FALSE(model.hotKeyHeld());
    // No release was sent, so this wait shows that the meter has really stopped and no late tick
    // raises the level again.
    runEventLoop(100ms);
    EXPECT_EQ(model.level(), 0);
    model.hotKeyPressed();
    EXPECT_FALSE(model.hotKeyHeld()) << "the recorder listens";

    int registered = 0;
    // Connected before the shortcut is recorded, so a signal sent from within recordCustomCombo()
    // would be counted too.
    QObject::connect(&model, &OnboardingModel::comboToRegister, [&] { ++registered; });
    const HotKeyCombo controlSpace{49, HotKeyCombo::control};
    model.recordCustomCombo(controlSpace);
    EXPECT_EQ(model.recordedCombo(), controlSpace);
    EXPECT_FALSE(model.isRecordingShortcut());
    EXPECT_FALSE(model.testPassed());
    EXPECT_EQ(model.keycapLabels(), (QStringList{"⌃", "Space"}));
    // Skipping counts as a pass and leaves the recorded shortcut in place.
    model.skipHotKeyTest();
    EXPECT_TRUE(model.testPassed());
    EXPECT_EQ(model.recordedCombo(), controlSpace);
    EXPECT_EQ(registered, 0) << "a recorded shortcut was registered by whoever recorded it";
}

TEST_F(OnboardingModelTest, LaunchKeepsTheInviteCodeOutOfTheSurveyRow) {
    QList<InstallResponse> launched;
    QObject::connect(&model, &OnboardingModel::launched, [&](const InstallResponse& row) { launched.append(row); });
    model.setReferredBy("  a podcast\n");
    reach(Step::hotkey);
    // Set only now because reach() would have replaced the name with its own.
    model.setUserName("  Ada Lovelace ");
    model.setGroundingPassword("  INVITE-42 \n");
    model.advance();
    EXPECT_TRUE(launched.isEmpty()) << "the test is not passed";
    model.skipHotKeyTest();
    model.advance();

    ASSERT_EQ(launched.size(), 1);
    // The row carries trimmed answers and an empty password field; the trimmed code is found in
    // the keychain alone.
    EXPECT_EQ(launched.first(),
              (InstallResponse{.userName = "Ada Lovelace", .referredBy = "a podcast", .groundingPassword = {}}));
    EXPECT_EQ(keychain.get(OnboardingModel::inviteCodeItem), "INVITE-42");
    EXPECT_TRUE(model.groundingPassword().isEmpty());
    // This is the last step, so launching sends the signal and leaves the step as it is.
    EXPECT_EQ(model.step(), Step::hotkey);
    EXPECT_FALSE(defaults.keys().join(' ').contains("INVITE"));
}

TEST_F(OnboardingModelTest, ABlankInviteCodeStoresNothing) {
    reach(Step::hotkey);
    model.setGroundingPassword(" \n ");
    model.skipHotKeyTest();
    model.advance();
    // There must be no entry at all, which differs from an entry holding an empty text.
    EXPECT_EQ(keychain.get(OnboardingModel::inviteCodeItem), std::nullopt);
    EXPECT_TRUE(model.groundingPassword().isEmpty());
}

TEST_F(OnboardingModelTest, TheAppChoiceIsTheAllowListItself) {
    model.toggle(BundleID::notes);
    // This change goes past the model. The next toggle must build on the stored list, or this app
    // would be lost; switching mail twice cancels out.
    permissions.setBundleAllowed(true, "org.example.Elsewhere"); // Allowed in the settings window meanwhile.
    model.toggle(BundleID::mail);
    model.toggle(BundleID::mail);
    EXPECT_EQ(AppAccessStore::load(defaults), (QSet<QString>{BundleID::notes, "org.example.Elsewhere"}));

    // Only the nine on the card are counted.
    permissions.setSelectedApps(coreApps() + QSet<QString>{"org.example.One", "org.example.Two"});
    EXPECT_EQ(model.selectedCoreAppCount(), 9);
    // All nine are chosen, so this clears, and the two other apps go as well.
    model.selectAllOrClear();
    EXPECT_TRUE(model.selectedApps().isEmpty());
    permissions.setSelectedApps({BundleID::finder, "org.example.One"});
    // With only one of the nine chosen it selects instead, and the result is exactly the nine,
    // without org.example.One.
    model.selectAllOrClear();
    EXPECT_EQ(model.selectedApps(), coreApps());
}
