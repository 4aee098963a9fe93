#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class FileOrganizerService;
class Workspace;
struct AutonomousFileRunRecord;

/// The organizer's run log as the data page shows it, with its three actions and the way to each moved file.
class OrganizerTrackerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the data page")
    Q_PROPERTY(int filesOrganized READ filesOrganized NOTIFY runsChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY runsChanged)
    Q_PROPERTY(QVariantList runs READ runs NOTIFY runsChanged)
    Q_PROPERTY(int runCount READ runCount NOTIFY runsChanged)
    OBSERVABLE_READONLY(QString, failure, setFailure) ///< Why Finder could not be shown; empty when it was.

public:
    OrganizerTrackerModel(FileOrganizerService& organizer, Workspace& workspace);

    int filesOrganized() const;

    /// "3 organization run(s) · 7 total files tracked".
    QString summary() const;

    /// Newest first. The newest is always open; the others are open once the user opened them.
    QVariantList runs() const;
    int runCount() const;

    /// The files of a run, asked for only while it is open: a full log holds hundreds.
    Q_INVOKABLE QVariantList itemsOf(const QString& runID) const;

    Q_INVOKABLE void setRunExpanded(const QString& id, bool isExpanded);
    Q_INVOKABLE void organizeDownloads();
    Q_INVOKABLE void undoLastMove();
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void openFolder(const QString& path);

    /// Selects the file where it was moved to, or opens the run's folder once it has gone from there.
    Q_INVOKABLE void revealFile(const QString& destinationPath, const QString& runFolder);

Q_SIGNALS:
    void runsChanged();

private:
    void refreshRuns();
    QCoro::Task<> organize();
    QCoro::Task<> undo();
    QCoro::Task<> show(QString path, bool selectingIt);

    FileOrganizerService& m_organizer;
    Workspace& m_workspace;
    QSet<QString> m_expandedRunIDs;
    mutable std::optional<QVariantList> m_runs; ///< Views read it several times a frame.
    StopScope m_lifetime;
};
