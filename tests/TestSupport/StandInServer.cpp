/*
 * Answers HTTP requests from a table of scripted replies and keeps a record of what was asked.
 * `accept` gathers the bytes of a connection until `parseRequest` finds a whole request, records
 * it, looks up the route by path prefix and hands the reply to `play`. That coroutine writes the
 * head and chunks with the reply's delays, and then ends, cuts off or holds the connection. It all
 * depends on a running event loop. The small builders of `StandInReply` only fill in the data that
 * `play` acts on.
 */
#include "TestSupport/StandInServer.h"

#include "Support/Async.h"
#include "Support/Json.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

/// Nothing while the request is incomplete.
std::optional<RecordedRequest> parseRequest(const QByteArray& bytes) {
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // The '\r' left at the end of each line does no harm: in the first line it clings to the HTTP
    // version, which is not used, and header values are trimmed.
    const QByteArrayList lines = bytes.left(headEnd).split('\n');
    const QByteArrayList start = lines.first().split(' ');
    RecordedRequest request{.method = start.value(0), .target = start.value(1)};
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // The 4 is the length of the blank line's "\r\n\r\n". With a Content-Length of 8 and 5 bytes
    // after the head, 5 < 8 means waiting for more; without the header the length counts as 0 and
    // the head is enough.
    if (bytes.size() - headEnd - 4 < request.header("Content-Length").toLongLong())
        return std::nullopt;
    request.body = bytes.mid(headEnd + 4);
    return request;
}

// The arguments are taken by value because the coroutine outlives the call that starts it.
// `closed` is stopped when the socket is destroyed, and a sleep that yields false ends the
// coroutine before it touches the socket again.
QCoro::Task<> play(QPointer<QTcpSocket> socket, StandInReply reply, std::stop_token closed) {
    if (reply.delay.count() > 0 && !co_await Async::sleep(reply.delay, closed))
        co_return;
    // A body whose length is not announced has to be framed as chunks, as in `events` and
    // `redirect`.
    const bool isChunked = headerValue(reply.headers, "Content-Length").isEmpty();
    if (reply.status != 0) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Stand-in\r\nConnection: close\r\n";
        for (const auto& [name, value] : std::as_const(reply.headers))
            head += name + ": " + value + "\r\n";
        socket->write(head + (isChunked ? "Transfer-Encoding: chunked\r\n\r\n" : "\r\n"));
    }
    for (const QByteArray& chunk : std::as_const(reply.chunks)) {
        if (reply.pause.count() > 0 && !co_await Async::sleep(reply.pause, closed))
            co_return;
        // An empty chunk must not be framed, since a chunk of size zero marks the end of the body.
        // Sizes are in hexadecimal: 26 bytes are announced as "1a".
        if (!chunk.isEmpty())
            socket->write(isChunked ? QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n" : chunk);
    }
    // `cutOff` skips this end mark and still disconnects below, so the client sees a chunked body
    // that breaks off.
    if (reply.ending == StandInReply::Ending::complete && isChunked && reply.status != 0)
        socket->write("0\r\n\r\n");
    // Disconnecting waits until the data already written has been sent.
    if (reply.ending != StandInReply::Ending::stall)
        socket->disconnectFromHost();
}

} // namespace

QString RecordedRequest::path() const {
    return QUrl::fromEncoded(target).path();
}

QString RecordedRequest::query(const QString& key) const {
    // QUrlQuery does not take '+' for a space, so it is translated first. A real plus sign arrives
    // as "%2B" and survives: "a+b%2Bc" gives "a b+c".
    return QUrlQuery(QUrl::fromEncoded(QByteArray(target).replace('+', "%20"))).queryItemValue(key, QUrl::FullyDecoded);
}

QJsonObject RecordedRequest::json() const {
    return Json::parseObject(body).value_or(QJsonObject());
}

StandInReply StandInReply::text(const QByteArray& body, int status) {
    return {.status = status, .headers = {{"Content-Length", QByteArray::number(body.size())}}, .chunks = {body}};
}

