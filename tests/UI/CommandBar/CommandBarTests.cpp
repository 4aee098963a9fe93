/*
 * Exercises the command bar as a real window: typing, modes, talk shortcuts, a turn's progress,
 * replies, attachments, the speech model offer and the review sheet. Tests change the shared
 * state, as the rest of the app would, and wait until the bar's text, items or height follow;
 * clicks and keys go the other way and come out as the model's signals or as changes in the state.
 * The bar must be shown before its items can be found, and its view arrives a frame after its
 * window. The cost of its animations is measured as frames drawn in a second.
 */
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Cloud/AccountAuthService.h"
#include "Cloud/TestReviews.h"
#include "Core/Confirmer.h"
#include "Platform/Appearance/Appearance.h"
#include "TestSupport/SmallSpeechModels.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Cards/WeatherStripModel.h"
#include "UI/CommandBar/SecondBrainModel.h"
#include "UI/CommandBar/SpeechModelsOfferModel.h"
#include "UI/CommandBar/TestBar.h"

#include <QAccessible>
#include <QMimeData>
#include <QTest>

namespace {

struct CommandBar : testing::Test, TestBar {
    QStringList submitted;

    CommandBar() {
        Appearance::shared().forceReducedMotion(true);
        // The words are read from the state as the signal arrives, so whatever submits, a quick
        // reply included, must have put them into the input by then.
        QObject::connect(model, &CommandBarModel::submit, [this] { submitted.append(state.inputText()); });
    }

    ViewHarness show() {
        controller().show(true);
        // The bar's view joins its window once the window has drawn its first frame.
        EXPECT_TRUE(waitUntil([this] {
            // Keys need an active window and searches need the view's items, so a test can start
            // only once both are there.
            return controller().panel().isActive() && !controller().panel().contentItem()->childItems().isEmpty();
        }));
        return ViewHarness(controller().panel());
    }

    // Waits for the text, since the view follows the state with a delay. To check that something
    // is absent, read the visible text directly: this would wait its full time first.
    static bool shows(const ViewHarness& view, const QString& text) {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    static QString answerOf(const ViewHarness& view) {
        const QQuickItem* answer = view.find("command-bar-answer");
        // An absent answer and an empty one both give an empty string.
        return answer ? answer->property("text").toString() : QString();
    }

    static void savePictures(const ViewHarness& view, const QString& name) {
        // Light comes last and stays forced for whatever the test does next.
        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
            Appearance::shared().forceScheme(scheme);
            view.savePicture(name + (scheme == ColorScheme::dark ? "-dark" : "-light"));
        }
    }
};

TEST_F(CommandBar, TakesTypingModesAndEscape) {
    int dismissals = 0;
    QObject::connect(model, &CommandBarModel::dismiss, [&] { ++dismissals; });
    model->setBrainStatusLine("Velmora Nimbel v1.0.0 · Not downloaded");
    model->setBrainAvailable(false);
    const auto view = show();
    EXPECT_TRUE(shows(view, "Set up Velmora Nimbel…"));
    savePictures(view, "bar-idle");

    // A space alone is nothing to send. Once there are words, the text goes out as typed, with its
    // leading space.
    view.type(" ");
    EXPECT_FALSE(view.find("command-bar-send-button"));
    view.type("hi");
    view.click("command-bar-send-button");
    EXPECT_EQ(submitted, QStringList{" hi"});

    state.setInputText({});
    view.click("mode-segment-debater");
    EXPECT_TRUE(shows(view, "Give me a take to argue with…"));
    view.press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_TRUE(shows(view, "Ready · File Searcher"));
    view.press(Qt::Key_Escape);
    view.click("command-bar-close-x-button");
    // Escape and the close button have each asked for dismissal once.
    EXPECT_EQ(dismissals, 2);

    // With its key taken by another, the shortcut cannot be registered, and the bar has to say so.
    hotKeys.desktop->taken = {"z"};
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_TRUE(shows(view, "Shortcut unavailable"));

    // Only the desktop's own shortcut talks, and it has no keys of Velmora's to show.
    hotKeys.desktop->offersNone = true;
    // Registering fails here as well, but the bar tells how to talk instead of reporting an
    // unavailable shortcut.
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_TRUE(shows(view, "Tap your desktop's shortcut to talk"));
    EXPECT_TRUE(model->keycaps().isEmpty());
    EXPECT_EQ(model->meterHint(), "Displays live microphone audio levels while Velmora listens");
    // This flag alone decides between "press again" and "release" in the status. That is why the
    // text stays the same when the keys are registered below, and changes once the flag is
    // cleared.
    state.setHoldToggled(true);
    state.setMascotState(MascotState::listening);
    EXPECT_TRUE(shows(view, "Listening · press again to send"));
    savePictures(view, "bar-desktop-shortcut");

    // The desktop's command toggles listening where keys are held too; it is ended by running it again.
    hotKeys.desktop->offersNone = false;
    hotKeys.desktop->taken.clear();
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));
    EXPECT_TRUE(shows(view, "Listening · press again to send"));
    state.setHoldToggled(false);
    EXPECT_TRUE(shows(view, "Listening · release to send"));
    EXPECT_EQ(model->meterHint(), "Displays live microphone audio levels while holding your talk shortcut");
}

