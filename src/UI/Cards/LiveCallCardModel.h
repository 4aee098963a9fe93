/*
 * Declares a QML adapter for one optional call session, with commands to whisper to the call and
 * to end it. The model holds references and no call data, so what QML reads is what the state
 * holds at that moment.
 */
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class CloudCallerAgentService;
// A forward declaration is enough, since this header uses the type only through a pointer.
struct CallSession;

/// The running or last call preview, for `LiveCallHUDCard`.
class LiveCallCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString calleeTitle READ calleeTitle NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY changed)
    Q_PROPERTY(bool savedToNotes READ savedToNotes NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY changed)
    Q_PROPERTY(QVariantList recentLines READ recentLines NOTIFY changed)
    Q_PROPERTY(QString whisperText READ whisperText WRITE setWhisperText NOTIFY whisperTextChanged)

public:
    LiveCallCardModel(AppState& state, CloudCallerAgentService& caller);

    bool isPresent() const;
    QString calleeTitle() const;
    QString statusText() const;
    bool isCompleted() const;
    bool savedToNotes() const;
    // With no call, this is the clock text for 0 seconds.
    QString clock() const;
    /// The last three lines, `{id, speaker, text, isVelmora}`.
    QVariantList recentLines() const;
    QString whisperText() const;
    // Writes through to the application state, so the text does not depend on this model's
    // lifetime.
    void setWhisperText(const QString& text);

    /// The field's text as typed; the service ignores a blank one.
    Q_INVOKABLE void injectWhisper(const QString& text);
    Q_INVOKABLE void endCall();

Q_SIGNALS:
    void changed();
    // Kept apart from changed, so that typing does not make QML read the transcript and the other
    // call properties again.
    void whisperTextChanged();

private:
    // Null when there is no call.
    const CallSession* call() const;

    AppState& m_state;
    CloudCallerAgentService& m_caller;
};
