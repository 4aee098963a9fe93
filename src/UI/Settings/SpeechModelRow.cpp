/*
 * Backs one line of the voice page through two callbacks: `m_spec` names the model and
 * `m_describe` gives its status. Both are called afresh on each read, so the row follows a change
 * of model, and the store's `stateChanged` tells the bindings to read again. `recognizer` and
 * `voice` make the two kinds of row, and only the first fills in options and `m_choose`.
 */
#include "UI/Settings/SpeechModelRow.h"

#include "Core/ByteFormat.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/SystemVoice/PiperVoice.h"
#include "Settings/AppSettings.h"
#include "Settings/ServiceAddresses.h"

SpeechModelRow::SpeechModelRow(SpeechModelStore& store, Spec spec, Describe describe, QObject* parent)
    : QObject(parent), m_store(store), m_spec(std::move(spec)), m_describe(std::move(describe)) {
    connect(&m_store, &SpeechModelStore::stateChanged, this, &SpeechModelRow::changed);
}

std::unique_ptr<SpeechModelRow> SpeechModelRow::recognizer(SpeechModelStore& store, const ServiceAddresses& addresses,
                                                           AppSettings& settings) {
    const bool hasEngine = WhisperEngine::locate({}).has_value();
    // The callbacks hold the store, the addresses and, further down, the settings by reference, so
    // all three must outlive the row. `hasEngine` is copied in and keeps its value for the row's
    // life.
    auto row = std::make_unique<SpeechModelRow>(
        store, [&store]() -> const SpeechModelSpec& { return store.recognizer(); },
        [&store, &addresses, hasEngine] {
            return store.recognizerStatus(hasEngine, addresses.root(Service::whisper));
        });
    // Filled before the row is handed out: `options` is a CONSTANT property, so QML would not hear
    // of a later change.
    for (const SpeechModelSpec& spec : SpeechModelCatalog::recognizers())
        row->m_options.append(
            QVariantMap{{"value", spec.id}, {"title", spec.title + " · " + ByteFormat::disk(spec.downloadBytes())}});
    row->m_choose = [&settings](const QString& id) { settings.setSpeechRecognizer(id); };
    return row;
}

std::unique_ptr<SpeechModelRow> SpeechModelRow::voice(SpeechModelStore& store) {
    const bool hasEngine = PiperVoice::locate({}).has_value();
    return std::make_unique<SpeechModelRow>(
        store, [] -> const SpeechModelSpec& { return SpeechModelCatalog::defaultVoice(); },
        [&store, hasEngine] { return store.voiceStatus(hasEngine); });
}

QString SpeechModelRow::actionTitle() const {
    const auto status = m_describe();
    if (status.canCancel)
        return "Cancel";
    // Tested ahead of `canDownload`, so a broken model that can be downloaded reads "Get again"
    // and not the title with the size.
    if (status.isBroken)
        return "Get again";
    if (status.canDownload)
        return "Get (" + ByteFormat::disk(m_spec().downloadBytes()) + ")";
    return {};
}

// The id comes from `m_spec` at the call, so it is that of the model the row names at that moment.
void SpeechModelRow::act() {
    if (m_describe().canCancel)
        m_store.cancel(m_spec().id);
    else
        m_store.download(m_spec().id);
}

// Does nothing in a row without `m_choose`, such as the one from `voice`, or for the id already
// chosen. The row stores no id of its own: `chosen` goes on reading `m_spec`.
void SpeechModelRow::choose(const QString& id) {
    if (m_choose && id != chosen())
        m_choose(id);
}
