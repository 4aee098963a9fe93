/*
 * Drives one request through Qt's network classes and passes the answer on through two streams.
 * `start` creates the transfer and sends the request; the reply's signals then all lead to
 * `advance`, which follows a redirect or publishes the head, forwards body bytes and, once the
 * reply is finished and read, calls `end`. Time-outs and stop requests go to `end` as well.
 * `m_reply` is the shared state that says whether the transfer still runs: `end` clears it, and
 * later calls find it null and return.
 */
#include "Support/HttpTransfer.h"

#include "Support/Url.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

constexpr int maxRedirects = 8;
constexpr qint64 readBufferBytes = 2 << 20;
constexpr std::size_t maxChunksAhead = 4;

/// The only headers that follow a redirect to another origin.
bool isHarmless(const QByteArray& header) {
    // The names are in lower case because the header is lowered before the search.
    // `Authorization`, for one, finds no match and is left behind.
    static const QByteArrayList harmless{"accept", "accept-encoding", "accept-language", "range", "user-agent"};
    return harmless.contains(header.toLower());
}

Failure connectionLost(const QNetworkReply& reply) {
    return Failure::failed("The connection to " + reply.url().host() + " was lost.");
}

/// Qt's own error texts quote the address, which can hold a key.
std::optional<Failure> transportFailure(const QNetworkReply& reply) {
    const bool hasStatus = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300;
    const QString host = reply.url().host();
    switch (reply.error()) {
    case QNetworkReply::NoError: return std::nullopt;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return Failure{Failure::Kind::offline, "The Internet connection appears to be offline."};
    case QNetworkReply::TimeoutError: return Failure::timedOut();
    case QNetworkReply::ConnectionRefusedError: return Failure::failed("Could not connect to " + host + ".");
    case QNetworkReply::RemoteHostClosedError: return connectionLost(reply);
    case QNetworkReply::SslHandshakeFailedError: return Failure::failed("No secure connection to " + host + ".");
    default:
        // Qt reports a status such as 404 as an error too, here ContentNotFoundError. With a
        // status from 300 up it is an ordinary answer; errors below this range concern the network
        // or a proxy and stay failures.
        if (hasStatus && reply.error() >= QNetworkReply::ContentAccessDenied)
            return std::nullopt;
        return Failure::failed("The answer of " + host + " could not be read.");
    }
}

} // namespace

HttpTransfer::Streams HttpTransfer::start(QNetworkAccessManager& network, HttpRequest request, std::stop_token stop) {
    // The caller gets only the reading ends. The transfer itself is a child of the network manager
    // and deletes itself in `end`.
    auto [headWriter, head] = Stream<HttpResponse>::open();
    auto [bodyWriter, body] = Stream<QByteArray>::open();
    (new HttpTransfer(network, std::move(request), headWriter, bodyWriter, std::move(stop)))->sendRequest();
    return {std::move(head), std::move(body)};
}

HttpTransfer::HttpTransfer(QNetworkAccessManager& network, HttpRequest request, StreamWriter<HttpResponse> head,
                           StreamWriter<QByteArray> body, std::stop_token stop)
    : QObject(&network),
      m_network(network),
      m_request(std::move(request)),
      m_head(std::move(head)),
      m_body(std::move(body)),
      m_onCallerStop(std::move(stop), canceller()),
      m_onReaderStop(m_body.stopToken(), canceller()) {
    const auto timeOut = [this] { end(Failure::timedOut()); };
    m_idle.setInterval(m_request.idleTimeout);
    m_idle.callOnTimeout(this, timeOut);
    // Started once, here, so the limit spans all redirects, whereas the idle timer starts afresh
    // with each request.
    if (m_request.totalTimeout.count() > 0)
        QTimer::singleShot(m_request.totalTimeout, Qt::PreciseTimer, this, timeOut);
}

std::function<void()> HttpTransfer::canceller() {
    // A stop callback runs on the thread that asks for the stop, or inside the constructor when
    // the token was already stopped. Queuing moves the call to this object's thread and past
    // `sendRequest`; run at once in the constructor, `end` would find no reply and the stop would
    // be lost.
    return [this] { QMetaObject::invokeMethod(this, [this] { end(Failure::cancelled()); }, Qt::QueuedConnection); };
}

void HttpTransfer::sendRequest() {
    QNetworkRequest request(m_request.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (QByteArray value; const auto& header : std::as_const(m_request.headers)) {
        value = header.second;
        // A line break in a value would otherwise start a new header line in the request.
        request.setRawHeader(header.first, value.replace('\r', ' ').replace('\n', ' '));
    }

    m_reply = m_request.method == "GET"    ? m_network.get(request)
              : m_request.method == "POST" ? m_network.post(request, m_request.body)
                                           : m_network.sendCustomRequest(request, m_request.method, m_request.body);
    // Once this much is unread, Qt stops taking bytes from the connection, so a slow reader slows
    // the server instead of filling memory.
    m_reply->setReadBufferSize(readBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::advance);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::advance);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::advance);
    // A long upload may bring none of the signals above, so its progress has to restart the idle
    // timer itself.
    connect(m_reply, &QNetworkReply::uploadProgress, &m_idle, qOverload<>(&QTimer::start));
    m_idle.start();
}

