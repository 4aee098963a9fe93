#pragma once

#include "Brain/SecondBrain/SecondBrainRecords.h"
#include "Support/Observable.h"
#include "Support/Result.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class SecondBrainService;

/// What the second-brain pill and its popover show and do.
class SecondBrainModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(int conversationCount READ conversationCount NOTIFY historyChanged)
    Q_PROPERTY(QString identity READ identity NOTIFY profileChanged)
    Q_PROPERTY(QStringList facts READ facts NOTIFY profileChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    OBSERVABLE(QString, searchQuery, setSearchQuery)
    OBSERVABLE_READONLY(QString, saveFailure, setSaveFailure) ///< Why the last edit is not on disk; empty when it is.

public:
    SecondBrainModel(SecondBrainService& secondBrain, AppState& state);

    static bool isPresent() { return true; }
    bool isEnabled() const;
    void setEnabled(bool isEnabled);
    int conversationCount() const;
    QString identity() const;
    QStringList facts() const;

    /// `{prompt, reply}` of the first exchanges that match the search.
    QVariantList results() const;

    /// Forgets the search and the failure of an earlier opening.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void addFact(const QString& text);
    Q_INVOKABLE void clearConversations();

    /// Shows one of the results in the bar, as if it had just been answered.
    Q_INVOKABLE void restore(int index);

Q_SIGNALS:
    void isEnabledChanged();
    void profileChanged();
    void historyChanged();
    void resultsChanged();
    /// An exchange is being restored, so the popover should close.
    void restoring();

private:
    QList<ConversationTurnRecord> matches() const;
    void report(const Result<>& saved);

    SecondBrainService& m_secondBrain;
    AppState& m_state;
};
