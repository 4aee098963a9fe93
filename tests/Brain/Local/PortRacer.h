#pragma once

#include <QProcess>
#include <QStringList>

#include <thread>

/// Another local user, "nobody", who races every model server of a model in the folder for its port while this
/// lives (the program PortRacer). Only root can start it, so elsewhere `unavailable` says why not.
class PortRacer {
public:
    /// The ports of the first `learnedPorts` servers also reach the racer as soon as each has started, as if the
    /// other user had found them out in spite of the command line.
    explicit PortRacer(const QString& modelFolder, int learnedPorts = 0);
    ~PortRacer();
    Q_DISABLE_COPY_MOVE(PortRacer)

    static std::optional<QString> unavailable();

    /// Waits until it watches the process table.
    [[nodiscard]] bool isReady();

    /// The ports it bound before their server did, and those it found taken.
    QStringList won();
    QStringList lost();

    /// The servers it saw whose command line names no port.
    QStringList hidden();

    /// Every request that reached it, whole, one a line.
    QStringList requests();

private:
    QStringList lines(const QString& kind);

    QString m_folder;
    int m_input = -1; ///< A pipe to the racer's input, for the ports it learns.
    QProcess m_process;
    QByteArray m_output;
    std::jthread m_informer;
};
