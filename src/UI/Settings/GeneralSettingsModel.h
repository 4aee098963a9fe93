#pragma once

#include "Input/HotKeyCombo.h"
#include "Support/StopScope.h"
#include "UI/Shortcuts/DesktopShortcutModel.h"

#include <QPointer>
#include <QQmlEngine>
#include <QWindow>

class AlwaysOnCoPilotService;
class AppSettings;
class AppState;
class AppUpdateService;
class Defaults;
class HotKeyManager;
class PendingUploadQueue;
class TTSService;

/// The "Settings" page: the version and its update, the push-to-talk shortcut and its recorder, how the bar closes,
/// the default mode, launch at login, the co-pilot, and a summary of the active configuration.
class GeneralSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")

    Q_PROPERTY(QString versionLabel READ versionLabel CONSTANT)
    Q_PROPERTY(QString updateTitle READ updateTitle NOTIFY updateChanged)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY updateChanged)
    Q_PROPERTY(QString updateProblem READ updateProblem NOTIFY updateChanged)
    Q_PROPERTY(bool isCheckingForUpdates READ isCheckingForUpdates NOTIFY updateChanged)

    Q_PROPERTY(QStringList keycapLabels READ keycapLabels NOTIFY comboChanged)
    Q_PROPERTY(QString keysText READ keysText NOTIFY comboChanged)
    Q_PROPERTY(QString shortcutHint READ shortcutHint NOTIFY comboChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString recorderNote READ recorderNote NOTIFY recorderNoteChanged)
    Q_PROPERTY(bool isHotKeyHeld READ isHotKeyHeld NOTIFY isHotKeyHeldChanged)
    /// The desktop gives no global shortcut, so the page shows how to make one of its own.
    Q_PROPERTY(bool needsDesktopShortcut READ needsDesktopShortcut NOTIFY comboChanged)
    Q_PROPERTY(DesktopShortcutModel* desktopShortcut READ desktopShortcut CONSTANT)
    /// Instead of keycaps, where there are no keys to show: "None on this desktop", "No keys yet".
    Q_PROPERTY(QString missingKeysText READ missingKeysText NOTIFY comboChanged)

    Q_PROPERTY(QVariantList dismissOptions READ dismissOptions CONSTANT)
    Q_PROPERTY(QString dismissBehavior READ dismissBehavior WRITE setDismissBehavior NOTIFY dismissBehaviorChanged)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(QString launchAtLoginProblem READ launchAtLoginProblem NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool coPilotEnabled READ coPilotEnabled WRITE setCoPilotEnabled NOTIFY coPilotEnabledChanged)
    Q_PROPERTY(QString coPilotStatus READ coPilotStatus NOTIFY coPilotEnabledChanged)
    Q_PROPERTY(bool canPreviewCoPilot READ canPreviewCoPilot CONSTANT)

    Q_PROPERTY(QString selectedBrainName READ selectedBrainName NOTIFY configurationChanged)
    Q_PROPERTY(QString voiceOutput READ voiceOutput NOTIFY configurationChanged)
    Q_PROPERTY(QString appAccessText READ appAccessText NOTIFY refreshed)
    Q_PROPERTY(QString pendingUploadText READ pendingUploadText NOTIFY refreshed)

public:
    struct Services {
        AppState& state;
        AppSettings& settings;
        AppUpdateService& updater;
        HotKeyManager& hotKeys;
        DesktopShortcut& desktopShortcut;
        const Defaults& defaults;
        const PendingUploadQueue& uploads;
        const TTSService& voice;
        /// Launch at login: whether it is on, and switching it.
        std::function<bool()> isLaunchingAtLogin;
        std::function<Result<>(bool)> setLaunchingAtLogin;
        /// The co-pilot, to show what it watches and to preview its pill; none leaves both out.
        AlwaysOnCoPilotService* coPilot = nullptr;
    };

    explicit GeneralSettingsModel(Services services, QObject* parent = nullptr);
    /// Leaving the page while recording brings back the saved shortcut.
    ~GeneralSettingsModel() override;

    QString versionLabel() const;
    QString updateTitle() const;
    QString updateVersion() const;
    QString updateProblem() const;
    bool isCheckingForUpdates() const;
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void installUpdate();

    /// Of the shortcut in use, which follows each registration, as the desktop bound it where it says.
    QStringList keycapLabels() const;
    QString keysText() const;
    QString shortcutHint() const;
    bool isRecording() const { return m_isRecording; }
    QString recorderNote() const { return m_recorderNote; }
    bool isHotKeyHeld() const;
    bool needsDesktopShortcut() const;
    QString missingKeysText() const;
    DesktopShortcutModel* desktopShortcut() { return &m_desktopShortcut; }

    /// Push-to-talk is off until a key is taken, Escape is pressed or recording is cancelled.
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void cancelRecording() { stopRecording(true); }

    /// The ways the bar can close, as a picker offers them; the Advanced page offers the same.
    static QVariantList dismissOptions();
    QString dismissBehavior() const;
    void setDismissBehavior(const QString& behavior);
    static QVariantList modeOptions();
    QString mode() const;
    void setMode(const QString& mode);
    bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool isOn);
    QString launchAtLoginProblem() const { return m_launchAtLoginProblem; }
    bool coPilotEnabled() const;
    void setCoPilotEnabled(bool isOn);
    /// What the co-pilot watches and what is in front, or what it would do while it is off.
    QString coPilotStatus() const;
    bool canPreviewCoPilot() const { return m_services.coPilot; }
    /// Shows the pill for the watched folder now, whatever the settings.
    Q_INVOKABLE void previewCoPilot();

    QString selectedBrainName() const;
    QString voiceOutput() const;
    QString appAccessText() const;
    QString pendingUploadText() const;

    /// Reads again what is not observable.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void pageHidden() { stopRecording(true); }

Q_SIGNALS:
    void updateChanged();
    void comboChanged();
    void isRecordingChanged();
    void recorderNoteChanged();
    void isHotKeyHeldChanged();
    void dismissBehaviorChanged();
    void modeChanged();
    void launchAtLoginChanged();
    void coPilotEnabledChanged();
    void configurationChanged();
    void refreshed();
    void showOnboarding();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRecording(bool isRecording);
    void setRecorderNote(const QString& note);
    void stopRecording(bool restoreSaved);
    QCoro::Task<> take(HotKeyCombo combo);
    QCoro::Task<> restoreSaved();

    Services m_services;
    DesktopShortcutModel m_desktopShortcut;
    bool m_isRecording = false;
    QPointer<QWindow> m_grabbingWindow; ///< Holds the keyboard while recording.
    QString m_recorderNote;
    bool m_launchAtLogin = false;
    QString m_launchAtLoginProblem;
    QSet<QString> m_selectedApps;
    qsizetype m_pendingUploads = 0;
    StopScope m_registering;
};
