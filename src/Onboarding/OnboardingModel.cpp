/*
 * Moves the first-run wizard through its five steps and decides when each may be left. advance()
 * and goBack() both go through go(), which changes the step on a later turn of the event loop, and
 * canContinue() guards only the way forward. On the last step a timed hold of the shortcut, a skip
 * or a refused shortcut opens the way to launch(), which stores the invite code and emits the
 * survey. The allowed apps are not kept here but read from the PermissionManager each time.
 */
#include "Onboarding/OnboardingModel.h"

#include "Settings/KeychainStore.h"
#include "Tools/Apps/PermissionManager.h"

#include <cmath>

using namespace std::chrono_literals;

OnboardingModel::OnboardingModel(Defaults& defaults, PermissionManager& permissions, KeychainStore& keychain,
                                 std::unique_ptr<EngineBootstrapper> bootstrapper, Clock clock)
    : m_defaults(defaults),
      m_permissions(permissions),
      m_keychain(keychain),
      m_bootstrapper(std::move(bootstrapper)),
      m_clock(std::move(clock)),
      m_recordedCombo(HotKeyCombo::savedOrDefault(defaults)) {
    m_levelTimer.setInterval(33ms);
    connect(&m_levelTimer, &QTimer::timeout, this, [this] {
        const double t = m_levelClock.nsecsElapsed() / 1e9;
        // The product of the sines lies between 0 and 1 once made absolute, so the level stays
        // between 0.35 and 1. At t = 0 it is 0.35, the value that hotKeyPressed() sets; at t = 0.2
        // it is about 0.91.
        setLevel(std::abs(std::sin(8.5 * t) * std::sin(2.3 * t + 0.6)) * 0.65 + 0.35);
    });
    connect(&m_permissions, &PermissionManager::selectedAppsChanged, this, &OnboardingModel::selectedAppsChanged);

    // canContinue is computed, not stored, so whatever it reads must announce a change here. A new
    // condition in canContinue() needs its own connection, or the bound button would go stale.
    const auto recheck = [this] { Q_EMIT canContinueChanged(); };
    connect(this, &OnboardingModel::stepChanged, this, recheck);
    connect(this, &OnboardingModel::userNameChanged, this, recheck);
    connect(this, &OnboardingModel::acceptedTermsChanged, this, recheck);
    connect(this, &OnboardingModel::recordedComboChanged, this, recheck);
    connect(this, &OnboardingModel::testPassedChanged, this, recheck);
    connect(this, &OnboardingModel::isShortcutUnavailableChanged, this, recheck);
    connect(m_bootstrapper.get(), &EngineBootstrapper::isFinishedChanged, this, recheck);
}

OnboardingModel::~OnboardingModel() = default;

QSet<QString> OnboardingModel::selectedApps() const {
    return m_permissions.selectedApps();
}

QStringList OnboardingModel::selectedAppList() const {
    QStringList list = m_permissions.selectedApps().values();
    list.sort();
    return list;
}

bool OnboardingModel::canContinue() const {
    switch (m_step) {
    case Step::engine: return m_bootstrapper->isFinished();
    case Step::identity: return !m_userName.trimmed().isEmpty();
    case Step::grounding: return m_acceptedTerms;
    case Step::apps: return true;
    // A shortcut must be recorded even when the desktop has refused it.
    case Step::hotkey: return m_recordedCombo && (m_testPassed || m_isShortcutUnavailable);
    }
    return false;
}

void OnboardingModel::advance() {
    if (!canContinue() || m_isMoving)
        return;
    if (m_step == Step::hotkey) {
        launch();
        return;
    }
    go(static_cast<Step>(stepIndex() + 1), 1);
}

void OnboardingModel::goBack() {
    if (m_step != Step::engine && !m_isMoving)
        go(static_cast<Step>(stepIndex() - 1), -1);
}

void OnboardingModel::go(Step target, int direction) {
    setDirection(direction);
    m_isMoving = true;
    // With this as the context object, the call is dropped if the wizard is destroyed first.
    // m_isMoving is cleared before the signal, so a slot may start the next move.
    QTimer::singleShot(0, this, [this, target] {
        m_isMoving = false;
        if (std::exchange(m_step, target) != target)
            Q_EMIT stepChanged();
    });
}

void OnboardingModel::toggle(const QString& bundleID) {
    m_permissions.setBundleAllowed(!m_permissions.selectedApps().contains(bundleID), bundleID);
}

bool OnboardingModel::isAppInstalled(const QString& bundleID) const {
    return m_permissions.isInstalled(bundleID);
}

int OnboardingModel::selectedCoreAppCount() const {
    const QSet<QString>& selected = m_permissions.selectedApps();
    return static_cast<int>(std::ranges::count_if(
        AccessibleApp::all(), [&](const AccessibleApp& app) { return selected.contains(app.bundleID); }));
}

void OnboardingModel::selectAllOrClear() {
    // Clearing empties the whole allow list, including apps outside the core set. With one core
    // app missing, the count falls short and the core apps are allowed instead.
    if (selectedCoreAppCount() == AccessibleApp::all().size())
        m_permissions.setSelectedApps({});
    else
        m_permissions.enableAll();
}

void OnboardingModel::hotKeyPressed(bool isToggled) {
    // A repeated press during a hold is ignored; otherwise it would restart the timing.
    if (m_step != Step::hotkey || !m_recordedCombo || m_isRecordingShortcut || m_hotKeyHeld)
        return;
    setHoldToggled(isToggled);
    setHotKeyHeld(true);
    m_pressedAt = m_clock();
    m_levelClock.start();
    setLevel(0.35);
    m_levelTimer.start();
}

void OnboardingModel::hotKeyReleased() {
    if (!m_hotKeyHeld)
        return;
    setHotKeyHeld(false);
    stopLevel();
    const auto held = m_pressedAt ? m_clock() - *std::exchange(m_pressedAt, std::nullopt) : 0ns;
    // A hold of 250 ms passes and one of 249 ms does not. A short hold never takes back an earlier
    // pass.
    if (held >= passingHold)
        setTestPassed(true);
}

void OnboardingModel::stopLevel() {
    m_levelTimer.stop();
    setLevel(0);
}

void OnboardingModel::beginRecordingShortcut() {
    setRecordingShortcut(true);
    setTestPassed(false);
    // Ending the hold here makes the later release of the old shortcut a no-op, so it cannot pass
    // the test for the new one.
    setHotKeyHeld(false);
    m_pressedAt.reset();
    stopLevel();
}

void OnboardingModel::recordCustomCombo(HotKeyCombo combo) {
    if (m_recordedCombo != combo) {
        m_recordedCombo = combo;
        Q_EMIT recordedComboChanged();
    }
    setRecordingShortcut(false);
    setTestPassed(false);
}

void OnboardingModel::skipHotKeyTest() {
    if (!m_recordedCombo) {
        m_recordedCombo = HotKeyCombo::savedOrDefault(m_defaults);
        Q_EMIT recordedComboChanged();
        Q_EMIT comboToRegister(*m_recordedCombo);
    }
    setRecordingShortcut(false);
    setTestPassed(true);
}

void OnboardingModel::launch() {
    if (const QString code = m_groundingPassword.trimmed(); !code.isEmpty())
        m_keychain.set(code, inviteCodeItem);
    // Cleared before the signal, so that receivers no longer find the code in the model.
    setGroundingPassword({});
    Q_EMIT launched(payload());
}

InstallResponse OnboardingModel::payload() const {
    return {.userName = m_userName.trimmed(), .referredBy = m_referredBy.trimmed(), .groundingPassword = {}};
}
