/*
 * Walks the first-run wizard through its steps and checks texts, positions, stored settings and
 * the grabbed shortcut. Some fixtures put a view over a model they build themselves, with canned
 * engine lines, the machine's own brain check or speech models from a local hub; another lets the
 * window controller build both. Each waits for the engine check to finish before going on. The
 * tests then move the model or click the view, and poll for the result, since the window follows
 * through the event loop. Pictures are saved in light and dark, after which the forced scheme must
 * be released.
 */
#include "Brain/Local/ModelFile.h"
#include "Core/Confirmer.h"
#include "Input/DesktopShortcut.h"
#include "Input/FakeShortcut.h"
#include "Platform/Appearance/Appearance.h"
#include "TestSupport/SmallSpeechModels.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/ViewHarness.h"
#include "TestSupport/Waiting.h"
#include "Tools/Apps/AppRig.h"
#include "Tools/Apps/PermissionManager.h"
#include "UI/Onboarding/OnboardingWindowController.h"

#include <QAccessible>

using namespace std::chrono_literals;
using Step = OnboardingModel::Step;

namespace {

// Takes the text by value, so the coroutine's frame owns it however long the task lives.
QCoro::Task<QString> found(QString value) {
    co_return value;
}

/// Fixed lines, with these steps in place of those of their keys.
std::unique_ptr<EngineBootstrapper> engineCheckWith(const QList<EngineStep>& ownSteps) {
    // The six keys keep this order whatever the caller passes, so a line can be found by its
    // index: brain is 3 and ears is 4. A caller's step replaces the one with the same key; a step
    // with another key is ignored.
    QList<EngineStep> steps;
    for (const auto& [key, value] : {std::pair{"chip", "Test CPU · 8 cores"},
                                     {"memory", "16 GB, 9.1 GB free · runs Tovan"},
                                     {"disk", "212 GB free for the brains"},
                                     {"brain", "llama-server missing · install llama.cpp"},
                                     {"ears", "PocketSphinx · microphone found"},
                                     {"voice", "System Voice · speaker ready"}}) {
        const auto own = std::ranges::find(ownSteps, QString(key), &EngineStep::key);
        steps.append(own != ownSteps.end() ? *own : EngineStep{key, "Checking…", [value] { return found(value); }});
    }
    return std::make_unique<EngineBootstrapper>(HardwareProfile{.chip = "AMD Ryzen 7 7840U", .memoryGB = 16},
                                                std::move(steps), 0ms);
}

// Without parameters, it can also be handed to the window controller as a function that makes a
// new check.
std::unique_ptr<EngineBootstrapper> engineCheck() {
    return engineCheckWith({});
}

class OnboardingViewTest : public testing::Test, protected TestSettings {
protected:
    OnboardingViewTest() {
        // Members are built before this body runs, so the view is already loaded and the wait
        // below has a check to wait for.
        Appearance::shared().forceReducedMotion(true);
        // The engine card has started the check.
        EXPECT_TRUE(waitUntil([this] { return model.bootstrapper()->isFinished(); }));
    }
    // Saving pictures leaves the dark scheme forced on the shared object, so it is released here
    // for the next test.
    ~OnboardingViewTest() override { Appearance::shared().forceScheme(std::nullopt); }

    // Moves forward only: a step already reached or passed leaves the wizard where it is. Name and
    // consent are filled in first so that neither can hold up a move. A failed ASSERT returns from
    // this function but not from the calling test, which goes on from the step where it stuck.
    void reach(Step step) {
        model.setUserName("Ada");
        model.setAcceptedTerms(true);
        // The cap of five moves ends the loop even if the step should change without getting
        // nearer to its goal.
        for (int moves = 0; model.step() < step && moves < 5; ++moves) {
            model.advance();
            ASSERT_TRUE(waitUntil([&, from = model.step()] { return model.step() != from; }, 3s))
                << "stuck on step " << model.stepIndex() << ", may continue: " << model.canContinue();
        }
    }

