/*
 * Turns one request into two streams, the head and the body, that the caller reads as they fill.
 */
#pragma once

#include "Support/HttpClient.h"

#include <QObject>
#include <QTimer>

class QNetworkReply;

/// One request of the HttpClient on its way through redirects and time-outs. It deletes itself when it ends.
class HttpTransfer : public QObject {
public:
    struct Streams {
        Stream<HttpResponse> head;
        Stream<QByteArray> body;
    };

    static Streams start(QNetworkAccessManager& network, HttpRequest request, std::stop_token stop);

private:
    using OnStop = std::stop_callback<std::function<void()>>;

    HttpTransfer(QNetworkAccessManager& network, HttpRequest request, StreamWriter<HttpResponse> head,
                 StreamWriter<QByteArray> body, std::stop_token stop);

    void sendRequest();
    void advance();
    bool followRedirect(int status);
    bool forwardBody();
    std::optional<Failure> outcome() const;
    void dropReply();
    void end(std::optional<Failure> failure);
    std::function<void()> canceller();

    QNetworkAccessManager& m_network;
    HttpRequest m_request;
    StreamWriter<HttpResponse> m_head;
    StreamWriter<QByteArray> m_body;
    // Null before `sendRequest` and after `end`.
    QNetworkReply* m_reply = nullptr;
    QTimer m_idle;
    int m_redirects = 0;
    // Counts the bytes forwarded, for comparison with Content-Length.
    qint64 m_receivedBytes = 0;
    bool m_hasSentHead = false;
    // Both callbacks stay last: they are built once the members they need exist, `m_body` among
    // them, and are destroyed first. Destroying one waits for a call still running on another
    // thread.
    OnStop m_onCallerStop;
    OnStop m_onReaderStop;
};
