/*
 * Keeps the state of each local tier's model files and carries out their download, update and
 * deletion. download() asks the user and calls install(), which runs fetch() and turns its
 * progress into states, while fetchUpdate() uses the same fetch() but leaves the state alone. Each
 * tier has its own stop scope and a disk pool of one thread, so stopped work lets go of the files
 * before a deletion touches them. The record of an applied update decides which weights files()
 * names, so it has to be set before they are looked up.
 */
#include "Brain/Local/ModelStore.h"

#include "Core/ByteFormat.h"
#include "Core/Confirmer.h"
#include "Platform/Folders/Folders.h"
#include "Settings/AppSettings.h"
#include "Settings/ServiceAddresses.h"
#include "Support/Async.h"
#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/ProcessInstance.h"

#include <QDir>

namespace {

using Kind = ModelState::Kind;
using Policy = FileDownloadAndDeletePermissionMode;

// Has to remain free beyond what the download itself takes.
constexpr qint64 spareDiskBytes = 2'000'000'000;

QString updateRecordPath(BrainTier tier) {
    return Folders::data() + "/OTA/" + modelID(tier) + ".json";
}

// Serves both as the test of a stored record and as its conversion. A record whose weights cannot
// be used counts as none, and the tier keeps the catalog's file.
std::optional<ModelVersion> usableUpdate(const QJsonValue& record) {
    const auto update = ModelVersion::fromJson(record.toObject());
    return update && update->weights() ? update : std::nullopt;
}

Result<> removeFolder(const QString& path) {
    std::error_code error;
    // With an error code this does not throw, and a folder that does not exist is no error.
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), error);
    if (error)
        return fail("The files could not be removed: " + QString::fromStdString(error.message()));
    return {};
}

Confirmation downloadQuestion(const BrainSpec& spec) {
    return {
        .title = "Download " + displayName(spec.tier) + "?",
        .message = "Its model files will be saved in " + Folders::abbreviatingHome(brainFolder(spec.tier)) +
                   ". After that it answers without the internet.",
        .acceptTitle = "Download (" + ByteFormat::disk(spec.downloadBytes()) + ")",
        .declineTitle = "Cancel",
    };
}

Confirmation deleteQuestion(BrainTier tier) {
    return {
        .title = "Delete " + displayName(tier) + "?",
        .message = "Its model files will be removed. You can download them again at any time.",
        .acceptTitle = "Delete Files",
        .declineTitle = "Keep Files",
        .isDestructive = true,
    };
}

Confirmation deletionBlockedNotice(BrainTier tier) {
    return {
        .title = "Deleting files is blocked",
        .message = "Your file permissions in Settings tell Velmora never to delete files. Change them to remove " +
                   displayName(tier) + ".",
    };
}

} // namespace

// The flag belongs to the caller and marks an open question, so that a second one is not asked
// meanwhile. Once `alive` is stopped the flag may be gone with its owner, so it is not written
// again.
QCoro::Task<bool> mayDownload(const AppSettings& settings, const Confirmer& confirmer, Confirmation question,
                              bool& isWaiting, std::stop_token alive) {
    if (settings.filePermissionMode() == Policy::neverAsk)
        co_return true;
    isWaiting = true;
    const bool isAccepted = co_await confirmer.confirm(std::move(question));
    if (alive.stop_requested())
        co_return false;
    isWaiting = false;
    co_return isAccepted;
}

ModelStore::ModelStore(const AppSettings& settings, const Confirmer& confirmer, HttpClient& http,
                       const ServiceAddresses& addresses, ModelStoreOptions options)
    : m_settings(settings),
      m_confirmer(confirmer),
      m_http(http),
      m_addresses(addresses),
      m_freeDiskBytes(std::move(options.freeDiskBytes)) {
    for (const BrainSpec& spec : std::as_const(options.catalog)) {
        if (isLocal(spec.tier))
            load(spec);
    }
}

ModelStore& ModelStore::shared() {
    static auto& instance = makeProcessInstance<ModelStore>(AppSettings::shared(), Confirmer::shared(),
                                                            HttpClient::shared(), ServiceAddresses::shared());
    return instance;
}

