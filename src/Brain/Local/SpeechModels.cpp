/*
 * Lists the speech models and takes each from nothing on disk to a file its engine can load.
 * `download` asks the user, and `install` fetches and checks the files, has the engine's file made
 * where needed, and notes its size. The constructor rebuilds the states from the markers and notes
 * on disk. Each entry has its own disk thread and stop scope, so models proceed independently, and
 * later state changes pass through `setState`, which tells the listeners. A model found broken
 * keeps its reason in the entry and, when the engine reported it, in a file.
 */
#include "Brain/Local/SpeechModels.h"

#include "Core/ByteFormat.h"
#include "Core/Confirmer.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Recognizer/ParakeetModelFile.h"
#include "Platform/Recognizer/WhisperModelFile.h"
#include "Settings/AppSettings.h"
#include "Settings/ServiceAddresses.h"
#include "Support/Async.h"
#include "Support/Files.h"
#include "Support/ProcessInstance.h"

#include <QFile>
#include <QFileInfo>

namespace {

using Kind = ModelState::Kind;

// Room that must remain free beyond what the downloads and the conversion take.
constexpr qint64 spareDiskBytes = 500'000'000;

// One title stands alone, two become "A and B", three become "A, B and C". An empty list gives an
// empty text, since `last()` is not reached with fewer than two.
QString joinedTitles(const QList<SpeechModelSpec>& specs) {
    QStringList titles;
    for (const SpeechModelSpec& spec : specs)
        titles << spec.title;
    return titles.size() < 2 ? titles.join("") : titles.mid(0, titles.size() - 1).join(", ") + " and " + titles.last();
}

/// Asks before getting models: those to download, and those made again from downloads that were kept.
Confirmation gettingQuestion(const QList<SpeechModelSpec>& fetched, const QList<SpeechModelSpec>& remade) {
    QStringList says;
    if (fetched.size() == 1 && remade.isEmpty()) {
        const SpeechModelSpec& spec = fetched.first();
        says << "Its model files will be saved in " + Folders::abbreviatingHome(SpeechModelStore::folder(spec.id)) +
                    (spec.kind == SpeechModelSpec::Kind::voice ? ". After that it speaks without the internet."
                                                               : ". After that it hears you without the internet.");
    } else if (!fetched.isEmpty()) {
        says << "Their model files will be saved in " + Folders::abbreviatingHome(Folders::data() + "/Speech") +
                    ". After that Velmora hears and speaks without the internet.";
    }
    for (const SpeechModelSpec& spec : remade)
        says << spec.title + " is converted again from its download, kept in " +
                    Folders::abbreviatingHome(SpeechModelStore::folder(spec.id)) +
                    ": Velmora checks that download and fetches nothing of it unless a file fails the check.";
    QStringList does;
    if (!fetched.isEmpty())
        does << "Download " + joinedTitles(fetched);
    // With both kinds the title reads "Download A and convert B again?", so the second verb is
    // lowercase only after a first part.
    if (!remade.isEmpty())
        does << (fetched.isEmpty() ? "Convert " : "convert ") + joinedTitles(remade) + " again";
    // Models made again add nothing here, because their downloads are expected to be on disk.
    qint64 bytes = 0;
    for (const SpeechModelSpec& spec : fetched)
        bytes += spec.downloadBytes();
    return {
        .title = does.join(" and ") + "?",
        .message = says.join(' '),
        .acceptTitle = fetched.isEmpty() ? QString("Convert again") : "Download (" + ByteFormat::disk(bytes) + ")",
        .declineTitle = "Cancel",
    };
}

/// The engine's file, when Velmora makes it from the downloads rather than downloading it.
bool isMade(const SpeechModelSpec& spec) {
    // True for Parakeet and Whisper, whose `ggml` files are not among the downloads. False for
    // Piper, whose engine file is the downloaded `.onnx` itself.
    return std::ranges::none_of(spec.files, [&spec](const BrainFile& file) { return file.name == spec.engineFile; });
}

/// Beside a made file: its size, written once it is whole, so that a file cut short is found at the next start.
QString sizeMarker(const QString& path) {
    return path + ".verified";
}

/// Says why the engine could not load a model, so that it is not tried again at every start.
QString brokenNote(const QString& folder) {
    return folder + "/broken.txt";
}

Result<> prepareForEngine(const SpeechModelSpec& spec, const QString& folder) {
    const QString target = folder + '/' + spec.engineFile;
    // An existing engine file is left as it is, so a new conversion happens only after
    // `removeFiles` has deleted the old one.
    if (!isMade(spec) || QFile::exists(target))
        return {};
    if (spec.layout == SpeechModelSpec::Layout::parakeet)
        return ParakeetModelFile::convert(folder, target);
    return WhisperModelFile::convert(folder, target);
}

// Multiplies before dividing to keep the whole-number result: 50 of 200 gives 25, rounded down. A
// whole of zero gives 0 instead of dividing by it.
QString heldPart(qint64 held, qint64 whole) {
    return QString::number(whole > 0 ? held * 100 / whole : 0) + " % of its size";
}

const QString defaultRecognizerID = "parakeet-tdt-0.6b-v3";

} // namespace

