#pragma once

#include "Brain/SecondBrain/ConversationArchive.h"
#include "Core/AssistantMode.h"
#include "Support/Result.h"

#include <QObject>
#include <qcoro/qcorotask.h>

class Defaults;
class Workspace;

/// The assistant's memory: a profile of the user and an archive of past exchanges, in two files that only the user can
/// read. Every edit writes its file before it returns; when that fails, memory keeps the change and the result says
/// why.
class SecondBrainService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)

public:
    explicit SecondBrainService(Defaults& defaults, QString baseDirectory = standardDirectory());
    static SecondBrainService& shared();
    static QString standardDirectory();

    /// While off, nothing is recorded and brains are told nothing. Viewing and editing go on working.
    bool isEnabled() const;
    void setEnabled(bool isEnabled);

    const QString& baseDirectory() const { return m_baseDirectory; }
    QString profilePath() const { return m_baseDirectory + "/local_profile_on_you.json"; }
    QString historyPath() const { return m_baseDirectory + "/past_conversations.json"; }
    QCoro::Task<Result<>> revealInFinder(Workspace& workspace) const;

    const LocalPersonalProfile& profile() const { return m_profile; }
    Result<> updateProfileHeader(const QString& displayName, const QString& roleOrFocus,
                                 const QString& communicationStyle);
    /// A blank fact, or one that is already known, changes nothing.
    Result<> addProfileFact(ProfileFactCategory category, const QString& fact);
    Result<> removeProfileFact(const QUuid& id);

    /// Newest first.
    const QList<ConversationTurnRecord>& conversationHistory() const { return m_archive.records(); }
    QList<ConversationTurnRecord> searchConversations(const QString& query) const { return m_archive.search(query); }
    Result<> deleteConversation(const QUuid& id);
    Result<> clearConversations();

    /// These two assign without saving.
    void setProfile(LocalPersonalProfile profile);
    void setConversationHistory(QList<ConversationTurnRecord> history);
    Result<> saveProfileToDisk() const;
    Result<> saveHistoryToDisk() const;

    /// The profile and the two most relevant exchanges, for a system prompt; empty while off.
    /// Pass `BrainRequest::ownWords()`, never a prompt with blocks appended.
    QString compactContextBlock(const QString& ownWords) const;
    QList<ConversationTurnRecord> retrieveTopRelevantTurns(const QString& ownWords, qsizetype limit) const;

    /// Archives the exchange and learns from what the user said. Pass only that: a web snippet can say "Call me …" too.
    /// A reply that holds a tool call is no answer, and is not kept.
    Result<> recordCompletedTurn(const QString& ownWords, const QString& assistantReply, AssistantMode mode,
                                 const QString& brainName);

Q_SIGNALS:
    void isEnabledChanged();
    void profileChanged();
    void conversationHistoryChanged();

private:
    void load();
    QString defaultName() const;
    void followDefaultName();
    Result<> extractAndLearnProfileFacts(const QString& request);
    Result<> commit(LocalPersonalProfile profile);
    Result<> createDirectory() const;
    Result<> write(const QString& path, const QJsonValue& json) const;

    Defaults& m_defaults;
    QString m_baseDirectory;
    QString m_defaultName;
    LocalPersonalProfile m_profile;
    ConversationArchive m_archive;
};