TEST_F(CommandBar, FollowsATurnFromThoughtsToAQuickReply) {
    model->add(BarPlace::cards, "Cards/NativeWeatherStrip", new WeatherStripModel(state));
    const auto view = show();
    // Measured before the turn begins, to check later that the bar shrinks back completely.
    const int idleHeight = view.window().height();
    state.setLastPrompt("Weather in Oslo?");
    state.setMascotState(MascotState::thinking);
    state.appendThought("Looking up the forecast");
    state.setWeatherReport(WeatherReport{.locationName = "Oslo, Norway", .symbolName = "cloud.snow.fill"});
    EXPECT_TRUE(shows(view, "Reasoning…") && shows(view, "Oslo, Norway"));
    savePictures(view, "bar-thinking");

    // Shown with one decimal, so 1.26 becomes 1.3s.
    state.setThinkingDurationSeconds(1.26);
    state.setMascotState(MascotState::speaking);
    // The reply mixes bold, a link, code and emphasis for the pictures, and ends in a question,
    // which the quick replies answer.
    state.setResponse(
        "It is **snowing**, says [the forecast](https://example.org), at `-3 °C`.\nShall I *remind* you?");
    view.click("command-bar-thoughts-toggle");
    EXPECT_TRUE(shows(view, "Thought for 1.3s · 1 step") && shows(view, "Show Thoughts"));
    savePictures(view, "bar-answered");
    // Words left in the input must not be sent with the quick reply or in its place: only "No
    // thanks" is submitted.
    view.type("typed");
    view.click("command-bar-quick-reply-1");
    EXPECT_EQ(submitted, QStringList{"No thanks"});

    state.setResponse({});
    state.setMascotState(MascotState::idle);
    state.clearPhase4Results();
    EXPECT_TRUE(waitUntil([&] { return view.window().height() == idleHeight; }));
    // The card has to come back after its place was emptied, not just appear the first time.
    state.setWeatherReport(WeatherReport{.locationName = "Rome", .symbolName = "sun.max.fill"});
    EXPECT_TRUE(shows(view, "Rome"));
}

