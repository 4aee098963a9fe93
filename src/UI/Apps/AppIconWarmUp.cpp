/*
 * Works through the discovered apps with a zero-interval, single-shot timer, asking the store for
 * one icon per timeout so that other events can run in between. Each discovery signal refills the
 * queue, and an empty queue leaves the timer stopped until the next signal.
 */
#include "UI/Apps/AppIconWarmUp.h"

#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/PermissionManager.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class WarmUp : public QObject {
public:
    explicit WarmUp(const PermissionManager& permissions) : QObject(qApp), m_permissions(permissions) {
        setObjectName("app-icon-warm-up");
        m_step.setSingleShot(true);
        m_step.setInterval(0);
        connect(&m_step, &QTimer::timeout, this, &WarmUp::lookForNext);
        connect(&permissions, &PermissionManager::discoveredMacAppsChanged, this, &WarmUp::queueFound);
        queueFound();
    }

private:
    void queueFound() {
        // Replaces the queue instead of adding to it, so apps already handled are looked for
        // again.
        m_waiting = m_permissions.discoveredMacApps();
        m_step.start();
    }

    void lookForNext() {
        if (m_waiting.isEmpty())
            return;
        AppAccessStore::lookForIcon(m_waiting.takeFirst());
        m_step.start();
    }

    const PermissionManager& m_permissions;
    QList<DiscoveredMacApp> m_waiting;
    QTimer m_step;
};

} // namespace

void AppIconWarmUp::start(const PermissionManager& permissions) {
    static bool isStarted = false;
    if (!std::exchange(isStarted, true))
        new WarmUp(permissions);
}
