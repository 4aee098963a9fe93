#pragma once

#include "Platform/Audio/Pcm.h"
#include "Platform/Engines/EngineProcess.h"

#include <stop_token>

/// The recognizer program over whisper.cpp: one model, loaded once and kept warm, hearing one utterance at a time.
/// `start` belongs to the main thread; `transcribe` blocks, and any worker may call it.
class WhisperEngine {
public:
    using Setup = EngineSetup;

    explicit WhisperEngine(Setup setup);

    /// How to run the recognizer program on `model`, or nothing when the program or whisper.cpp is missing.
    static std::optional<Setup> locate(const QString& model);

    const QString& model() const { return m_model; }

    /// Starts the process and lets it load the model, unless it runs. It does not wait.
    void start() { m_process.start(); }

    /// What was said, after waiting for the model to load. A stop ends the process, which the next `start` replaces,
    /// since an utterance cannot be taken back from it.
    Result<QString> transcribe(const Samples& audio, std::stop_token stop);

    /// Ends the process at once.
    void end() { m_process.end(); }

    /// Why the model could not be loaded, when that was the last process's end.
    std::optional<QString> loadFailure() const { return m_process.loadFailure(); }

    /// The process's id while it runs.
    std::optional<qint64> processID() const { return m_process.processID(); }

private:
    QString m_model;
    EngineProcess m_process;
};
