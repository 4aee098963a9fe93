/*
 * Reads the published model versions from the backend, picks those newer than the installed ones
 * and applies them one at a time. Control runs from checkForBrainUpdates() through readTable(),
 * newerVersions() and offer() to apply(), which has the store fetch and record the weights and the
 * local service load them. One stop token goes down this path and is tested after waits, before
 * shared state is touched again. Installed versions are kept in the defaults under the model's ID,
 * and deleting a tier's files clears its entry.
 */
#include "Brain/Local/ModelRegistryAndUpdateService.h"

#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/ModelStore.h"
#include "Core/ByteFormat.h"
#include "Core/Confirmer.h"
#include "Core/SemanticVersion.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Settings/AppSettings.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Json.h"
#include "Support/ProcessInstance.h"

namespace {

using Kind = OTAProgressState::Kind;
using Policy = FileDownloadAndDeletePermissionMode;

constexpr auto versionsKey = "velmora.ota.installedModelVersions";
constexpr auto releaseNotesKey = "velmora.ota.installedModelReleaseNotes";
constexpr std::chrono::seconds tableTimeout{12};

// Asked only when the policy is not to go ahead unasked, so the policy line has two wordings.
// Trimming removes the blank lines that empty release notes would leave at the top.
Confirmation updateQuestion(const ModelVersion& update, Policy policy) {
    const QStringList paragraphs{
        update.releaseNotes,
        "The download is " + ByteFormat::disk(update.sizeBytes) +
            " and replaces the present weights once it has been verified.",
        QString("Your file policy: ") + (policy == Policy::neverDelete ? "never delete." : "always ask."),
    };
    return {
        .title = "Download Brain Update for " + displayName(update.tier) + " (" +
                 SemanticVersion::display(update.version) + ")?",
        .message = paragraphs.join("\n\n").trimmed(),
        .acceptTitle = "Download Update",
        .declineTitle = "Skip",
    };
}

} // namespace

ModelRegistryAndUpdateService::ModelRegistryAndUpdateService(Defaults& defaults, const AppSettings& settings,
                                                             const SupabaseConfig& backend, HttpClient& http,
                                                             const Confirmer& confirmer, ModelStore& store,
                                                             LocalLLMService& local, TrainingEvaluationLogger& logger)
    : m_defaults(defaults),
      m_settings(settings),
      m_backend(backend),
      m_http(http),
      m_confirmer(confirmer),
      m_store(store),
      m_local(local),
      m_logger(logger) {
    // The provider captures this object, so the destructor has to take it back from the logger,
    // which may outlive the service.
    logger.setVersionProvider([this](BrainTier tier) { return versionString(tier); });
    connect(&store, &ModelStore::deleted, this, [this](BrainTier tier) { recordInstalled(tier, std::nullopt); });
}

ModelRegistryAndUpdateService::~ModelRegistryAndUpdateService() {
    m_logger.setVersionProvider({});
}

ModelRegistryAndUpdateService& ModelRegistryAndUpdateService::shared() {
    static auto& instance = makeProcessInstance<ModelRegistryAndUpdateService>(
        Defaults::shared(), AppSettings::shared(), SupabaseConfig::shared(), HttpClient::shared(), Confirmer::shared(),
        ModelStore::shared(), LocalLLMService::shared(), TrainingEvaluationLogger::shared());
    return instance;
}

QString ModelRegistryAndUpdateService::versionString(BrainTier tier) const {
    // Without a recorded update the version is the built-in default for the tier, which is also
    // what a published version then has to beat.
    return m_defaults.value(versionsKey)[modelID(tier)].toString(tier == BrainTier::skerra ? "3.5.0" : "1.0.0");
}

QString ModelRegistryAndUpdateService::releaseNotes(BrainTier tier) const {
    return m_defaults.value(releaseNotesKey)[modelID(tier)].toString();
}

QCoro::Task<> ModelRegistryAndUpdateService::checkForBrainUpdates(bool userInitiated) {
    if (m_isUpdating || m_otaState.kind == Kind::checking)
        co_return;
    // A silent check sets no state while it reads, so a second call can pass the guard above.
    // Restarting gives the newer call its own token.
    const auto stop = m_check.restart();
    if (userInitiated)
        setOtaState({.kind = Kind::checking});
    const auto rows = co_await readTable(stop);
    if (stop.stop_requested())
        co_return;
    // A failed read leaves the time of the last check as it was.
    if (rows)
        setLastCheck(QDateTime::currentDateTime());

    // A failed read counts as no rows, so it falls through to the last two branches, where only a
    // check the user asked for reports anything.
    const auto updates = newerVersions(rows.value_or(QJsonArray()));
    if (!updates.isEmpty())
        co_await offer(updates, userInitiated, stop);
    else if (userInitiated && rows)
        setOtaState({.kind = Kind::upToDate});
    else if (userInitiated)
        setOtaState({.kind = Kind::failed, .message = rows.error().message});
}

QCoro::Task<Result<QJsonArray>> ModelRegistryAndUpdateService::readTable(std::stop_token stop) {
    const auto request = m_backend.tableRead("model_versions", tableTimeout);
    if (!request)
        co_return fail(Failure::unavailable("No update server is configured."));
    const auto answer = co_await m_http.send(*request, stop);
    if (!answer)
        co_return fail(answer.error());
    if (!answer->isSuccess())
        co_return fail(QString("The update server answered with HTTP %1.").arg(answer->status));
    if (const auto rows = Json::parseArray(answer->body))
        co_return *rows;
    co_return fail("The list of versions could not be read.");
}

