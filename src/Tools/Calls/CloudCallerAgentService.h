#pragma once

#include "Support/StopScope.h"
#include "Tools/Calls/CallSession.h"

#include <QObject>
#include <QTimer>
#include <qcoro/qcorotask.h>

class Defaults;
class PermissionManager;
class ScriptEngine;

/// Plays a simulated booking call: it dials, a clock counts, four scripted lines arrive, and the finished call is
/// saved as a summary file and, where Notes is allowed, a note. Every change is published with `sessionUpdated`.
class CloudCallerAgentService : public QObject {
    Q_OBJECT

public:
    struct Collaborators {
        const Defaults& defaults;
        PermissionManager& permissions;
        ScriptEngine& scripts;
        QString notesFolder;    ///< Where the summary files go.
        bool makesNotes = true; ///< False while screenshots are rendered.
    };

    explicit CloudCallerAgentService(Collaborators collaborators);
    static CloudCallerAgentService& shared();
    /// Where the process's call summaries are saved, as Markdown files: "VelmoraCallNotes" in the user's documents.
    static QString standardNotesFolder();

    static bool shouldTriggerAutonomousCall(const QString& request);

    /// Replaces any call, running or not, without saving it. Without a callee the title is made from the request.
    void startAutonomousCall(const QString& request, const std::optional<QString>& callee = std::nullopt);

    /// A whispered instruction joins the transcript; blank text, or no call, changes nothing.
    void injectInstruction(const QString& instruction);

    /// Ends the call, publishes it completed, and saves its summary.
    void completeCallAndSaveToNotes();

    const std::optional<CallSession>& activeSession() const { return m_activeSession; }

    /// Gives the caller's name, read once per call.
    QString resolvedCallerUserName() const;

Q_SIGNALS:
    void sessionUpdated(const CallSession& session);

private:
    QCoro::Task<> playScript(QString title, QString caller, std::stop_token stop);
    void appendLine(CallSpeaker speaker, const QString& text, CallStatus status);
    void publish();
    void stopCallTimers();
    QCoro::Task<> saveCallSummaryToNotes(CallSession call);
    bool isNotesAllowed() const;

    Collaborators m_with;
    std::optional<CallSession> m_activeSession;
    QTimer m_clock;
    StopScope m_script;
    StopScope m_lifetime;
};
