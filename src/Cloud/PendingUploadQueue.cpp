#include "Cloud/PendingUploadQueue.h"

#include "Platform/Defaults/Defaults.h"
#include "Support/Dates.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QNetworkInformation>

using namespace std::chrono_literals;

LOG_CATEGORY(lcUploads, "uploads")

namespace {

const QString queueKey = "velmora.pendingInstallUploads";
constexpr auto firstRetry = 60s;
constexpr auto longestRetry = 1800s;

} // namespace

QJsonObject PendingUploadQueue::Item::toJson() const {
    QJsonObject object{{"id", id.toString(QUuid::WithoutBraces).toUpper()},
                       {"payload", payload.toJson()},
                       {"createdAt", Dates::referenceSeconds(createdAt)},
                       {"attempts", attempts}};
    if (lastError)
        object.insert("lastError", *lastError);
    return object;
}

std::optional<PendingUploadQueue::Item> PendingUploadQueue::Item::fromJson(const QJsonObject& object) {
    const QUuid id(object["id"].toString());
    const auto payload = InstallResponse::fromJson(object["payload"].toObject());
    if (id.isNull() || !payload || !object["createdAt"].isDouble() || !object["attempts"].isDouble())
        return std::nullopt;
    const QJsonValue error = object["lastError"];
    return Item{id, *payload, Dates::fromReferenceSeconds(object["createdAt"].toDouble()), object["attempts"].toInt(),
                error.isString() ? std::optional(error.toString()) : std::nullopt};
}

PendingUploadQueue::PendingUploadQueue(Defaults& defaults, SupabaseClient client)
    : m_defaults(defaults), m_client(client), m_items(defaults.records<Item>(queueKey)) {
    m_retry.setSingleShot(true);
    m_retry.callOnTimeout(this, &PendingUploadQueue::flushSoon);
}

PendingUploadQueue& PendingUploadQueue::shared() {
    static auto& instance = makeProcessInstance<PendingUploadQueue>(
        Defaults::shared(), SupabaseClient{HttpClient::shared(), SupabaseConfig::shared()});
    return instance;
}

void PendingUploadQueue::start() {
    if (!std::exchange(m_isStarted, true))
        flushSoon();
}

void PendingUploadQueue::enqueueWithoutFlush(const InstallResponse& row) {
    m_items.append({.id = QUuid::createUuid(), .payload = row, .createdAt = QDateTime::currentDateTime()});
    save();
}

void PendingUploadQueue::enqueue(const InstallResponse& row) {
    enqueueWithoutFlush(row);
    flushSoon();
}

void PendingUploadQueue::flushSoon() {
    QTimer::singleShot(0, this, [this] { flush(); });
}

QCoro::Task<> PendingUploadQueue::flush() {
    using Kind = SupabaseClient::Outcome::Kind;
    if (m_isFlushing || m_items.isEmpty())
        co_return;
    m_isFlushing = true;
    m_retry.stop();

    const auto stop = m_lifetime.token();
    while (!m_items.isEmpty()) {
        const auto outcome = co_await m_client.insert(m_items.first().payload, stop);
        if (stop.stop_requested())
            co_return;
        if (outcome.kind == Kind::retry) {
            qCInfo(lcUploads).noquote() << "install response queued for retry:" << outcome.message;
            ++m_items.first().attempts;
            m_items.first().lastError = outcome.message;
            save();
            scheduleRetry();
            break;
        }
        if (outcome.kind == Kind::ok)
            qCInfo(lcUploads) << "install response uploaded";
        else
            qCWarning(lcUploads).noquote().nospace()
                << "install response rejected (HTTP " << outcome.status << "): " << outcome.message << " — dropped";
        m_items.removeFirst();
        save();
    }
    if (m_items.isEmpty())
        m_failureStreak = 0;
    m_isFlushing = false;
}

std::optional<std::chrono::seconds> PendingUploadQueue::retryDelay() const {
    if (!m_retry.isActive())
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(m_retry.intervalAsDuration());
}

void PendingUploadQueue::save() {
    if (m_items.isEmpty())
        m_defaults.remove(queueKey);
    else
        m_defaults.set(queueKey, Json::encodeList(m_items));
    Q_EMIT itemsChanged();
}

void PendingUploadQueue::scheduleRetry() {
    if (!m_client.config.isConfigured())
        return; // A backend only appears with a new launch.
    const int doublings = std::min(m_failureStreak++, 5);
    m_retry.start(std::min(firstRetry * (1 << doublings), longestRetry));
    watchNetwork();
}

/// Only once a row has had to wait: asking the system about its network takes time.
void PendingUploadQueue::watchNetwork() {
    if (!m_isStarted || std::exchange(m_isWatchingNetwork, true))
        return;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](auto reachability) {
                if (reachability != QNetworkInformation::Reachability::Disconnected)
                    flushSoon();
            });
}