    // Polls until the text appears and gives false when time runs out. To check that a text is
    // absent, read visibleText directly, as this would sit out the whole wait.
    bool shows(const QString& text) {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    void savePictures(const QString& name) {
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "_light"}, {ColorScheme::dark, "_dark"}}) {
            Appearance::shared().forceScheme(scheme);
            runEventLoop(200ms); // The cards' cross-fade has ended.
            view.savePicture("onboarding-" + name + suffix);
        }
    }

    // The order of declaration matters: the model is built from the permissions, the view model
    // from the model, and the view gets a pointer to the view model. Destruction runs the other
    // way, so the view goes before what it shows.
    FakeInstalledApps installed;
    PermissionManager permissions{defaults, installed};
    TestHotKeys hotKeys{defaults};
    DesktopShortcut desktopShortcut;
    OnboardingModel model{defaults, permissions, keychain, engineCheck()};
    OnboardingViewModel viewModel{model, hotKeys.manager, desktopShortcut};
    ViewHarness view{"Onboarding/OnboardingWindow", {{"model", QVariant::fromValue(&viewModel)}}};
};

/// What a screen reader says of the hotkey card's level meter.
QString spokenMeter(const ViewHarness& view) {
    // Without an accessible interface the answer is a plain phrase, so a comparison fails with
    // readable words instead of a crash.
    QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(view.find("onboarding-level-meter"));
    return meter ? meter->text(QAccessible::Description) : "no meter";
}

/// The engine card with this machine's own check of the brain and its closing headline.
struct RealBrainCheckView : testing::Test, TestSettings {
    FakeInstalledApps installed;
    PermissionManager permissions{defaults, installed};
    TestHotKeys hotKeys{defaults};
    DesktopShortcut desktopShortcut;

    // Inside this fixture the name hides the free function above, so check() gets this version
    // with its one real step and the real headline.
    static std::unique_ptr<EngineBootstrapper> engineCheck() {
        const HardwareProfile hardware{.chip = "AMD Ryzen 7 7840U", .memoryGB = 16};
        QList<EngineStep> steps;
        for (const auto& [key, value] : {std::pair{"chip", "Test CPU · 8 cores"},
                                         {"memory", "16 GB, 9.1 GB free · runs Tovan"},
                                         {"disk", "212 GB free for the brains"},
                                         {"ears", "PocketSphinx · microphone found"},
                                         {"voice", "System Voice · speaker ready"}})
            steps.append({key, "Checking…", [value] { return found(value); }});
        // The fixed lines are chip, memory, disk, ears and voice; putting the machine's brain step
        // at 3 restores the usual order. Both this index and the one read in check() rely on the
        // brain being fourth.
        steps.insert(3, machineEngineSteps(hardware).at(3));
        return std::make_unique<EngineBootstrapper>(hardware, std::move(steps), 0ms, machineVerdict);
    }

    /// The finished card's headline and brain line, and its pictures.
    std::pair<QString, QString> check(const QString& name) {
        // Model and view are local, so each call runs a new check and sees the server and weights
        // as they are at that moment.
        OnboardingModel model{defaults, permissions, keychain, engineCheck()};
        OnboardingViewModel viewModel{model, hotKeys.manager, desktopShortcut};
        ViewHarness view{"Onboarding/OnboardingWindow", {{"model", QVariant::fromValue(&viewModel)}}};
        EXPECT_TRUE(waitUntil([&] { return model.bootstrapper()->isFinished(); }));
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "_light"}, {ColorScheme::dark, "_dark"}}) {
            Appearance::shared().forceScheme(scheme);
            runEventLoop(200ms);
            view.savePicture("onboarding-engine-" + name + suffix);
        }
        // This fixture has no destructor to release the scheme, so it is done before returning.
        Appearance::shared().forceScheme(std::nullopt);
        // The texts leave as copies, since the model they come from ends with this call.
        return {model.bootstrapper()->headline(), model.bootstrapper()->lines().at(3).value};
    }
};