void ModelStore::load(const BrainSpec& spec) {
    Tier& entry = m_tiers[spec.tier];
    entry.spec = spec;
    // One thread runs the tier's disk work in order, which lets a deletion queue behind a step of
    // the download it stopped.
    entry.disk.setMaxThreadCount(1);
    const auto isUsable = [](const QJsonValue& record) { return usableUpdate(record).has_value(); };
    // Has to come before files(), which puts the update's weights in place of the catalog's.
    entry.update = Files::loadJson(updateRecordPath(spec.tier), isUsable).and_then(usableUpdate);

    const auto targets = files(spec.tier);
    if (std::ranges::all_of(targets, &ModelFile::isVerified))
        entry.state = {.kind = Kind::ready};
    else if (ModelDownload::missingBytes(targets) == 0)
        install(spec.tier); // Only the check is left.
}

ModelState ModelStore::state(BrainTier tier) const {
    return m_tiers.contains(tier) ? m_tiers.at(tier).state : State();
}

QList<ModelFile> ModelStore::files(BrainTier tier) const {
    if (!m_tiers.contains(tier))
        return {};
    const Tier& entry = m_tiers.at(tier);
    QList<ModelFile> targets;
    for (const BrainFile& file : entry.spec.files)
        targets.append(ModelFile::ofBrain(tier, file));
    // The weights have to be the first file in the catalog's entry, as that is the one an update
    // replaces. The others stay as the catalog has them.
    if (const auto weights = entry.update.and_then(&ModelVersion::weights))
        targets.first().file = *weights;
    return targets;
}

bool ModelStore::isBusy(BrainTier tier) const {
    const Kind kind = state(tier).kind;
    return kind == Kind::downloading || kind == Kind::verifying;
}

QCoro::Task<> ModelStore::download(BrainTier tier) {
    // A tier whose question is open, or whose files are being deleted, is waiting too, so neither
    // can overlap with a new download.
    if (!m_tiers.contains(tier) || m_tiers.at(tier).isWaiting || isBusy(tier) || isReady(tier))
        co_return;
    Tier& entry = m_tiers.at(tier);
    if (co_await mayDownload(m_settings, m_confirmer, downloadQuestion(entry.spec), entry.isWaiting,
                             m_lifetime.token()))
        co_await install(tier);
}

QCoro::Task<> ModelStore::install(BrainTier tier) {
    // The new token is the one that fetch() picks up from the tier, so the restart has to come
    // first.
    const auto stop = m_tiers.at(tier).work.restart();
    const auto fetched = co_await fetch(tier, files(tier), [this, tier](DownloadProgress progress) {
        setState(tier, progress.isVerifying ? State{.kind = Kind::verifying}
                                            : State{Kind::downloading, progress.fraction, progress.bytesPerSecond, {}});
    });
    // Whoever stopped the work, cancel() or deleteFiles(), has set the state already, and a late
    // result must not replace it.
    if (stop.stop_requested())
        co_return;
    setState(tier,
             fetched ? State{.kind = Kind::ready} : State{.kind = Kind::failed, .message = fetched.error().message});
}

QCoro::Task<Result<>> ModelStore::fetch(BrainTier tier, QList<ModelFile> targets,
                                        std::function<void(DownloadProgress)> onProgress) {
    const qint64 missing = ModelDownload::missingBytes(targets);
    // With 5 GB missing, 7 GB must be free. If the free space is unknown, or nothing is missing,
    // the download goes ahead.
    if (const auto free = m_freeDiskBytes(); missing > 0 && free && *free < missing + spareDiskBytes)
        co_return fail("Needs " + ByteFormat::disk(missing + spareDiskBytes) + " free disk space");
    Tier& entry = m_tiers.at(tier);
    co_return co_await ModelDownload::run(targets, {m_http, m_addresses, entry.disk, onProgress, entry.work.token()});
}

