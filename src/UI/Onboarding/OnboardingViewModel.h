#pragma once

#include "UI/Onboarding/OnboardingTypes.h"
#include "UI/Shortcuts/DesktopShortcutModel.h"

class HotKeyManager;

/// What the wizard's cards show that is worded from the model, and the card actions that touch the global shortcut.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the onboarding window")
    Q_PROPERTY(OnboardingModel* model READ model CONSTANT)

    Q_PROPERTY(QString shortcutTitle READ shortcutTitle NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutSubtitle READ shortcutSubtitle NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutStatus READ shortcutStatus NOTIFY shortcutChanged)
    /// "accent", "orange", "green", "red" or "secondary".
    Q_PROPERTY(QString shortcutTone READ shortcutTone NOTIFY shortcutChanged)
    Q_PROPERTY(QString mascotState READ mascotState NOTIFY shortcutChanged)
    Q_PROPERTY(bool showsRecorder READ showsRecorder NOTIFY shortcutChanged)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY shortcutChanged)
    Q_PROPERTY(QString comboText READ comboText NOTIFY shortcutChanged)
    /// Those of the keys that the desktop bound, where it says.
    Q_PROPERTY(QStringList keycapLabels READ keycapLabels NOTIFY shortcutChanged)
    /// The desktop gives no global shortcut, so the card shows how to make one of its own.
    Q_PROPERTY(bool needsDesktopShortcut READ needsDesktopShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(DesktopShortcutModel* desktopShortcut READ desktopShortcut CONSTANT)
    /// The desktop took the shortcut without keys; the user chooses them in its settings.
    Q_PROPERTY(bool awaitsDesktopKeys READ awaitsDesktopKeys NOTIFY shortcutChanged)
    Q_PROPERTY(QString meterValue READ meterValue NOTIFY meterChanged)
    /// When the level meter moves, as a screen reader says it: keys are named only where holding them talks.
    Q_PROPERTY(QString meterHint READ meterHint NOTIFY shortcutChanged)

    Q_PROPERTY(QVariantList apps READ apps CONSTANT)
    Q_PROPERTY(QString appCountText READ appCountText NOTIFY appsChanged)
    Q_PROPERTY(bool selectsAll READ selectsAll NOTIFY appsChanged)

public:
    OnboardingViewModel(OnboardingModel& model, HotKeyManager& hotKeys, DesktopShortcut& desktopShortcut,
                        QObject* parent = nullptr);

    OnboardingModel* model() const { return &m_model; }

    QString shortcutTitle() const;
    QString shortcutSubtitle() const;
    QString shortcutStatus() const;
    QString shortcutTone() const;
    QString mascotState() const;
    bool showsRecorder() const { return m_model.isRecordingShortcut() || !m_model.hasCombo(); }
    bool showsSkip() const;
    QString comboText() const { return keycapLabels().join(' '); }
    QStringList keycapLabels() const;
    bool needsDesktopShortcut() const;
    bool awaitsDesktopKeys() const;
    DesktopShortcutModel* desktopShortcut() { return &m_desktopShortcut; }
    QString meterValue() const;
    QString meterHint() const;

    /// The core apps, each {name, bundleID}.
    QVariantList apps() const;
    QString appCountText() const;
    /// The link selects every core app, rather than clearing them.
    bool selectsAll() const;

    /// {heading, body} for "terms" or "privacy".
    Q_INVOKABLE static QVariantList legalSections(const QString& document);

    /// The shortcut stops working until a new one is recorded, so that the keys reach the recorder.
    Q_INVOKABLE void changeShortcut();
    Q_INVOKABLE void skipTest();
    /// When the hotkey card comes on screen without a shortcut to test.
    Q_INVOKABLE void cardShown();

Q_SIGNALS:
    void shortcutChanged();
    void meterChanged();
    void appsChanged();

private:
    bool isUnavailable() const { return m_model.isShortcutUnavailable() && !showsRecorder(); }

    OnboardingModel& m_model;
    HotKeyManager& m_hotKeys;
    DesktopShortcutModel m_desktopShortcut;
};
