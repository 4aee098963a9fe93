#pragma once

#include "Support/Result.h"
#include "Support/StopScope.h"
#include "Tools/Files/FileActivity.h"

#include <QObject>
#include <QThreadPool>
#include <qcoro/qcorotask.h>

class AppSettings;
class Defaults;
class TrainingEvaluationLogger;

/// Searches documents, tidies folders and scaffolds websites, and keeps the undo list and the run log. The work is done
/// off the main thread. Planning and searching can be stopped; moving, once begun, runs to its end and is recorded.
class FileOrganizerService : public QObject {
    Q_OBJECT

public:
    using Mode = FileOrganizerMode;

    FileOrganizerService(const AppSettings& settings, Defaults& defaults, TrainingEvaluationLogger& logger,
                         bool usesDemoData = false);
    static FileOrganizerService& shared();

    /// The "organize_workspace" tool. It changes files only when the user chose never to be asked, announces the result
    /// with `previewUpdated` unless it was stopped, and gives it as JSON text.
    QCoro::Task<QString> organizeWorkspace(QString targetPath, Mode mode, QStringList fileTypes, bool dryRun,
                                           bool codingTeacherMode, std::stop_token stop = {});

    static QCoro::Task<QList<DocSearchHit>> searchDocuments(QString query, QStringList fileTypes,
                                                            std::stop_token stop = {});

    /// Moves nothing, whatever the flag. Fails for a folder that cannot be listed, and for one that may not be
    /// organized: outside the home folder, or hidden.
    QCoro::Task<Result<OrganizationPreview>> buildOrganizationPlan(QUrl folder, QStringList fileTypes, bool dryRun,
                                                                   std::stop_token stop = {});

    /// Consults no policy: the caller has the user's consent.
    QCoro::Task<OrganizationPreview> applyOrganizationPlan(OrganizationPreview plan);

    /// Files that cannot go back stay on the undo list. Only with a preview is the undo logged and announced.
    QCoro::Task<std::optional<OrganizationPreview>> undoLastMove(std::optional<OrganizationPreview> currentPreview);

    QCoro::Task<WebsiteScaffoldPreview> buildBusinessWebsiteScaffold(QUrl root, bool dryRun, bool codingTeacherMode);

    /// The undo list. Whoever makes moves with `OrganizationPlan::perform` hands their results in; none changes
    /// nothing.
    const QList<FileMoveOperation>& lastAppliedOperations() const { return m_lastAppliedOperations; }
    void setLastAppliedOperations(QList<FileMoveOperation> moves);

    /// Newest first, at most 30.
    const QList<AutonomousFileRunRecord>& activityLog() const { return m_activityLog; }
    /// Files that runs moved into place. An undo puts files back and a preview moves none, so neither counts.
    int totalFilesOrganizedCount() const;
    void recordActivityRun(AutonomousFileRunRecord run);
    void clearActivityLog();

Q_SIGNALS:
    /// A fresh result, which replaces all three. Whoever else produces one emits this too.
    void previewUpdated(const std::optional<OrganizationPreview>& organization,
                        const std::optional<WebsiteScaffoldPreview>& scaffold, const QList<DocSearchHit>& hits);
    void activityLogChanged();

private:
    QCoro::Task<QString> organize(QUrl folder, QStringList fileTypes, bool dryRun, std::stop_token stop);
    void loadActivityLog();

    const AppSettings& m_settings;
    Defaults& m_defaults;
    TrainingEvaluationLogger& m_logger;
    bool m_usesDemoData;
    QList<FileMoveOperation> m_lastAppliedOperations;
    QList<AutonomousFileRunRecord> m_activityLog;
    QUuid m_demoRunID;
    QThreadPool m_mover; ///< One thread, so that changes to the disk never overlap.
    StopScope m_lifetime;
};
