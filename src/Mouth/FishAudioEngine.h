#pragma once

#include "Mouth/SpeechEngine.h"
#include "Support/HttpClient.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

class ServiceAddresses;

/// The Fish Audio cloud voice.
class FishAudioEngine final : public QObject, public SpeechEngine {
    Q_OBJECT

public:
    struct Connection {
        enum class Kind { notConfigured, checking, connected, failed };

        Kind kind = Kind::notConfigured;
        int latencyMS = 0; ///< When connected.
        QString message;   ///< When failed, for the user.

        bool operator==(const Connection&) const = default;
    };

private:
    /// The state of the latest check.
    OBSERVABLE_READONLY(FishAudioEngine::Connection, connection, setConnection)

public:
    FishAudioEngine(const AppSettings& settings, HttpClient& http, const ServiceAddresses& addresses);

    /// Has a word synthesized to see whether key and voice work. It supersedes a check that is still running.
    QCoro::Task<> checkConnection();

    /// The key and the voice model are still the ones that the latest check was made with.
    bool checkedCurrentSettings() const { return m_checkedSettings == settingsFingerprint(); }

    QString displayName() const override { return "Fish Audio"; }
    bool canSpeak(const VoiceStyle& style) const override;
    Stream<AudioClip> synthesize(const QString& sentence, const VoiceStyle& style) override;

private:
    HttpRequest request(const QString& text, double rate) const;
    QByteArray settingsFingerprint() const;

    const AppSettings& m_settings;
    HttpClient& m_http;
    const ServiceAddresses& m_addresses;
    StopScope m_check;
    QByteArray m_checkedSettings;
};