/// The first-run check with the speech models to get, from a hub that answers or from none.
struct SpeechModelsCheck : testing::Test, TestSettings {
    // The order counts: the hub's address is set before anything can fetch, and the check gets its
    // speech models before it is moved into the model. Without an answering hub the service points
    // to a local port where the fetch is expected to fail.
    explicit SpeechModelsCheck(bool hubAnswers = true) {
        Appearance::shared().forceReducedMotion(true);
        point(Service::modelHub, hubAnswers ? hub.url() : QUrl("http://127.0.0.1:9"));
        SmallSpeechModels::serve(hub);
        auto check = engineCheckWith(followingTheModels());
        check->setSpeechModels(std::make_unique<SpeechModelsSetup>(store));
        model.emplace(defaults, permissions, keychain, std::move(check));
        viewModel.emplace(*model, hotKeys.manager, desktopShortcut);
        view.emplace("Onboarding/OnboardingWindow", QVariantMap{{"model", QVariant::fromValue(&*viewModel)}});
        EXPECT_TRUE(waitUntil([this] { return model->bootstrapper()->isFinished(); }));
    }
    ~SpeechModelsCheck() override { Appearance::shared().forceScheme(std::nullopt); }

    bool shows(const QString& text) {
        return waitUntil([&] { return view->visibleText().contains(text); });
    }

    /// The hearing and voice lines as the store has the models, probed again as they come or break.
    QList<EngineStep> followingTheModels() {
        const auto line = [this](const SpeechModelSpec& spec, const QString& standIn) {
            return [this, spec, standIn] {
                if (store.isReady(spec.id))
                    return found(spec.title + " · in use");
                return found(standIn + (store.brokenReason(spec.id) ? " · " + spec.title + " is broken"
                                                                    : " until " + spec.title + " is here"));
            };
        };
        return {{"ears", "Checking…", line(SpeechModelCatalog::defaultRecognizer(), "PocketSphinx"), true},
                {"voice", "Checking…", line(SpeechModelCatalog::defaultVoice(), "System Voice"), true}};
    }

    // A missing button and one without a label both read as empty, which is how a test sees that
    // nothing is left to get.
    QString action() const {
        QQuickItem* button = view->find("onboarding-speech-models-action");
        return button ? button->property("text").toString() : QString();
    }

    void savePictures(const QString& name) {
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "_light"}, {ColorScheme::dark, "_dark"}}) {
            Appearance::shared().forceScheme(scheme);
            runEventLoop(200ms);
            view->savePicture("onboarding-speech-models-" + name + suffix);
        }
    }

    // The hub, store and shortcut objects stand above the three optionals, so they are still there
    // while the view, view model and model are taken down in that order.
    StandInServer hub;
    FakeInstalledApps installed;
    PermissionManager permissions{defaults, installed};
    TestHotKeys hotKeys{defaults};
    DesktopShortcut desktopShortcut;
    SpeechModelStore store{settings,  Confirmer::shared(),        http,
                           addresses, SmallSpeechModels::prepare, SmallSpeechModels::catalog()};
    // Held as optionals because the constructor must prepare the service address and the check
    // before these can be built.
    std::optional<OnboardingModel> model;
    std::optional<OnboardingViewModel> viewModel;
    std::optional<ViewHarness> view;
};

// TEST_F needs a fixture that can be made without arguments, so the choice of no hub gets a type
// of its own.
struct SpeechModelsWithoutNetwork : SpeechModelsCheck {
    SpeechModelsWithoutNetwork() : SpeechModelsCheck(false) {}
};

} // namespace

