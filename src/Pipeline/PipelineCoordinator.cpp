/*
 * Takes a request from transcript or typed text to a spoken reply. A turn first stops the one
 * before it, then passes through the matching routes in order, and then streams the brain's answer
 * to the bar and the voice side by side. The coroutines run on while the user may start another
 * turn, so after waiting for a route, the reply or the voice they check whether their turn was
 * cancelled, and leave the shared state alone if it was.
 */
#include "Pipeline/PipelineCoordinator.h"

#include "Settings/AppSettings.h"
#include "Support/Async.h"

PipelineCoordinator::PipelineCoordinator(AppState& state, SpeechListening& ears, AssistantBrain& brain,
                                         VoiceOutput& mouth, const AppSettings& settings, Routes routes)
    : m_state(state),
      m_brain(brain),
      m_mouth(mouth),
      m_settings(settings),
      m_routes(std::move(routes)),
      m_pushToTalk(state, ears, settings) {
    // Only a hold interrupts the running turn. A short tap never gets as far as holdBegan, so the
    // reply goes on.
    connect(&m_pushToTalk, &PushToTalk::holdBegan, this, [this] {
        stopTurn(); // The last turn's question and reply stay in sight until the next one begins.
        m_brain.prewarm();
        m_mouth.prewarm(); // as the recognizer loads while the user speaks
    });
    connect(&m_pushToTalk, &PushToTalk::heard, this,
            [this](const QString& transcript, const QString& notice) { runTurn(transcript, notice); });
}

void PipelineCoordinator::hotKeyPressed() {
    press(false);
}

void PipelineCoordinator::press(bool isToggled) {
    if (m_state.isHotKeyHeld())
        return;
    // Set before the held flag, so that whoever reacts to that flag already finds the right kind
    // of hold.
    m_state.setHoldToggled(isToggled);
    m_state.setHotKeyHeld(true);
    Q_EMIT showBar(true);
    m_state.requestFocus();
    m_pushToTalk.press();
}

void PipelineCoordinator::hotKeyReleased() {
    // After cancelAndHide() the flag is already clear, so letting go of the key then does nothing.
    if (!m_state.isHotKeyHeld())
        return;
    m_state.setHotKeyHeld(false);
    m_pushToTalk.release();
}

void PipelineCoordinator::toggleListening() {
    // A press whose microphone failed has nothing left to end, so the next one listens again.
    if (m_state.isHotKeyHeld() && m_pushToTalk.isBusy()) {
        hotKeyReleased();
        return;
    }
    // A flag left over from a failed hold would make press() return at once.
    m_state.setHotKeyHeld(false);
    press(true);
}

// An attached image is enough for a request without text. The text is read before the push-to-talk
// is cancelled, because cancelling an open session puts the earlier draft back into the input
// field; for the same reason the field is cleared only afterwards.
void PipelineCoordinator::submitTyped() {
    const QString text = m_state.inputText().trimmed();
    if (text.isEmpty() && m_state.attachments().isEmpty())
        return;
    m_pushToTalk.cancel();
    m_state.setInputText({});
    m_mouth.prewarm();
    runTurn(text);
}

void PipelineCoordinator::cancelAndHide() {
    cancel();
    m_state.setHotKeyHeld(false);
    Q_EMIT hideBar();
}

// The first route that gives a text has granted its action, and the others are not asked.
void PipelineCoordinator::allowAndRunPendingPermission() {
    for (const auto& route : m_routes) {
        if (const auto text = route->grantPendingPermission()) {
            m_pushToTalk.cancel();
            resumeTurn(route.get(), *text);
            return;
        }
    }
}

void PipelineCoordinator::preview(MascotState mascot) {
    cancel();
    Q_EMIT showBar(true);
    // Must follow cancel(), which leaves the mascot idle.
    m_state.setMascotState(mascot);
    if (mascot == MascotState::proactiveCoPilot) {
        m_state.setLiveTranscript("Watching your project folder");
        m_state.setResponse("This is how I speak up when loose files pile up in your project. Want me to sort them?");
    }
}

