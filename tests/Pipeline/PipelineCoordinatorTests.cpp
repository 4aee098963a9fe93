/*
 * Drives whole turns through the coordinator, from a key press, a toggle or typed text to the
 * spoken and recorded reply, over fake ears, brain and voice. The tests play the outside world:
 * they call the ears' callbacks, push events into the brain's writers, and read the result from
 * the shared state. Small routes defined here add blocks, hold a turn back or probe its end.
 * Routes must be added before the coordinator is first used, and clearing the brain's reply is
 * what hands the stream to the test.
 */
#include "Pipeline/PipelineRig.h"
#include "Support/Async.h"

namespace {

// Does its work after a short sleep and without asking whether the turn was cancelled, which lets
// a test see what a late route can still change.
struct WordRoute : Route {
    WordRoute(QString word, std::function<void(Turn&)> work) : word(std::move(word)), work(std::move(work)) {}

    bool matches(const Turn& turn) const override { return turn.text().contains(word); }
    QCoro::Task<> run(Turn& turn) override {
        // The copy lives in the coroutine's frame, so nothing is read from the route after the
        // sleep.
        const auto late = work;
        co_await Async::sleep(1ms);
        late(turn);
    }
    QCoro::Task<> afterReply(Turn&, QString reply) override {
        replies.append(reply);
        co_return;
    }

    QString word;
    std::function<void(Turn&)> work;
    QStringList replies;
};

/// Runs its probe once the whole reply has arrived, as the turn's end begins.
struct TurnEndProbe : Route {
    explicit TurnEndProbe(std::function<void()> probe) : probe(std::move(probe)) {}

    // The route never runs, yet afterReply still reaches it, as that call does not depend on a
    // match.
    bool matches(const Turn&) const override { return false; }
    QCoro::Task<> run(Turn&) override { co_return; }
    QCoro::Task<> afterReply(Turn&, QString) override {
        probe();
        co_return;
    }

    std::function<void()> probe;
};

struct GatedRoute : Route {
    bool matches(const Turn&) const override { return true; }
    QCoro::Task<> run(Turn& turn) override {
        pending = turn.text();
        turn.endBeforeBrain();
        co_return;
    }
    // Empties the pending text as it hands it over, so a second grant gets nothing and the action
    // cannot run twice.
    std::optional<QString> grantPendingPermission() override { return std::exchange(pending, {}); }
    QCoro::Task<> resume(Turn& turn) override {
        turn.appendBlock("[Opened]");
        turn.setReplyWithoutBrain("Opened Notes.");
        co_return;
    }

    std::optional<QString> pending;
};

struct Coordinator : testing::Test, PipelineRig {
    // Returns only once listening has begun, because a press has to last a while before it counts
    // as a hold.
    void hold() {
        coordinator().hotKeyPressed();
        waitFor(MascotState::listening);
    }