TEST_F(CommandBar, TheLastTurnKeepsItsReplyWhileTheNextOneIsWrittenDown) {
    const auto view = show();
    state.setLastPrompt("Weather in Oslo?");
    state.appendThought("Looking up the forecast");
    state.setThinkingDurationSeconds(1.26);
    state.setResponse("It is snowing.");
    state.setMascotState(MascotState::thinking);
    // The mascot is thinking in both halves of this test. While this flag is set, that means the
    // user's words are being written down, so the last reply and its thoughts stay; once it is
    // cleared, the same mascot state means a new turn.
    state.setWritingDown(true);
    state.setStatusOverride("Writing down what you said…");
    EXPECT_TRUE(shows(view, "Writing down what you said…"));
    EXPECT_TRUE(waitUntil([&] { return answerOf(view) == "It is snowing."; }));
    EXPECT_TRUE(shows(view, "Thought for 1.3s · 1 step"));
    EXPECT_FALSE(view.visibleText().contains("is thinking…"));
    EXPECT_FALSE(view.find("command-bar-followup-reply-bar")) << "what was said is on its way";
    savePictures(view, "bar-writing-down");

    state.setWritingDown(false); // the next turn begins
    EXPECT_TRUE(shows(view, "is thinking…"));

    // While the user speaks again, the answer stays in sight without a second field for the words.
    state.setMascotState(MascotState::listening);
    state.setStatusOverride({});
    EXPECT_TRUE(shows(view, "Listening"));
    EXPECT_EQ(answerOf(view), "It is snowing.");
    EXPECT_FALSE(view.find("command-bar-followup-reply-bar"));
    state.setMascotState(MascotState::idle);
    // The reply field returns only when nothing is listening or thinking any more.
    EXPECT_TRUE(waitUntil([&] { return view.find("command-bar-followup-reply-bar") != nullptr; }));
}

TEST_F(CommandBar, AHeldKeyReadsAsListeningOnlyWhileSomethingListens) {
    state.setHotKeyHeld(true);
    EXPECT_EQ(model->placeholder(), "Listening…"); // Before the hold counts, it is already shown as listening.
    state.setMascotState(MascotState::listening);
    EXPECT_EQ(model->placeholder(), "Listening…");

    // The key is still held here. With the mascot idle and a message explaining why nothing
    // listens, the placeholder must not claim otherwise.
    state.setMascotState(MascotState::idle);
    state.setStatusOverride("No microphone is available: the sound server is not running.");
    EXPECT_EQ(model->placeholder(), "Ask Velmora anything…");
    EXPECT_EQ(model->statusText(), "No microphone is available: the sound server is not running.");
}

