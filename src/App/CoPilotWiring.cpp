/*
 * Connects the Co-Pilot service to its suggestion pill, the command bar and the status item's
 * menu. The service's signals show or hide the pill, and an accepted suggestion becomes a finished
 * answer in the command bar. The menu's signals go the other way, to pause watching or present a
 * sample suggestion.
 */
#include "App/AppDelegate.h"
#include "CoPilot/AlwaysOnCoPilotService.h"

namespace {

QString outcomeReply(const WhisperSuggestion& suggestion, OrganizedFiles files) {
    const QString folder = '`' + suggestion.targetDirectory.fileName() + '`';
    // With 5 moved and 0 remaining this says "all loose files"; with 5 moved and 2 remaining it
    // says "5 loose files".
    const QString what = files.remaining == 0 ? "all loose files" : QString::number(files.moved) + " loose files";
    return "Co-Pilot organized " + what + " in " + folder + " into clean folders (`" +
           QString::number(files.remaining) +
           "` loose files remaining). You can inspect every moved file in the Autonomous File & Folder Organization "
           "Tracker or click Undo Last Move above.";
}

} // namespace

void AppDelegate::wireCoPilot() {
    auto& coPilot = AlwaysOnCoPilotService::shared();
    // The pill's window is made when it first shows.
    connect(&coPilot, &AlwaysOnCoPilotService::presented, this, [this, &coPilot](std::optional<QRect> anchor) {
        // Made once and kept, so later suggestions reuse the same controller.
        if (!m_whisper)
            m_whisper = std::make_unique<CoPilotWhisperController>(coPilot);
        m_whisper->show(anchor);
    });
    connect(&coPilot, &AlwaysOnCoPilotService::hidden, this, [this] {
        // Hiding can be signalled before a pill was ever made.
        if (m_whisper)
            m_whisper->hide();
    });
    connect(&coPilot, &AlwaysOnCoPilotService::suggestionAccepted, this,
            [this](const WhisperSuggestion& suggestion, OrganizedFiles files) {
                m_commandBar.show(true);
                m_state.setMode(AssistantMode::fileSearcher);
                m_state.setLastPrompt("Co-Pilot Action: " + suggestion.message);
                m_state.setResponse(outcomeReply(suggestion, files));
            });

    connect(&m_statusItem, &StatusItemController::toggleCoPilotPause, &coPilot,
            &AlwaysOnCoPilotService::togglePauseWatching);
    connect(&m_statusItem, &StatusItemController::triggerWhisperDemo, &coPilot, [&coPilot](const QRect& anchor) {
        coPilot.presentWhisper({QUuid::createUuid(), "Sort loose assets into /assets & /components?",
                                QUrl::fromLocalFile(coPilot.watchedDirectory()),
                                WhisperSuggestion::ActionKind::organizeLooseAssets},
                               anchor);
    });
    // Comes last, so that whatever the service signals while starting already finds its receivers.
    coPilot.startIfAuthorized();
}
