#include "Platform/Session/SingleInstance.h"

#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

// One line from the later process; a process that sends nothing asks to reopen.
const QByteArray toggleListeningLine = "toggle-listening\n";

} // namespace

SingleInstance::SingleInstance()
    : m_socketPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/velmora.socket"),
      m_lock(m_socketPath + ".lock") {
    m_lock.setStaleLockTime(0); // Stale only when its process is gone.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine())
                    readRequest(socket);
            });
            if (socket->state() != QLocalSocket::ConnectedState)
                readRequest(socket);
        }
    });
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    const QByteArray line = socket->readLine(toggleListeningLine.size() + 1);
    socket->disconnect(this); // Read once only.
    socket->deleteLater();
    if (line == toggleListeningLine)
        Q_EMIT toggleListeningRequested();
    else
        Q_EMIT reopenRequested();
}

bool SingleInstance::claim(Request request) {
    // The holder of the lock may be about to listen, or about to quit.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (m_lock.tryLock() || m_lock.error() != QLockFile::LockFailedError) {
            QLocalServer::removeServer(m_socketPath);
            m_server.listen(m_socketPath);
            return true;
        }
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(1000)) {
            if (request == Request::toggleListening) {
                socket.write(toggleListeningLine);
                socket.waitForBytesWritten(1000);
            }
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            break;
        }
        QThread::msleep(50);
    }
    return false;
}
