/*
 * Gathers figures from many services into the texts and rows of the "Your Data" page. Most getters
 * compute their value on each read, and the constructor maps each service's change signal to the
 * notify signal of the properties that depend on it. Call notes are the exception: they are files
 * in a folder, scanned by refreshCallNotes() into m_savedCallNotes at construction and whenever
 * the page is shown. Edits go to the services, whose signals then bring the new state back.
 */
#include "UI/Data/DataDashboardModel.h"

#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/BrainManager.h"
#include "Brain/Local/MemoryTelemetry.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Core/SemanticVersion.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Workspace/Workspace.h"
#include "Settings/AppSettings.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Calls/CloudCallerAgentService.h"
#include "Tools/Files/FileOrganizerService.h"
#include "UI/Data/ScorecardFigures.h"

// All members but the folder are references, so the services have to outlive every copy of this
// struct, the one in the model included.
DataDashboardServices DataDashboardServices::standard() {
    return {
        .settings = AppSettings::shared(),
        .brains = BrainManager::shared(),
        .permissions = PermissionManager::shared(),
        .registry = ModelRegistryAndUpdateService::shared(),
        .organizer = FileOrganizerService::shared(),
        .secondBrain = SecondBrainService::shared(),
        .logger = TrainingEvaluationLogger::shared(),
        .uploads = PendingUploadQueue::shared(),
        .workspace = Workspace::shared(),
        .callNotesFolder = CloudCallerAgentService::standardNotesFolder(),
    };
}

// m_services is declared before the two card models and so is initialized first. They must be
// built from the member, because the parameter has already been moved from.
DataDashboardModel::DataDashboardModel(DataDashboardServices services)
    : m_services(std::move(services)),
      m_secondBrainCard(m_services.secondBrain, m_services.brains, m_services.workspace),
      m_tracker(m_services.organizer, m_services.workspace) {
    // The brain rows carry both the selection and the version, so a change of either refreshes the
    // whole list.
    connect(&m_services.settings, &AppSettings::selectedBrainChanged, this, &DataDashboardModel::brainsChanged);
    connect(&m_services.registry, &ModelRegistryAndUpdateService::versionsChanged, this,
            &DataDashboardModel::brainsChanged);
    connect(&m_services.permissions, &PermissionManager::selectedAppsChanged, this,
            &DataDashboardModel::appAccessChanged);
    connect(&m_services.uploads, &PendingUploadQueue::itemsChanged, this, &DataDashboardModel::setupRecordsChanged);
    connect(&m_services.logger, &TrainingEvaluationLogger::changed, this, &DataDashboardModel::scorecardsChanged);
    refreshCallNotes();
}

DataDashboardModel::~DataDashboardModel() = default;

// Both properties are declared CONSTANT and nothing is signalled here, so this has to be called
// before QML reads them.
void DataDashboardModel::embedAppsHub(QString view, std::unique_ptr<QObject> model) {
    m_appsHubView = std::move(view);
    m_appsHubModel = std::move(model);
}

QString DataDashboardModel::selectedBrain() const {
    const BrainTier tier = m_services.settings.selectedBrain();
    return displayName(tier) + " · " + BrainCatalog::spec(tier).qualifier;
}

// Also a CONSTANT property: a binding reads it once and does not follow a later change of the
// recommendation.
QString DataDashboardModel::memory() const {
    return QString("%1 GB Unified RAM · Recommended: %2")
        .arg(MemoryTelemetry::memoryGB())
        .arg(displayName(m_services.brains.bestFallbackLocalTier()));
}

QVariantList DataDashboardModel::brains() const {
    QVariantList rows;
    for (const BrainSpec& spec : BrainCatalog::all()) {
        rows.append(QVariantMap{
            {"tier", static_cast<int>(spec.tier)},
            {"name", displayName(spec.tier)},
            {"version", SemanticVersion::display(m_services.registry.versionString(spec.tier))},
            {"summary", spec.summary},
            {"isSelected", spec.tier == m_services.settings.selectedBrain()},
        });
    }
    return rows;
}

