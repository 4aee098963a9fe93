#pragma once

#include "Brain/Local/SpeechModels.h"
#include "TestSupport/Sandbox.h"
#include "TestSupport/StandInServer.h"

#include <QCryptographicHash>
#include <QFile>

/// The default recognizer and voice, each made of small files that a stand-in hub serves under "/hub/".
namespace SmallSpeechModels {

inline QList<SpeechModelSpec> catalog() {
    QList<SpeechModelSpec> specs;
    for (SpeechModelSpec spec : {SpeechModelCatalog::defaultRecognizer(), SpeechModelCatalog::defaultVoice()}) {
        for (BrainFile& file : spec.files) {
            file.address = "hub/" + file.name;
            file.bytes = file.name.size();
            file.sha256 = QCryptographicHash::hash(file.name.toUtf8(), QCryptographicHash::Sha256).toHex();
        }
        spec.madeBytes = spec.madeBytes > 0 ? qint64(sizeof "converted" - 1) : 0;
        specs.append(spec);
    }
    return specs;
}

inline void serve(StandInServer& hub) {
    for (const SpeechModelSpec& spec : catalog()) {
        for (const BrainFile& file : spec.files)
            hub.on("/hub/" + file.name, StandInReply::text(file.name.toUtf8()));
    }
}

/// Stands in for the conversion: the engine's file is made unless it is there.
inline Result<> prepare(const SpeechModelSpec& spec, const QString& folder) {
    if (!QFile::exists(folder + '/' + spec.engineFile))
        Sandbox::write(folder + '/' + spec.engineFile, "converted");
    return {};
}

} // namespace SmallSpeechModels
