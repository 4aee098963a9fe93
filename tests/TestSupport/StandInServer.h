#pragma once

#include "Support/HttpClient.h"

#include <QJsonObject>
#include <QTcpServer>

#include <functional>

struct RecordedRequest {
    QByteArray method;
    QByteArray target; ///< Path and query, as they were sent.
    HttpHeaders headers;
    QByteArray body;

    QString path() const;
    QString query(const QString& key) const;
    QByteArray header(QByteArrayView name) const { return headerValue(headers, name); }
    QJsonObject json() const;
};

/// What the server does about one request.
struct StandInReply {
    enum class Ending {
        complete,
        stall,  ///< Sends the chunks and then keeps the connection open in silence.
        cutOff, ///< Sends the chunks and closes without ending the body.
    };

    int status = 200; ///< 0 sends nothing at all, not even a head.
    HttpHeaders headers;
    QByteArrayList chunks; ///< Each is written by itself.
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds pause{0}; ///< Before each chunk.
    Ending ending = Ending::complete;

    static StandInReply text(const QByteArray& body, int status = 200);
    static StandInReply json(const QJsonValue& body, int status = 200);
    static StandInReply redirect(const QUrl& location, int status = 302);
    static StandInReply silence() { return {.status = 0, .ending = Ending::stall}; }

    /// Server-sent events, one chunk for each "data:" payload.
    static StandInReply events(const QByteArrayList& payloads);

    /// The same bytes in chunks of this size.
    StandInReply splitEvery(qsizetype bytes) const;
};

/// A scripted HTTP server on loopback. It runs on the test's event loop; a request with no route gets 404.
class StandInServer {
public:
    using Handler = std::function<StandInReply(const RecordedRequest&)>;

    /// On any free port, unless one is given.
    StandInServer() : StandInServer(0) {}
    explicit StandInServer(quint16 port);

    QUrl url(const QString& path = {}) const;
    /// False when the port was taken: a connection on it, not only a listener, keeps it from being bound.
    bool isListening() const { return m_server.isListening(); }

    /// Answers the requests whose path begins with the prefix. The latest matching route wins.
    void on(const QString& pathPrefix, Handler handler);
    void on(const QString& pathPrefix, StandInReply reply);

    /// One reply after the other; the last one repeats.
    void onEach(const QString& pathPrefix, QList<StandInReply> replies);

    QList<RecordedRequest> requests(const QString& pathPrefix = {}) const;
    int openConnections() const;

private:
    void accept(QTcpSocket* socket);

    QList<std::pair<QString, Handler>> m_routes;
    QList<RecordedRequest> m_requests;
    QTcpServer m_server;
};
