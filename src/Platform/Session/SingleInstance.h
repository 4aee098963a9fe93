#pragma once

#include <QLocalServer>
#include <QLockFile>

/// Keeps the program to one process in a user's session.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    /// What a later process asks of the first.
    enum class Request { reopen, toggleListening };

    SingleInstance();

    /// True for the first process. A later one hands the first its request, and gets false.
    bool claim(Request request = Request::reopen);

Q_SIGNALS:
    void reopenRequested();
    void toggleListeningRequested();

private:
    void readRequest(QLocalSocket* socket);

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
