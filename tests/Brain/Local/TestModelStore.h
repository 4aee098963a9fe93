#pragma once

#include "Brain/Local/ModelStore.h"
#include "Brain/Local/StandInHub.h"
#include "Core/Confirmer.h"
#include "TestSupport/TestSettings.h"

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
