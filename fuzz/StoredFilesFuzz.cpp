// The defaults file as the program finds it on disk, and the records kept in it: the upload queue, reviews, the
// second brain's history and profile.

#include "Brain/SecondBrain/SecondBrainRecords.h"
#include "Cloud/BetaReviewSubmission.h"
#include "Cloud/PendingUploadQueue.h"
#include "FuzzInput.h"
#include "Platform/Defaults/Defaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.filePath("defaults.json");
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    if (QFile file(path); !file.open(QIODevice::WriteOnly) || file.write(FuzzInput(data, size).bytes.toByteArray()) < 0)
        return 0;

    Defaults defaults(path);
    defaults.stopPersisting();
    for (const QString& key : defaults.keys()) {
        (void)defaults.records<PendingUploadQueue::Item>(key);
        (void)defaults.records<BetaReviewSubmission>(key);
        (void)SecondBrainJson::decodeHistory(defaults.value(key));
        (void)SecondBrainJson::decodeProfile(defaults.value(key));
        (void)defaults.strings(key);
    }
    return 0;
}
