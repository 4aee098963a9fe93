/*
 * Turns the speech store's status for the recognizer into the text, tone and button of one line.
 * Only the presence of an engine is remembered, from construction; the getters ask the store again
 * with the current Whisper address, and the store's `stateChanged` makes the bindings read them
 * again.
 */
#include "UI/Settings/RecognizerStatusModel.h"

#include "Brain/Local/SpeechModels.h"
#include "Core/ByteFormat.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Settings/ServiceAddresses.h"

RecognizerStatusModel::RecognizerStatusModel(SpeechModelStore& store, const ServiceAddresses& addresses,
                                             QObject* parent)
    : QObject(parent), m_store(store), m_addresses(addresses), m_hasEngine(WhisperEngine::locate({}).has_value()) {
    connect(&m_store, &SpeechModelStore::stateChanged, this, &RecognizerStatusModel::changed);
}

QString RecognizerStatusModel::description() const {
    return m_store.recognizerStatus(m_hasEngine, m_addresses.root(Service::whisper)).description;
}

QString RecognizerStatusModel::tone() const {
    return m_store.recognizerStatus(m_hasEngine, m_addresses.root(Service::whisper)).tone;
}

QString RecognizerStatusModel::actionTitle() const {
    const auto status = m_store.recognizerStatus(m_hasEngine, m_addresses.root(Service::whisper));
    // Cancelling is tested first, so it wins should a status allow both.
    if (status.canCancel)
        return "Cancel";
    if (status.canDownload)
        return "Get (" + ByteFormat::disk(SpeechModelCatalog::defaultRecognizer().downloadBytes()) + ")";
    return {};
}

// The status is asked for at the call, not remembered from the title. Whatever can't be cancelled
// goes to `download`.
void RecognizerStatusModel::act() {
    const QString id = SpeechModelCatalog::defaultRecognizer().id;
    if (m_store.recognizerStatus(m_hasEngine, m_addresses.root(Service::whisper)).canCancel)
        m_store.cancel(id);
    else
        m_store.download(id);
}