/// The newest for each installed tier; any other has no weights to replace.
QList<ModelVersion> ModelRegistryAndUpdateService::newerVersions(const QJsonArray& rows) const {
    QMap<BrainTier, ModelVersion> newest;
    for (const auto& row : rows) {
        const auto published = ModelVersion::fromJson(row.toObject());
        // Rows that cannot be read are passed over, so one bad entry does not hide the others.
        if (!published || !m_store.isReady(published->tier))
            continue;
        const BrainTier tier = published->tier;
        // Each row has to beat the best one so far. With 1.0.0 installed, rows 1.2.0 and 1.1.0
        // leave 1.2.0, and a row of 1.0.0 is not newer.
        const QString toBeat = newest.contains(tier) ? newest[tier].version : versionString(tier);
        if (SemanticVersion::parse(published->version) > SemanticVersion::parse(toBeat))
            newest[tier] = *published;
    }
    return newest.values();
}

QCoro::Task<> ModelRegistryAndUpdateService::offer(QList<ModelVersion> updates, bool userInitiated,
                                                   std::stop_token stop) {
    // From here a new check returns at once, so it cannot restart the token under an update that
    // is being applied.
    m_isUpdating = true;
    std::optional<Failure> firstFailure;
    for (const ModelVersion& update : std::as_const(updates)) {
        // Read anew for each update, as the user may change the setting while an earlier one
        // downloads.
        const Policy policy = m_settings.filePermissionMode();
        bool isWanted = policy == Policy::neverAsk;
        // A silent check never asks: unless the policy allows downloads unasked, it leaves the
        // update alone. A skipped update keeps the empty result and is not a failure.
        if (!isWanted && userInitiated)
            isWanted = co_await m_confirmer.confirm(updateQuestion(update, policy));
        Result<> applied;
        if (isWanted && !stop.stop_requested())
            applied = co_await apply(update, stop);
        if (stop.stop_requested())
            co_return;
        // A cancelled update only clears the display, and the loop goes on to the next tier. The
        // first real failure is kept until the end, so that later updates still get their turn.
        if (!applied && applied.error().isCancelled())
            setOtaState({});
        else if (!applied && !firstFailure)
            firstFailure = applied.error();
    }
    m_isUpdating = false;
    if (firstFailure)
        setOtaState({.kind = Kind::failed, .message = firstFailure->message});
    else if (m_otaState.kind == Kind::checking)
        setOtaState({});
}

/// Cancelled when the tier is deleted on the way.
QCoro::Task<Result<>> ModelRegistryAndUpdateService::apply(ModelVersion update, std::stop_token stop) {
    const BrainTier tier = update.tier;
    // Asked again after the long waits, as the tier can be deleted during the download or the
    // reload.
    const auto isOver = [&] { return stop.stop_requested() || !m_store.isReady(tier); };
    if (isOver())
        co_return fail(Failure::cancelled());

    // The callback refers to this coroutine's own variables, which stay alive while the fetch is
    // awaited.
    auto step = co_await m_store.fetchUpdate(update, [&](DownloadProgress progress) {
        if (!stop.stop_requested())
            show(progress.isVerifying ? Kind::verifyingChecksum : Kind::updating, update, progress.fraction);
    });
    if (isOver())
        co_return fail(Failure::cancelled());
    // Kept for the way back, and empty if the tier still runs the weights of the catalog.
    const auto previous = m_store.appliedUpdate(tier);
    // The record decides which weights ModelStore::files() names, so it has to change before the
    // reload. A failed fetch leaves it alone.
    if (step)
        step = m_store.setAppliedUpdate(tier, update);
    if (!step)
        co_return step;

    show(Kind::hotSwapping, update);
    step = co_await m_local.reload(tier);
    if (isOver())
        co_return fail(Failure::cancelled());
    if (!step) {
        // Puts the old record back first, so that the prewarm finds the previous weights, which
        // are still on disk.
        if (m_store.setAppliedUpdate(tier, previous))
            m_local.prewarm();
        co_return fail("The new weights did not load. " + step.error().message);
    }

    recordInstalled(tier, update);
    show(Kind::completed, update);
    // Old weights go only after the new ones have loaded, because the way back above needs them. A
    // policy of never deleting keeps them for good.
    if (m_settings.filePermissionMode() != Policy::neverDelete)
        co_await m_store.removeUnusedWeights(tier);
    co_return {};
}

void ModelRegistryAndUpdateService::show(Kind kind, const ModelVersion& update, double fraction) {
    setOtaState({kind, update.tier, update.version, update.releaseNotes, fraction, {}});
}

void ModelRegistryAndUpdateService::recordInstalled(BrainTier tier, const std::optional<ModelVersion>& update) {
    const auto store = [&](const char* key, QString ModelVersion::* field) {
        QJsonObject entries = m_defaults.value(key).toObject();
        // Inserting an undefined value removes the key, so versionString() returns to its default
        // once a tier is deleted.
        entries.insert(modelID(tier), update ? QJsonValue((*update).*field) : QJsonValue::Undefined);
        m_defaults.set(key, entries);
    };
    store(versionsKey, &ModelVersion::version);
    store(releaseNotesKey, &ModelVersion::releaseNotes);
    Q_EMIT versionsChanged();
}
