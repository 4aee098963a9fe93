#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

/// Programs that keep the cores busy while a benchmark measures, as a user's other work does.
namespace Neighbours {

/// The cores that this process may run on, and with it Velmora and the neighbours: "10,11" or "0-3".
QString cores();
int coreCount();

/// What keeps the cores busy during a measurement.
enum class Kind {
    none,
    stress,       ///< stress-ng with a worker on each core, in a session of its own.
    fourPrograms, ///< four busy programs, each in a session of its own, as a desktop's ordinary load.
    compile,      ///< a build of two jobs, in a session of its own: the compiler over and over, two at a time.
};

/// "alone", "beside stress-ng on 2 cores", …
QString describe(Kind kind);

/// The neighbour at work while it lives, each program ended with its session.
class Busy {
public:
    explicit Busy(Kind kind);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    /// Whether the neighbour runs (stress-ng may be missing).
    bool isRunning() const;

private:
    QList<std::shared_ptr<QProcess>> m_programs;
    QTemporaryDir m_sources;
};

} // namespace Neighbours