void PipelineCoordinator::cancel() {
    m_pushToTalk.cancel();
    stopTurn();
    // Neither of the two calls above resets the mascot.
    m_state.setMascotState(MascotState::idle);
}

// Leaves the prompt and the response as they are. The voice is stopped only if this turn's reply
// was being spoken, and the exchange clears the flag so that a second call does not stop it again.
void PipelineCoordinator::stopTurn() {
    m_turn.stop();
    if (std::exchange(m_isSpeaking, false))
        m_mouth.stop();
    m_state.setAudioLevel(0);
    m_state.setStatusOverride({});
}

Turn PipelineCoordinator::beginTurn(const QString& text, QList<ImageAttachment> images) {
    stopTurn();
    m_turnClock.start();
    m_state.setLastPrompt(text);
    m_state.setResponse({});
    m_state.setThoughtsExpanded(true);
    m_state.setThinkingDurationSeconds(0);
    m_state.setMascotState(MascotState::thinking);
    // The token is taken after stopTurn(); one taken earlier would be stopped along with the old
    // turn.
    Turn turn(m_state, text, std::move(images), m_turn.token());
    for (const auto& route : m_routes)
        route->turnBegan(turn);
    return turn;
}

// The callers do not wait for this coroutine, so it takes its strings by value and keeps them in
// its own frame.
QCoro::Task<> PipelineCoordinator::runTurn(QString text, QString notice) {
    Turn turn = beginTurn(text, m_state.attachments());
    m_state.setAttachments({});
    // Comes after turnBegan() and before any run(): a result that a route stored in turnBegan()
    // would be lost here, while those stored in run() stay. It also empties the thought trail, so
    // the notice is added afterwards.
    m_state.clearPhase4Results();
    if (!notice.isEmpty()) {
        turn.setStatus(notice);
        turn.addThought(notice);
    }
    for (const auto& route : m_routes) {
        // Each route is asked just before it would run, so it sees what earlier routes did to the
        // turn. Once one has ended the turn early, the rest are passed over.
        if (turn.endsBeforeBrain() || !route->matches(turn))
            continue;
        co_await route->run(turn);
        if (turn.isCancelled())
            co_return;
    }
    co_await answer(turn);
}

// Unlike runTurn(), this neither clears the results nor asks which routes match: only the route
// that granted the action goes on. Images attached in the meantime stay for the next request.
QCoro::Task<> PipelineCoordinator::resumeTurn(Route* route, QString text) {
    Turn turn = beginTurn(text, {});
    co_await route->resume(turn);
    if (!turn.isCancelled())
        co_await answer(turn);
}

QCoro::Task<> PipelineCoordinator::answer(Turn& turn) {
    m_state.setStatusOverride({});
    // Stays empty when a route ended the turn early. With no text, failure or speech, the steps
    // below just close the thinking time and return to idle.
    Reply reply;
    if (!turn.endsBeforeBrain())
        reply = co_await streamReply(turn);
    if (turn.isCancelled())
        co_return;
    m_state.setStatusOverride({});

    if (reply.failure) {
        // Text that arrived before the failure is kept, with the message below it after a blank
        // line. Such a reply is not reported as an exchange, nor given to the routes.
        m_state.appendResponse((reply.text.isEmpty() ? "" : "\n\n") + reply.failure->message);
    } else if (!reply.text.isEmpty()) {
        if (reply.author)
            Q_EMIT exchangeCompleted({turn.text(), reply.text, turn.mode(), *reply.author});
        for (const auto& route : m_routes) {
            co_await route->afterReply(turn, reply.text);
            if (turn.isCancelled())
                co_return;
        }
    }
    // With text, the first piece has already fixed the thinking time.
    if (reply.text.isEmpty())
        endThinking();
    m_state.requestFocus();

    if (reply.speech) {
        const auto spoken = co_await *reply.speech;
        if (turn.isCancelled())
            co_return;
        // Cleared only past the check above: after a cancellation the flag may already belong to a
        // newer turn, whose voice could then no longer be stopped.
        m_isSpeaking = false;
        m_state.setAudioLevel(0);
        // A voice that was stopped on purpose is no error to show.
        if (!spoken && !spoken.error().isCancelled())
            m_state.setStatusOverride(spoken.error().message);
    }
    m_state.setMascotState(MascotState::idle);
}

