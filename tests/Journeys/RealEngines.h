#pragma once

// The real engines, placed in the test's home as their downloads leave them: a recognizer, the Piper voice, and a small
// real model as the fast local brain's weights.

#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/ModelFile.h"
#include "Brain/Local/ModelVersion.h"
#include "Brain/Local/SpeechModels.h"
#include "Brain/Local/StandInHub.h"
#include "Brain/Local/TestModel.h"
#include "Journeys/RunningApp.h"
#include "Platform/Engines/Engines.h"
#include "Platform/Folders/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace RealEngines {

inline QString speechFolder(const SpeechModelSpec& spec) {
    return Sandbox::path(".local/share/Velmora/Speech/" + spec.id);
}

/// A recognizer's files, verified, with `model` as the file that its conversion made.
inline void placeRecognizer(const QString& model,
                            const SpeechModelSpec& spec = SpeechModelCatalog::defaultRecognizer()) {
    const QString folder = speechFolder(spec);
    for (const BrainFile& file : spec.files) {
        const ModelFile placed{folder, file};
        QFile::resize(Sandbox::write(placed.path(), {}), file.bytes);
        Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
    }
    ASSERT_TRUE(QFile::link(model, folder + '/' + spec.engineFile));
}

/// The default voice's files, verified, linked to the hub's `voice` and the configuration beside it.
inline void placeVoice(const QString& voice) {
    const SpeechModelSpec& spec = SpeechModelCatalog::defaultVoice();
    const QString folder = speechFolder(spec);
    QDir().mkpath(folder);
    for (const BrainFile& file : spec.files) {
        const ModelFile placed{folder, file};
        ASSERT_TRUE(QFile::link(QFileInfo(voice).path() + '/' + file.name, placed.path()));
        Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
    }
}

/// The fast brain on the real llama-server, selected, while it lives.
struct LocalBrain {
    std::optional<ScopedEnvironment> server;
    std::optional<ScopedEnvironment> realServer;
    std::optional<ScopedEnvironment> threads;

    /// The model arrives as an applied update of the fast brain's weights, as the backend publishes them; the
    /// projector, which would not fit them, only pretends to be there and stays off the server's command line.
    /// With a thread count, the server runs that many threads, or one for each core that the test may use if there
    /// are fewer: more threads than cores spin against each other. Without one, the program chooses.
    void install(const TestModel& model, std::optional<int> threadCount = std::nullopt) {
        if (threadCount)
            threads.emplace("LLAMA_ARG_THREADS", QString::number(std::min(*threadCount, QThread::idealThreadCount())));
        const ModelVersion update{BrainTier::nimbel, "9.0.0",         "", "https://models.example.invalid/model.gguf",
                                  model.file.sha256, model.file.bytes};
        Sandbox::write(Folders::data() + "/OTA/" + modelID(BrainTier::nimbel) + ".json",
                       Json::compact(update.toJson()));
        QList<BrainSpec> catalog = BrainCatalog::all();
        TestModel{model.path, *update.weights()}.install(catalog, BrainTier::nimbel);
        BrainSpec projectorOnly = BrainCatalog::spec(BrainTier::nimbel);
        projectorOnly.files.removeFirst();
        pretendInstalled(projectorOnly);
        RunningApp::setDefault("velmora.brain.selected", "nimbel");

        const auto real = Engines::find("llama-server", "VELMORA_NO_SUCH_VARIABLE");
        ASSERT_TRUE(real) << "scripts/setup provides llama-server";
        realServer.emplace("REAL_LLAMA_SERVER", (QStringList{real->executable} + real->leadingArguments).join('\n'));
        server.emplace("VELMORA_LLAMA_SERVER", Sandbox::sourcePath("tests/Journeys/without-projector"));
    }

    /// The server's process, as the program records it.
    static qint64 pid() { return Sandbox::read(brainsFolder() + "/brain.pid").trimmed().toLongLong(); }
};

} // namespace RealEngines
