/*
 * Sends web requests and returns their answers either as a stream or whole. `send` calls `open`
 * and collects the body with `readAll`; `open` checks the address, starts an HttpTransfer and
 * waits for its head, while the body goes on arriving in the returned stream.
 */
#include "Support/HttpClient.h"

#include "Support/HttpTransfer.h"
#include "Support/Json.h"
#include "Support/ProcessInstance.h"
#include "Support/Url.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>

namespace {

/// Servers on this machine are never reached through a proxy, nor made to wait for the search for one.
class ProxyFactory : public QNetworkProxyFactory {
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return Url::isLoopback(query.url()) ? QList{QNetworkProxy(QNetworkProxy::NoProxy)} : systemProxyForQuery(query);
    }
};

} // namespace

QByteArray headerValue(const HttpHeaders& headers, QByteArrayView name) {
    for (const auto& [key, value] : headers) {
        // The first match wins when a header is repeated.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpRequest HttpRequest::postJson(QUrl url, const QJsonValue& body, HttpHeaders headers) {
    // Added last on purpose: the transfer sets headers in order and a later one replaces an
    // earlier one, so this wins over a Content-Type from the caller.
    headers.emplaceBack("Content-Type", "application/json");
    return {.url = std::move(url), .method = "POST", .headers = std::move(headers), .body = Json::compact(body)};
}

QCoro::Task<Result<HttpResponse>> HttpStream::readAll(qsizetype maxBytes) {
    HttpResponse response = head;
    while (const auto bytes = co_await body.next()) {
        response.body += *bytes;
        if (response.body.size() > maxBytes) {
            body.cancel();
            co_return fail("The answer is too large.");
        }
    }
    // The loop ends in the same way for a complete body and a broken one; only `failure` tells
    // them apart.
    if (const auto failure = body.failure())
        co_return fail(*failure);
    co_return response;
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::shared() {
    static auto& instance = makeProcessInstance<HttpClient>();
    return instance;
}

QCoro::Task<Result<HttpStream>> HttpClient::open(HttpRequest request, std::stop_token stop) {
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    if (!Url::isWeb(request.url))
        co_return fail("The address is not a web address.");
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // The manager takes ownership of the factory.
        m_network->setProxyFactory(new ProxyFactory);
    }

    auto [heads, body] = HttpTransfer::start(*m_network, std::move(request), stop);
    auto head = co_await heads.next(stop);
    // A wait ended by `stop` may leave no failure in the stream, which then counts as cancelled.
    if (!head)
        co_return fail(heads.failure().value_or(Failure::cancelled()));
    co_return HttpStream{std::move(*head), std::move(body)};
}

QCoro::Task<Result<HttpResponse>> HttpClient::send(HttpRequest request, std::stop_token stop) {
    const qsizetype maxBytes = request.maxBodyBytes;
    auto stream = co_await open(std::move(request), stop);
    if (!stream)
        co_return fail(stream.error());
    auto response = co_await stream->readAll(maxBytes);
    // Checked after the body, so that a stop during the download is reported as a cancellation
    // whatever `readAll` returned.
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    co_return response;
}
