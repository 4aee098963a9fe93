#pragma once

#include "Tools/Apps/AppScript.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stop_token>

/// Carries out app scripts, each once and off the main thread.
class ScriptEngine {
public:
    virtual ~ScriptEngine() = default;

    /// Through `osascript` where that exists, else on this desktop's own facilities.
    static ScriptEngine& shared();

    /// The script's result, trimmed. A script that was stopped or ran out of time may still have had its effect.
    QCoro::Task<Result<QString>> run(AppScript script, std::stop_token stop = {},
                                     std::chrono::milliseconds limit = std::chrono::seconds(20));

    /// The scripts reach the Mac's own apps, which must be up first and whose settings a message may refer to.
    virtual bool drivesMacApps() const = 0;

protected:
    /// Must not touch the engine after it has first waited.
    virtual QCoro::Task<Result<QString>> perform(AppScript script, std::stop_token stop) = 0;
};

class OsascriptEngine : public ScriptEngine {
public:
    explicit OsascriptEngine(QString program) : m_program(std::move(program)) {}

    bool drivesMacApps() const override { return true; }

private:
    QCoro::Task<Result<QString>> perform(AppScript script, std::stop_token stop) override;

    QString m_program;
};