TEST_F(CommandBar, OffersTheMissingSpeechModelsOnceAtTheFirstHoldAfterTheFirstRun) {
    StandInServer hub;
    SmallSpeechModels::serve(hub);
    // Sends the download requests to the local server, which has small models to give.
    point(Service::modelHub, hub.url());
    // The download would otherwise ask for a permission that nobody here can give.
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    SpeechModelStore store{settings,  Confirmer::shared(),        http,
                           addresses, SmallSpeechModels::prepare, SmallSpeechModels::catalog()};
    auto* offer = new SpeechModelsOfferModel(state, defaults, std::make_unique<SpeechModelsSetup>(store));
    model->add(BarPlace::header, "CommandBar/SpeechModelsOfferPill", offer);
    // As in the app, the second brain's pill shares the header with the offer.
    SecondBrainService secondBrain{defaults};
    model->add(BarPlace::header, "CommandBar/SecondBrainPill", new SecondBrainModel(secondBrain, state));
    const ViewHarness view = show();
    // A hold as the offer sees it: the mascot starts listening and then returns to idle.
    const auto hold = [this] {
        state.setMascotState(MascotState::listening);
        state.setMascotState(MascotState::idle);
    };

    hold();
    EXPECT_FALSE(offer->isPresent()) << "the first run offers them itself";
    defaults.set("hasCompletedOnboarding", true);
    hold();
    ASSERT_TRUE(waitUntil([&] { return view.find("command-bar-speech-models-pill") != nullptr; }));
    // The test's models are so small that their size rounds to 0.0 GB.
    EXPECT_TRUE(shows(view, "Get Parakeet and Piper (0.0 GB)"));
    // While the user still holds the shortcut, with the longest status, everything in the header is inside the bar.
    state.setHotKeyHeld(true);
    state.setMascotState(MascotState::listening);
    ASSERT_TRUE(waitUntil([&] { return shows(view, "Listening · release to send"); }));
    savePictures(view, "command-bar-speech-models-offer"); // Drawn, and so laid out.
    // Listening begun by the desktop's command says how to send, whole: the pills give way.
    for (const bool isToggled : {false, true}) {
        state.setHoldToggled(isToggled);
        ASSERT_TRUE(waitUntil([&] {
            return shows(view, isToggled ? "Listening · press again to send" : "Listening · release to send");
        }));
        // Gives the layout time to settle after the status text has changed; the text can be right
        // before the widths are.
        runEventLoop(50ms);
        // A status that is cut short would still contain its full text, so the text item itself is
        // asked whether it had to truncate.
        EXPECT_FALSE(view.find("command-bar-status")->property("truncated").toBool()) << isToggled;
        for (const char* name :
             {"command-bar-speech-models-pill", "command-bar-second-brain-button", "command-bar-attach-image"}) {
            const QQuickItem* item = view.find(name);
            ASSERT_NE(item, nullptr) << name;
            // Maps the item's right edge into the window, wherever it is nested in the header.
            EXPECT_LE(item->mapToScene({item->width(), 0}).x(), view.window().width()) << name;
        }
    }
    state.setHoldToggled(false);
    state.setMascotState(MascotState::idle);
    state.setHotKeyHeld(false);
    view.click("command-bar-speech-models-pill");
    // A click is enough to fetch the models, and the offer goes once they are ready.
    EXPECT_TRUE(
        waitUntil([&] { return store.isReady(SpeechModelCatalog::defaultRecognizer().id) && !offer->isPresent(); }));

    // Once offered, never again, even with a model missing once more.
    store.markBroken(SpeechModelCatalog::defaultRecognizer().id, "The speech model could not be loaded.");
    // The recognizer is missing again and this hold would once have brought up the offer, but it
    // has been made already.
    hold();
    EXPECT_FALSE(offer->isPresent());
}

/// Frames that the bar's window drew in a second.
int framesInASecond(QQuickWindow& window) {
    int frames = 0;
    // Ends the connection: it is destroyed on return, before the count that the lambda refers to.
    const QObject counter;
    // This signal comes once for each frame and on the GUI thread, so a plain int can count it.
    QObject::connect(&window, &QQuickWindow::afterAnimating, &counter, [&] { ++frames; });
    runEventLoop(1s);
    return frames;
}

// Where the windows are drawn in software, each frame costs the processor that the engines beside need.
TEST_F(CommandBar, DrawsOnlyAsOftenAsWhatMovesInItNeeds) {
    // Lifts the reduced motion that the fixture forces; with nothing moving, the limits below
    // would prove little.
    Appearance::shared().forceReducedMotion({});
    const auto view = show();
    QQuickWindow& panel = controller().panel();
    // Lets the bar finish appearing, so that only its idle movement is counted.
    runEventLoop(500ms);
    // The mascot breathes and the caret blinks.
    EXPECT_LE(framesInASecond(panel), 15);

    state.setMascotState(MascotState::thinking);
    runEventLoop(600ms);
    // The mascot sways, a light travels round it and two rows of dots pulse, all in the same frames.
    const int thinking = framesInASecond(panel);
    // The lower limit shows that the bar does move. The upper one holds only if the animations
    // share their frames: if each asked for its own, the counts would add up.
    EXPECT_GE(thinking, 10);
    EXPECT_LE(thinking, 36);
}

