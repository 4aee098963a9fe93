#pragma once

// The recognizer program's log, as its tests read it.

#include "Platform/Recognizer/WhisperEngine.h"
#include "TestSupport/Sandbox.h"

#include <QFile>

#include <functional>

namespace RecognizerLog {

/// A copy of the model's first bytes, as a download or a conversion cut short leaves it; empty when it cannot be read.
inline QString cutShort(const QString& model, qint64 bytes) {
    QFile whole(model);
    if (!whole.open(QIODevice::ReadOnly))
        return {};
    return Sandbox::write(QString("cut-%1.bin").arg(bytes), whole.read(bytes));
}

/// What the program wrote to its log, a line each, while `use` ran it on this set-up from its start to its end.
inline QStringList whileUsed(WhisperEngine::Setup setup, const std::function<void(WhisperEngine&)>& use) {
    setup.log = Sandbox::path("ears.log");
    QFile::remove(setup.log);
    WhisperEngine engine(setup);
    engine.start();
    use(engine);
    engine.end();
    return QString::fromUtf8(Sandbox::read(setup.log)).split('\n', Qt::SkipEmptyParts);
}

} // namespace RecognizerLog
