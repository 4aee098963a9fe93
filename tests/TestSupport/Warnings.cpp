/*
 * Collects what the program logs during a test and turns warnings that point at a programming
 * fault into test failures. Once `install` has run, `handle` gets Qt's messages on whichever
 * thread logs them and files them in one shared record. `beginTest` empties that record and
 * `endTest` judges it, so the two must enclose each test. A mutex guards the record; code that
 * holds it must not log through Qt, since `handle` would try to lock it again.
 */
#include "TestSupport/Warnings.h"

#include "Support/Log.h"
#include "Support/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>

namespace {

struct Record {
    std::mutex mutex;
    QStringList lines;
    QStringList faults;
    QStringList allowed;
};

// Built on first use, so messages logged during static initialization find a record too.
Record& record() {
    static auto* instance = new Record; // Threads may log while the process exits.
    return *instance;
}

// The category or the source path is enough: a warning from a .qml file counts even when its text
// names nothing.
bool isProgrammingFault(const QMessageLogContext& context, const QString& message) {
    const QString origin = QString(context.category) + ' ' + context.file;
    return Text::containsAny(origin, {u"qml", u"qt.quick", u"velmora.views", u"velmora.symbols"}) ||
           Warnings::isProgrammingFault(message);
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = Log::line(message);
    // Qt aborts once a fatal message has been handled, so `endTest` would never get to print it.
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("VELMORA_TEST_LOG"))
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    const std::lock_guard lock(record().mutex);
    record().lines.append(line);
    // Judged now, because the context is gone by the time the test ends.
    if (type != QtDebugMsg && type != QtInfoMsg && isProgrammingFault(context, message))
        record().faults.append(message);
}

} // namespace

void Warnings::install() {
    qInstallMessageHandler(handle);
}

bool Warnings::isProgrammingFault(const QString& message) {
    return Text::containsAny(message, {u".qml", u"QML ", u"QObject::", u"QQuick", u"QQml", u"QPainter::"});
}

// Hands out a copy, which stays steady while other threads go on logging.
QStringList Warnings::loggedLines() {
    const std::lock_guard lock(record().mutex);
    return record().lines;
}

void Warnings::allow(const QString& text) {
    record().allowed.append(text);
}

void Warnings::beginTest() {
    const std::lock_guard lock(record().mutex);
    record().lines.clear();
    record().faults.clear();
    record().allowed.clear();
}

void Warnings::endTest() {
    const std::lock_guard lock(record().mutex);
    for (const QString& fault : std::as_const(record().faults)) {
        if (std::ranges::none_of(record().allowed, [&fault](const QString& text) { return fault.contains(text); }))
            ADD_FAILURE() << "Warning: " << qUtf8Printable(fault);
    }
    // Checked after the loop, so that a fault reported there also prints the log. Of 45 lines, the
    // last 30 appear.
    if (testing::Test::HasFailure() && !record().lines.isEmpty())
        std::fprintf(stderr, "The test's log ends:\n%s\n",
                     qUtf8Printable(record().lines.last(std::min<qsizetype>(record().lines.size(), 30)).join('\n')));
}