TEST_F(SpeechModelsCheck, OneButtonGetsBothAndABrokenOneIsGotAgain) {
    const QString recognizer = SpeechModelCatalog::defaultRecognizer().title;
    // The check's own line of each, beside the hardware's, as the card lists them.
    const auto checkSays = [this](const QString& key) {
        // Finds the line by key, then waits for its value to show in the window. "none" means that
        // there is no such line and "unseen" that the line exists but was not drawn in time, so a
        // failure tells which side is at fault.
        for (const EngineLine& line : model->bootstrapper()->lines()) {
            if (line.key == key)
                return waitUntil([&] { return view->visibleText().contains(line.value); }) ? line.value : "unseen";
        }
        return QString("none");
    };
    // The test's models are so small that their sizes round to 0.0 GB.
    EXPECT_TRUE(shows(recognizer + " · 0.0 GB to get"));
    EXPECT_TRUE(shows("Piper LJSpeech · 0.0 GB to get"));
    EXPECT_EQ(checkSays("ears"), "PocketSphinx until " + recognizer + " is here");
    EXPECT_EQ(action(), "Get both (0.0 GB)");
    // The button says what the models do by their names, whichever the recognizer is.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(view->find("onboarding-speech-models-action"));
    ASSERT_TRUE(button);
    // The expected text uses the first word of the title, as "Piper" is for "Piper LJSpeech".
    EXPECT_EQ(button->text(QAccessible::Description),
              recognizer.section(' ', 0, 0) +
                  " writes what you say, and Piper speaks in a natural voice, on this computer");
    EXPECT_TRUE(recognizer.startsWith("Parakeet "));
    savePictures("missing");

    // With asking switched off, the click can lead straight to the download; no one is here to
    // answer a question.
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    // Index 4 is the ears line. Its id is kept to show later that a new result updates the row in
    // place and doesn't replace it.
    const QUuid earsLine = model->bootstrapper()->lines().at(4).id;
    view->click("onboarding-speech-models-action");
    EXPECT_TRUE(shows(recognizer + " · ready"));
    EXPECT_TRUE(shows("Piper LJSpeech · ready"));
    EXPECT_TRUE(waitUntil([this] { return action().isEmpty(); }));
    EXPECT_TRUE(model->bootstrapper()->speechModels()->isComplete());
    // The check's lines no longer say that the stand-ins speak and hear until the models are here.
    EXPECT_TRUE(waitUntil([&] { return checkSays("voice") == "Piper LJSpeech · in use"; })) << checkSays("voice");
    EXPECT_TRUE(waitUntil([&] { return checkSays("ears") == recognizer + " · in use"; })) << checkSays("ears");
    EXPECT_EQ(model->bootstrapper()->lines().at(4).id, earsLine) << "the line keeps its row";
    EXPECT_FALSE(view->visibleText().contains(" is here"));
    savePictures("ready");

    // Only the voice is marked, so the button changes from getting both to getting one again,
    // while the recognizer stays in use.
    store.markBroken(SpeechModelCatalog::defaultVoice().id, "The voice could not be loaded: its model is cut short.");
    EXPECT_TRUE(shows("Piper LJSpeech is broken: The voice could not be loaded: its model is cut short."));
    EXPECT_TRUE(waitUntil([&] { return checkSays("voice") == "System Voice · Piper LJSpeech is broken"; }));
    EXPECT_TRUE(waitUntil([this] { return action() == "Get again"; }));
    savePictures("broken");
    view->click("onboarding-speech-models-action");
    EXPECT_TRUE(shows("Piper LJSpeech · ready"));
    EXPECT_TRUE(waitUntil([&] { return checkSays("voice") == "Piper LJSpeech · in use"; })) << checkSays("voice");
    EXPECT_FALSE(view->visibleText().contains(" is broken"));
}

TEST_F(SpeechModelsCheck, ABrokenModelsWholeReasonCanBeReadAndNothingSlipsUnderTheFooter) {
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    view->click("onboarding-speech-models-action");
    // Both models must have arrived before they are marked broken, or a download still under way
    // could change their state afterwards.
    ASSERT_TRUE(waitUntil([this] { return model->bootstrapper()->speechModels()->isComplete(); }));
    const QString reason = "The converted model is damaged: it is cut short at 44 % of its size, so the recognizer "
                           "cannot load it, and PocketSphinx writes down what you say until it is got again.";
    for (const SpeechModelSpec* spec : {&SpeechModelCatalog::defaultRecognizer(), &SpeechModelCatalog::defaultVoice()})
        store.markBroken(spec->id, reason);
    ASSERT_TRUE(shows("Piper LJSpeech is broken: " + reason));
    ASSERT_TRUE(waitUntil([this] { return action() == "Get again"; }));
    // Gives the layout time to settle around the long text before it is measured.
    runEventLoop(100ms);

    QQuickItem* card = view->find("onboarding-engine-card");
    ASSERT_TRUE(card);
    // Walks the visual tree breadth first, with the list serving as its own queue. It goes by
    // index because appending may move the list's storage and would invalidate an iterator.
    QList<QQuickItem*> items{card};
    for (qsizetype i = 0; i < items.size(); ++i)
        items.append(items[i]->childItems());
    for (const QQuickItem* item : items)
        EXPECT_FALSE(item->property("truncated").toBool()) << item->property("text").toString().toStdString();

    // Scrolled to its end, the card shows its last row and its button above the footer.
    card->setProperty("contentY", std::max(0.0, card->property("contentHeight").toReal() - card->height()));
    // The footer is taken to be 64 high, so in a window 700 high the rows must end by 636. The
    // half pixel allowed below absorbs fractional layout positions.
    const qreal footerTop = view->window().height() - 64;
    for (const QString& name : {"onboarding-speech-model-" + SpeechModelCatalog::defaultVoice().id,
                                QString("onboarding-speech-models-action")}) {
        const QQuickItem* item = view->find(name);
        ASSERT_TRUE(item) << name.toStdString();
        EXPECT_LE(item->mapToScene({0, item->height()}).y(), footerTop + 0.5) << name.toStdString();
    }
    savePictures("broken-long");
}

