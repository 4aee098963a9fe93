#include "UI/Settings/SpeechModelRow.h"

#include "Core/ByteFormat.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/SystemVoice/PiperVoice.h"
#include "Settings/ServiceAddresses.h"

SpeechModelRow::SpeechModelRow(SpeechModelStore& store, SpeechModelSpec spec, Describe describe, QObject* parent)
    : QObject(parent), m_store(store), m_spec(std::move(spec)), m_describe(std::move(describe)) {
    connect(&m_store, &SpeechModelStore::stateChanged, this, &SpeechModelRow::changed);
}

std::unique_ptr<SpeechModelRow> SpeechModelRow::recognizer(SpeechModelStore& store, const ServiceAddresses& addresses) {
    const bool hasEngine = WhisperEngine::locate({}).has_value();
    return std::make_unique<SpeechModelRow>(
        store, SpeechModelCatalog::defaultRecognizer(), [&store, &addresses, hasEngine] {
            return store.recognizerStatus(hasEngine, addresses.root(Service::whisper));
        });
}

std::unique_ptr<SpeechModelRow> SpeechModelRow::voice(SpeechModelStore& store) {
    const bool hasEngine = PiperVoice::locate({}).has_value();
    return std::make_unique<SpeechModelRow>(store, SpeechModelCatalog::defaultVoice(),
                                            [&store, hasEngine] { return store.voiceStatus(hasEngine); });
}

QString SpeechModelRow::actionTitle() const {
    const auto status = m_describe();
    if (status.canCancel)
        return "Cancel";
    if (status.isBroken)
        return "Get again";
    if (status.canDownload)
        return "Get (" + ByteFormat::disk(m_spec.downloadBytes()) + ")";
    return {};
}

void SpeechModelRow::act() {
    if (m_describe().canCancel)
        m_store.cancel(m_spec.id);
    else
        m_store.download(m_spec.id);
}
