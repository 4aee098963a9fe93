/*
 * Puts the second brain's profile and conversation history into a form that QML can bind to, and
 * passes edits back to the service. Nothing is cached: each getter reads the service again, and
 * the service's signals are relayed so that bindings know when to do so. Outcomes of edits go
 * through report() into saveFailure.
 */
#include "UI/CommandBar/SecondBrainModel.h"

#include "Brain/SecondBrain/SecondBrainService.h"
#include "Pipeline/AppState.h"
#include "Support/Text.h"

namespace {

constexpr qsizetype shownFacts = 3;
constexpr qsizetype shownResults = 8;

/// More than a row can show, on one line.
QString preview(const QString& text) {
    // Cutting comes first, so that simplified() never has to walk a whole long reply; the result
    // may end up shorter than the cut.
    return Text::prefix(text, 300).simplified();
}

} // namespace

SecondBrainModel::SecondBrainModel(SecondBrainService& secondBrain, AppState& state)
    : m_secondBrain(secondBrain), m_state(state) {
    connect(&secondBrain, &SecondBrainService::isEnabledChanged, this, &SecondBrainModel::isEnabledChanged);
    connect(&secondBrain, &SecondBrainService::profileChanged, this, &SecondBrainModel::profileChanged);
    connect(&secondBrain, &SecondBrainService::conversationHistoryChanged, this, &SecondBrainModel::historyChanged);
    // The results are filtered from the history, so they go stale with a new exchange as well as
    // with a new query.
    connect(this, &SecondBrainModel::historyChanged, this, &SecondBrainModel::resultsChanged);
    connect(this, &SecondBrainModel::searchQueryChanged, this, &SecondBrainModel::resultsChanged);
}

bool SecondBrainModel::isEnabled() const {
    return m_secondBrain.isEnabled();
}

void SecondBrainModel::setEnabled(bool isEnabled) {
    m_secondBrain.setEnabled(isEnabled);
}

int SecondBrainModel::conversationCount() const {
    return static_cast<int>(m_secondBrain.conversationHistory().size());
}

QString SecondBrainModel::identity() const {
    QStringList parts{m_secondBrain.profile().displayName, m_secondBrain.profile().roleOrFocus};
    // Without this an empty name or role would leave a dangling " · " in the text.
    parts.removeAll(QString());
    return parts.join(" · ");
}

QStringList SecondBrainModel::facts() const {
    QStringList texts;
    for (const auto& fact : m_secondBrain.profile().facts.mid(0, shownFacts))
        texts.append(fact.fact);
    return texts;
}

QVariantList SecondBrainModel::results() const {
    QVariantList rows;
    for (const auto& record : matches())
        rows.append(QVariantMap{{"prompt", preview(record.userPrompt)}, {"reply", preview(record.assistantReply)}});
    return rows;
}

void SecondBrainModel::reset() {
    setSearchQuery({});
    setSaveFailure({});
}

void SecondBrainModel::addFact(const QString& text) {
    report(m_secondBrain.addProfileFact(ProfileFactCategory::preferences, text));
}

void SecondBrainModel::clearConversations() {
    report(m_secondBrain.clearConversations());
}

void SecondBrainModel::restore(int index) {
    // The index counts within the same capped search that results() shows. This is a local copy,
    // so a handler of restoring() that resets the search can't change which exchange is restored.
    const auto records = matches();
    if (index < 0 || index >= records.size())
        return;
    Q_EMIT restoring();
    m_state.setLastPrompt(records[index].userPrompt);
    m_state.setResponse(records[index].assistantReply);
    m_state.setInputText({});
    m_state.requestFocus();
}

QList<ConversationTurnRecord> SecondBrainModel::matches() const {
    return m_secondBrain.searchConversations(m_searchQuery).mid(0, shownResults);
}

void SecondBrainModel::report(const Result<>& saved) {
    // A successful edit clears the message of an earlier failed one.
    setSaveFailure(saved ? QString() : "Not saved: " + saved.error().message);
}