TEST_F(SpeechModelsWithoutNetwork, SaysPlainlyThatItCouldNotFetchAndWhoStandsIn) {
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    view->click("onboarding-speech-models-action");
    // Only the start of the message is checked, as the reason after the colon comes from the
    // failed request.
    EXPECT_TRUE(shows(SpeechModelCatalog::defaultRecognizer().title + " · could not fetch: "));
    EXPECT_TRUE(shows("Piper LJSpeech · could not fetch: "));
    // The label is unchanged from before the click, so both models are still on offer.
    EXPECT_EQ(action(), "Get both (0.0 GB)") << "to try again";
    savePictures("offline");
}

// First in this file: the model store that the check reads is made once, and must see the weights.
TEST_F(RealBrainCheckView, TheFirstRunCheckSaysReadyOnlyWithAServerThatRunsAndCheckedWeights) {
    Appearance::shared().forceReducedMotion(true);
    // These files have the right length but hold only zeros. The check must therefore accept them
    // by size and by the marker carrying the expected hash, without reading the weights through.
    for (const BrainFile& file : BrainCatalog::spec(BrainTier::nimbel).files) {
        const auto placed = ModelFile::ofBrain(BrainTier::nimbel, file);
        // The empty file is written first because resizing needs one that exists.
        QFile::resize(Sandbox::write(placed.path(), {}), file.bytes); // Sparse: no disk is used.
        Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
    }
    {
        // Hides the model server until the end of this block, so the second check can find it
        // again. The weights are in place both times, and only the server makes the difference.
        const WithoutModelServer noServer;
        const auto [headline, line] = check("no-server");
        EXPECT_EQ(headline, "Local brains need llama-server");
        EXPECT_EQ(line, "llama-server missing · run scripts/setup");
    }
    // Clears the variable for the rest of the test, so the server isn't taken from a path set in
    // the environment.
    const ScopedEnvironment privateServer("VELMORA_LLAMA_SERVER", std::nullopt);
    const auto [headline, line] = check("private-server");
    EXPECT_EQ(headline, "Ready on this Mac");
    // The version depends on the installed server, so digits and dots are all that is asked of it.
    EXPECT_THAT(line.toStdString(), testing::MatchesRegex("llama-server [0-9.]+ · Velmora Nimbel installed"));
}