    void startStreaming() {
        // With an empty reply the fake brain opens a writer for each request instead of answering
        // by itself. It stays that way for later turns of the same test.
        brain.reply.clear();
        submit("first");
        brain.writers.back().push(BrainEvent::token("Half"));
        // Waiting on the voice rather than the brain proves that the piece has passed through the
        // whole turn.
        ASSERT_TRUE(waitUntil([&] { return voice.spoken.endsWith("Half"); }));
    }
};

TEST_F(Coordinator, AHoldIsHeardAnsweredSpokenAndRecorded) {
    settings.setFinalWordGrace(true);
    brain.reply.clear();
    hold();
    ears.callbacks.onPartial("what is");
    ears.callbacks.onLevels({.rms = 0.5F});
    EXPECT_EQ(state.inputText(), "what is");
    ears.transcript = "what is love ";
    coordinator().hotKeyReleased();
    EXPECT_EQ(ears.grace, 150ms);
    EXPECT_EQ(state.mascotState(), MascotState::thinking);
    EXPECT_EQ(state.inputText(), "");
    EXPECT_EQ(state.audioLevel(), 0);

    // The fake ears finish without suspending when writing is zero, so the brain has been asked by
    // the time the release returns. The reference stays valid because this test makes no second
    // request, which could move the vector's elements.
    const auto& events = brain.writers.at(0);
    events.push(BrainEvent::status("Waking up"));
    ASSERT_TRUE(waitUntil([&] { return state.statusOverride() == "Waking up"; }));
    // A passing line shows for its moment, outside the trail of thoughts.
    events.push(BrainEvent::passing("Reading… 40%"));
    ASSERT_TRUE(waitUntil([&] { return state.statusOverride() == "Reading… 40%"; }));
    // An empty passing line takes the last one away, and the lasting status shows again.
    events.push(BrainEvent::passing({}));
    ASSERT_TRUE(waitUntil([&] { return state.statusOverride() == "Waking up"; }));
    events.push(BrainEvent::token("A "));
    waitFor(MascotState::speaking);
    EXPECT_EQ(state.statusOverride(), "");
    EXPECT_FALSE(state.isThoughtsExpanded());
    EXPECT_GE(state.thinkingDurationSeconds(), 0.1);

    events.push(BrainEvent::token("feeling."));
    events.push(BrainEvent::answered(BrainTier::orvenn));
    events.finish();
    waitFor(MascotState::idle);
    EXPECT_EQ(state.response(), "A feeling.");
    EXPECT_EQ(state.thinkingSteps(), QStringList{"Waking up"});
    EXPECT_EQ(voice.spoken, "A feeling.");
    ASSERT_EQ(exchanges.size(), 1);
    // The transcript ended in a space, which is trimmed before it becomes the prompt.
    EXPECT_EQ(exchanges[0].userPrompt, "what is love");
    EXPECT_EQ(exchanges[0].brainName, "Velmora Orvenn");
}

TEST_F(Coordinator, TheVoiceHasEachPieceBeforeTheBarAndTheWholeReplyBeforeTheTurnEnds) {
    // Stays empty if the probe never runs, which the check tells apart from a voice that had not
    // heard the end.
    std::optional<bool> voiceHadItAll;
    add<TurnEndProbe>([&] { voiceHadItAll = voice.hasHeardTheEnd; });
    QStringList shown;
    MascotState mascot = MascotState::idle;
    // Runs before the voice takes the piece, so it records what the bar showed at that moment. The
    // mascot is kept from the first piece only.
    voice.onPiece = [&](const QString&) {
        shown.append(state.response());
        mascot = shown.size() == 1 ? state.mascotState() : mascot;
    };
    brain.reply.clear();
    submit("what should I wear");
    // The whole answer at once, as a brain that is quick or far ahead of the program gives it.
    const auto& events = brain.writers.back();
    for (const QString token : {"Take", " an", " umbrella."})
        events.push(BrainEvent::token(token));
    events.finish();
    waitFor(MascotState::idle);

    // The bar is one piece behind the voice: when " umbrella." arrives it still shows "Take an".
    EXPECT_EQ(shown, (QStringList{"", "Take", "Take an"}));
    EXPECT_EQ(mascot, MascotState::thinking) << "the bar had not yet turned to the answer";
    EXPECT_EQ(voiceHadItAll, true) << "its last sentence, which the end completes, waited for the turn's end";
    EXPECT_EQ(state.response(), "Take an umbrella.");
}

TEST_F(Coordinator, TheReleaseEndsListeningAtOnceAndAStandInRecognizerIsNamed) {
    // Makes the transcript take time, so that the state between release and prompt can be
    // observed.
    ears.writing = 300ms;
    hold();
    ears.callbacks.onNotice("PocketSphinx wrote this, since the speech model could not be loaded.");
    ears.transcript = "hello";
    coordinator().hotKeyReleased();
    EXPECT_EQ(state.mascotState(), MascotState::thinking);
    EXPECT_EQ(state.statusOverride(), "Writing down what you said…");
    waitFor(MascotState::idle);
    EXPECT_EQ(state.lastPrompt(), "hello");
    EXPECT_EQ(state.thinkingSteps(),
              QStringList{"PocketSphinx wrote this, since the speech model could not be loaded."});

    // The answered turn stays in sight, reply and all, until the next one begins.
    const QString reply = state.response();
    ASSERT_FALSE(reply.isEmpty());
    hold();
    EXPECT_EQ(state.response(), reply);
    ears.transcript = "hello again";
    coordinator().hotKeyReleased();
    EXPECT_TRUE(state.isWritingDown());
    // While the new words are being written down, the old prompt and reply remain. They are
    // replaced together when the new turn starts.
    EXPECT_EQ(state.lastPrompt(), "hello");
    EXPECT_EQ(state.response(), reply);
    waitFor(MascotState::idle);
    EXPECT_FALSE(state.isWritingDown());
    EXPECT_EQ(state.lastPrompt(), "hello again");
    EXPECT_EQ(state.thinkingSteps(), QStringList()) << "said once, for the hold it concerns";
}

TEST_F(Coordinator, ABrainThatStandsInIsNamedWithTheReason) {
    // The first string is shown as the answering brain, the second becomes a thought. Both are
    // gone in the next turn, once nothing stands in.
    brain.standingIn = {{"Gemini (Velmora Quillo)", "Velmora Nimbel is not downloaded, so Gemini answers."}};
    submit("hello");
    waitFor(MascotState::idle);
    EXPECT_EQ(state.answeringBrain(), "Gemini (Velmora Quillo)");
    EXPECT_EQ(state.thinkingSteps(), QStringList{"Velmora Nimbel is not downloaded, so Gemini answers."});

    brain.standingIn.reset();
    submit("again");
    waitFor(MascotState::idle);
    EXPECT_EQ(state.answeringBrain(), "");
    EXPECT_TRUE(state.thinkingSteps().isEmpty());
}

TEST_F(Coordinator, ATapNeitherListensNorDisturbsTheTurn) {
    startStreaming();
    coordinator().hotKeyPressed();
    coordinator().hotKeyReleased();
    // Longer than a press needs to become a hold, so a tap that still counted would have opened
    // the ears by now.
    runEventLoop(250ms);
    EXPECT_FALSE(ears.isOpen);
    EXPECT_EQ(state.mascotState(), MascotState::speaking);
}

TEST_F(Coordinator, SilenceAndABrokenMicrophoneAreSaidAndKeepTheDraft) {
    state.setInputText("draft");
    hold();
    // The transcript was never set, so this release yields no words.
    coordinator().hotKeyReleased();
    EXPECT_THAT(state.statusOverride(), HasText("Didn't catch that"));

    hold();
    ears.callbacks.onFailure(Failure::unavailable("No microphone."));
    // The key is still down when the microphone fails. Letting it go must neither replace the
    // message nor start a turn.
    coordinator().hotKeyReleased();
    EXPECT_EQ(state.statusOverride(), "No microphone.");
    EXPECT_EQ(state.mascotState(), MascotState::idle);
    EXPECT_EQ(state.inputText(), "draft");
    EXPECT_TRUE(brain.requests.isEmpty());
}

TEST_F(Coordinator, EachToggleOpensOrEndsListeningAndAFailedMicrophoneTakesNoExtraPress) {
    coordinator().toggleListening();
    waitFor(MascotState::listening);
    EXPECT_TRUE(state.isHoldToggled()) << "the bar would say to release what was never held";
    ears.callbacks.onFailure(Failure::unavailable("No microphone."));
    EXPECT_EQ(state.mascotState(), MascotState::idle);

    // The failure already ended listening, so this press opens it again instead of being spent on
    // closing it.
    coordinator().toggleListening();
    waitFor(MascotState::listening);
    EXPECT_TRUE(ears.isOpen);
    ears.transcript = "what is love";
    coordinator().toggleListening();
    ASSERT_TRUE(waitUntil([&] { return !brain.requests.isEmpty(); }));
    EXPECT_EQ(brain.requests.at(0).prompt, "what is love");
    EXPECT_FALSE(state.isHotKeyHeld());
    // The turn ends before the rig does, so that no reply is still being spoken by a voice that is gone.
    waitFor(MascotState::idle);

    // A held key is let go again.
    coordinator().hotKeyPressed();
    EXPECT_FALSE(state.isHoldToggled());
    coordinator().cancelAndHide();
}

TEST_F(Coordinator, EscapeASubmitAndAHoldEachCancelTheTurn) {
    const std::function<void()> interruptions[] = {[&] { coordinator().cancelAndHide(); }, [&] { submit("second"); },
                                                   [&] { hold(); }};
    for (const auto& interrupt : interruptions) {
        // Otherwise the "Half" of the round before would satisfy the wait in startStreaming at
        // once.
        voice.spoken.clear();
        startStreaming();
        // A copy, not a reference: submitting "second" adds a writer to the vector and may move
        // its elements.
        const auto events = brain.writers.back();
        // Read after the stream has started, since earlier rounds have raised the count too.
        const int stops = voice.stops;
        interrupt();
        // The state right after the interruption differs between the three, so the late events are
        // checked against whatever it was.
        const MascotState mascot = state.mascotState();
        events.push(BrainEvent::token(" late"));
        events.push(BrainEvent::answered(BrainTier::tovan));
        events.finish();
        runEventLoop(20ms);
        EXPECT_TRUE(events.stopToken().stop_requested());
        EXPECT_EQ(voice.stops, stops + 1);
        EXPECT_FALSE(state.response().contains("late"));
        EXPECT_EQ(state.mascotState(), mascot);
    }
    EXPECT_TRUE(exchanges.isEmpty());
}

TEST_F(Coordinator, AnErrorShowsAndNeitherItNorACannedReplyIsRecorded) {
    startStreaming();
    brain.writers.back().fail(Failure::failed("The connection broke."));
    waitFor(MascotState::idle);
    EXPECT_EQ(state.response(), "Half\n\nThe connection broke.");

    // The fake voice returns this once the pieces have ended without a failure of their own, so
    // the reply arrives whole and only the speaking fails.
    voice.outcome = fail("No speaker.");
    submit("again");
    // No answered event follows, unlike in the turns that are recorded.
    brain.writers.back().push(BrainEvent::token("Canned."));
    brain.writers.back().finish();
    waitFor(MascotState::idle);
    EXPECT_EQ(state.statusOverride(), "No speaker.");
    EXPECT_TRUE(exchanges.isEmpty());
}

TEST_F(Coordinator, RoutesSeeOnlyTheUsersWordsAndAddTheirBlocksInOrder) {
    const ImageAttachment own{.id = QUuid::createUuid()};
    // The block contains "delete" on purpose: the next route would match if routes saw each
    // other's blocks and not just the user's words.
    add<WordRoute>("weather", [](Turn& turn) { turn.appendBlock("[Weather] delete"); });
    // The reference outlives the move of the routes into the coordinator, because each route sits
    // behind its own pointer.
    auto& unmatched = add<WordRoute>("delete", [](Turn& turn) { turn.appendBlock("[Deleted]"); });
    add<WordRoute>("photo", [](Turn& turn) {
        turn.appendBlock("[Photos]");
        turn.offerImages({ImageAttachment{.id = QUuid::createUuid()}});
    });
    settings.setSpeakReplies(false);
    state.attach(own);
    ask(" photo weather ");
    // Blocks follow the order in which the routes were added, so the weather comes first although
    // the user wrote "photo" first.
    EXPECT_EQ(brain.requests.at(0).prompt, "photo weather\n\n[Weather] delete\n\n[Photos]");
    EXPECT_EQ(brain.requests.at(0).ownWords(), "photo weather");
    // The image offered by the photo route gives way to the one the user attached.
    EXPECT_TRUE(brain.requests.at(0).images == QList{own});
    EXPECT_TRUE(state.attachments().isEmpty());
    EXPECT_EQ(unmatched.replies, QStringList{"Done."});
    EXPECT_EQ(voice.spoken, "");

    // Blank text starts no turn, so the mascot is idle already and the wait returns at once.
    ask("  ");
    EXPECT_EQ(brain.requests.size(), 1);
}

TEST_F(Coordinator, ACancelledRouteLeavesNoTrace) {
    bool ran = false;
    add<WordRoute>("slow", [&ran](Turn& turn) {
        turn.addThought("late");
        ran = true;
    });
    submit("slow");
    coordinator().cancelAndHide();
    // The route's work does run after the cancellation. Waiting for it makes sure that its late
    // thought had the chance to show.
    ASSERT_TRUE(waitUntil([&] { return ran; }));
    EXPECT_TRUE(state.thinkingSteps().isEmpty());
    EXPECT_TRUE(brain.requests.isEmpty());
}

TEST_F(Coordinator, AHeldBackActionRunsOnceWhenAllowedWithOrWithoutABrain) {
    add<GatedRoute>();
    ask("open notes");
    EXPECT_TRUE(brain.requests.isEmpty());
    EXPECT_EQ(state.response(), "");
    coordinator().allowAndRunPendingPermission();
    // The first call took the pending text, so this one finds nothing to run.
    coordinator().allowAndRunPendingPermission();
    waitFor(MascotState::idle);
    ASSERT_EQ(brain.requests.size(), 1);
    // The brain gets the text kept from the held-back turn, followed by the block that resume
    // added. The route's own reply is used only when no brain is available, as below.
    EXPECT_EQ(brain.requests[0].prompt, "open notes\n\n[Opened]");

    brain.available = false;
    ask("open notes");
    coordinator().allowAndRunPendingPermission();
    waitFor(MascotState::idle);
    EXPECT_EQ(state.response(), "Opened Notes.");
    // One exchange for each allowed run: the two turns that ended at the gate added none.
    EXPECT_EQ(exchanges.size(), 2);
}

} // namespace