const QList<SpeechModelSpec>& SpeechModelCatalog::all() {
    // Built at the first call and kept until the program ends, so the references handed out below
    // stay valid. The order matters: `defaultVoice` takes the last entry, so a voice must stay
    // there.
    static const QList<SpeechModelSpec> specs{
        // Parakeet TDT 0.6B v3, the default: of the recognizers measured on four cores it alone gets fewer than 3 % of
        // the words wrong both in real recordings and in the synthesized commands (Whisper Base 18 % there, Small 6 %),
        // in about Base's time on a short command and under Small's on a three-second phrase.
        {
            .id = defaultRecognizerID,
            .layout = SpeechModelSpec::Layout::parakeet,
            .title = "Parakeet TDT 0.6B v3",
            .repository = "nvidia/parakeet-tdt-0.6b-v3",
            .files = BrainCatalog::hubFiles(
                "nvidia/parakeet-tdt-0.6b-v3", "541d1f99c6b0c3cd0b11a95167540bb8edefd82b",
                {{.name = "config.json",
                  .bytes = 1153,
                  .sha256 = "e747b85e1bdfd300c8b8ac63bac8dd5221f8fe9bc275b48d06c735fcd6971b6e"},
                 {.name = "processor_config.json",
                  .bytes = 392,
                  .sha256 = "8346a93a3b987fa1dec57a78f045cd0817d21786589a5a096b41a57a446fd1d7"},
                 {.name = "tokenizer.json",
                  .bytes = 1159960,
                  .sha256 = "bd321b096832a3f270bd3b2a88823957920f1a5c5ada71114a26ea729d0cbe91"},
                 {.name = "model.safetensors",
                  .bytes = 2508311120,
                  .sha256 = "3a2026366188c8c68598edbbff92f8d11590a08e0ae2e6775544e7b07d6a5e11"}}),
            .engineFile = "ggml-parakeet.bin",
            .madeBytes = 668'757'215,
        },
        // Whisper Base: on real speech it makes as few errors as Small in a third of the time, and a sixteenth of
        // Tiny's; and it is a tenth of Parakeet's download.
        {
            .id = "whisper-base",
            .title = "Whisper Base",
            .repository = "openai/whisper-base",
            .files = BrainCatalog::hubFiles(
                "openai/whisper-base", "e37978b90ca9030d5170a5c07aadb050351a65bb",
                {{.name = "config.json",
                  .bytes = 1983,
                  .sha256 = "a153c53883a6799b6f056b4a8d1a515c9926d03994682ba88a7616618d7da0c1"},
                 {.name = "vocab.json",
                  .bytes = 835550,
                  .sha256 = "8f680bba319e01a653d2e8a5dbc17a9157179e0576e6ce74ce0c06356c6e24f9"},
                 {.name = "model.safetensors",
                  .bytes = 290403936,
                  .sha256 = "07cadb9f25677c8d50df603e66a98fbd842cce45047139baeb16e6219a1e807b"}}),
            .engineFile = "ggml-model.bin",
            .madeBytes = 147'951'482,
        },
        // A clear American voice of medium quality, which speaks a sentence in a fraction of its length on one core.
        {
            .id = "piper-en_US-ljspeech-medium",
            .kind = SpeechModelSpec::Kind::voice,
            .layout = SpeechModelSpec::Layout::piper,
            .title = "Piper LJSpeech",
            .repository = "rhasspy/piper-voices",
            .files =
                BrainCatalog::hubFiles("rhasspy/piper-voices", "787e2bde51f316fdd6727dbe37b765f37c766413",
                                       {{.name = "en_US-ljspeech-medium.onnx",
                                         .bytes = 63531379,
                                         .sha256 = "6f52a751e2349abe7a76735eb09dc1875298c77ea2342ffd2fef79ff81b87f22"},
                                        {.name = "en_US-ljspeech-medium.onnx.json",
                                         .bytes = 4972,
                                         .sha256 = "141d612cc0a95ed7efc1ca936b845c2364967f2e9217c5dbfcf69fc4d6c65860"}},
                                       "en/en_US/ljspeech/medium/"),
            .engineFile = "en_US-ljspeech-medium.onnx",
        }};
    return specs;
}