TEST_F(OnboardingViewTest, EachCardInBothAppearances) {
    EXPECT_TRUE(shows("Ready on this Mac"));
    // The trailing spaces are part of the check: the key is padded to line up with the others, and
    // the bare word could also match elsewhere.
    EXPECT_TRUE(shows("ears   "));
    EXPECT_FALSE(view.visibleText().contains("chip")) << "only the last four lines are listed";
    savePictures("engine");

    reach(Step::identity);
    view.type("Ada Lovelace");
    savePictures("identity");

    reach(Step::grounding);
    savePictures("grounding");
    // The sheet opens over the grounding card, where Return could also mean continue. The step is
    // compared after closing to show that the key did one thing only.
    view.click("onboarding-privacy-link");
    EXPECT_TRUE(shows("7. Your Data Subject Rights"));
    savePictures("privacy");
    view.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return model.presentedLegal().isEmpty(); }));
    EXPECT_EQ(model.step(), Step::grounding) << "Return closed the sheet and moved nothing";

    reach(Step::apps);
    view.click("app-tile-com.apple.Notes");
    EXPECT_TRUE(shows("1 of 9 selected"));
    // Notes, Calendar and Reminders are Velmora's own files; no desktop entry plays the other six here.
    EXPECT_EQ(view.visibleText().count("Not installed"), 6);
    savePictures("apps");

    reach(Step::hotkey);
    EXPECT_TRUE(shows("Try your new shortcut"));
    savePictures("shortcut");
    // The press goes straight to the model, so the listening card is tested without the fake
    // desktop taking part.
    model.hotKeyPressed();
    EXPECT_TRUE(shows("Listening… release to finish"));
    savePictures("shortcut-held");
    model.hotKeyReleased();
    view.click("onboarding-change-shortcut");
    EXPECT_TRUE(shows("Press your desired shortcut keys now…"));
    EXPECT_TRUE(hotKeys.desktop->grabbed.isEmpty()) << "the keys must reach the recorder";
    savePictures("recorder");
}

TEST_F(OnboardingViewTest, TheOldCardLeavesOppositeToTheNewOne) {
    // The fixture switched motion off; the slide exists only with it on.
    Appearance::shared().forceReducedMotion(false);
    // Where the layout puts the item: the medallion breathes in scale, which moves its scaled corner but not its place.
    const auto sceneX = [this](const QString& name) {
        // A missing item gives NaN, and every ordering or equality test with NaN is false, so the
        // checks below fail for it and can't pass by chance.
        const QQuickItem* item = view.find(name);
        return item ? item->parentItem()->mapToScene(item->position()).x() : std::nan("");
    };
    const qreal medallionAtRest = sceneX("onboarding-medallion");
    model.advance();
    ASSERT_TRUE(waitUntil([&] { return view.find("onboarding-user-name") != nullptr; }));
    // Long enough for the slide to have begun and short enough to catch both cards on their way.
    runEventLoop(60ms);
    EXPECT_LT(sceneX("onboarding-medallion"), medallionAtRest) << "forward, the old card leaves by the leading edge";
    // Taken while the card still moves, to be compared with its place after the old card has gone.
    const qreal nameArriving = sceneX("onboarding-user-name");
    EXPECT_TRUE(waitUntil([&] { return view.find("onboarding-medallion") == nullptr; })) << "and is gone once out";
    const qreal nameAtRest = sceneX("onboarding-user-name");
    EXPECT_GT(nameArriving, nameAtRest) << "as the new one comes in from the trailing edge";

    model.goBack();
    // The medallion's card is made anew on the way back, so the test waits for it to exist before
    // measuring.
    ASSERT_TRUE(waitUntil([&] { return view.find("onboarding-medallion") != nullptr; }));
    runEventLoop(60ms);
    EXPECT_LT(sceneX("onboarding-medallion"), medallionAtRest) << "back, the new card comes from the leading edge";
    EXPECT_GT(sceneX("onboarding-user-name"), nameAtRest) << "as the old one leaves by the trailing edge";
    EXPECT_TRUE(waitUntil([&] { return view.find("onboarding-user-name") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return sceneX("onboarding-medallion") == medallionAtRest; }))
        << "the card settles on the pixel where it started, at " << sceneX("onboarding-medallion");
}

TEST_F(OnboardingViewTest, SkippingSavesTheShortcutAndEnablesLaunch) {
    // Arriving here isn't enough to launch: the button stays disabled until the shortcut has been
    // tried or, as below, the trial is skipped.
    reach(Step::hotkey);
    ASSERT_TRUE(view.find("onboarding-launch"));
    EXPECT_FALSE(view.find("onboarding-launch")->isEnabled());
    view.click("onboarding-skip-hotkey");
    EXPECT_TRUE(shows("You're all set"));
    // Skipping passes over the trial only. The key is still grabbed and the combination is stored.
    EXPECT_EQ(hotKeys.desktop->grabbed, "z");
    EXPECT_TRUE(defaults.contains("velmora.hotkey.combo"));
    EXPECT_TRUE(view.find("onboarding-launch")->isEnabled());
    savePictures("shortcut-passed");
}

