#pragma once

#include "Mouth/SpeechEngine.h"
#include "Support/HttpClient.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

class ServiceAddresses;

/// The neural voices, from a Kokoro-FastAPI server on this machine.
class KokoroEngine final : public QObject, public SpeechEngine {
    Q_OBJECT

public:
    struct State {
        enum class Kind { idle, preparing, ready, unavailable };

        Kind kind = Kind::idle;
        QString reason; ///< When unavailable, for the user.

        bool operator==(const State&) const = default;
    };

    struct Voice {
        QString id;
        QString name;
    };

private:
    OBSERVABLE_READONLY(KokoroEngine::State, state, setState)

public:
    KokoroEngine(HttpClient& http, const ServiceAddresses& addresses);

    static QList<Voice> voices();

    /// Looks for the server, unless it is ready or being looked for. The one server has every voice.
    void prepare();

    /// A sentence failed: the engine is passed over until `prepare` has found it again.
    void noteFailure(const Failure& failure);

    QString displayName() const override;
    bool canSpeak(const VoiceStyle& style) const override;
    Stream<AudioClip> synthesize(const QString& sentence, const VoiceStyle& style) override;

private:
    QCoro::Task<> checkHealth();

    HttpClient& m_http;
    const ServiceAddresses& m_addresses;
    StopScope m_check;
};
