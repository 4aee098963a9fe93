/*
 * Builds by hand the folder a finished download would leave, with each file's expected SHA-256 in
 * a marker beside it. The big weights are linked, not copied.
 */
#include "Journeys/SpeechModelFiles.h"

#include "Brain/Local/ModelFile.h"
#include "Brain/Local/SpeechModels.h"
#include "TestSupport/Testing.h"

#include <QDir>
#include <QFileInfo>

namespace SpeechModelFiles {

QString folder(const SpeechModelSpec& spec) {
    return Sandbox::path(".local/share/Velmora/Speech/" + spec.id);
}

void placeRecognizer(const QString& engineModel) {
    const SpeechModelSpec& spec = SpeechModelCatalog::defaultRecognizer();
    const QString into = folder(spec);
    for (const BrainFile& file : spec.files) {
        const ModelFile placed{into, file};
        QFile::resize(Sandbox::write(placed.path(), {}), file.bytes);
        Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
    }
    // Linking fails if the name is taken, so this works once per home. The assertion leaves only
    // this function; the caller goes on.
    ASSERT_TRUE(QFile::link(engineModel, into + '/' + spec.engineFile));
}

void placeVoice(const QString& voiceModel) {
    const SpeechModelSpec& spec = SpeechModelCatalog::defaultVoice();
    const QString into = folder(spec);
    // QFile::link creates no missing folders, so this one must exist first.
    QDir().mkpath(into);
    for (const BrainFile& file : spec.files) {
        const ModelFile placed{into, file};
        ASSERT_TRUE(QFile::link(QFileInfo(voiceModel).path() + '/' + file.name, placed.path()));
        Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
    }
}

} // namespace SpeechModelFiles
