#include "Platform/Session/SingleInstance.h"

#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

SingleInstance::SingleInstance()
    : m_socketPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/velmora.socket"),
      m_lock(m_socketPath + ".lock") {
    m_lock.setStaleLockTime(0); // Stale only when its process is gone.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            socket->deleteLater();
        Q_EMIT reopenRequested();
    });
}

bool SingleInstance::claim() {
    // The holder of the lock may be about to listen, or about to quit.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (m_lock.tryLock() || m_lock.error() != QLockFile::LockFailedError) {
            QLocalServer::removeServer(m_socketPath);
            m_server.listen(m_socketPath);
            return true;
        }
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(1000))
            break;
        QThread::msleep(50);
    }
    return false;
}
