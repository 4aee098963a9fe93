#include "Support/Log.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

/// Shorter texts are flags such as "true"; blanking them would garble ordinary lines.
constexpr qsizetype shortestSecret = 6;

struct Secrets {
    std::mutex mutex;
    QStringList longestFirst;
};

Secrets& secrets() {
    static auto* instance = new Secrets; // Outlives every thread that may still log at exit.
    return *instance;
}

} // namespace

void Log::install() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(line(message)));
    });
}

void Log::conceal(const QString& secret) {
    const std::lock_guard lock(secrets().mutex);
    QStringList& known = secrets().longestFirst;
    if (secret.size() < shortestSecret || known.contains(secret))
        return;
    known.append(secret);
    std::ranges::sort(known, std::greater(), &QString::size);
}

QString Log::line(QString message) {
    const std::lock_guard lock(secrets().mutex);
    for (const QString& secret : std::as_const(secrets().longestFirst))
        message.replace(secret, "•••");
    return "[Velmora] " + message;
}
