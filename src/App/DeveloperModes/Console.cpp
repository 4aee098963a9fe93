/*
 * Gives the developer modes their output and a way to wait for asynchronous work without leaving
 * the calling function. pumpUntil tests its condition between slices run by pumpFor, and the
 * header's await and finish rest on it.
 */
#include "App/DeveloperModes/Console.h"

#include "Support/Log.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

void Console::print(const QString& line) {
    std::fputs(qUtf8Printable(line + '\n'), stdout);
    std::fflush(stdout);
}

void Console::quietLog() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qUtf8Printable(Log::line(message)));
    });
}

bool Console::pumpUntil(const std::function<bool()>& isDone, std::chrono::milliseconds deadline,
                        std::chrono::milliseconds step) {
    QElapsedTimer clock;
    clock.start();
    while (!isDone()) {
        // The condition comes first, so finished work succeeds even with a zero deadline. A wait
        // can overrun by about one step.
        if (std::chrono::milliseconds(clock.elapsed()) >= deadline)
            return false;
        pumpFor(step);
    }
    return true;
}

void Console::pumpFor(std::chrono::milliseconds duration) {
    // A nested loop, which only a developer mode may run: the application's own loop never starts in one.
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}