TEST_F(CommandBar, AStreamedReplyReadsAsAWholeOneDoes) {
    const auto view = show();
    // The pieces break inside the markup: the bold word is split in two, and so are the backticks
    // that open the code block.
    for (const char* piece : {"One **t", "wo**\n\n`", "``py\nx = *a*", "\n```", "\nEnd\n"}) {
        state.appendResponse(piece);
        // Each piece has to reach the answer before the next is added, so that half-finished
        // markup really is read on the way.
        ASSERT_TRUE(waitUntil([&] { return model->answer() == state.response(); }));
    }
    // The stars round "two" are markup and vanish, while those round "a" are inside the code block
    // and stay.
    EXPECT_EQ(answerOf(view), "One two\n\nx = *a*\nEnd");
    // A screen reader reads it by its name, once it stops growing.
    const auto name = [&] {
        return QAccessible::queryAccessibleInterface(view.find("command-bar-answer"))->text(QAccessible::Name);
    };
    EXPECT_TRUE(waitUntil([&] { return name() == "One two\n\nx = *a*\nEnd"; })) << name().toStdString();
    // A response that replaces the text, rather than extending it, must reach both the answer and
    // its accessible name.
    state.setResponse("Other");
    EXPECT_TRUE(waitUntil([&] { return answerOf(view) == "Other" && name() == "Other"; }));
}

TEST_F(CommandBar, ALongReplyScrollsAndLeavesTheFooterInside) {
    const auto view = show();
    // The bar's own picture serves as the attachment, so the footer is tested with an image in
    // place.
    state.attach(*ImageAttachment::make(view.window().grabWindow()));
    state.setLastPrompt("Go on");
    // About 10,400 characters, far more than the bar can show at its full height of 520.
    state.setResponse(QString("This line goes on and on. ").repeated(400) + "Last words");
    ASSERT_TRUE(waitUntil([&] { return answerOf(view).endsWith("Last words") && view.window().height() == 520; }));
    QQuickItem* body = view.find("command-bar-response");
    // The reply may reach down to 520 - 37 = 483 at most, which leaves the rest to the footer.
    EXPECT_LE(body->mapToScene({0, body->height()}).y(), 520 - 37);
    // A long reply opens at its beginning; the reader scrolls to the end, as is done below for the
    // pictures.
    EXPECT_EQ(body->property("contentY").toReal(), 0);
    runEventLoop(50ms);
    body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
    savePictures(view, "bar-long");
}

TEST_F(CommandBar, AReplyLoadsNothingAndOpensOnlyWebLinks) {
    // Records each request, so an image loaded from any part of the bar would show up here.
    const StandInServer spy;
    const QString address = spy.url("/leak.png").toString();
    const auto view = show();
    state.setLastPrompt("<img src=\"" + address + "\">");
    state.appendThought(state.lastPrompt());
    // The image is now in the prompt, the thought and the reply as HTML, and in the reply as
    // Markdown too.
    state.setResponse("[Open this](https://example.org/a) ![x](" + address + ") " + state.lastPrompt());
    view.savePicture("bar-hostile");
    // A request that never comes cannot be waited for, so this allows one the time to arrive.
    runEventLoop(200ms);
    EXPECT_TRUE(spy.requests().isEmpty());

    model->openLink("file:///etc/passwd");
    // The point lies just inside the answer's top left corner, on the words of the link that
    // begins it.
    QTest::mouseClick(&view.window(), Qt::LeftButton, {},
                      view.find("command-bar-answer")->mapToScene({12, 8}).toPoint());
    // The one entry is the clicked web link; the file address before it has opened nothing.
    EXPECT_EQ(workspace.opened, QList{QUrl("https://example.org/a")});
}

