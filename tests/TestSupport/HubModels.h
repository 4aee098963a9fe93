#pragma once

// Real models for the tests that run the engines: fetched from the model hub once, then kept in the build folder.

#include "Platform/Recognizer/ParakeetModelFile.h"
#include "Platform/Recognizer/WhisperModelFile.h"
#include "Support/Process.h"
#include "TestSupport/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace HubModels {

/// The folder that holds these files of `repository` at `revision`, or nothing when the hub cannot be reached.
/// Held while one test program fetches or converts a model, so that programs that ctest runs side by side never write
/// the same file at once, and each waits for the other's whole file.
inline std::unique_ptr<QLockFile> holding(const QString& name) {
    QDir().mkpath(Sandbox::buildPath("models"));
    auto lock = std::make_unique<QLockFile>(Sandbox::buildPath("models/" + name + ".lock"));
    lock->setStaleLockTime(0); // a download may take long; a lock is stale only when its program is gone
    lock->lock();
    return lock;
}

inline std::optional<QString> fetch(const QString& repository, const QString& revision, const QStringList& files) {
    const QString folder = Sandbox::buildPath("models/" + QString(repository).replace('/', '_') + '@' + revision);
    const auto held = holding(QString(repository).replace('/', '_'));
    QDir().mkpath(folder);
    for (const QString& name : files) {
        const QString path = folder + '/' + name;
        if (QFile::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).path());
        const QString address = "https://huggingface.co/" + repository + "/resolve/" + revision + '/' + name;
        const auto got = Process::runBlocking({.program = "curl",
                                               .arguments = {"-fsSL", "--retry", "3", "-o", path + ".part", address},
                                               .timeout = std::chrono::minutes(20)});
        if (!got || got->exitCode != 0 || !QFile::rename(path + ".part", path))
            return std::nullopt;
    }
    return folder;
}

/// The hub's Whisper model of this size ("tiny", "base", "small") at a pinned revision, converted once to the
/// engine's file and kept beside the downloads.
inline std::optional<QString> whisper(const QString& size) {
    static const QMap<QString, QString> revisions{{"tiny", "169d4a4341b33bc18d8881c4b69c2e104e1cc0af"},
                                                  {"base", "e37978b90ca9030d5170a5c07aadb050351a65bb"},
                                                  {"small", "973afd24965f72e36ca33b3055d56a652f456b4d"}};
    const QString converted = Sandbox::buildPath("models/whisper-" + size + ".bin");
    const auto held = holding("whisper-" + size);
    if (QFile::exists(converted))
        return converted;
    const auto hub =
        fetch("openai/whisper-" + size, revisions.value(size), {"config.json", "vocab.json", "model.safetensors"});
    if (!hub || !WhisperModelFile::convert(*hub, converted))
        return std::nullopt;
    return converted;
}

/// The hub's Parakeet TDT 0.6B v3 at a pinned revision, converted once to the engine's file.
inline std::optional<QString> parakeet() {
    const QString converted = Sandbox::buildPath("models/parakeet-tdt-0.6b-v3-q8.bin");
    const auto held = holding("parakeet-tdt-0.6b-v3");
    if (QFile::exists(converted))
        return converted;
    const auto hub = fetch("nvidia/parakeet-tdt-0.6b-v3", "541d1f99c6b0c3cd0b11a95167540bb8edefd82b",
                           {"config.json", "processor_config.json", "tokenizer.json", "model.safetensors"});
    if (!hub || !ParakeetModelFile::convert(*hub, converted))
        return std::nullopt;
    return converted;
}

/// The Piper voice that Velmora speaks with by default: the path of its model, with its configuration beside it.
inline std::optional<QString> piperVoice() {
    const QString model = "en/en_US/ljspeech/medium/en_US-ljspeech-medium.onnx";
    const auto folder =
        fetch("rhasspy/piper-voices", "787e2bde51f316fdd6727dbe37b765f37c766413", {model, model + ".json"});
    return folder ? std::optional(*folder + '/' + model) : std::nullopt;
}

} // namespace HubModels
