#pragma once

#include "Support/Result.h"
#include "Support/Stream.h"

#include <QJsonValue>
#include <QList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <stop_token>

class QNetworkAccessManager;

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

/// The value of a header, whatever the case of its name; empty when it is missing.
QByteArray headerValue(const HttpHeaders& headers, QByteArrayView name);

struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    HttpHeaders headers;
    QByteArray body;
    std::chrono::milliseconds idleTimeout{60'000}; ///< The longest silence.
    std::chrono::milliseconds totalTimeout{0};     ///< From start to last byte; 0 for no limit.
    qsizetype maxBodyBytes = 16 << 20;             ///< The most that is read into one HttpResponse.

    static HttpRequest postJson(QUrl url, const QJsonValue& body, HttpHeaders headers = {});
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    bool isSuccess() const { return status >= 200 && status < 300; }
};

/// An answer whose body is still arriving. The connection is read no faster than `body` is, and closes when it is
/// dropped.
struct HttpStream {
    HttpResponse head;
    Stream<QByteArray> body;

    /// The head with the whole body; a failure when that is longer than `maxBytes`.
    QCoro::Task<Result<HttpResponse>> readAll(qsizetype maxBytes);
};

/// Any status is an answer; only getting no whole answer is a failure. Redirects are followed, but neither keys nor
/// bodies go to another origin, and https never turns into http. There are no cookies and no cache.
///
/// Qt 6.4 does not always notice that a chunked body was cut off, so what is read from one must show its own end.
class HttpClient {
public:
    HttpClient();
    virtual ~HttpClient();
    static HttpClient& shared();

    /// Resumes when the head has arrived. `stop` also cancels the body. Override this to answer without a network.
    virtual QCoro::Task<Result<HttpStream>> open(HttpRequest request, std::stop_token stop = {});

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request, std::stop_token stop = {});

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
};