const SpeechModelSpec& SpeechModelCatalog::defaultRecognizer() {
    // Dereferenced without a check, so the catalogue must contain an entry with this ID.
    return *std::ranges::find(all(), defaultRecognizerID, &SpeechModelSpec::id);
}

QList<SpeechModelSpec> SpeechModelCatalog::recognizers() {
    // The default comes first whatever its place in the catalogue; the others follow in catalogue
    // order.
    QList<SpeechModelSpec> list{defaultRecognizer()};
    for (const SpeechModelSpec& spec : all()) {
        if (spec.kind == SpeechModelSpec::Kind::recognizer && spec.id != defaultRecognizerID)
            list.append(spec);
    }
    return list;
}

const SpeechModelSpec& SpeechModelCatalog::recognizer(const QString& id) {
    const auto found = std::ranges::find_if(all(), [&id](const SpeechModelSpec& spec) {
        return spec.kind == SpeechModelSpec::Kind::recognizer && spec.id == id;
    });
    // An unknown ID, or that of a voice, falls back to the default, so a stale setting still gives
    // a usable recognizer.
    return found == all().end() ? defaultRecognizer() : *found;
}

const SpeechModelSpec& SpeechModelCatalog::defaultVoice() {
    return all().last();
}

SpeechModelStore::SpeechModelStore(const AppSettings& settings, const Confirmer& confirmer, HttpClient& http,
                                   const ServiceAddresses& addresses, Preparer prepare, QList<SpeechModelSpec> catalog,
                                   FreeDiskBytes freeDiskBytes)
    : m_settings(settings),
      m_confirmer(confirmer),
      m_http(http),
      m_addresses(addresses),
      m_prepare(std::move(prepare)),
      m_freeDiskBytes(std::move(freeDiskBytes)) {
    // Who hears changes with the choice, as it does when a model becomes ready.
    connect(&m_settings, &AppSettings::speechRecognizerChanged, this, [this] { Q_EMIT stateChanged(recognizer().id); });
    for (SpeechModelSpec& spec : catalog) {
        Entry& entry = m_entries[spec.id];
        entry.spec = std::move(spec);
        entry.disk = std::make_unique<QThreadPool>();
        // One thread per model: its disk jobs run one after another, while those of different
        // models can run side by side.
        entry.disk->setMaxThreadCount(1);
        entry.work = std::make_unique<StopScope>();
        const auto targets = files(entry.spec);
        const bool isPrepared = QFile::exists(folder(entry.spec.id) + '/' + entry.spec.engineFile);
        // Damage is looked for first and outranks the rest. Without it, an engine file with
        // verified downloads means ready, and complete downloads lacking a check or the engine's
        // file are finished without asking. Anything else stays not installed until the user wants
        // it.
        entry.broken = damage(entry.spec);
        if (entry.broken)
            entry.state = {.kind = Kind::failed, .message = *entry.broken};
        else if (isPrepared && std::ranges::all_of(targets, &ModelFile::isVerified))
            entry.state = {.kind = Kind::ready};
        else if (ModelDownload::missingBytes(targets) == 0)
            install(entry.spec.id); // Only the check, or the engine's file, is left.
    }
}

SpeechModelStore& SpeechModelStore::shared() {
    static auto& instance = makeProcessInstance<SpeechModelStore>(
        AppSettings::shared(), Confirmer::shared(), HttpClient::shared(), ServiceAddresses::shared(), prepareForEngine);
    return instance;
}

QString SpeechModelStore::folder(const QString& id) {
    return Folders::data() + "/Speech/" + id;
}

ModelState SpeechModelStore::state(const QString& id) const {
    const auto entry = m_entries.find(id);
    // An unknown ID reads as not installed, so `needsDownload` checks separately that the entry
    // exists.
    return entry == m_entries.end() ? State() : entry->second.state;
}

const SpeechModelSpec* SpeechModelStore::spec(const QString& id) const {
    const auto entry = m_entries.find(id);
    return entry == m_entries.end() ? nullptr : &entry->second.spec;
}

