#pragma once

#include "Support/Result.h"

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <functional>
#include <mutex>
#include <stop_token>

/// How to run one of Velmora's engine programs on a model.
struct EngineSetup {
    QString executable;    ///< The program, or the engine folder's loader.
    QStringList arguments; ///< Before the program's own: the loader's, and the program.
    QString model;
    QString log; ///< Where the engine's own messages go.
    std::chrono::milliseconds loadTimeout{60'000};

    /// Velmora's program `name`, linked to the engine's `library`, on `model`, with its messages in the log folder's
    /// `logName`. Nothing when the program or the library is missing.
    static std::optional<EngineSetup> locate(const QString& name, const QString& library, const QString& model,
                                             const QString& logName);
};

/// One of Velmora's engine programs, spoken to over a socket on its standard input and output. It loads its model
/// once, says "ready" (or "error <reason>" and ends), and then answers one request at a time. It never outlives
/// Velmora. `start` and `end` belong to the main thread; `exchange` blocks, and any worker may call it.
class EngineProcess final {
public:
    using Clock = std::chrono::steady_clock;

    /// The socket while one exchange holds it. Each call waits at most until `deadline`.
    class Channel {
    public:
        Result<QByteArray> readLine(Clock::time_point deadline);
        Result<QByteArray> read(qsizetype bytes, Clock::time_point deadline);
        Result<> write(QByteArrayView data);

    private:
        friend class EngineProcess;
        Channel(EngineProcess& process, const std::stop_token& stop) : m_process(process), m_stop(stop) {}
        Result<> fill(Clock::time_point deadline);

        EngineProcess& m_process;
        const std::stop_token& m_stop;
        bool m_isBroken = false; ///< A request or an answer was broken off.
    };

    /// Started with `--model` and the model, then `options`.
    EngineProcess(EngineSetup setup, QStringList options = {});
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    /// Starts the process unless it runs or an exchange holds it. It does not wait for the model.
    void start();

    /// Ends the process at once.
    void end();

    std::optional<qint64> processID() const;

    /// Why the last process could not load its model: it said so, or ended before it was ready. Nothing once a
    /// process has loaded it.
    std::optional<QString> loadFailure() const;

    /// Waits for the model to be loaded, then lets `work` talk to the process. An exchange that broke off a request
    /// or an answer, or whose answer was a failure, ends the process, since the stream is then out of step; the next
    /// `start` replaces it. Work that stops between requests leaves it running.
    template <typename T>
    Result<T> exchange(const std::stop_token& stop, const std::function<Result<T>(Channel&)>& work) {
        const std::lock_guard lock(m_mutex);
        Channel channel(*this, stop);
        const auto ready = awaitReady(channel);
        Result<T> outcome = ready ? work(channel) : fail(ready.error());
        if (!outcome && !outcome.error().isCancelled())
            m_failure = outcome.error().message;
        if (!outcome && (channel.m_isBroken || !outcome.error().isCancelled()))
            killLocked();
        return outcome;
    }

private:
    Result<> awaitReady(Channel& channel);
    void killLocked();

    EngineSetup m_setup;
    QStringList m_arguments;
    /// The last owner of an engine may be a worker, so the process object goes to its own thread to be deleted.
    struct DeleteLater {
        void operator()(QProcess* process) const { process->deleteLater(); }
    };
    std::unique_ptr<QProcess, DeleteLater> m_process{new QProcess};
    mutable std::mutex m_mutex; ///< One exchange at a time, and the socket with it.
    int m_socket = -1;          ///< Our end of the process's standard input and output.
    qint64 m_pid = 0;
    bool m_isReady = false;
    QString m_failure; ///< Why the last process could not start or answer.
    std::optional<QString> m_loadFailure;
    QByteArray m_pending;
};
