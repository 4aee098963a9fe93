/*
 * Sends the GET requests of the web lookups and folds their failures into an empty body or a null
 * JSON value, so that callers need a single check.
 */
#include "Tools/Web/WebSession.h"

#include "Support/HttpClient.h"
#include "Support/Json.h"

using namespace std::chrono_literals;

// The stop and demo test comes before the pointers are used. A 404 page is returned under
// Status::any and dropped under onlyOk; an empty 200 reply looks the same as a failure.
QCoro::Task<QByteArray> WebSession::get(Service service, QString path, Url::Query query, Status status) const {
    // A scripted run asks no outside service: every lookup fails, and the canned values take its place.
    if (stop.stop_requested() || usesDemoData)
        co_return {};
    // The body limit is 1 << 20, or 1,048,576 bytes. The total limit holds even for a server that
    // keeps sending and so never reaches the idle limit.
    HttpRequest request{.url = addresses->url(service, path, query),
                        .headers = {{"User-Agent", "Velmora/1.0 (Macintosh; macOS 14.0; AppleWebKit/605.1.15)"},
                                    {"Accept", "application/json, text/html;q=0.9"}},
                        .idleTimeout = 6s,
                        .totalTimeout = 8s,
                        .maxBodyBytes = 1 << 20};
    const auto response = co_await http->send(std::move(request), stop);
    if (!response || (status == Status::onlyOk && response->status != 200))
        co_return {};
    co_return response->body;
}

// A body that does not parse becomes null too. Indexing null gives an undefined value, so readers
// fall through to their defaults without a check of their own.
QCoro::Task<QJsonValue> WebSession::getJson(Service service, QString path, Url::Query query, Status status) const {
    co_return Json::parse(co_await get(service, path, query, status)).value_or(QJsonValue());
}