namespace {

/// The wizard's own window, as the program opens it.
class OnboardingWindowTest : public testing::Test, protected TestSettings {
protected:
    OnboardingWindowTest() { Appearance::shared().forceReducedMotion(true); }

    // The returned model belongs to the controller's current window. After that window closes, ask
    // the controller for the model again and don't use this reference.
    OnboardingModel& open() {
        controller.show();
        EXPECT_TRUE(controller.window());
        OnboardingModel& model = *controller.model();
        EXPECT_TRUE(waitUntil([&] { return model.bootstrapper()->isFinished(); }));
        return model;
    }

    static void reach(OnboardingModel& model, Step step) {
        // The spaces are deliberate: the finishing test expects the stored name to be "Ada", so
        // trimming is checked on the way.
        model.setUserName(" Ada ");
        model.setAcceptedTerms(true);
        for (int moves = 0; model.step() < step && moves < 5; ++moves) {
            model.advance();
            ASSERT_TRUE(waitUntil([&, from = model.step()] { return model.step() != from; }, 3s));
        }
    }

    FakeInstalledApps installed;
    PermissionManager permissions{defaults, installed};
    TestHotKeys hotKeys{defaults};
    DesktopShortcut desktopShortcut;
    // The check is passed as a function, not as a result, so a window opened again can start with
    // a fresh one.
    OnboardingWindowController controller{defaults,        permissions,     keychain,
                                          hotKeys.manager, desktopShortcut, engineCheck};
};

} // namespace

TEST_F(OnboardingWindowTest, ARefusedShortcutIsShownAndLaunchStaysOpen) {
    // Set before the wizard opens, so the refusal is in place whenever the shortcut gets
    // registered on the way to the last step.
    hotKeys.desktop->taken = {"z"};
    OnboardingModel& model = open();
    ViewHarness view(*controller.window());
    reach(model, Step::hotkey);
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("This shortcut is unavailable"); }));
    EXPECT_FALSE(view.visibleText().contains("You're all set"));
    // With no working shortcut there is nothing to try or skip, so launch must be enabled or the
    // user would be stuck on this card.
    EXPECT_FALSE(view.find("onboarding-skip-hotkey"));
    ASSERT_TRUE(view.find("onboarding-launch"));
    EXPECT_TRUE(view.find("onboarding-launch")->isEnabled());
    for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "_light"}, {ColorScheme::dark, "_dark"}}) {
        Appearance::shared().forceScheme(scheme);
        runEventLoop(600ms); // The card has slid in.
        view.savePicture(QString("onboarding-shortcut-unavailable") + suffix);
    }
    Appearance::shared().forceScheme(std::nullopt);

    view.click("onboarding-change-shortcut");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Choose your hold-to-talk shortcut"); }));
}

TEST_F(OnboardingWindowTest, WithoutAGlobalShortcutTheTestRunsOnTheDesktopsOwn) {
    // The desktop refuses global shortcuts altogether, so the card shows a command to bind in the
    // desktop and no keycaps.
    hotKeys.desktop->offersNone = true;
    OnboardingModel& model = open();
    ViewHarness view(*controller.window());
    reach(model, Step::hotkey);
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Add a shortcut in your desktop"); }));
    EXPECT_THAT(view.visibleText(), HasText(DesktopShortcut::command()));
    EXPECT_THAT(view.visibleText(), HasText("Press your shortcut once to test, and again to finish"));
    EXPECT_FALSE(view.find("onboarding-keycaps"));
    EXPECT_TRUE(view.find("onboarding-launch")->isEnabled());
    EXPECT_EQ(spokenMeter(view), "Idle. Moves from one press of your desktop's shortcut to the next");
    for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "_light"}, {ColorScheme::dark, "_dark"}}) {
        Appearance::shared().forceScheme(scheme);
        runEventLoop(600ms); // The card has slid in.
        view.savePicture(QString("onboarding-desktop-shortcut") + suffix);
    }
    Appearance::shared().forceScheme(std::nullopt);

    // Each run of the command is a press that lasts until the next.
    ASSERT_TRUE(controller.toggleHold());
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Listening… press it again to finish"); }));
    // The hold is kept up for 1.2 s before the second run ends it, and that run must then count as
    // a passed trial.
    runEventLoop(1200ms);
    ASSERT_TRUE(controller.toggleHold());
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Your desktop's shortcut works"); }));
}

