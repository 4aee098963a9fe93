/*
 * Plays a pretend phone call from a fixed script and keeps its state in one optional session.
 * Starting a call replaces the session; a one-second clock and a coroutine then both change it,
 * and each change is sent out through publish. The end of the script, or a direct call, stops both
 * and hands a copy of the finished session to the saving step. Clock and script must be stopped
 * before a session is replaced, because neither checks which call it belongs to.
 */
#include "Tools/Calls/CloudCallerAgentService.h"

#include "Core/LaunchFlags.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Folders/Folders.h"
#include "Support/Async.h"
#include "Support/ProcessInstance.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Apps/ScriptEngine.h"
#include "Tools/Calls/CallTexts.h"

using namespace std::chrono_literals;

namespace {

const QString callerNameKey = "velmora.userName";

} // namespace

CloudCallerAgentService::CloudCallerAgentService(Collaborators collaborators) : m_with(std::move(collaborators)) {
    m_clock.setInterval(1s);
    // A tick that finds no session or a completed one is dropped, so the duration stays fixed once
    // the call has ended.
    connect(&m_clock, &QTimer::timeout, this, [this] {
        if (!m_activeSession || m_activeSession->status == CallStatus::completed)
            return;
        ++m_activeSession->elapsedSeconds;
        publish();
    });
}

CloudCallerAgentService& CloudCallerAgentService::shared() {
    static auto& instance = makeProcessInstance<CloudCallerAgentService>(Collaborators{
        .defaults = Defaults::shared(),
        .permissions = PermissionManager::shared(),
        .scripts = ScriptEngine::shared(),
        .notesFolder = standardNotesFolder(),
        .makesNotes = !LaunchFlags::current().isSnapshot(),
    });
    return instance;
}

QString CloudCallerAgentService::standardNotesFolder() {
    return Folders::documents() + "/VelmoraCallNotes";
}

bool CloudCallerAgentService::shouldTriggerAutonomousCall(const QString& request) {
    return CallTexts::isBookingRequest(request);
}

QString CloudCallerAgentService::resolvedCallerUserName() const {
    // A name made of blanks counts as missing, so the script always has a caller to mention.
    const QString name = m_with.defaults.string(callerNameKey).trimmed();
    return name.isEmpty() ? "a Velmora user" : name;
}

void CloudCallerAgentService::startAutonomousCall(const QString& request, const std::optional<QString>& callee) {
    stopCallTimers();
    const QString title = callee.value_or(CallTexts::calleeFromRequest(request));
    const QString caller = resolvedCallerUserName();
    m_activeSession = CallSession{
        .id = QUuid::createUuid(),
        .calleeTitle = title,
        .phoneNumber = "Simulated Call Preview · Voice Bridge",
        .transcript = {{QUuid::createUuid(), CallSpeaker::velmora,
                        "[Simulated Call Preview] Connecting voice preview for “" + title + "”…"}},
    };
    publish();
    m_clock.start();
    playScript(title, caller, m_script.restart());
}

// The arguments are taken by value because the coroutine is still running after
// startAutonomousCall has returned. Each pause comes before its line, so the lines appear at about
// 0.9, 2.5, 4.3 and 5.9 seconds and the call completes at about 7.1 seconds.
QCoro::Task<> CloudCallerAgentService::playScript(QString title, QString caller, std::stop_token stop) {
    struct Step {
        std::chrono::milliseconds pause;
        CallSpeaker speaker;
        QString text;
    };
    const std::array steps{
        Step{900ms, CallSpeaker::receptionist,
             "Good afternoon, thank you for calling " + title + ". How can I help you today?"},
        Step{1600ms, CallSpeaker::velmora,
             "Hi! I'm calling on behalf of " + caller + " to check availability and confirm their request."},
        Step{1800ms, CallSpeaker::receptionist,
             "We have an opening at 7:30 PM this Friday. Would you like me to lock that in?"},
        Step{1600ms, CallSpeaker::velmora, "Yes, please confirm 7:30 PM under " + caller + ". Thank you so much!"},
    };
    for (const Step& step : steps) {
        // A stopped pause ends the script here, before it can add a line to a call that has
        // replaced this one.
        if (!co_await Async::sleep(step.pause, stop))
            co_return;
        appendLine(step.speaker, step.text, CallStatus::connected);
    }
    if (co_await Async::sleep(1200ms, stop))
        completeCallAndSaveToNotes();
}

void CloudCallerAgentService::appendLine(CallSpeaker speaker, const QString& text, CallStatus status) {
    if (!m_activeSession)
        return;
    // Status and line change together, so listeners get a single update for both.
    m_activeSession->status = status;
    m_activeSession->transcript.append({QUuid::createUuid(), speaker, text});
    publish();
}

void CloudCallerAgentService::injectInstruction(const QString& instruction) {
    const QString trimmed = instruction.trimmed();
    if (trimmed.isEmpty() || !m_activeSession)
        return;
    // A completed call shows as connected again, though its clock and script stay stopped.
    const CallStatus status =
        m_activeSession->status == CallStatus::completed ? CallStatus::connected : m_activeSession->status;
    appendLine(CallSpeaker::velmora, "[Whisper Applied] " + trimmed, status);
}

// The session is kept after the end, so its transcript stays available and injectInstruction can
// still add to it. Saving comes last so that the copy it receives is already marked completed.
void CloudCallerAgentService::completeCallAndSaveToNotes() {
    stopCallTimers();
    if (!m_activeSession)
        return;
    m_activeSession->status = CallStatus::completed;
    publish();
    saveCallSummaryToNotes(*m_activeSession);
}

void CloudCallerAgentService::publish() {
    if (m_activeSession)
        Q_EMIT sessionUpdated(*m_activeSession);
}

void CloudCallerAgentService::stopCallTimers() {
    m_clock.stop();
    m_script.stop();
}

bool CloudCallerAgentService::isNotesAllowed() const {
    // Reloading first picks up a choice changed since the last look. Notes must then be both known
    // to the permission manager and among the selected apps.
    m_with.permissions.reload();
    const auto notes = m_with.permissions.find(BundleID::notes);
    return notes && m_with.permissions.selectedApps().contains(notes->bundleID);
}
