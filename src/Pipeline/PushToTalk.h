#pragma once

#include "Core/SpeechListening.h"
#include "Support/StopScope.h"

#include <QTimer>

class AppSettings;
class AppState;

/// Tells a tap of the shortcut from a hold, and turns a hold into a transcript.
class PushToTalk : public QObject {
    Q_OBJECT

public:
    PushToTalk(AppState& state, SpeechListening& ears, const AppSettings& settings);
    ~PushToTalk() override;

    void press();
    void release();

    /// Closes the microphone and drops what it heard.
    void cancel();

    /// A press is waiting to become a hold, or the microphone is open or finishing.
    bool isBusy() const { return m_holdTimer.isActive() || m_phase != Phase::idle; }

Q_SIGNALS:
    /// The press became a hold; the microphone opens next.
    void holdBegan();
    /// `notice` says how it was heard, when the user should know: another recognizer stood in, and why.
    void heard(const QString& transcript, const QString& notice);

private:
    void listen();
    QCoro::Task<> finish();
    void giveUp(const QString& reason);
    void clearMeter();
    enum class Phase { idle, listening, finishing };
    void setPhase(Phase phase);

    AppState& m_state;
    SpeechListening& m_ears;
    const AppSettings& m_settings;
    QTimer m_holdTimer;
    Phase m_phase = Phase::idle;
    QString m_notice;
    QString m_draft; ///< What was typed before the hold; it comes back when nothing is heard.
    StopScope m_finishing;
};
