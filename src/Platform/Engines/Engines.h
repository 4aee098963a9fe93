#pragma once

#include "Support/Result.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <stop_token>

/// Where the engines' programs are, and how to start them. Debian 12 has none of them, so a private folder holds the
/// later Debian's packages, unpacked with the C library they need; its programs run through that folder's own loader.
/// Once the distribution ships them, only the PATH remains.
namespace Engines {

/// How to start one program.
struct Program {
    QString path;                 ///< The program itself, as the user may be shown it.
    QString executable;           ///< What to start: the program, or its folder's loader.
    QStringList leadingArguments; ///< The loader's own, before the program's.

    QStringList arguments(const QStringList& own) const { return leadingArguments + own; }
    bool isPrivate() const { return executable != path; }
    bool operator==(const Program&) const = default;
};

/// The private folders, in the order they are tried: those of $VELMORA_ENGINES (separated by colons) when it is set,
/// else the program's own, `lib/velmora` beside its folder. Each is laid out as the root of a system, with `usr/bin`
/// and `usr/lib`.
QStringList privateRoots();

/// The program from $VARIABLE, else beside this program, else in a private folder, else on the PATH. A variable that
/// names no program is passed over, as a stale one should not hide an installed engine.
std::optional<Program> find(const QString& name, const QString& variable);
std::optional<Program> find(const QString& name, const QString& variable, const QStringList& roots);

/// One of Velmora's own programs, `name` in its modules folder, that links to an engine's `library`: through the
/// loader of the first private folder that holds the library, else as it is when the system has the library.
/// Nothing when the program or the library is missing.
std::optional<Program> ownProgram(const QString& name, const QString& library);
std::optional<Program> ownProgram(const QString& name, const QString& library, const QStringList& roots);

/// What an engine program runs with: a child's environment, with the engine's threads set to sleep rather than spin
/// while they wait for each other, unless the user's environment says otherwise.
QProcessEnvironment environment();

/// How to get a missing engine on this system.
struct Remedy {
    QString hint;     ///< A few words for a status line: "install llama.cpp-tools".
    QString sentence; ///< The same for a message.
};

/// The system's package where its package manager offers one (asked each time, and remembered), else Velmora's own
/// package for an installed Velmora, else scripts/setup for a build run from its checkout.
QCoro::Task<Remedy> remedy(QString package);

/// The same from what is known, without asking the package manager.
Remedy knownRemedy(const QString& package);

/// The first line of `--version` that names one, or a failure that says why the program does not run.
QCoro::Task<Result<QString>> version(Program program, std::stop_token stop = {});

} // namespace Engines