StandInReply StandInReply::json(const QJsonValue& body, int status) {
    auto reply = text(Json::compact(body), status);
    reply.headers.emplaceBack("Content-Type", "application/json");
    return reply;
}

StandInReply StandInReply::redirect(const QUrl& location, int status) {
    return {.status = status, .headers = {{"Location", location.toEncoded()}}};
}

StandInReply StandInReply::events(const QByteArrayList& payloads) {
    StandInReply reply{.headers = {{"Content-Type", "text/event-stream"}}};
    for (const QByteArray& payload : payloads)
        reply.chunks.append("data: " + payload + "\n\n");
    return reply;
}

StandInReply StandInReply::splitEvery(qsizetype bytes) const {
    StandInReply reply = *this;
    // At least a millisecond passes before each chunk, so that control returns to the event loop
    // between writes.
    reply.pause = std::max(pause, std::chrono::milliseconds(1));
    reply.chunks.clear();
    const QByteArray whole = chunks.join();
    // Ten bytes split every 4 give chunks of 4, 4 and 2. The size must be above zero or the loop
    // would not advance. The headers stay valid, as the total length is unchanged.
    for (qsizetype start = 0; start < whole.size(); start += bytes)
        reply.chunks.append(whole.mid(start, bytes));
    return reply;
}

StandInServer::StandInServer(quint16 port) {
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            accept(socket);
    });
    // Port 0 lets the system choose a free one, which `url` then reads back from the server.
    m_server.listen(QHostAddress::LocalHost, port);
}

QUrl StandInServer::url(const QString& path) const {
    return QUrl("http://127.0.0.1:" + QString::number(m_server.serverPort()) + path);
}

void StandInServer::on(const QString& pathPrefix, Handler handler) {
    // The lookup takes the first match, so putting new routes in front lets a test override an
    // earlier one.
    m_routes.prepend({pathPrefix, std::move(handler)});
}

void StandInServer::on(const QString& pathPrefix, StandInReply reply) {
    onEach(pathPrefix, {std::move(reply)});
}

void StandInServer::onEach(const QString& pathPrefix, QList<StandInReply> replies) {
    // The handler keeps the list as its own state and uses it up: replies A and B are given as A,
    // B, B and so on. The list must hold at least one reply.
    on(pathPrefix, [replies = std::move(replies)](const RecordedRequest&) mutable {
        return replies.size() > 1 ? replies.takeFirst() : replies.first();
    });
}

QList<RecordedRequest> StandInServer::requests(const QString& pathPrefix) const {
    auto matching = m_requests;
    matching.removeIf([&pathPrefix](const RecordedRequest& request) { return !request.path().startsWith(pathPrefix); });
    return matching;
}

int StandInServer::openConnections() const {
    const auto isOpen = [](const QTcpSocket* socket) { return socket->state() != QTcpSocket::UnconnectedState; };
    // Accepted sockets are children of the server. One that has disconnected may still await
    // deletion, so the state is checked too.
    return static_cast<int>(std::ranges::count_if(m_server.findChildren<QTcpSocket*>(), isOpen));
}

void StandInServer::accept(QTcpSocket* socket) {
    const std::stop_source closed;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Copies of a stop source share one state, so this stops the token that `play` holds, however
    // the socket comes to be destroyed.
    QObject::connect(socket, &QObject::destroyed, [closed] { closed.request_stop(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // `bytes` belongs to this connection's handler and grows from one signal to the next, because
    // a request may arrive in pieces.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, closed, bytes = QByteArray()]() mutable {
        const auto request = parseRequest(bytes += socket->readAll());
        if (!request)
            return;
        bytes.clear();
        // Recording comes before the lookup, so requests that end in a 404 are listed as well, and
        // a handler already finds its own request in the list.
        m_requests.append(*request);
        const auto route = std::ranges::find_if(
            m_routes, [&request](const auto& entry) { return request->path().startsWith(entry.first); });
        play(socket, route == m_routes.end() ? StandInReply::text("", 404) : route->second(*request),
             closed.get_token());
    });
}
