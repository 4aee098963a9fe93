#pragma once

#include "Settings/ServiceAddresses.h"

#include <QJsonValue>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <stop_token>

class HttpClient;

/// What the lookups of one request share. Once `stop` is stopped they send nothing more, and touch neither pointer.
struct WebSession {
    enum class Status { any, onlyOk };

    HttpClient* http = nullptr;
    const ServiceAddresses* addresses = nullptr;
    std::stop_token stop;
    bool usesDemoData = false; ///< Nothing is sent, and canned values stand in for the lookups.

    /// The body of a GET; empty after any failure.
    QCoro::Task<QByteArray> get(Service service, QString path, Url::Query query, Status status) const;

    /// The same as JSON; null after any failure.
    QCoro::Task<QJsonValue> getJson(Service service, QString path, Url::Query query, Status status) const;
};
