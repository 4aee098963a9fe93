#include "App/AppDelegate.h"
#include "Brain/Local/BrainManager.h"
#include "Brain/Local/SpeechModels.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Ears/SpeechListener.h"
#include "Input/DesktopShortcut.h"
#include "Mouth/TTSService.h"
#include "Pipeline/Routes/ExchangeRecording.h"
#include "Pipeline/Routes/StandardRoutes.h"
#include "Settings/AppSettings.h"
#include "Support/Log.h"

LOG_CATEGORY(lcApp, "app")

PipelineCoordinator AppDelegate::makeCoordinator() {
    if (m_flags.usesDemoData())
        return {m_state, m_scriptedEars, m_scriptedBrain, m_scriptedVoice, m_settings, standardRoutes(m_state)};
    return {m_state,    SpeechListener::shared(), BrainManager::shared(), TTSService::shared(),
            m_settings, standardRoutes(m_state)};
}

void AppDelegate::wireTurn() {
    connect(&m_coordinator, &PipelineCoordinator::showBar, &m_commandBar, &CommandBarController::show);
    connect(&m_coordinator, &PipelineCoordinator::hideBar, &m_commandBar, &CommandBarController::hide);
    recordExchanges(m_coordinator, SecondBrainService::shared());

    const CommandBarModel* bar = &m_commandBar.model();
    connect(bar, &CommandBarModel::submit, &m_coordinator, &PipelineCoordinator::submitTyped);
    connect(bar, &CommandBarModel::dismiss, &m_coordinator, &PipelineCoordinator::cancelAndHide);
    connect(bar, &CommandBarModel::allowAndRunPermission, &m_coordinator,
            &PipelineCoordinator::allowAndRunPendingPermission);
}

void AppDelegate::wireSpeechModels() {
    if (m_flags.usesDemoData())
        return;
    // The chosen recognizer writes the final transcript once its model is there and whisper.cpp is found.
    const auto update = [] {
        auto& listener = SpeechListener::shared();
        const auto& store = SpeechModelStore::shared();
        const auto model = store.engineFile(store.recognizer().id);
        const auto setup = model.and_then(WhisperEngine::locate);
        if (!setup)
            listener.setWhisperEngine(nullptr);
        else if (!listener.whisperEngine() || listener.whisperEngine()->model() != setup->model)
            listener.setWhisperEngine(std::make_shared<WhisperEngine>(*setup));
    };
    // A Piper voice speaks as the system voice once it is there and ONNX Runtime is found.
    const auto updateVoice = [] {
        auto& tts = TTSService::shared();
        const auto model = SpeechModelStore::shared().engineFile(SpeechModelCatalog::defaultVoice().id);
        const auto setup = model.and_then(PiperVoice::locate);
        const auto config = model ? PiperVoice::Config::read(*model + ".json") : fail(Failure::unavailable({}));
        // A voice whose configuration is refused is not used at all: Flite speaks, and the voice shows as broken
        // with the reason until it is got again.
        if (model && !config) {
            qCWarning(lcApp).noquote() << "Flite speaks, since the Piper voice cannot be used:"
                                       << config.error().message;
            tts.setPiperVoice(nullptr);
            return SpeechModelStore::shared().markBroken(SpeechModelCatalog::defaultVoice().id, config.error().message);
        }
        if (!setup || !config)
            tts.setPiperVoice(nullptr);
        else if (!tts.piper().voice() || tts.piper().voice()->model() != setup->model)
            tts.setPiperVoice(std::make_shared<PiperVoice>(*setup, *config));
    };
    // A model that its engine cannot load is shown as broken, and the one that stood in says so once.
    SpeechListener::shared().setOnBrokenModel([](const QString& reason) {
        SpeechModelStore::shared().markBroken(SpeechModelStore::shared().recognizer().id, reason);
    });
    connect(&TTSService::shared(), &TTSService::piperVoiceBroken, this, [this](const QString& reason) {
        SpeechModelStore::shared().markBroken(SpeechModelCatalog::defaultVoice().id, reason);
        m_state.appendThought("Flite spoke, since the Piper voice could not be loaded: " + reason);
    });
    connect(&SpeechModelStore::shared(), &SpeechModelStore::stateChanged, this, update);
    connect(&SpeechModelStore::shared(), &SpeechModelStore::stateChanged, this, updateVoice);
    update();
    updateVoice();

    // They are part of getting ready: where the policy never asks, they come as soon as Velmora starts. A broken one
    // waits for the user's "Get again", so that a model its engine cannot load is not fetched at every start.
    if (m_settings.filePermissionMode() == FileDownloadAndDeletePermissionMode::neverAsk) {
        auto& store = SpeechModelStore::shared();
        QStringList missing;
        for (const auto* spec : {&store.recognizer(), &SpeechModelCatalog::defaultVoice()}) {
            if (store.needsDownload(spec->id) && !store.brokenReason(spec->id))
                missing << spec->id;
        }
        store.download(missing);
    }
}

void AppDelegate::wireHotKey() {
    // While the wizard shows, a hold of the shortcut is its test and starts no turn.
    connect(&m_hotKeys, &HotKeyManager::pressed, this, [this] {
        if (m_onboarding.takesHotKeyPress())
            m_onboarding.hotKeyPressed();
        else
            m_coordinator.hotKeyPressed();
    });
    connect(&m_hotKeys, &HotKeyManager::released, &m_onboarding, &OnboardingWindowController::hotKeyReleased);
    connect(&m_hotKeys, &HotKeyManager::released, &m_coordinator, &PipelineCoordinator::hotKeyReleased);

    const auto tellVoice = [this] { TTSService::shared().setTalkHint(m_hotKeys.spokenTalkHint()); };
    connect(&m_hotKeys, &HotKeyManager::keysChanged, this, tellVoice);
    tellVoice();
}

QCoro::Task<> AppDelegate::registerHotKey() {
    const QString keys = m_hotKeys.combo().display();
    const auto registered = co_await m_hotKeys.registerSaved();
    if (registered)
        qCInfo(lcApp).noquote() << "Hold" << keys << "to talk.";
    else if (m_hotKeys.offersNoGlobalShortcut())
        qCInfo(lcApp).noquote() << "Could not register" << keys
                                << "— this desktop gives apps no global shortcut. Give it one of its own that runs:"
                                << DesktopShortcut::command();
    else if (!registered.error().isCancelled())
        qCWarning(lcApp).noquote() << "Could not register" << keys << "— another app may own it.";
}
