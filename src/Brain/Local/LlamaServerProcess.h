#pragma once

#include "Platform/Engines/Engines.h"
#include "Support/HttpClient.h"
#include "Support/StopScope.h"

#include <QProcess>
#include <QTimer>

struct EngineState {
    enum class Kind { asleep, waking, ready, failed };

    Kind kind = Kind::asleep;
    QString message; ///< Why it failed.

    bool operator==(const EngineState&) const = default;
};

constexpr auto rawValues(EngineState::Kind) {
    return std::array{"asleep", "waking", "ready", "failed"};
}

struct ServerTiming {
    std::chrono::milliseconds healthInterval{100};
    std::chrono::milliseconds loadTimeout{180'000};
    std::chrono::milliseconds grace{2000}; ///< Between the request to terminate and the kill.
};

/// The `llama-server` child process. There is never more than one, and it never outlives the program.
class LlamaServerProcess : public QObject {
    Q_OBJECT

public:
    struct Model {
        QString weights;
        QString projector;
        int contextSize = 0;

        bool operator==(const Model&) const = default;
    };

    struct Address {
        QUrl root;
        QString key;
        bool takesTools = false; ///< The model's chat template lays out tools, so they can go as structures.
    };

    /// The distributions' package of the server.
    static constexpr auto package = "llama.cpp-tools";

    explicit LlamaServerProcess(HttpClient& http, ServerTiming timing = {});
    ~LlamaServerProcess() override;

    /// $VELMORA_LLAMA_SERVER, else beside the program, else in the private folder, else on the PATH. The failure says
    /// how to get it here, from what `probe` last found out.
    static Result<Engines::Program> findExecutable();

    /// Whether the server that would be started runs here: its version, or what is missing and what to do on this
    /// system.
    static QCoro::Task<Result<QString>> probe(std::stop_token stop = {});
    static QString logPath();
    /// Where the server keeps the prompts it read, for the next start.
    static QString slotFolder();
    /// How many threads the server computes on: see the source for why.
    static int threadCount();

    const EngineState& state() const { return m_state; }

    /// Nothing while no child runs.
    std::optional<qint64> processID() const;

    /// Starts the server unless it has this model, and waits until it answers. `stop` ends the wait, not the start.
    QCoro::Task<Result<Address>> ensureRunning(Model model, std::stop_token stop = {});

    /// Asks the server to end, and kills it later if it does not.
    void stop();

    /// For quitting: blocks until the server is gone, giving it 150 ms to end by itself.
    void terminateNow();

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> launch(Model model);
    Result<> spawn();
    /// False when another program took the child's port, so that the child must start anew on another.
    QCoro::Task<bool> awaitHealth(std::stop_token stop);
    bool hasOwnPort() const;
    QCoro::Task<> readTemplate(std::stop_token stop);
    void handleExit(int code, QProcess::ExitStatus status);
    void endRun(EngineState next);
    void sendSignal(int number) const;
    void setState(EngineState state);

    HttpClient& m_http;
    ServerTiming m_timing;
    QProcess m_process;
    bool m_isEnding = false; ///< The child was asked to end, so its exit is no failure.
    qint64 m_logStart = 0;   ///< Where the present run's lines begin in the log.
    QTimer m_kill;
    Model m_model;
    Address m_address;
    EngineState m_state;
    StopScope m_run;
    StopScope m_lifetime;
};