std::optional<QString> SpeechModelStore::engineFile(const QString& id) const {
    // No path before the model is ready, so a caller does not get a file that is still being
    // fetched or made.
    if (!isReady(id))
        return std::nullopt;
    return folder(id) + '/' + m_entries.at(id).spec.engineFile;
}

// Compares sizes and reads notes but hashes nothing, which keeps it quick enough for the
// constructor. The first finding wins: the engine's note, then a download cut short, then a
// converted file of the wrong size.
std::optional<QString> SpeechModelStore::damage(const SpeechModelSpec& spec) const {
    const QString where = folder(spec.id);
    if (const auto note = Files::read(brokenNote(where), 4096))
        return QString::fromUtf8(*note).trimmed();
    for (const ModelFile& file : files(spec)) {
        // Only a file with a marker is judged, because it was whole once. A short file without one
        // is just not finished.
        if (QFile::exists(file.markerPath()) && !file.hasFullSize())
            return file.file.name + " is damaged: it is cut short at " +
                   heldPart(QFileInfo(file.path()).size(), file.file.bytes);
    }
    const QString made = where + '/' + spec.engineFile;
    const auto size = Files::read(sizeMarker(made), 64);
    // A converted file without a size marker is not judged. If the marker says 1000 and the file
    // holds 400 bytes, the message says 40 %; a file that is gone has size 0 and is reported the
    // same way.
    if (isMade(spec) && size && QFileInfo(made).size() != size->trimmed().toLongLong())
        return "The converted model is damaged: it is cut short at " +
               heldPart(QFileInfo(made).size(), size->trimmed().toLongLong());
    return std::nullopt;
}

void SpeechModelStore::markBroken(const QString& id, const QString& reason) {
    const auto found = m_entries.find(id);
    // Only a ready model can be marked, so a late report cannot overwrite a download or check that
    // has begun since.
    if (found == m_entries.end() || found->second.state.kind != Kind::ready)
        return;
    // Set before `setState`, so that whoever hears the signal already finds the reason in
    // `brokenReason`. The note below lets `damage` find it again at the next start.
    found->second.broken = reason;
    Files::write(brokenNote(folder(id)), reason.toUtf8(), Files::Access::ownerOnly);
    setState(id, {.kind = Kind::failed, .message = reason});
}

std::optional<QString> SpeechModelStore::brokenReason(const QString& id) const {
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? std::nullopt : found->second.broken;
}

bool SpeechModelStore::needsDownload(const QString& id) const {
    const Kind kind = state(id).kind;
    return m_entries.contains(id) && (kind == Kind::notInstalled || kind == Kind::failed);
}

// Clears what marks a model as ready or broken, and the downloads too unless they are kept. The
// engine's file goes in both cases; for a voice that is itself a download, which is why
// `keepsDownloads` is false for models that are not made.
void SpeechModelStore::removeFiles(const SpeechModelSpec& spec, bool keepingDownloads) {
    const QString where = folder(spec.id);
    for (const ModelFile& file : files(spec)) {
        // A kept download loses its marker only: it is hashed again, and fetched again unless it checks out.
        QFile::remove(file.markerPath());
        if (!keepingDownloads) {
            QFile::remove(file.path());
            QFile::remove(file.partPath());
        }
    }
    QFile::remove(where + '/' + spec.engineFile);
    QFile::remove(sizeMarker(where + '/' + spec.engineFile));
    QFile::remove(brokenNote(where));
    m_entries.at(spec.id).broken.reset();
}

const SpeechModelSpec& SpeechModelStore::recognizer() const {
    return SpeechModelCatalog::recognizer(m_settings.speechRecognizer());
}

SpeechModelStatus SpeechModelStore::recognizerStatus(bool hasEngine, const std::optional<QUrl>& server) const {
    // A server that is set takes precedence over the local model, whatever the state of its files.
    if (server)
        return {"Whisper server · " + server->authority(), "good"};
    return describe(recognizer(), hasEngine, "PocketSphinx", "whisper.cpp");
}

SpeechModelStatus SpeechModelStore::voiceStatus(bool hasEngine) const {
    return describe(SpeechModelCatalog::defaultVoice(), hasEngine, "Flite", "ONNX Runtime");
}