/// Only the core apps count, so the figure never runs past the table it is out of.
QString DataDashboardModel::appAccess() const {
    // Counts over the core apps rather than over the selection. With 10 core apps, 4 of them
    // selected along with 3 others, the text is "4 of 10", not "7 of 10".
    const auto& core = AccessibleApp::all();
    const auto allowed = std::ranges::count_if(
        core, [&](const AccessibleApp& app) { return m_services.permissions.selectedApps().contains(app.bundleID); });
    return QString("%1 of %2 Mac apps enabled").arg(allowed).arg(core.size());
}

QString DataDashboardModel::callNotes() const {
    return QString("%1 Markdown note(s) in %2")
        .arg(m_savedCallNotes.size())
        .arg(Folders::abbreviatingHome(m_services.callNotesFolder));
}

/// A row can also leave the queue because the backend refused it for good, so an empty queue is not proof of a sync.
QString DataDashboardModel::setupRecords() const {
    const auto waiting = m_services.uploads.items().size();
    return waiting > 0 ? QString("%1 record(s) queued offline").arg(waiting) : "No setup records waiting";
}

QVariantList DataDashboardModel::scorecards() const {
    using namespace ScorecardFigures;
    // A card named "Nimbel" of version 1.2 gets the title "Nimbel (v1.2)". The two-argument arg()
    // fills both places in one pass, so a "%1" inside a name is not replaced.
    QVariantList rows;
    for (const auto& card : m_services.logger.scorecards()) {
        rows.append(QVariantMap{
            {"id", card.id()},
            {"title", QString("%1 (v%2)").arg(card.displayName, card.version)},
            {"rates", QString("Tool-Call JSON: %1 · Folder Sort: %2")
                          .arg(roundedText(toolCallRate(card)), roundedText(folderSortRate(card)))},
            {"latency", QString("TTFT %1 ms · %2 tasks").arg(latencyText(card)).arg(card.totalEvaluatedTasks)},
        });
    }
    return rows;
}

void DataDashboardModel::useModel(int tier) {
    // The number comes from QML, so it is checked before the cast. The check relies on tiers being
    // numbered from 0 without gaps: with three brains, 0 to 2 pass, and -1 or 3 is ignored.
    if (tier >= 0 && tier < static_cast<int>(BrainCatalog::all().size()))
        m_services.brains.select(static_cast<BrainTier>(tier));
}

/// The direct Markdown and text files of the folder, hidden ones left out; none when it cannot be listed.
void DataDashboardModel::refreshCallNotes() {
    const QDir folder(m_services.callNotesFolder);
    QStringList notes;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // Lower-casing lets "Call.MD" count as well. suffix() is the part after the last dot, so
        // "call.txt.bak" is left out.
        const QString extension = entry.suffix().toLower();
        if (extension == "md" || extension == "txt")
            notes.append(entry.filePath());
    }
    // Showing the page again with the same files signals nothing, so bindings aren't evaluated
    // needlessly.
    if (notes != m_savedCallNotes) {
        m_savedCallNotes = notes;
        Q_EMIT callNotesChanged();
    }
}

// Gives QML a plain void call. The task is dropped, but the coroutine goes on and reports through
// callNotesFailure.
void DataDashboardModel::revealCallNotes() {
    openCallNotes();
}

QCoro::Task<> DataDashboardModel::openCallNotes() {
    // The token is taken before the wait because the model may be destroyed during it. It lives in
    // the coroutine, so it can be checked afterwards without touching the model.
    const auto stop = m_lifetime.token();
    // Before the first saved note the folder may not exist, and there would be nothing to open.
    QDir().mkpath(m_services.callNotesFolder);
    const auto opened = co_await m_services.workspace.openPath(m_services.callNotesFolder);
    // Success sets an empty text, which clears an earlier failure.
    if (!stop.stop_requested())
        setCallNotesFailure(opened ? QString() : "Couldn't open the folder: " + opened.error().message);
}
