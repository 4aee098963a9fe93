/*
 * Translates the co-pilot service's state into the pill's texts and passes the user's answer back
 * to it. The model stores nothing itself, so texts are put together whenever they are read.
 */
#include "UI/CoPilot/WhisperBarModel.h"

#include "CoPilot/AlwaysOnCoPilotService.h"

WhisperBarModel::WhisperBarModel(AlwaysOnCoPilotService& coPilot) : m_coPilot(coPilot) {
    // All five signals lead to the single changed signal, since several texts mix their values:
    // the hint draws on the run, both counts and the key label.
    for (const auto signal :
         {&AlwaysOnCoPilotService::currentSuggestionChanged, &AlwaysOnCoPilotService::isOrganizingLiveChanged,
          &AlwaysOnCoPilotService::liveRemainingCountChanged, &AlwaysOnCoPilotService::liveTotalCountChanged,
          &AlwaysOnCoPilotService::acceptKeyLabelChanged})
        connect(&coPilot, signal, this, &WhisperBarModel::changed);
}

QString WhisperBarModel::message() const {
    return m_coPilot.currentSuggestion() ? m_coPilot.currentSuggestion()->message : QString();
}

QString WhisperBarModel::hint() const {
    // During a run the hint gives progress, such as "3 left of 10 files", and otherwise how to
    // accept.
    if (isOrganizing())
        return QString("%1 left of %2 files · Drag anywhere to move")
            .arg(m_coPilot.liveRemainingCount())
            .arg(m_coPilot.liveTotalCount());
    return "Drag pill to move · Click Organize or press " + acceptKey();
}

bool WhisperBarModel::isOrganizing() const {
    return m_coPilot.isOrganizingLive();
}

QString WhisperBarModel::remainingBadge() const {
    return QString("%1 left").arg(m_coPilot.liveRemainingCount());
}

QString WhisperBarModel::remainingDescription() const {
    return QString("%1 of %2 files remaining").arg(m_coPilot.liveRemainingCount()).arg(m_coPilot.liveTotalCount());
}

QString WhisperBarModel::acceptKey() const {
    return m_coPilot.acceptKeyLabel();
}

void WhisperBarModel::accept() {
    m_coPilot.acceptCurrentWhisper();
}

void WhisperBarModel::dismiss() {
    m_coPilot.dismissWhisper();
}