TEST_F(OnboardingWindowTest, ADesktopThatTakesTheShortcutWithoutKeysIsToldToChooseThem) {
    // The desktop accepts the registration but has assigned no keys, so the card must ask for them
    // and can't show any.
    hotKeys.desktop->awaits = true;
    OnboardingModel& model = open();
    ViewHarness view(*controller.window());
    reach(model, Step::hotkey);
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Choose the keys in your desktop"); }));
    EXPECT_FALSE(view.find("onboarding-keycaps"));
    EXPECT_EQ(spokenMeter(view), "Idle. Moves while Velmora listens");
    for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "_light"}, {ColorScheme::dark, "_dark"}}) {
        Appearance::shared().forceScheme(scheme);
        runEventLoop(600ms); // The card has slid in.
        view.savePicture(QString("onboarding-desktop-keys") + suffix);
    }
    Appearance::shared().forceScheme(std::nullopt);

    // The keys arrive later, through the fake's signal alone. The card has to pick them up without
    // a second registration, and "Meta+Z" is shown as "Meta Z".
    hotKeys.desktop->awaits = false;
    hotKeys.desktop->bound = "Meta+Z";
    Q_EMIT hotKeys.desktop->boundTriggerChanged();
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Hold Meta Z to test"); }));
    EXPECT_TRUE(view.find("onboarding-keycaps"));
    EXPECT_EQ(spokenMeter(view), "Idle. Moves while you hold your chosen shortcut");

    // The desktop's command still toggles listening where there are keys: its next run ends it, not a release.
    ASSERT_TRUE(controller.toggleHold());
    // The words follow how the hold began: a run of the command ends with the next run, while the
    // real key press below ends with its release.
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Listening… press it again to finish"); }));
    ASSERT_TRUE(controller.toggleHold());
    controller.hotKeyPressed();
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Listening… release to finish"); }));
    controller.hotKeyReleased();
}

TEST_F(OnboardingWindowTest, FinishingStoresTheNameAndLeavesTheShortcutRegistered) {
    // Stays empty until the signal comes, so the check below tells a missing signal from an empty
    // answer. It is connected before the wizard opens.
    std::optional<InstallResponse> finished;
    QObject::connect(&controller, &OnboardingWindowController::finished,
                     [&](const InstallResponse& row) { finished = row; });
    OnboardingModel& model = open();
    reach(model, Step::hotkey);
    EXPECT_EQ(hotKeys.desktop->grabbed, "z");
    model.skipHotKeyTest();
    // Advancing from the last step finishes the wizard. The signal must arrive within this call,
    // as the next check doesn't wait.
    model.advance();

    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->userName, "Ada");
    EXPECT_EQ(defaults.value("hasCompletedOnboarding"), true);
    EXPECT_EQ(defaults.value("velmora.userName"), "Ada");
    // Closing the wizard must not let go of the key, which the program needs from now on.
    EXPECT_EQ(hotKeys.desktop->grabbed, "z");
    // The window goes away through the event loop, later than the signal, so this has to be
    // polled.
    EXPECT_TRUE(waitUntil([&] { return !controller.window(); }));
}

TEST_F(OnboardingWindowTest, ClosingEarlyStoresNothingAndTheNextWindowStartsOver) {
    OnboardingModel& model = open();
    reach(model, Step::hotkey);
    // Recording plus the unregistering by hand leaves the desktop without a grab. Closing at this
    // point is the hard case, since the wizard must put the shortcut back itself.
    model.beginRecordingShortcut();
    hotKeys.manager.unregister();
    controller.window()->close();
    EXPECT_TRUE(waitUntil([&] { return !controller.window(); }));
    EXPECT_FALSE(defaults.contains("hasCompletedOnboarding"));
    EXPECT_EQ(hotKeys.desktop->grabbed, "z") << "the shortcut works again";

    controller.show();
    EXPECT_EQ(controller.model()->step(), Step::engine);
    // A second show while the window is open must leave it visible.
    controller.show();
    EXPECT_TRUE(controller.isVisible());
}
