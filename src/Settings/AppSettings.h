#pragma once

#include "Core/BrainTier.h"
#include "Platform/Defaults/Defaults.h"

#include <QObject>

class Deployment;
class KeychainStore;
class ServiceAddresses;
class SupabaseConfig;

enum class FileDownloadAndDeletePermissionMode { alwaysAsk, neverDelete, neverAsk };

constexpr auto rawValues(FileDownloadAndDeletePermissionMode) {
    return std::array{"always_ask", "never_delete", "never_ask"};
}

enum class CommandBarDismissBehavior { closeButtonOrEscOnly, clickOutsideWhenIdle };

constexpr auto rawValues(CommandBarDismissBehavior) {
    return std::array{"close_button_or_esc", "click_outside_when_idle"};
}

// clang-format off
/// A property that is read from the defaults once and written through on every assignment.
#define SETTING(Type, name, setter, key, fallback)                                                                     \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                                  \
public:                                                                                                                \
    Type name() const { return m_##name; }                                                                             \
    void setter(Type value) {                                                                                          \
        m_defaults.set(key, encode(value));                                                                            \
        if (std::exchange(m_##name, value) != value)                                                                   \
            Q_EMIT name##Changed();                                                                                    \
    }                                                                                                                  \
    Q_SIGNAL void name##Changed();                                                                                     \
private:                                                                                                               \
    Type m_##name = load<Type>(key, fallback);
// clang-format on

/// The user's preferences. Stored values are clamped when they are loaded; assignments are stored as they are.
class AppSettings : public QObject {
    Q_OBJECT
    Defaults& m_defaults; // First, since the settings below load from it.

    // clang-format off
    SETTING(BrainTier, selectedBrain, setSelectedBrain, "velmora.brain.selected", BrainTier::nimbel)
    SETTING(bool, keepBrainWarm, setKeepBrainWarm, "velmora.brain.keepWarm", true)
    SETTING(bool, speakReplies, setSpeakReplies, "velmora.voice.speakReplies", true)
    SETTING(double, speechRate, setSpeechRate, "velmora.voice.rate", 1)
    /// The speech model that writes the final transcript; empty for the catalogue's default.
    SETTING(QString, speechRecognizer, setSpeechRecognizer, "velmora.voice.recognizer", "")
    SETTING(QString, voiceID, setVoiceID, "velmora.voice.id", "kokoro:af_heart")
    SETTING(double, voicePitchSemitones, setVoicePitchSemitones, "velmora.voice.pitchSemitones", 0)
    SETTING(double, voiceWarmth, setVoiceWarmth, "velmora.voice.warmth", 0)
    SETTING(double, voiceExpressiveness, setVoiceExpressiveness, "velmora.voice.expressiveness", 1)
    SETTING(QString, voiceBlendSecondaryID, setVoiceBlendSecondaryID, "velmora.voice.blendSecondaryID", "")
    SETTING(double, voiceBlendMix, setVoiceBlendMix, "velmora.voice.blendMix", 0)
    SETTING(QString, voicePersonaPreset, setVoicePersonaPreset, "velmora.voice.personaPreset", "default")
    SETTING(bool, finalWordGrace, setFinalWordGrace, "velmora.ears.finalWordGrace", false)
    SETTING(bool, fishEnabled, setFishEnabled, "velmora.fish.enabled", false)
    SETTING(QString, fishModelID, setFishModelID, "velmora.fish.modelID", "")
    SETTING(QString, quilloBaseURL, setQuilloBaseURL, "velmora.quillo.baseURL", "")
    SETTING(QString, quilloModel, setQuilloModel, "velmora.quillo.model", "")
    SETTING(QString, betaReviewWebhookURL, setBetaReviewWebhookURL, "velmora.beta.reviewWebhookURL", "")
    SETTING(bool, coPilotEnabled, setCoPilotEnabled, "velmora.copilot.enabled", false)
    SETTING(bool, coPilotPaused, setCoPilotPaused, "velmora.copilot.paused", false)
    SETTING(QString, selectedQuilloConfigID, setSelectedQuilloConfigID,
            "velmora.quillo.selectedConfigID", "velmora-quillo-haiku-5-5")
    SETTING(FileDownloadAndDeletePermissionMode, filePermissionMode, setFilePermissionMode,
            "velmora.files.permissionMode", FileDownloadAndDeletePermissionMode::alwaysAsk)
    SETTING(CommandBarDismissBehavior, commandBarDismissBehavior, setCommandBarDismissBehavior,
            "velmora.commandBar.dismissBehavior", CommandBarDismissBehavior::closeButtonOrEscOnly)
    // clang-format on

    Q_PROPERTY(QString fishAPIKey READ fishAPIKey WRITE setFishAPIKey NOTIFY keysChanged)
    Q_PROPERTY(QString quilloAPIKey READ quilloAPIKey WRITE setQuilloAPIKey NOTIFY keysChanged)
    Q_PROPERTY(QString geminiAPIKey READ geminiAPIKey WRITE setGeminiAPIKey NOTIFY keysChanged)
    Q_PROPERTY(bool isFishConfigured READ isFishConfigured NOTIFY keysChanged)
    Q_PROPERTY(bool isSkerraAvailable READ isSkerraAvailable NOTIFY keysChanged)
    Q_PROPERTY(bool isQuilloConfigured READ isQuilloConfigured NOTIFY keysChanged)

public:
    AppSettings(Defaults& defaults, KeychainStore& keychain, const SupabaseConfig& config,
                const ServiceAddresses& addresses, const Deployment& deployment);
    static AppSettings& shared();

    /// The keys as they were typed. The setters never wait; KeychainStore tells how the write went.
    QString fishAPIKey() const;
    QString quilloAPIKey() const;
    QString geminiAPIKey() const;
    void setFishAPIKey(const QString& key);
    void setQuilloAPIKey(const QString& key);
    void setGeminiAPIKey(const QString& key);

    /// The key for each vendor, empty when there is none. A router key of that vendor's form serves too.
    QString activeGeminiKey() const;
    QString activeAnthropicKey() const;
    static bool isGoogleKey(const QString& key);
    static bool isAnthropicKey(const QString& key);

    bool isFishConfigured() const;
    bool isSkerraAvailable() const;
    bool isQuilloConfigured() const;

    /// The router's address, key and model are all given.
    bool hasCompleteRouter() const;
    /// Why the router fields do not make a router although a router key is in them: the field to mend and the
    /// reason, worded for the user. Nothing when there is no router key, when they do, or when the key goes straight
    /// to its vendor.
    struct RouterProblem {
        QString field;
        QString reason;
    };
    std::optional<RouterProblem> routerProblem() const;

Q_SIGNALS:
    /// A key changed, or another setting that decides whether a cloud service is configured.
    void keysChanged();

private:
    template <typename T>
    T load(const char* key, T fallback) const {
        if constexpr (HasRawValues<T>)
            return fromRawValue<T>(m_defaults.string(key)).value_or(fallback);
        else if constexpr (std::is_same_v<T, bool>)
            return m_defaults.boolean(key, fallback);
        else if constexpr (std::is_same_v<T, double>)
            return m_defaults.number(key, fallback);
        else
            return m_defaults.string(key, fallback);
    }

    template <typename T>
    static QJsonValue encode(const T& value) {
        if constexpr (HasRawValues<T>)
            return rawValue(value);
        else
            return value;
    }

    void normalizeLoadedValues(const Deployment& deployment);
    QString key(const QString& item) const;
    void setKey(const QString& item, const QString& value);

    KeychainStore& m_keychain;
    const SupabaseConfig& m_config;
    const ServiceAddresses& m_addresses;
    QHash<QString, QString> m_typedKeys;
};
