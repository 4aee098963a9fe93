#pragma once

#include "Brain/Local/MemoryTelemetry.h"
#include "Brain/Local/ModelDownload.h"
#include "Brain/Local/ModelVersion.h"
#include "Support/StopScope.h"

#include <QObject>
#include <QThreadPool>

#include <map>

class AppSettings;
class Confirmer;

struct ModelState {
    enum class Kind { notInstalled, downloading, verifying, ready, failed };

    Kind kind = Kind::notInstalled;
    double fraction = 0; ///< While downloading: the share of the bytes that is on disk.
    double bytesPerSecond = 0;
    QString message; ///< Why it failed.

    bool operator==(const ModelState&) const = default;
};

constexpr auto rawValues(ModelState::Kind) {
    return std::array{"not_installed", "downloading", "verifying", "ready", "failed"};
}

struct ModelStoreOptions {
    QList<BrainSpec> catalog = BrainCatalog::all();
    std::function<std::optional<qint64>()> freeDiskBytes = MemoryTelemetry::freeDiskBytes;
};

struct Confirmation;

/// Whether a model's download may start: at once when the file policy never asks, else when the user accepts
/// `question`. `isWaiting` holds while the user is asked. False, and `isWaiting` left alone, when `alive` was stopped
/// meanwhile, that is, when the asker is gone.
QCoro::Task<bool> mayDownload(const AppSettings& settings, const Confirmer& confirmer, Confirmation question,
                              bool& isWaiting, std::stop_token alive);

/// The files of the local brains: which are installed, and getting and removing them.
class ModelStore : public QObject {
    Q_OBJECT

public:
    using State = ModelState;

    ModelStore(const AppSettings& settings, const Confirmer& confirmer, HttpClient& http,
               const ServiceAddresses& addresses, ModelStoreOptions options = {});
    static ModelStore& shared();

    /// A cloud tier is never installed.
    State state(BrainTier tier) const;
    bool isReady(BrainTier tier) const { return state(tier).kind == State::Kind::ready; }

    /// The catalogue's files, with the weights of an applied update in place of the first.
    QList<ModelFile> files(BrainTier tier) const;

    /// Asks as the file policy says, then continues from the bytes on disk. The state tells how it goes.
    QCoro::Task<> download(BrainTier tier);

    /// Pauses a download: its bytes stay.
    void cancel(BrainTier tier);

    /// Asks as the file policy says, then removes the tier's folder.
    QCoro::Task<> deleteFiles(BrainTier tier);

    /// Fetches a local tier's new weights beside those in use. Deleting the tier cancels it.
    QCoro::Task<Result<>> fetchUpdate(ModelVersion update, std::function<void(DownloadProgress)> onProgress);

    /// Which weights a local tier uses: those of an update, or without one the catalogue's.
    std::optional<ModelVersion> appliedUpdate(BrainTier tier) const { return m_tiers.at(tier).update; }
    Result<> setAppliedUpdate(BrainTier tier, std::optional<ModelVersion> update);

    /// Deletes the weights that a local tier no longer uses.
    QCoro::Task<> removeUnusedWeights(BrainTier tier);

Q_SIGNALS:
    void stateChanged(BrainTier tier);
    void deleted(BrainTier tier);

private:
    struct Tier {
        BrainSpec spec;
        std::optional<ModelVersion> update;
        State state;
        bool isWaiting = false; ///< For the user's answer, or for the folder to go.
        QThreadPool disk;
        StopScope work; // After the pool, whose destructor waits for the work to stop.
    };

    void load(const BrainSpec& spec);
    bool isBusy(BrainTier tier) const;
    QCoro::Task<> install(BrainTier tier);
    QCoro::Task<Result<>> fetch(BrainTier tier, QList<ModelFile> targets,
                                std::function<void(DownloadProgress)> onProgress);
    void setState(BrainTier tier, State state);

    const AppSettings& m_settings;
    const Confirmer& m_confirmer;
    HttpClient& m_http;
    const ServiceAddresses& m_addresses;
    std::function<std::optional<qint64>()> m_freeDiskBytes;
    std::map<BrainTier, Tier> m_tiers;
    StopScope m_lifetime;
};
