/*
 * Picks one engine for the whole process and runs each script as a race between its result and a
 * time limit. `run` is the common path: it hands the script to the engine's own `perform`, takes
 * whichever answer comes first and tells the work to stop.
 */
#include "Tools/Apps/ScriptEngine.h"

#include "Support/Process.h"
#include "Support/Stream.h"
#include "Tools/Apps/DesktopScriptEngine.h"

#include <QFileInfo>
#include <QTimer>

ScriptEngine& ScriptEngine::shared() {
    static const QString program = "/usr/bin/osascript";
    if (QFileInfo(program).isExecutable()) {
        static OsascriptEngine instance(program);
        return instance;
    }
    static DesktopScriptEngine instance(ScriptableDesktop::shared());
    return instance;
}

QCoro::Task<Result<QString>> ScriptEngine::run(AppScript script, std::stop_token stop,
                                               std::chrono::milliseconds limit) {
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    auto [writer, results] = Stream<Result<QString>>::open();
    // Context of the timer: it is destroyed when this coroutine ends, which cancels a timeout that
    // has not fired.
    const QObject waiter;
    QTimer::singleShot(limit, &waiter,
                       [writer] { writer.push(fail(Failure::timedOut("The app did not answer in time."))); });
    std::stop_source work;
    perform(std::move(script), work.get_token()).then([writer](Result<QString> result) { writer.push(result); });
    const auto result = co_await results.next(stop);
    work.request_stop();
    if (!result)
        co_return fail(Failure::cancelled());
    co_return *result ? Result<QString>((*result)->trimmed()) : *result;
}

QCoro::Task<Result<QString>> OsascriptEngine::perform(AppScript script, std::stop_token stop) {
    // The hour here is a distant backstop: `run` stops the work after its own limit, 20 seconds by
    // default.
    const auto ended = co_await Process::run(
        {.program = m_program, .arguments = {"-e", Script::source(script)}, .timeout = std::chrono::hours(1)}, stop);
    if (!ended)
        co_return fail(ended.error());
    if (ended->exitCode != 0)
        co_return fail(QString::fromUtf8(ended->errors).trimmed());
    co_return QString::fromUtf8(ended->output);
}
