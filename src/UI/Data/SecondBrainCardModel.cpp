/*
 * Puts the second brain's profile, facts and conversation archive into a form the card can show,
 * and passes edits back to the service. Changes in the service come back as this model's own
 * signals, on which the views read the properties again. Each saving edit ends in report, which
 * sets or clears the failure line. The search results are cached, and a change of the history or
 * of the search text drops them.
 */
#include "UI/Data/SecondBrainCardModel.h"

#include "Brain/Local/BrainManager.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Platform/Folders/Folders.h"
#include "Settings/AppSettings.h"
#include "UI/Data/DataText.h"

SecondBrainCardModel::SecondBrainCardModel(SecondBrainService& secondBrain, const BrainManager& brains,
                                           Workspace& workspace)
    : m_secondBrain(secondBrain), m_brains(brains), m_workspace(workspace) {
    connect(&secondBrain, &SecondBrainService::isEnabledChanged, this, &SecondBrainCardModel::isEnabledChanged);
    connect(&secondBrain, &SecondBrainService::profileChanged, this, &SecondBrainCardModel::profileChanged);
    connect(&secondBrain, &SecondBrainService::conversationHistoryChanged, this, &SecondBrainCardModel::historyChanged);
    // The count is read from the service at each call, but the results are cached, so a changed
    // history must drop them as well as be announced.
    connect(this, &SecondBrainCardModel::historyChanged, this, &SecondBrainCardModel::refreshResults);
    connect(this, &SecondBrainCardModel::historySearchChanged, this, &SecondBrainCardModel::refreshResults);
    // The storage note and the profile heading depend on both the chosen brain and whether the
    // local one is available, so either change refreshes them.
    connect(&brains, &BrainManager::statusChanged, this, &SecondBrainCardModel::storageChanged);
    connect(&brains.settings(), &AppSettings::selectedBrainChanged, this, &SecondBrainCardModel::storageChanged);
}

bool SecondBrainCardModel::isEnabled() const {
    return m_secondBrain.isEnabled();
}

void SecondBrainCardModel::setEnabled(bool isEnabled) {
    m_secondBrain.setEnabled(isEnabled);
}

int SecondBrainCardModel::memoryCount() const {
    return static_cast<int>(m_secondBrain.conversationHistory().size());
}

bool SecondBrainCardModel::mayUseCloudBrain() const {
    // Choosing a local brain is not enough: while the manager reports it unavailable, this is
    // still true and the texts on the card drop their promise that nothing leaves the Mac.
    return !isLocal(m_brains.settings().selectedBrain()) || !m_brains.isAvailable();
}

QString SecondBrainCardModel::storageNote() const {
    const QString stored =
        QString("Stored strictly on this Mac (%1). ").arg(Folders::abbreviatingHome(m_secondBrain.baseDirectory()));
    if (mayUseCloudBrain())
        return stored + "While on, excerpts go with requests to a cloud brain.";
    return stored + "Never leaves your device, uses <90 tokens of surgical context, and adds 0 ms of model latency.";
}

QString SecondBrainCardModel::profileHeading() const {
    return mayUseCloudBrain() ? "1. YOUR ON-DEVICE PERSONAL PROFILE (STORED ON THIS MAC)"
                              : "1. YOUR ON-DEVICE PERSONAL PROFILE (NEVER LEAVES THIS MAC)";
}

// The value is the enumerator's number, and addFact uses it as a position in allCases. The two
// agree as long as the enumerators count up from zero in the order of that list.
QVariantList SecondBrainCardModel::categoryOptions() {
    QVariantList options;
    for (const auto category : allCases<ProfileFactCategory>())
        options.append(QVariantMap{{"value", static_cast<int>(category)}, {"title", rawValue(category)}});
    return options;
}

QVariantList SecondBrainCardModel::facts() const {
    QVariantList rows;
    for (const auto& fact : m_secondBrain.profile().facts) {
        rows.append(QVariantMap{
            {"id", fact.id.toString(QUuid::WithoutBraces)},
            {"category", rawValue(fact.category).toUpper()},
            {"text", fact.fact},
        });
    }
    return rows;
}

QVariantList SecondBrainCardModel::results() const {
    if (m_results)
        return *m_results;
    // The cache is filled in place through this reference. A search without matches leaves an
    // empty list, which still counts as cached and is not searched for again.
    QVariantList& rows = m_results.emplace();
    // At most 15 rows are built, however many records match; a shorter list is taken whole.
    for (const auto& record : m_secondBrain.searchConversations(m_historySearch).mid(0, shownResults)) {
        rows.append(QVariantMap{
            {"id", record.id.toString(QUuid::WithoutBraces)},
            {"prompt", "You: " + record.userPrompt.simplified()},
            {"reply", "Velmora: " + record.assistantReply},
            {"brainName", record.brainName},
            {"time", DataText::shortTimestamp(record.timestamp)},
        });
    }
    return rows;
}

/// Bindings hear a change before any connection does, so the cache goes first.
void SecondBrainCardModel::refreshResults() {
    m_results.reset();
    Q_EMIT resultsChanged();
}

void SecondBrainCardModel::loadDrafts() {
    // The setters overwrite whatever was typed before, so edits that were not saved are lost here.
    const auto& profile = m_secondBrain.profile();
    setNameDraft(profile.displayName);
    setRoleDraft(profile.roleOrFocus);
    setStyleDraft(profile.communicationStyle);
}

void SecondBrainCardModel::saveProfile() {
    report(m_secondBrain.updateProfileHeader(m_nameDraft, m_roleDraft, m_styleDraft), "The profile");
}

void SecondBrainCardModel::addFact() {
    const auto categories = allCases<ProfileFactCategory>();
    // An index outside the list falls back to preferences instead of reading past the end.
    const auto category = categories.value(m_newFactCategory, ProfileFactCategory::preferences);
    report(m_secondBrain.addProfileFact(category, m_newFactText), "The fact");
    // The field is emptied even when saving failed, because the fact is then already in memory and
    // a second press would add it again. Empty text also turns canAddFact off.
    setNewFactText({});
}

void SecondBrainCardModel::removeFact(const QString& id) {
    report(m_secondBrain.removeProfileFact(QUuid(id)), "The profile");
}

void SecondBrainCardModel::deleteConversation(const QString& id) {
    report(m_secondBrain.deleteConversation(QUuid(id)), "The archive");
}

void SecondBrainCardModel::clearConversations() {
    report(m_secondBrain.clearConversations(), "The archive");
}

void SecondBrainCardModel::revealFiles() {
    // The returned task is dropped on purpose; the coroutine carries on by itself and reports its
    // own failure.
    reveal();
}

QCoro::Task<> SecondBrainCardModel::reveal() {
    const auto stop = m_revealing.restart();
    const auto shown = co_await m_secondBrain.revealInFinder(m_workspace);
    // The token lives in the coroutine, so it can be asked after the wait before any member is
    // touched. A stopped reveal reports nothing.
    if (!stop.stop_requested() && !shown)
        setFailure("Couldn't show the files: " + shown.error().message);
}

/// What changed stays in memory and on screen; the message says that the file did not follow.
void SecondBrainCardModel::report(const Result<>& saved, const QString& what) {
    // A successful save clears an earlier message. A failed one reads, for example, "The fact
    // changed here but was not saved: disk full".
    setFailure(saved ? QString() : QString("%1 changed here but was not saved: %2").arg(what, saved.error().message));
}
