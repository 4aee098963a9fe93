#pragma once

#include "Brain/Local/ModelStore.h"
#include "Brain/Local/StandInHub.h"
#include "Core/Confirmer.h"
#include "TestSupport/TestSettings.h"

#include <QDirIterator>

#include <sys/stat.h>

/// A model store of small files from a stand-in hub, with a user who gives `answer` to every alert.
struct TestModelStore : TestSettings {
    StandInHub hub;
    bool answer = true;
    QList<Confirmation> alerts;
    Confirmer confirmer{std::bind_front(&TestModelStore::ask, this)};
    qint64 freeDiskBytes = 100'000'000'000;
    std::optional<ModelStore> store;

    TestModelStore() {
        point(Service::modelHub, hub.url());
        reopenStore();
    }

    /// As the next start of the program would find it.
    void reopenStore() { reopenStore(hub.catalog()); }
    void reopenStore(const QList<BrainSpec>& catalog) {
        store.emplace(settings, confirmer, http, addresses,
                      ModelStoreOptions{catalog, [this] { return freeDiskBytes; }});
    }

    /// The tier's files as the hub has them, installed and checked, as the next start finds them; whether the store
    /// then counts the tier ready.
    [[nodiscard]] bool installFromHub(BrainTier tier) {
        pretendInstalled(hub.catalog().at(static_cast<qsizetype>(tier)));
        reopenStore();
        return store->isReady(tier);
    }

    QCoro::Task<bool> ask(Confirmation alert) {
        alerts.append(alert);
        co_return answer;
    }
};

/// Each file under the folder whose mode lets another user in, with its mode: none, for files that are the user's
/// alone.
inline QStringList openToOthers(const QString& folder) {
    QStringList open;
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();) {
        struct stat status{};
        if (lstat(QFile::encodeName(file.next()).constData(), &status) == 0 && (status.st_mode & 0077) != 0)
            open << QString("%1 %2").arg(status.st_mode & 0777, 3, 8).arg(file.fileName());
    }
    return open;
}

/// The usual umask, under which a file made without a mode of its own is open to others.
struct UsualUmask {
    mode_t previous = umask(022);
    ~UsualUmask() { umask(previous); }
};
