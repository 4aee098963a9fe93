#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/Result.h"

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <mutex>
#include <stop_token>

/// The recognizer process of whisper.cpp: one model, loaded once and kept warm, hearing one utterance at a time. It
/// never outlives Velmora. `start` belongs to the main thread; `transcribe` blocks, and any worker may call it.
class WhisperEngine final : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString executable;    ///< What to start: the program, or the engine folder's loader.
        QStringList arguments; ///< Before the program's own.
        QString model;
        QString log; ///< Where the engine's own messages go.
        std::chrono::milliseconds loadTimeout{60'000};
    };

    explicit WhisperEngine(Setup setup);

    /// How to run the recognizer program on `model`, or nothing when the program or whisper.cpp is missing.
    static std::optional<Setup> locate(const QString& model);
    ~WhisperEngine() override;

    const QString& model() const { return m_setup.model; }

    /// Starts the process and lets it load the model, unless it runs. It does not wait.
    void start();

    /// What was said, after waiting for the model to load. A stop ends the process, which the next `start` replaces,
    /// since an utterance cannot be taken back from it.
    Result<QString> transcribe(const Samples& audio, std::stop_token stop);

    /// Ends the process at once.
    void end();

    /// The process's id while it runs.
    std::optional<qint64> processID() const;

private:
    Result<QByteArray> readLine(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
    Result<> writeAll(const char* data, qsizetype size, const std::stop_token& stop);
    Result<> awaitReady(const std::stop_token& stop);
    void killLocked();

    Setup m_setup;
    QProcess m_process;
    mutable std::mutex m_mutex; ///< One utterance at a time, and the socket with it.
    int m_socket = -1;          ///< Our end of the process's standard input and output.
    qint64 m_pid = 0;
    bool m_isReady = false;
    QString m_failure; ///< Why the last process could not hear.
    QByteArray m_pending;
};
