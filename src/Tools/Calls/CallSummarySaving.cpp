/*
 * Saves a call's summary twice: as a file in the notes folder, then, where that is wanted and
 * allowed, as a note. The service may end during either wait, so the lifetime token is checked
 * after each one before a member is touched.
 */
#include "Support/Async.h"
#include "Support/Files.h"
#include "Support/Log.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Apps/ScriptEngine.h"
#include "Tools/Calls/CallTexts.h"
#include "Tools/Calls/CloudCallerAgentService.h"

LOG_CATEGORY(lcCalls, "calls")

// The summary is written whatever Notes says; the note badge shows only once the note exists.
QCoro::Task<> CloudCallerAgentService::saveCallSummaryToNotes(CallSession call) {
    const auto alive = m_lifetime.token();
    const QString summary = CallTexts::summary(call);
    const QString path = m_with.notesFolder + '/' + CallTexts::summaryFileName(call.calleeTitle);
    const auto written =
        co_await Async::run([path, contents = summary.toUtf8()] { return Files::write(path, contents); });
    if (alive.stop_requested())
        co_return;
    // A failed write is logged and does not keep the note from being made.
    if (!written)
        qCWarning(lcCalls).noquote() << "Could not save the call summary to" << path << "—" << written.error().message;

    if (!m_with.makesNotes || !isNotesAllowed())
        co_return;
    const auto made = co_await m_with.scripts.run(
        Script::FileNote{.name = CallTexts::noteName(call.calleeTitle), .body = summary}, alive);
    // The script gets the same token, so this check comes before the error: otherwise a stop would
    // be logged as a failed note.
    if (alive.stop_requested())
        co_return;
    if (!made) {
        qCWarning(lcCalls).noquote() << "Could not make the call's note:" << made.error().message;
        co_return;
    }
    // A newer call may have taken its place meanwhile.
    if (m_activeSession && m_activeSession->id == call.id && !m_activeSession->savedToNotes) {
        m_activeSession->savedToNotes = true;
        publish();
    }
}
