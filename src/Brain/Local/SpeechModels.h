#pragma once

#include "Brain/Local/ModelDownload.h"
#include "Brain/Local/ModelStore.h"

#include <QObject>
#include <QThreadPool>

/// A speech model of the model hub: the files of a pinned revision, and what the engine makes of them.
struct SpeechModelSpec {
    enum class Kind { recognizer, voice };
    /// Whose layout the hub's files have, which says how the engine's file is made of them.
    enum class Layout { whisper, parakeet, piper };

    QString id; ///< Also its folder's name.
    Kind kind = Kind::recognizer;
    Layout layout = Layout::whisper;
    QString title;
    QString repository;
    QList<BrainFile> files;
    /// The file that the engine reads, made from the downloaded ones once they are verified.
    QString engineFile;
    /// How large the engine's file is when it is made rather than downloaded: it is written beside the downloads,
    /// so the disk must hold both.
    qint64 madeBytes = 0;

    qint64 downloadBytes() const { return ::downloadBytes(files); }
};

namespace SpeechModelCatalog {

const QList<SpeechModelSpec>& all();

/// What hears the final transcript unless the user has chosen otherwise.
const SpeechModelSpec& defaultRecognizer();

/// The recognizers the user may choose from, the default first.
QList<SpeechModelSpec> recognizers();

/// The recognizer with this id, or the default one for an id that names none (nothing chosen, or one since removed).
const SpeechModelSpec& recognizer(const QString& id);

/// The Piper voice that speaks as the system voice.
const SpeechModelSpec& defaultVoice();

} // namespace SpeechModelCatalog

/// Who writes the final transcripts, or speaks as the system voice, in a few words: "good" when the model does,
/// "busy" while it comes.
struct SpeechModelStatus {
    QString description;
    QString tone;
    bool canDownload = false; ///< The model is missing or failed.
    bool canCancel = false;   ///< It is downloading or being checked.
    bool isBroken = false;    ///< Its files are there but damaged, or the engine could not load them.
    double fraction = 0;      ///< While downloading.
};

/// The files of the speech models: which are there, and getting them as the brains are got.
class SpeechModelStore : public QObject {
    Q_OBJECT

public:
    using State = ModelState;
    /// Makes the engine's own file from the verified downloads, on a worker thread.
    using Preparer = std::function<Result<>(const SpeechModelSpec& spec, const QString& folder)>;

    using FreeDiskBytes = std::function<std::optional<qint64>()>;

    SpeechModelStore(const AppSettings& settings, const Confirmer& confirmer, HttpClient& http,
                     const ServiceAddresses& addresses, Preparer prepare,
                     QList<SpeechModelSpec> catalog = SpeechModelCatalog::all(),
                     FreeDiskBytes freeDiskBytes = MemoryTelemetry::freeDiskBytes);
    static SpeechModelStore& shared();

    static QString folder(const QString& id);

    State state(const QString& id) const;
    /// The catalogue's entry, or none for a model this store does not hold.
    const SpeechModelSpec* spec(const QString& id) const;
    bool isReady(const QString& id) const { return state(id).kind == State::Kind::ready; }

    /// The recognizer the user chose, or the default one.
    const SpeechModelSpec& recognizer() const;

    /// The engine's file of a ready model.
    std::optional<QString> engineFile(const QString& id) const;

    /// For the chosen recognizer; `hasEngine` tells whether whisper.cpp and its program were found, `server` is the
    /// address of a Whisper server, which takes precedence.
    SpeechModelStatus recognizerStatus(bool hasEngine, const std::optional<QUrl>& server) const;
    /// For the default voice; `hasEngine` tells whether ONNX Runtime and the voice program were found.
    SpeechModelStatus voiceStatus(bool hasEngine) const;

    /// Asks as the file policy says, then continues from the bytes on disk and prepares the engine's file. A broken
    /// model's files are all replaced.
    QCoro::Task<> download(QString id);
    /// The same for each of these that is missing, failed or broken, with one question for them all.
    QCoro::Task<> download(QStringList ids);
    void cancel(const QString& id);

    /// The model is there but its engine could not load it: it is no longer used, and says why until it is got again.
    void markBroken(const QString& id, const QString& reason);
    std::optional<QString> brokenReason(const QString& id) const;
    /// Missing, failed or broken: what getting it would mend.
    bool needsDownload(const QString& id) const;
    /// Getting this broken model again only converts it again: the downloads it was made of are kept, checked again,
    /// and fetched only where they fail the check.
    bool keepsDownloads(const QString& id) const;
    /// What getting the model downloads: nothing where it keeps its downloads.
    qint64 bytesToFetch(const QString& id) const;

Q_SIGNALS:
    void stateChanged(const QString& id);

private:
    struct Entry {
        SpeechModelSpec spec;
        State state;
        bool isWaiting = false;
        std::optional<QString> broken;
        std::unique_ptr<QThreadPool> disk;
        std::unique_ptr<StopScope> work; // After the pool, whose destructor waits for the work to stop.
    };

    QList<ModelFile> files(const SpeechModelSpec& spec) const;
    /// Why files that were once whole are not any more, checked at start as cheaply as a download is.
    std::optional<QString> damage(const SpeechModelSpec& spec) const;
    void removeFiles(const SpeechModelSpec& spec, bool keepingDownloads);
    /// What `standIn` does while the model is missing, or while its `engine` is.
    SpeechModelStatus describe(const SpeechModelSpec& spec, bool hasEngine, const QString& standIn,
                               const QString& engine) const;
    QCoro::Task<> install(QString id);
    void setState(const QString& id, State state);

    const AppSettings& m_settings;
    const Confirmer& m_confirmer;
    HttpClient& m_http;
    const ServiceAddresses& m_addresses;
    Preparer m_prepare;
    FreeDiskBytes m_freeDiskBytes;
    std::map<QString, Entry> m_entries;
    StopScope m_lifetime;
};