SpeechModelStatus SpeechModelStore::describe(const SpeechModelSpec& spec, bool hasEngine, const QString& standIn,
                                             const QString& engine) const {
    const State now = state(spec.id);
    switch (now.kind) {
    case State::Kind::ready:
        if (hasEngine)
            return {spec.title + " · on this Mac", "good"};
        return {standIn + " · " + spec.title + " needs " + engine + " (run scripts/setup)", "neutral"};
    case State::Kind::downloading:
        // Rounds to the nearest whole, so 0.456 shows as 46%, while the exact fraction is passed
        // along as well.
        return {QString("Downloading %1 · %2%").arg(spec.title).arg(qRound(now.fraction * 100)),
                "busy",
                false,
                true,
                false,
                now.fraction};
    case State::Kind::verifying: return {"Checking " + spec.title + "…", "busy", false, true, false, 1};
    case State::Kind::failed:
        // Both cases have the kind `failed`; the entry's reason tells a damaged model from one
        // whose download or preparation did not succeed.
        if (const auto entry = m_entries.find(spec.id); entry != m_entries.end() && entry->second.broken)
            return {standIn + " · " + spec.title + " is broken: " + *entry->second.broken, "broken", true, false, true};
        return {standIn + " · could not fetch " + spec.title + ": " + now.message, "neutral", true};
    case State::Kind::notInstalled: break;
    }
    return {standIn + " · " + spec.title + " not downloaded", "neutral", true};
}

QList<ModelFile> SpeechModelStore::files(const SpeechModelSpec& spec) const {
    QList<ModelFile> targets;
    for (const BrainFile& file : spec.files)
        targets.append({folder(spec.id), file});
    return targets;
}

QCoro::Task<> SpeechModelStore::download(QString id) {
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        co_return;
    Entry& entry = found->second;
    const Kind kind = entry.state.kind;
    // `isWaiting` covers the time when the question is open and the state has not changed yet, so
    // a second call does not ask again.
    if (entry.isWaiting || kind == Kind::downloading || kind == Kind::verifying || kind == Kind::ready)
        co_return;
    const auto question = keepsDownloads(id) ? gettingQuestion({}, {entry.spec}) : gettingQuestion({entry.spec}, {});
    // When the store goes away during the question the answer is false, so nothing after the await
    // touches the store or its entry.
    if (co_await mayDownload(m_settings, m_confirmer, question, entry.isWaiting, m_lifetime.token()))
        co_await install(id);
}

// Asks one question for all the models that need getting, rather than one for each.
QCoro::Task<> SpeechModelStore::download(QStringList ids) {
    QStringList wanted;
    QList<SpeechModelSpec> fetched;
    QList<SpeechModelSpec> remade;
    for (const QString& id : std::as_const(ids)) {
        if (!needsDownload(id) || m_entries.at(id).isWaiting)
            continue;
        wanted << id;
        (keepsDownloads(id) ? remade : fetched) << m_entries.at(id).spec;
    }
    if (wanted.isEmpty())
        co_return;
    // Must come before the flags are set below: the single download returns at once for an entry
    // that is already waiting.
    if (wanted.size() == 1)
        co_return co_await download(wanted.first());
    const Confirmation question = gettingQuestion(fetched, remade);
    // Takes the flag that `mayDownload` sets. The entries' own flags are set by hand, because one
    // question stands for several of them.
    bool isWaiting = false;
    for (const QString& id : std::as_const(wanted))
        m_entries.at(id).isWaiting = true;
    const bool isAccepted = co_await mayDownload(m_settings, m_confirmer, question, isWaiting, m_lifetime.token());
    // Checked before anything else of the store is used: after a stop `m_entries` may be gone. A
    // plain refusal goes on to clear the flags.
    if (m_lifetime.token().stop_requested())
        co_return;
    // Cleared after a refusal too, or these models could not be asked for again.
    for (const QString& id : std::as_const(wanted))
        m_entries.at(id).isWaiting = false;
    if (!isAccepted)
        co_return;
    // Not awaited: a QCoro task starts when it is called and runs on after its handle is dropped,
    // so one model does not hold up the next.
    for (const QString& id : std::as_const(wanted))
        install(id); // side by side, each with its own progress
}

