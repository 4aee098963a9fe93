#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"
#include "UI/Data/OrganizerTrackerModel.h"
#include "UI/Data/SecondBrainCardModel.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppSettings;
class BrainManager;
class FileOrganizerService;
class ModelRegistryAndUpdateService;
class PendingUploadQueue;
class PermissionManager;
class SecondBrainService;
class TrainingEvaluationLogger;
class Workspace;

/// The services that the "Your Data" page shows and edits.
struct DataDashboardServices {
    AppSettings& settings;
    BrainManager& brains;
    PermissionManager& permissions;
    const ModelRegistryAndUpdateService& registry;
    FileOrganizerService& organizer;
    SecondBrainService& secondBrain;
    TrainingEvaluationLogger& logger;
    PendingUploadQueue& uploads;
    Workspace& workspace;
    QString callNotesFolder; ///< Where call summaries are saved as Markdown.

    /// The process's own services.
    static DataDashboardServices standard();
};

/// The "Your Data" page: the brains and the memory they suit, the second brain, the organizer's runs, the apps the
/// assistant may drive, the saved call notes, the setup records still to send and the scorecards.
class DataDashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString selectedBrain READ selectedBrain NOTIFY brainsChanged)
    Q_PROPERTY(QString memory READ memory CONSTANT)
    Q_PROPERTY(QVariantList brains READ brains NOTIFY brainsChanged)
    Q_PROPERTY(QString appAccess READ appAccess NOTIFY appAccessChanged)
    Q_PROPERTY(QString callNotes READ callNotes NOTIFY callNotesChanged)
    Q_PROPERTY(QString setupRecords READ setupRecords NOTIFY setupRecordsChanged)
    Q_PROPERTY(QVariantList scorecards READ scorecards NOTIFY scorecardsChanged)
    Q_PROPERTY(SecondBrainCardModel* secondBrainCard READ secondBrainCard CONSTANT)
    Q_PROPERTY(OrganizerTrackerModel* tracker READ tracker CONSTANT)
    Q_PROPERTY(QString appsHubView READ appsHubView CONSTANT)
    Q_PROPERTY(QObject* appsHubModel READ appsHubModel CONSTANT)
    OBSERVABLE_READONLY(QString, callNotesFailure, setCallNotesFailure)

public:
    /// The section that lists and allows apps.
    static constexpr auto permissionsSection = "App Permissions";

    explicit DataDashboardModel(DataDashboardServices services);
    ~DataDashboardModel() override;

    /// The table of installed apps belongs to the permissions page; the window that hosts both hands it in, as a view
    /// such as "Folder/View" and the model that the view requires.
    void embedAppsHub(QString view, std::unique_ptr<QObject> model);

    /// "Velmora Nimbel · Fast", the brain chosen now.
    QString selectedBrain() const;
    QString memory() const;
    QVariantList brains() const;
    QString appAccess() const;
    QString callNotes() const;
    QString setupRecords() const;
    QVariantList scorecards() const;
    SecondBrainCardModel* secondBrainCard() { return &m_secondBrainCard; }
    OrganizerTrackerModel* tracker() { return &m_tracker; }
    const QString& appsHubView() const { return m_appsHubView; }
    QObject* appsHubModel() const { return m_appsHubModel.get(); }

    /// The note files found when the page was last shown.
    const QStringList& savedCallNotes() const { return m_savedCallNotes; }

    /// The brain manager decides whether the switch happens.
    Q_INVOKABLE void useModel(int tier);
    Q_INVOKABLE void manageApps() { Q_EMIT navigateTo(permissionsSection); }
    Q_INVOKABLE void refreshCallNotes();
    Q_INVOKABLE void pageShown() { refreshCallNotes(); }
    Q_INVOKABLE void revealCallNotes();

Q_SIGNALS:
    /// Asks the window to show another section, by its title.
    void navigateTo(const QString& section);
    void brainsChanged();
    void appAccessChanged();
    void callNotesChanged();
    void setupRecordsChanged();
    void scorecardsChanged();

private:
    QCoro::Task<> openCallNotes();

    DataDashboardServices m_services;
    SecondBrainCardModel m_secondBrainCard;
    OrganizerTrackerModel m_tracker;
    QString m_appsHubView;
    std::unique_ptr<QObject> m_appsHubModel;
    QStringList m_savedCallNotes;
    StopScope m_lifetime;
};
