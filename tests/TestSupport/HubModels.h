#pragma once

// Real models for the tests that run the engines: fetched from the model hub once, then kept in the build folder.

#include "Support/Process.h"
#include "TestSupport/Sandbox.h"

#include <QDir>
#include <QFile>

namespace HubModels {

/// The folder that holds these files of `repository` at `revision`, or nothing when the hub cannot be reached.
inline std::optional<QString> fetch(const QString& repository, const QString& revision, const QStringList& files) {
    const QString folder = Sandbox::buildPath("models/" + QString(repository).replace('/', '_') + '@' + revision);
    QDir().mkpath(folder);
    for (const QString& name : files) {
        const QString path = folder + '/' + name;
        if (QFile::exists(path))
            continue;
        const QString address = "https://huggingface.co/" + repository + "/resolve/" + revision + '/' + name;
        const auto got = Process::runBlocking({.program = "curl",
                                               .arguments = {"-fsSL", "--retry", "3", "-o", path + ".part", address},
                                               .timeout = std::chrono::minutes(20)});
        if (!got || got->exitCode != 0 || !QFile::rename(path + ".part", path))
            return std::nullopt;
    }
    return folder;
}

} // namespace HubModels
