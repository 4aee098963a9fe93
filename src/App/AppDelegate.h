#pragma once

#include "Core/LaunchFlags.h"
#include "Input/HotKeyManager.h"
#include "Pipeline/PipelineCoordinator.h"
#include "Pipeline/ScriptedRoles.h"
#include "UI/CoPilot/CoPilotWhisperController.h"
#include "UI/CommandBar/CommandBarController.h"
#include "UI/MenuBar/StatusItemController.h"
#include "UI/Onboarding/OnboardingWindowController.h"
#include "UI/Settings/SettingsWindowController.h"

/// Owns the long-lived objects and connects them. Each job's wiring is in a file of its own.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(LaunchFlags flags);

    /// Tidies up for quitting.
    ~AppDelegate() override;

    void launch();

    /// The first-run wizard; its `finished` says when the user completed it.
    OnboardingWindowController& onboarding() { return m_onboarding; }

    /// The program was started again while it runs.
    void reopen();

    /// The desktop's own shortcut ran `--toggle-listening`: each run starts or ends a hold, while the wizard shows
    /// its test, otherwise a turn.
    void toggleListening();

protected:
    /// Ctrl+Q quits from any window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TurnWiring.cpp
    PipelineCoordinator makeCoordinator();
    void wireTurn();
    void wireHotKey();
    void wireSpeechModels();
    QCoro::Task<> registerHotKey();

    // MenuWiring.cpp
    void wireMenu();
    void showAbout();

    // CoPilotWiring.cpp
    void wireCoPilot();

    // WindowWiring.cpp
    void wireWindows();
    void showFirstWindow();
    bool hasCompletedOnboarding() const;
    void openCommandBar();
    void onboardingFinished(const InstallResponse& payload);

    // BackgroundWork.cpp
    QCoro::Task<> startBackgroundWork();

    LaunchFlags m_flags;
    AppSettings& m_settings;
    HotKeyManager& m_hotKeys;
    AppState m_state;
    ScriptedListener m_scriptedEars;
    ScriptedBrain m_scriptedBrain;
    ScriptedVoice m_scriptedVoice;
    PipelineCoordinator m_coordinator;
    CommandBarController m_commandBar;
    StatusItemController m_statusItem;
    OnboardingWindowController m_onboarding;
    SettingsWindowController m_settingsWindow;
    std::unique_ptr<QQuickWindow> m_about;
    std::unique_ptr<CoPilotWhisperController> m_whisper;
    StopScope m_lifetime;
};