TEST_F(CommandBar, OfDroppedFilesOnlyImagesAreAttached) {
    const auto view = show();
    view.window().grabWindow().save(Sandbox::path("shot.png"));
    QMimeData data;
    // The first file is an image by name only, the second address is not a local file, and just
    // the third can be attached.
    data.setUrls({QUrl::fromLocalFile(Sandbox::write("fake.png", "words")), QUrl("https://example.org/a.png"),
                  QUrl::fromLocalFile(Sandbox::path("shot.png"))});
    QDragEnterEvent enter({300, 40}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QDropEvent drop({300, 40}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    // Qt Quick passes a drop to the item that accepted the drag on entering, so the enter event
    // has to come first. Both events only point to the data, which must outlive them.
    QCoreApplication::sendEvent(&view.window(), &enter);
    QCoreApplication::sendEvent(&view.window(), &drop);
    ASSERT_TRUE(waitUntil([this] { return state.attachments().size() == 1; }));

    view.click("command-bar-remove-image");
    EXPECT_TRUE(state.attachments().isEmpty());
}

struct CommandBarWithReview : CommandBar {
    BetaReviewService reviews{reviewCollaborators(*this, Sandbox::path("beta_reviews.csv"))};
    AccountAuthService auth{http, config, keychain};
    BetaReviewViewModel review{reviews, auth, workspace};

    CommandBarWithReview() { controller().hostReview(review); }
    // Hides the bar while the review it hosts still exists: the members here are destroyed right
    // after this, but the controller in the base lives on.
    ~CommandBarWithReview() override { controller().hide(); }

    bool sheetShows(const ViewHarness& view) const { return view.find("beta-review-submit-button") != nullptr; }
};

TEST_F(CommandBarWithReview, TheSheetFitsTheBarTakesTheKeysAndGoesBeforeTheBar) {
    int dismissals = 0;
    QObject::connect(model, &CommandBarModel::dismiss, [&] { ++dismissals; });
    // Shown without taking the keyboard, so show() above, which waits for an active window, would
    // not do. The sheet itself has to make the bar active.
    controller().show(false);
    const auto view = ViewHarness(controller().panel());
    ASSERT_TRUE(waitUntil([&] { return controller().panel().isExposed(); }));
    const int idleHeight = view.window().height();

    reviews.setReviewSheetPresented(true);
    ASSERT_TRUE(waitUntil([&] { return sheetShows(view); }));
    ASSERT_TRUE(waitUntil([&] { return controller().panel().isActive(); }))
        << "The bar takes the keyboard for the form";
    ASSERT_TRUE(waitUntil([&] { return view.window().height() == 520; }));
    for (const char* name :
         {"beta-review-star-1", "beta-review-text-field", "beta-review-email-field", "beta-review-submit-button"}) {
        const QQuickItem* item = view.find(name);
        ASSERT_TRUE(item) << name;
        // The whole field must lie within the window, not only its top left corner, so its full
        // rectangle is mapped and compared.
        const QRectF box = item->mapRectToScene(item->boundingRect());
        EXPECT_TRUE(QRectF(0, 0, view.window().width(), view.window().height()).contains(box)) << name;
    }
    savePictures(view, "bar-review");

    view.click("beta-review-text-field");
    view.type("Fits");
    EXPECT_EQ(review.reviewText(), "Fits");

    // The same key acts on what is on top: the first press closes the sheet, and only the second
    // reaches the bar.
    view.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !reviews.isReviewSheetPresented(); }));
    EXPECT_EQ(dismissals, 0) << "Escape closes the sheet before the bar";
    EXPECT_TRUE(waitUntil([&] { return view.window().height() == idleHeight; })) << "The bar gives its room back";
    view.press(Qt::Key_Escape);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(CommandBarWithReview, TheSheetShowsOverTheSettingsWindowWhileItIsOpen) {
    const auto view = show();
    review.setSettingsShown(true);
    reviews.setReviewSheetPresented(true);
    // Gives the sheet time to appear wrongly in the bar while the settings window is the one to
    // show it.
    runEventLoop(100ms);
    EXPECT_FALSE(sheetShows(view));

    // The draft is kept by the review model, not by the sheet, so it survives the form's move from
    // one window to the other.
    review.setReviewText("Half written");
    review.setSettingsShown(false);
    ASSERT_TRUE(waitUntil([&] { return sheetShows(view); }));
    EXPECT_TRUE(reviews.isReviewSheetPresented());
    EXPECT_EQ(review.reviewText(), "Half written");
    review.setSettingsShown(true);
    EXPECT_TRUE(waitUntil([&] { return !sheetShows(view); }));
    EXPECT_TRUE(reviews.isReviewSheetPresented()) << "Moving to the other window keeps the form open";
}

} // namespace
