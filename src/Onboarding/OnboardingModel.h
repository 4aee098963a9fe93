#pragma once

#include "Cloud/InstallResponse.h"
#include "Input/HotKeyCombo.h"
#include "Onboarding/EngineBootstrapper.h"

#include <QElapsedTimer>
#include <QTimer>

class Defaults;
class KeychainStore;
class PermissionManager;

/// The state of the first-run wizard and the rules that move it on. One lives as long as one wizard window.
class OnboardingModel : public QObject {
    Q_OBJECT

public:
    enum class Step { engine, identity, grounding, apps, hotkey };
    Q_ENUM(Step)

private:
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    OBSERVABLE_READONLY(int, direction, setDirection, 1)
    Q_PROPERTY(EngineBootstrapper* bootstrapper READ bootstrapper CONSTANT)
    OBSERVABLE(QString, userName, setUserName)
    OBSERVABLE(QString, referredBy, setReferredBy)
    /// The optional invite code. It goes to the keyring at launch, and nowhere else.
    OBSERVABLE(QString, groundingPassword, setGroundingPassword)
    OBSERVABLE(bool, acceptedTerms, setAcceptedTerms, false)
    /// "terms", "privacy", or empty while no legal sheet is open.
    OBSERVABLE(QString, presentedLegal, setPresentedLegal)
    Q_PROPERTY(QStringList selectedApps READ selectedAppList NOTIFY selectedAppsChanged)
    Q_PROPERTY(QStringList keycapLabels READ keycapLabels NOTIFY recordedComboChanged)
    Q_PROPERTY(bool hasCombo READ hasCombo NOTIFY recordedComboChanged)
    OBSERVABLE_READONLY(bool, isRecordingShortcut, setRecordingShortcut, false)
    OBSERVABLE_READONLY(bool, hotKeyHeld, setHotKeyHeld, false)
    /// The hold was begun by a press that the next one ends, such as the desktop's own shortcut.
    OBSERVABLE_READONLY(bool, isHoldToggled, setHoldToggled, false)
    OBSERVABLE_READONLY(bool, testPassed, setTestPassed, false)
    /// The desktop refused the shortcut: the test cannot be held, so it does not stand in the way of launching.
    OBSERVABLE(bool, isShortcutUnavailable, setShortcutUnavailable, false)
    /// The meter's level while the shortcut is held, between 0.35 and 1; 0 otherwise. It is drawn, not heard.
    OBSERVABLE_READONLY(double, level, setLevel, 0)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY canContinueChanged)

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds passingHold{250};
    /// The keyring item of the invite code. Nothing reads it back.
    static inline const QString inviteCodeItem = "velmora-local-grounding-passphrase";

    OnboardingModel(Defaults& defaults, PermissionManager& permissions, KeychainStore& keychain,
                    std::unique_ptr<EngineBootstrapper> bootstrapper, Clock clock = std::chrono::steady_clock::now);
    ~OnboardingModel() override;

    Step step() const { return m_step; }
    int stepIndex() const { return static_cast<int>(m_step); }
    static int stepCount() { return 5; }
    EngineBootstrapper* bootstrapper() const { return m_bootstrapper.get(); }

    /// Read from and written to the allow list itself, so that a change made elsewhere is never undone here.
    QSet<QString> selectedApps() const;
    QStringList selectedAppList() const;

    const std::optional<HotKeyCombo>& recordedCombo() const { return m_recordedCombo; }
    bool hasCombo() const { return m_recordedCombo.has_value(); }
    QStringList keycapLabels() const { return m_recordedCombo ? m_recordedCombo->keycapLabels() : QStringList(); }

    bool canContinue() const;

    /// The next step, or the launch on the last one. Nothing while the step may not be left, or while a move is under
    /// way, so that one key press moves one step.
    Q_INVOKABLE void advance();
    Q_INVOKABLE void goBack();

    /// Sets the direction now and the step on the next turn of the event loop, so that the slide knows its way.
    void go(Step target, int direction);

    Q_INVOKABLE void toggle(const QString& bundleID);
    /// Allows exactly the core apps, or none once they all are.
    Q_INVOKABLE void selectAllOrClear();
    /// Of the core apps only; others allowed elsewhere are not on this card.
    Q_INVOKABLE int selectedCoreAppCount() const;
    bool isAppInstalled(const QString& bundleID) const;

    void hotKeyPressed(bool isToggled = false);
    void hotKeyReleased();
    Q_INVOKABLE void beginRecordingShortcut();
    void recordCustomCombo(HotKeyCombo combo);
    Q_INVOKABLE void skipHotKeyTest();

    void launch();

    /// The survey row. The invite code is never in it.
    InstallResponse payload() const;

Q_SIGNALS:
    void stepChanged();
    void selectedAppsChanged();
    void recordedComboChanged();
    void canContinueChanged();
    /// A shortcut should become the global one and be saved.
    void comboToRegister(HotKeyCombo combo);
    void launched(InstallResponse payload);

private:
    void stopLevel();

    Defaults& m_defaults;
    PermissionManager& m_permissions;
    KeychainStore& m_keychain;
    std::unique_ptr<EngineBootstrapper> m_bootstrapper;
    Clock m_clock;
    Step m_step = Step::engine;
    bool m_isMoving = false;
    std::optional<HotKeyCombo> m_recordedCombo;
    std::optional<std::chrono::steady_clock::time_point> m_pressedAt;
    QTimer m_levelTimer;
    QElapsedTimer m_levelClock;
};