void ModelStore::cancel(BrainTier tier) {
    // The fetch of an update does not make the tier busy, so this leaves it running.
    if (!isBusy(tier))
        return;
    m_tiers.at(tier).work.stop();
    setState(tier, {});
}

QCoro::Task<> ModelStore::deleteFiles(BrainTier tier) {
    if (!m_tiers.contains(tier) || m_tiers.at(tier).isWaiting)
        co_return;
    const Policy policy = m_settings.filePermissionMode();
    if (policy == Policy::neverDelete) {
        // Only a notice, so the answer is not used.
        co_await m_confirmer.confirm(deletionBlockedNotice(tier));
        co_return;
    }

    // Taken before the waits, as the store's members cannot be read after one during which it was
    // destroyed.
    const auto alive = m_lifetime.token();
    Tier& entry = m_tiers.at(tier);
    entry.isWaiting = true;
    const bool isAccepted = policy == Policy::neverAsk || co_await m_confirmer.confirm(deleteQuestion(tier));
    if (alive.stop_requested())
        co_return;
    // Stays set from the acceptance until the files are gone, so that download() cannot write into
    // a folder that is being removed.
    entry.isWaiting = isAccepted;
    if (!isAccepted)
        co_return;

    // Stops a download or an update of this tier first, so that it does not put files back after
    // the removal.
    entry.work.stop();
    setState(tier, {});
    auto removed = co_await Async::run([folder = brainFolder(tier)] { return removeFolder(folder); }, &entry.disk);
    if (alive.stop_requested())
        co_return;
    entry.isWaiting = false;
    // The record goes only after the folder is gone. If either step fails, the tier shows the
    // failure and deleted() is not sent.
    if (removed)
        removed = setAppliedUpdate(tier, std::nullopt);
    if (removed)
        Q_EMIT deleted(tier);
    else
        setState(tier, {.kind = Kind::failed, .message = removed.error().message});
}

QCoro::Task<Result<>> ModelStore::fetchUpdate(ModelVersion update, std::function<void(DownloadProgress)> onProgress) {
    const auto weights = update.weights();
    if (!weights)
        co_return fail("The update has no valid download address, size and checksum.");
    // Only the weights are fetched, and progress goes to the caller alone, so the tier keeps its
    // state while the update downloads.
    co_return co_await fetch(update.tier, {ModelFile::ofBrain(update.tier, *weights)}, onProgress);
}

// Changes the disk first and the memory after, so that a failure leaves the tier with the update
// it had. No update means removing the record, and a record that is already absent counts as
// success.
Result<> ModelStore::setAppliedUpdate(BrainTier tier, std::optional<ModelVersion> update) {
    const QString path = updateRecordPath(tier);
    if (update) {
        if (const auto written = Files::write(path, Json::pretty(update->toJson()), Files::Access::ownerOnly); !written)
            return written;
    } else if (QFile record(path); record.exists() && !record.remove()) {
        return fail("The record of the update could not be removed: " + record.errorString());
    }
    m_tiers.at(tier).update = std::move(update);
    return {};
}

QCoro::Task<> ModelStore::removeUnusedWeights(BrainTier tier) {
    // The names in use are copied here, so the pool's thread does not read the tiers.
    const auto prune = [folder = brainFolder(tier), used = files(tier)] {
        const QDir directory(folder);
        QStringList names = directory.entryList({"*.gguf", "*.gguf.part", "*.gguf.verified"}, QDir::Files);
        // Matching by prefix also spares what belongs to a file in use: keeping a.gguf keeps
        // a.gguf.part and a.gguf.verified.
        for (const ModelFile& target : used)
            names.removeIf([&target](const QString& name) { return name.startsWith(target.file.name); });
        for (const QString& name : std::as_const(names))
            QFile::remove(directory.filePath(name));
    };
    return Async::run(prune, &m_tiers.at(tier).disk);
}

void ModelStore::setState(BrainTier tier, State state) {
    // The new state is stored before the signal, so listeners that ask for it get the new one.
    // Setting an equal state is silent.
    if (std::exchange(m_tiers.at(tier).state, state) != state)
        Q_EMIT stateChanged(tier);
}
