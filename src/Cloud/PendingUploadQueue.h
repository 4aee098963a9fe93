#pragma once

#include "Cloud/SupabaseClient.h"
#include "Support/StopScope.h"

#include <QDateTime>
#include <QTimer>
#include <QUuid>

class Defaults;

/// Survey rows on their way to the backend. They are stored, sent oldest first, and leave only when the backend has
/// taken them or refused them for good.
class PendingUploadQueue : public QObject {
    Q_OBJECT

public:
    struct Item {
        QUuid id;
        InstallResponse payload;
        QDateTime createdAt;
        int attempts = 0;
        std::optional<QString> lastError;

        QJsonObject toJson() const;
        static std::optional<Item> fromJson(const QJsonObject& object);
    };

    PendingUploadQueue(Defaults& defaults, SupabaseClient client);
    static PendingUploadQueue& shared();

    /// Sends what earlier runs left, and from now on tries again whenever the network returns.
    void start();

    const QList<Item>& items() const { return m_items; }

    void enqueueWithoutFlush(const InstallResponse& row);
    void enqueue(const InstallResponse& row);
    void flushSoon();

    /// Sends until the queue is empty or a row must wait. Returns at once while another pass runs.
    QCoro::Task<> flush();

    /// The pause before the next pass, while one is scheduled.
    std::optional<std::chrono::seconds> retryDelay() const;

Q_SIGNALS:
    void itemsChanged();

private:
    void save();
    void scheduleRetry();
    void watchNetwork();

    Defaults& m_defaults;
    SupabaseClient m_client;
    QList<Item> m_items;
    QTimer m_retry;
    int m_failureStreak = 0;
    bool m_isStarted = false;
    bool m_isWatchingNetwork = false;
    bool m_isFlushing = false;
    StopScope m_lifetime;
};
