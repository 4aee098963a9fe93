#pragma once

#include "Support/Observable.h"
#include "Support/Result.h"
#include "Support/StopScope.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class BrainManager;
class SecondBrainService;
class Workspace;

/// The second brain's card on the data page: the profile, its facts and the archive, to read and to edit.
class SecondBrainCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the data page")
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(int memoryCount READ memoryCount NOTIFY historyChanged)
    Q_PROPERTY(QString storageNote READ storageNote NOTIFY storageChanged)
    Q_PROPERTY(QString profileHeading READ profileHeading NOTIFY storageChanged)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY profileChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    Q_PROPERTY(bool canAddFact READ canAddFact NOTIFY newFactTextChanged)
    OBSERVABLE(QString, nameDraft, setNameDraft)
    OBSERVABLE(QString, roleDraft, setRoleDraft)
    OBSERVABLE(QString, styleDraft, setStyleDraft)
    OBSERVABLE(int, newFactCategory, setNewFactCategory, 1)
    OBSERVABLE(QString, newFactText, setNewFactText)
    OBSERVABLE(QString, historySearch, setHistorySearch)
    OBSERVABLE_READONLY(QString, failure, setFailure) ///< Why the last change is not on disk; empty when it is.

public:
    static constexpr qsizetype shownResults = 15;

    SecondBrainCardModel(SecondBrainService& secondBrain, const BrainManager& brains, Workspace& workspace);

    bool isEnabled() const;
    void setEnabled(bool isEnabled);
    int memoryCount() const;
    QString storageNote() const;
    QString profileHeading() const;
    /// The fact categories as a picker takes them: their index and their label.
    static QVariantList categoryOptions();
    QVariantList facts() const;

    /// The first matches of the search, newest first.
    QVariantList results() const;
    bool canAddFact() const { return !m_newFactText.trimmed().isEmpty(); }

    /// The drafts start again from what is stored, each time the card opens.
    Q_INVOKABLE void loadDrafts();
    Q_INVOKABLE void saveProfile();
    Q_INVOKABLE void addFact();
    Q_INVOKABLE void removeFact(const QString& id);
    Q_INVOKABLE void deleteConversation(const QString& id);
    Q_INVOKABLE void clearConversations();
    Q_INVOKABLE void revealFiles();

Q_SIGNALS:
    void isEnabledChanged();
    void historyChanged();
    void profileChanged();
    void resultsChanged();
    void storageChanged();

private:
    /// Whether a request may reach a cloud brain, which is then sent excerpts of what is kept here.
    bool mayUseCloudBrain() const;
    void refreshResults();
    void report(const Result<>& saved, const QString& action);
    QCoro::Task<> reveal();

    SecondBrainService& m_secondBrain;
    const BrainManager& m_brains;
    Workspace& m_workspace;
    StopScope m_revealing;
    mutable std::optional<QVariantList> m_results; ///< Views read it several times a frame.
};