void HttpTransfer::advance() {
    if (!m_reply)
        return;
    m_idle.start();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is 0 until the head has arrived. A redirect that is followed returns before the
    // push, so the reader sees only the head of the last answer.
    if (status > 0 && !m_hasSentHead) {
        if (followRedirect(status))
            return;
        m_hasSentHead = true;
        m_head.push({.status = status, .headers = m_reply->rawHeaderPairs()});
    }
    // A reply can finish while bytes still wait for a slow reader. The end is then put off until
    // `resume` brings control back here.
    if (forwardBody() && m_reply->isFinished())
        end(outcome());
}

std::optional<Failure> HttpTransfer::outcome() const {
    if (auto failure = transportFailure(*m_reply))
        return failure;
    if (!m_hasSentHead)
        return Failure::failed("The server sent no answer.");
    // Qt can take a connection that closes while it reads for the end of the body.
    const bool isShort = !m_reply->hasRawHeader("Content-Encoding") &&
                         m_receivedBytes < m_reply->rawHeader("Content-Length").toLongLong();
    // With a Content-Length of 1000 and 600 bytes received, the connection counts as lost. A
    // missing length reads as 0 and is never short. An encoded body is not checked, since the
    // length counts encoded bytes and Qt may hand over decoded ones.
    return isShort ? std::optional(connectionLost(*m_reply)) : std::nullopt;
}

/// False leaves the redirect to the caller as an ordinary answer.
bool HttpTransfer::followRedirect(int status) {
    // 307 and 308 repeat the method and body, while 301 to 303 become a GET without a body. Other
    // codes, such as 304, are not followed.
    const bool keepsMethod = status == 307 || status == 308;
    if ((!keepsMethod && (status < 301 || status > 303)) || !m_reply->hasRawHeader("Location"))
        return false;
    const QUrl target = m_request.url.resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
    const bool leavesOrigin = !Url::haveSameOrigin(m_request.url, target);
    const bool dropsEncryption = m_request.url.scheme() == "https" && target.scheme() != "https";
    const bool wouldLeakBody = leavesOrigin && keepsMethod && !m_request.body.isEmpty();
    // The counter comes last, so a redirect refused for another reason does not raise it. Eight
    // are followed; the ninth goes to the caller as it is.
    if (!Url::isWeb(target) || dropsEncryption || wouldLeakBody || ++m_redirects > maxRedirects)
        return false;

    m_request.url = target;
    if (!keepsMethod) {
        m_request.method = "GET";
        m_request.body.clear();
    }
    // The headers are removed from the stored request, so they stay away even if a later redirect
    // leads back to the first origin.
    if (leavesOrigin)
        m_request.headers.removeIf([](const auto& header) { return !isHarmless(header.first); });
    // The old reply must be let go first, because `sendRequest` overwrites `m_reply`. None of its
    // body was forwarded, so `m_receivedBytes` is still 0.
    dropReply();
    sendRequest();
    return true;
}

/// False while the reader is behind; that wait is not the server's silence.
bool HttpTransfer::forwardBody() {
    if (m_reply->bytesAvailable() == 0)
        return true;
    // The reader may call this after the transfer is gone, so the pointer is checked only when the
    // queued call runs.
    const auto resume = [transfer = QPointer(this)] {
        QMetaObject::invokeMethod(qApp, [transfer] { transfer ? transfer->advance() : void(); }, Qt::QueuedConnection);
    };
    if (m_body.pauseIfBacklog(maxChunksAhead, resume)) {
        // `advance` starts the idle timer again. The total time-out keeps running during the
        // pause.
        m_idle.stop();
        return false;
    }
    QByteArray bytes = m_reply->readAll();
    m_receivedBytes += bytes.size();
    m_body.push(std::move(bytes));
    return true;
}

void HttpTransfer::dropReply() {
    QNetworkReply* reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    // The upload progress is connected to the timer directly, so disconnecting `this` alone would
    // let a dropped reply restart it.
    reply->disconnect(&m_idle);
    // Aborting from inside one of the reply's own signals is not safe.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    reply->deleteLater();
}

void HttpTransfer::end(std::optional<Failure> failure) {
    if (!m_reply)
        return;
    dropReply();
    m_idle.stop();
    if (failure) {
        // Once the head was delivered, a failure can only reach the reader through the body.
        if (!m_hasSentHead)
            m_head.fail(*failure);
        m_body.fail(*failure);
    } else {
        m_body.finish();
    }
    // Deletion is deferred because this can run inside a signal of the transfer's own timer.
    deleteLater();
}
