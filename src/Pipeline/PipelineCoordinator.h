#pragma once

#include "Core/AssistantBrain.h"
#include "Core/VoiceOutput.h"
#include "Pipeline/PushToTalk.h"
#include "Pipeline/Route.h"

#include <QElapsedTimer>

/// A request and the whole reply that it really got. Errors and canned replies make none.
struct Exchange {
    QString userPrompt; ///< The user's own words.
    QString reply;
    AssistantMode mode = AssistantMode::assistant;
    QString brainName; ///< The brain that answered; plain "Velmora" for the outcome of an action that needed none.
};

/// Runs one turn at a time, from the shortcut or a typed request, through the routes and the brain, to the voice.
class PipelineCoordinator : public QObject {
    Q_OBJECT

public:
    PipelineCoordinator(AppState& state, SpeechListening& ears, AssistantBrain& brain, VoiceOutput& mouth,
                        const AppSettings& settings, Routes routes = {});

    void hotKeyPressed();
    void hotKeyReleased();
    /// Tap to talk: a press while nothing is held, a release while it is.
    void toggleListening();
    void submitTyped();
    void cancelAndHide();
    void allowAndRunPendingPermission();

    /// Shows the bar with the mascot in that state.
    void preview(MascotState mascot);

    /// Ends the running turn: its requests close, its voice stops, and nothing of it arrives later.
    void cancel();

Q_SIGNALS:
    void showBar(bool makeKey);
    void hideBar();
    void exchangeCompleted(const Exchange& exchange);

private:
    struct Reply {
        QString text;
        std::optional<QString> author;
        std::optional<Failure> failure;
        std::optional<QCoro::Task<Result<>>> speech;
    };

    /// A push-to-talk press; a toggled one is ended by the next, not by a release.
    void press(bool isToggled);
    void stopTurn();
    Turn beginTurn(const QString& text, QList<ImageAttachment> images);
    /// `notice` tells how the words were heard, when the user should know it.
    QCoro::Task<> runTurn(QString text, QString notice = {});
    QCoro::Task<> resumeTurn(Route* route, QString text);
    QCoro::Task<> answer(Turn& turn);
    QCoro::Task<Reply> streamReply(const Turn& turn);
    void endThinking();

    AppState& m_state;
    AssistantBrain& m_brain;
    VoiceOutput& m_mouth;
    const AppSettings& m_settings;
    Routes m_routes;
    PushToTalk m_pushToTalk;
    QElapsedTimer m_turnClock;
    bool m_isSpeaking = false;
    StopScope m_turn;
};