QCoro::Task<PipelineCoordinator::Reply> PipelineCoordinator::streamReply(const Turn& turn) {
    Reply reply;
    // A route's ready-made reply is used only when no brain is available; otherwise the brain
    // words the answer itself.
    const bool needsNoBrain = turn.replyWithoutBrain() && !m_brain.isAvailable();
    if (needsNoBrain)
        reply.author = "Velmora";
    const auto standIn = needsNoBrain ? std::nullopt : m_brain.standIn();
    m_state.setAnsweringBrain(standIn ? standIn->name : QString());
    if (standIn)
        turn.addThought(standIn->reason);
    // The ready-made reply becomes a stream of one token, so it is shown and spoken by the same
    // loop. No answered event comes with it, which is why the author is set above.
    auto events = needsNoBrain ? Stream<BrainEvent>::of({BrainEvent::token(*turn.replyWithoutBrain())})
                               : m_brain.respond(turn.request());
    auto [toVoice, pieces] = Stream<QString>::open();

    QString lastStatus;
    while (const auto event = co_await events.next(turn.stopToken())) {
        if (event->kind == BrainEvent::Kind::status) {
            lastStatus = event->text;
            turn.setStatus(event->text);
            turn.addThought(event->text);
        } else if (event->kind == BrainEvent::Kind::passing) {
            // A passing status stays out of the thought trail, and an empty one brings back the
            // last lasting status. Once text has arrived, neither is shown.
            if (reply.text.isEmpty())
                turn.setStatus(event->text.isEmpty() ? lastStatus : event->text);
        } else if (event->kind == BrainEvent::Kind::answered) {
            reply.author = displayName(event->tier.value_or(m_settings.selectedBrain()));
        } else if (!event->text.isEmpty()) {
            const bool isFirst = reply.text.isEmpty();
            reply.text += event->text;
            if (isFirst) {
                // Read once, at the first piece, so changing the setting during a reply takes
                // effect with the next one.
                m_isSpeaking = m_settings.speakReplies();
                if (m_isSpeaking)
                    reply.speech = m_mouth.speak(std::move(pieces), [this, stop = turn.stopToken()](double level) {
                        // A level that arrives late must not move the meter after the turn was
                        // stopped.
                        if (!stop.stop_requested())
                            m_state.setAudioLevel(level);
                    });
            }
            // The voice takes each piece before the bar lays it out, so that the first sound waits for nothing the bar
            // does: a sentence that the piece completes is asked for first.
            if (reply.speech) {
                toVoice.push(event->text);
                // Gives the voice a chance to take the piece. Another turn may begin meanwhile,
                // hence the check before the state is touched again.
                co_await Async::yield();
                if (turn.isCancelled())
                    break;
            }
            if (isFirst) {
                endThinking();
                m_state.setThoughtsExpanded(false);
                m_state.setMascotState(MascotState::speaking);
            }
            m_state.setStatusOverride({});
            m_state.appendResponse(event->text);
        }
    }
    if (!turn.isCancelled()) {
        toVoice.finish();
        // The last sentence, which only the end completes, is asked for before the turn's end is dealt with.
        if (reply.speech)
            co_await Async::yield();
    }
    reply.failure = events.failure();
    // A stream that ends without text or error would otherwise leave the user with an empty reply.
    if (!reply.failure && reply.text.isEmpty())
        reply.failure = Failure::failed("The brain gave no answer. Please try again.");
    co_return reply;
}

void PipelineCoordinator::endThinking() {
    // 2500 ms gives 2.5 s, and 40 ms is raised to 0.1 s, so that a finished thinking time differs
    // from the 0 that a new turn starts with.
    m_state.setThinkingDurationSeconds(std::max(0.1, static_cast<double>(m_turnClock.elapsed()) / 1000));
}