QCoro::Task<> SpeechModelStore::install(QString id) {
    // The reference is used across several awaits, so an entry must keep its place while its
    // install may run.
    Entry& entry = m_entries.at(id);
    const auto stop = entry.work->restart();
    const auto targets = files(entry.spec);
    // Has to be worked out before `removeFiles`, which deletes the markers and resets `broken`,
    // the two things that the answer depends on.
    const bool rechecks = keepsDownloads(id);
    if (entry.broken)
        removeFiles(entry.spec, rechecks);
    const auto onProgress = [this, id](DownloadProgress progress) {
        setState(id, progress.isVerifying ? State{.kind = Kind::verifying}
                                          : State{Kind::downloading, progress.fraction, progress.bytesPerSecond, {}});
    };
    const auto fetch = [&]() -> QCoro::Task<Result<>> {
        // What the downloads still need and, after them, what the conversion writes beside them.
        const bool isToMake = isMade(entry.spec) && !QFile::exists(folder(id) + '/' + entry.spec.engineFile);
        // For a new Whisper Base, 291,241,469 bytes to download and 147,951,482 to make come to
        // 439,192,951; with the spare room the disk must have 939,192,951 free.
        const qint64 needed = ModelDownload::missingBytes(targets) + (isToMake ? entry.spec.madeBytes : 0);
        // The disk is not asked when nothing is needed, and when the free space is unknown the
        // download goes ahead.
        if (const auto free = needed > 0 ? m_freeDiskBytes() : std::nullopt; free && *free < needed + spareDiskBytes)
            co_return fail("Needs " + ByteFormat::disk(needed + spareDiskBytes) + " free disk space");
        co_return co_await ModelDownload::run(targets, {m_http, m_addresses, *entry.disk, onProgress, stop});
    };
    Result<> done = co_await fetch();
    // A kept download that did not check out is gone now, and is fetched again.
    if (!done && rechecks && !stop.stop_requested() && ModelDownload::missingBytes(targets) > 0)
        done = co_await fetch();
    // Leaves without setting a state: `cancel` has already set one, and a newer install may be
    // reporting its own.
    if (stop.stop_requested())
        co_return;
    if (done) {
        // Preparing shows as verifying too, so the model does not count as ready while its engine
        // file is being made.
        setState(id, {.kind = Kind::verifying});
        // The worker gets copies of the preparer and the spec and uses only the static `folder`,
        // so it does not touch entries that belong to the store's thread.
        done = co_await Async::run(
            [prepare = m_prepare, spec = entry.spec]() -> Result<> {
                const QString made = folder(spec.id) + '/' + spec.engineFile;
                // A failure is passed on without a size marker. A model that is not made needs
                // none, as its downloads have markers of their own.
                if (const auto prepared = prepare(spec, folder(spec.id)); !prepared || !isMade(spec))
                    return prepared;
                return Files::write(sizeMarker(made), QByteArray::number(QFileInfo(made).size()),
                                    Files::Access::ownerOnly);
            },
            entry.disk.get());
        if (stop.stop_requested())
            co_return;
    }
    setState(id, done ? State{.kind = Kind::ready} : State{.kind = Kind::failed, .message = done.error().message});
}

bool SpeechModelStore::keepsDownloads(const QString& id) const {
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    // A damaged file may have its full size, so none is trusted. Only a file that Velmora made is known to be the
    // broken one: then the downloads it was made of are checked again, and kept if they are still whole.
    const Entry& entry = found->second;
    // All three must hold. A broken Whisper whose downloads are verified is converted again from
    // them; a broken Piper voice is fetched anew, since its engine file is the download.
    return entry.broken && isMade(entry.spec) && std::ranges::all_of(files(entry.spec), &ModelFile::isVerified);
}

qint64 SpeechModelStore::bytesToFetch(const QString& id) const {
    const SpeechModelSpec* found = spec(id);
    // 0 for an unknown ID, and for a broken model that is to be made again from its kept
    // downloads. Otherwise it is the full download, without deducting partial files.
    return found && !keepsDownloads(id) ? found->downloadBytes() : 0;
}

void SpeechModelStore::cancel(const QString& id) {
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    const Kind kind = found->second.state.kind;
    // Outside these two states there is no running work to stop, and a ready or failed model keeps
    // its state.
    if (kind != Kind::downloading && kind != Kind::verifying)
        return;
    // Stopped first, so that the install ends without a state of its own and the reset below
    // stands. No file is removed here, so a later install can continue from what is on disk.
    found->second.work->stop();
    setState(id, {});
}

void SpeechModelStore::setState(const QString& id, State state) {
    // The new state is stored before the signal, so listeners read the current one. Setting an
    // equal state stays silent, which spares them repeated progress reports.
    if (std::exchange(m_entries.at(id).state, state) != state)
        Q_EMIT stateChanged(id);
}
