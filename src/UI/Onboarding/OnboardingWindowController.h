#pragma once

#include "UI/Onboarding/OnboardingViewModel.h"

#include <QQuickWindow>

class Defaults;
class KeychainStore;
class PermissionManager;

/// The first-run wizard's window. Each window starts the wizard over with a new model. Finishing stores that the
/// wizard is done and emits `finished`; closing the window early stores nothing, so the wizard comes back next time.
/// Both leave the shortcut registered.
class OnboardingWindowController : public QObject {
    Q_OBJECT

public:
    using BootstrapperFactory = std::function<std::unique_ptr<EngineBootstrapper>()>;

    OnboardingWindowController(Defaults& defaults, PermissionManager& permissions, KeychainStore& keychain,
                               HotKeyManager& hotKeys, DesktopShortcut& desktopShortcut,
                               BootstrapperFactory makeBootstrapper = EngineBootstrapper::forThisMachine);
    ~OnboardingWindowController() override;

    /// Builds the window if there is none, and brings it to the front.
    void show();
    bool isVisible() const { return m_window && m_window->isVisible(); }

    /// Null while there is no window.
    OnboardingModel* model() const { return m_model.get(); }
    QQuickWindow* window() const { return m_window.get(); }

    /// The global shortcut's press goes to the wizard while its window shows, instead of starting a turn.
    bool takesHotKeyPress() const { return isVisible(); }
    /// A press that holds until the next: the desktop's own shortcut gives no release. False while the wizard
    /// does not show, and so takes nothing.
    bool toggleHold();
    void hotKeyPressed();
    void hotKeyReleased();

Q_SIGNALS:
    /// The user finished the wizard; the survey row is to be sent.
    void finished(InstallResponse payload);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void finish(const InstallResponse& payload);
    void closedEarly();
    void discardWindow();
    void registerShortcut();
    void syncRegistration();
    bool handleKey(const QKeyEvent& event);

    Defaults& m_defaults;
    PermissionManager& m_permissions;
    KeychainStore& m_keychain;
    HotKeyManager& m_hotKeys;
    DesktopShortcut& m_desktopShortcut;
    BootstrapperFactory m_makeBootstrapper;
    std::unique_ptr<OnboardingModel> m_model;
    std::unique_ptr<OnboardingViewModel> m_viewModel;
    std::unique_ptr<QQuickWindow> m_window;
};
