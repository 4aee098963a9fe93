#pragma once

#include "Support/Result.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <stop_token>

/// A child process to run to its end. There is no shell: arguments arrive as they are.
struct ProcessRequest {
    QString program;
    QStringList arguments;
    QByteArray input;
    QMap<QString, QString> environment; ///< Added to ours.
    std::chrono::milliseconds timeout{10'000};
    std::chrono::milliseconds grace{300}; ///< Between the request to terminate and the kill.
    qsizetype maxOutputBytes = 16 << 20;  ///< For each of the two channels; the rest is read and dropped.
};

struct ProcessOutput {
    int exitCode = 0;
    QByteArray output;
    QByteArray errors;
};

namespace Process {

/// Any exit code is a result. A missing program is `unavailable`; a crash, a time-out and a stop are failures, and the
/// last two also end whatever the child started.
QCoro::Task<Result<ProcessOutput>> run(ProcessRequest request, std::stop_token stop = {});

/// The same for a worker thread, which it blocks.
Result<ProcessOutput> runBlocking(const ProcessRequest& request, std::stop_token stop = {});

/// Variables of our environment that hold secrets, which no child gets, however it is started. Called once, before
/// the first child starts.
void withholdFromChildren(QStringList variables);
const QStringList& withheldVariables();

/// Our environment without the withheld variables: what every child starts with.
QProcessEnvironment childEnvironment();

} // namespace Process
