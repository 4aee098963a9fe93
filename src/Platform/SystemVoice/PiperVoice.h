#pragma once

#include "Platform/Audio/Pcm.h"
#include "Platform/Engines/EngineProcess.h"

#include <QHash>

#include <stop_token>

/// A Piper voice spoken by Velmora's voice program over ONNX Runtime, with espeak-ng for the phonemes: loaded once and
/// kept warm, one sentence at a time. `start` belongs to the main thread; `synthesize` blocks, and any worker may call
/// it.
class PiperVoice {
public:
    using Setup = EngineSetup;

    /// What the voice's configuration says: its sound and how its phonemes are numbered.
    struct Config {
        int sampleRate = 22'050;
        QString language = "en-us";
        float noiseScale = 0.667F;
        float lengthScale = 1;
        float noiseWidth = 0.8F;
        QHash<char32_t, QList<qint64>> ids;

        static Result<Config> read(const QString& path);

        /// The ids of the phonemes: the start, each phoneme followed by the padding, then the end. Phonemes that the
        /// voice does not know are left out.
        QList<qint64> idsOf(const QString& phonemes) const;
    };

    /// `options` go to the voice program after its own, to try another count of threads, say.
    PiperVoice(Setup setup, Config config, QStringList options = {});

    /// How to run the voice program on `model` (the `.onnx` file; its configuration is the same path with `.json`
    /// added), or nothing when the program or ONNX Runtime is missing.
    static std::optional<PiperVoice::Setup> locate(const QString& model);

    const QString& model() const { return m_model; }
    const Config& config() const { return m_config; }

    void start() { m_process.start(); }
    void end() { m_process.end(); }
    std::optional<qint64> processID() const { return m_process.processID(); }
    /// Why the voice could not be loaded, when that was the last process's end.
    std::optional<QString> loadFailure() const { return m_process.loadFailure(); }

    /// The sentence spoken `rate` times as fast as the voice speaks, piece by piece: a long text is cut at its
    /// clauses, so that the first sound comes soon and no piece is too long for the model.
    Result<> synthesize(const QString& sentence, double rate, const std::stop_token& stop,
                        const std::function<void(AudioClip)>& onClip);

private:
    QString m_model;
    Config m_config;
    EngineProcess m_process;
};
