#pragma once

#include "Support/Result.h"

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <functional>
#include <mutex>
#include <stop_token>

/// One of Velmora's engine programs, spoken to over a socket on its standard input and output. It loads its model
/// once, says "ready" (or "error <reason>" and ends), and then answers one request at a time. It never outlives
/// Velmora. `start` and `end` belong to the main thread; `exchange` blocks, and any worker may call it.
class EngineProcess final : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    struct Setup {
        QString executable;    ///< The program, or the engine folder's loader.
        QStringList arguments; ///< All of them, the program's own included.
        QString log;           ///< Where the engine's own messages go.
        std::chrono::milliseconds loadTimeout{60'000};
    };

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
    };

    explicit EngineProcess(Setup setup);
    ~EngineProcess() override;

    /// Starts the process unless it runs or an exchange holds it. It does not wait for the model.
    void start();

    /// Ends the process at once.
    void end();

    std::optional<qint64> processID() const;

    /// Waits for the model to be loaded, then lets `work` talk to the process. A failed or stopped exchange ends the
    /// process, which leaves the stream out of step; the next `start` replaces it.
    template <typename T>
    Result<T> exchange(const std::stop_token& stop, const std::function<Result<T>(Channel&)>& work) {
        const std::lock_guard lock(m_mutex);
        Channel channel(*this, stop);
        const auto ready = awaitReady(channel);
        Result<T> outcome = ready ? work(channel) : fail(ready.error());
        if (!outcome && !outcome.error().isCancelled())
            m_failure = outcome.error().message;
        if (!outcome)
            killLocked();
        return outcome;
    }

private:
    Result<> awaitReady(Channel& channel);
    void killLocked();

    Setup m_setup;
    QProcess m_process;
    mutable std::mutex m_mutex; ///< One exchange at a time, and the socket with it.
    int m_socket = -1;          ///< Our end of the process's standard input and output.
    qint64 m_pid = 0;
    bool m_isReady = false;
    QString m_failure; ///< Why the last process could not start or answer.
    QByteArray m_pending;
};
