#pragma once

#include "Support/Observable.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class FishAudioEngine;
class HotKeyManager;
class KeychainStore;
class SupabaseConfig;

/// The "Advanced" page: the scorecards, the engine and listening options, the cloud keys and router, the review
/// webhook and the cloud voice with its connection check.
///
/// Each key's status says only what is known: in the keyring, still being saved, or why the keyring refused it.
class AdvancedSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")

    /// Whoever opens the page may set these first, to open it on one of its disclosures.
    OBSERVABLE(bool, isTrainingEvalExpanded, setTrainingEvalExpanded, true)
    OBSERVABLE(bool, isExperimentalVoiceExpanded, setExperimentalVoiceExpanded, false)
    /// The scorecard panel's view, such as "Data/InstrumentsTrainingScorecardView", and its model.
    Q_PROPERTY(QString scorecardView READ scorecardView CONSTANT)
    Q_PROPERTY(QObject* scorecardModel READ scorecardModel CONSTANT)

    Q_PROPERTY(QString dismissBehavior READ dismissBehavior WRITE setDismissBehavior NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList dismissBehaviors READ dismissBehaviors CONSTANT)
    Q_PROPERTY(QString filePolicy READ filePolicy WRITE setFilePolicy NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList filePolicies READ filePolicies CONSTANT)
    Q_PROPERTY(bool keepBrainWarm READ keepBrainWarm WRITE setKeepBrainWarm NOTIFY settingsChanged)
    Q_PROPERTY(bool finalWordGrace READ finalWordGrace WRITE setFinalWordGrace NOTIFY settingsChanged)
    /// Names the shortcut as it is now.
    Q_PROPERTY(QString finalWordGraceHelp READ finalWordGraceHelp NOTIFY shortcutChanged)

    /// Each status is a `text` and a `tone`: "good", "busy", "warning", "failed" or "neutral".
    Q_PROPERTY(QVariantMap anthropicStatus READ anthropicStatus NOTIFY keysChanged)
    Q_PROPERTY(QString geminiKey READ geminiKey WRITE setGeminiKey NOTIFY keysChanged)
    Q_PROPERTY(QVariantMap geminiKeyStatus READ geminiKeyStatus NOTIFY keysChanged)
    Q_PROPERTY(QString cloudProject READ cloudProject CONSTANT)
    Q_PROPERTY(QString routerURL READ routerURL WRITE setRouterURL NOTIFY settingsChanged)
    Q_PROPERTY(QString routerKey READ routerKey WRITE setRouterKey NOTIFY keysChanged)
    Q_PROPERTY(QVariantMap routerKeyStatus READ routerKeyStatus NOTIFY keysChanged)
    Q_PROPERTY(QString routerModel READ routerModel WRITE setRouterModel NOTIFY settingsChanged)
    Q_PROPERTY(QString webhookURL READ webhookURL WRITE setWebhookURL NOTIFY settingsChanged)

    Q_PROPERTY(bool fishEnabled READ fishEnabled WRITE setFishEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QString fishKey READ fishKey WRITE setFishKey NOTIFY keysChanged)
    Q_PROPERTY(QVariantMap fishKeyStatus READ fishKeyStatus NOTIFY keysChanged)
    Q_PROPERTY(QString fishModelID READ fishModelID WRITE setFishModelID NOTIFY settingsChanged)
    Q_PROPERTY(bool isFishConfigured READ isFishConfigured NOTIFY keysChanged)
    Q_PROPERTY(QVariantMap fishStatus READ fishStatus NOTIFY fishStatusChanged)

public:
    struct Services {
        AppSettings& settings;
        KeychainStore& keychain;
        const SupabaseConfig& config;
        FishAudioEngine& fish;
        const HotKeyManager& hotKeys;
        QString scorecardView{};
        std::unique_ptr<QObject> scorecardModel{};
    };

    explicit AdvancedSettingsModel(Services services);
    ~AdvancedSettingsModel() override;

    QString scorecardView() const { return m_scorecardView; }
    QObject* scorecardModel() const { return m_scorecardModel.get(); }

    QString dismissBehavior() const;
    void setDismissBehavior(const QString& behavior);
    QVariantList dismissBehaviors() const;
    QString filePolicy() const;
    void setFilePolicy(const QString& policy);
    QVariantList filePolicies() const;
    bool keepBrainWarm() const;
    void setKeepBrainWarm(bool isOn);
    bool finalWordGrace() const;
    void setFinalWordGrace(bool isOn);
    QString finalWordGraceHelp() const;

    QVariantMap anthropicStatus() const;
    QString geminiKey() const;
    void setGeminiKey(const QString& key);
    QVariantMap geminiKeyStatus() const;
    QString cloudProject() const;
    QString routerURL() const;
    void setRouterURL(const QString& url);
    QString routerKey() const;
    void setRouterKey(const QString& key);
    QVariantMap routerKeyStatus() const;
    QString routerModel() const;
    void setRouterModel(const QString& model);
    QString webhookURL() const;
    void setWebhookURL(const QString& url);

    bool fishEnabled() const;
    /// Switching the cloud voice on checks it.
    void setFishEnabled(bool isOn);
    QString fishKey() const;
    void setFishKey(const QString& key);
    QVariantMap fishKeyStatus() const;
    QString fishModelID() const;
    void setFishModelID(const QString& id);
    bool isFishConfigured() const;
    QVariantMap fishStatus() const;

    /// Checks the cloud voice with the key and model as they are.
    Q_INVOKABLE void verifyFish();

Q_SIGNALS:
    void settingsChanged();
    void keysChanged();
    void shortcutChanged();
    void fishStatusChanged();

private:
    QVariantMap keyStatus(const QString& item) const;

    Services m_services;
    AppSettings& m_settings;
    KeychainStore& m_keychain;
    QString m_scorecardView;
    std::unique_ptr<QObject> m_scorecardModel;
};
