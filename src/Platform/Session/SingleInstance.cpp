/*
 * Makes the first process of a user listen on a local socket, while a later one sends it a request
 * and gives up. A lock file beside the socket decides who is first; the socket only carries the
 * request. Both lie in a folder that must prove to be the user's own and closed to others before
 * it is used. On the listening side a connection first passes a check of its user, then is read
 * once and becomes one of two signals.
 */
#include "Platform/Session/SingleInstance.h"

#include "Support/Log.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

LOG_CATEGORY(lcSession, "session")

namespace {

// One line from the later process; a process that sends nothing asks to reopen.
const QByteArray toggleListeningLine = "toggle-listening\n";

/// Qt turns to a shared folder of its own where the runtime folder's mode is wrong, and a later start that judges it
/// otherwise would not find the first; so only whose folder it is counts here.
QString runtimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat status{};
    // A relative path would depend on the working folder, so two starts could look in different
    // places.
    if (runtime.startsWith('/') && stat(QFile::encodeName(runtime).constData(), &status) == 0 &&
        S_ISDIR(status.st_mode) && status.st_uid == geteuid())
        return runtime;
    return QDir::tempPath();
}

// The kernel records these credentials when the peer connects, so they do not rest on anything
// that the peer sends.
std::optional<ucred> peerOf(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    return peer;
}

} // namespace

Result<QString> SingleInstance::folder() {
    const QString folder = runtimeFolder() + "/velmora-" + QString::number(geteuid());
    const QByteArray encoded = QFile::encodeName(folder);
    const auto failure = [&folder](const QString& reason) { return fail(folder + ' ' + reason); };
    // EEXIST is the usual case after the first run; the checks below then decide whether the
    // folder can be used.
    if (mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return failure("cannot be made: " + QString::fromLocal8Bit(strerror(errno)));
    // Opened without following a link, so that what is checked is what is closed.
    const int descriptor = open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return failure(errno == ENOTDIR || errno == ELOOP
                           ? "is not a folder."
                           : "cannot be opened: " + QString::fromLocal8Bit(strerror(errno)));
    struct stat status{};
    const bool isOwn = fstat(descriptor, &status) == 0 && status.st_uid == geteuid();
    // A folder found with 0755, say, is changed to 0700; one that already has 0700 is left alone.
    const bool isClosed = isOwn && ((status.st_mode & 0777) == 0700 || fchmod(descriptor, 0700) == 0);
    // Kept here because close may overwrite errno.
    const int error = errno;
    close(descriptor);
    if (!isOwn)
        return failure("belongs to another user.");
    if (!isClosed)
        return failure("cannot be closed to other users: " + QString::fromLocal8Bit(strerror(error)));
    return folder;
}

// Without a folder m_lock stays empty, so claim must return before it touches the lock.
SingleInstance::SingleInstance() : m_folder(folder()) {
    if (!m_folder)
        return;
    m_lock.emplace(*m_folder + "/velmora.socket.lock");
    m_lock->setStaleLockTime(0); // Stale only when its process is gone.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            accept(socket);
    });
}

void SingleInstance::accept(QLocalSocket* socket) {
    socket->setParent(this);
    if (const auto peer = peerOf(*socket); !peer || peer->uid != geteuid()) {
        qCWarning(lcSession).noquote() << "Refused a request of"
                                       << (peer ? QString("user %1 (process %2)").arg(peer->uid).arg(peer->pid)
                                                : QString("a process whose user is unknown"))
                                       << "to the running Velmora: only this user's own programs are heard.";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A process that asks to reopen just hangs up, so the disconnection itself is the request.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { readRequest(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Part of a line is left in the buffer until the rest arrives or the peer hangs up.
        if (socket->canReadLine())
            readRequest(socket);
    });
    // A peer that hung up before the connections above were made sends no further signal, and its
    // request would be lost.
    if (socket->state() != QLocalSocket::ConnectedState)
        readRequest(socket);
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    // The expected line has 17 bytes with its newline, so a limit of 18 takes it whole and bounds
    // what a longer line can bring. Anything else, an empty line included, counts as a request to
    // reopen.
    const QByteArray line = socket->readLine(toggleListeningLine.size() + 1);
    socket->disconnect(this); // Read once only.
    // Deleted later, since this may run inside one of the socket's own signals.
    socket->deleteLater();
    if (line == toggleListeningLine)
        Q_EMIT toggleListeningRequested();
    else
        Q_EMIT reopenRequested();
}

// True means that this process should run on, even where no later start can reach it. False
// follows both a delivered request and a hundred attempts without a connection.
bool SingleInstance::claim(Request request) {
    if (!m_folder) {
        qCWarning(lcSession).noquote() << "A later start cannot reach this one:" << m_folder.error().message;
        return true;
    }
    const QString socketPath = *m_folder + "/velmora.socket";
    // The holder of the lock may be about to listen, or about to quit.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Only a lock held by another process makes this one a later start; where the lock file
        // cannot be used at all, the program still starts.
        if (m_lock->tryLock() || m_lock->error() != QLockFile::LockFailedError) {
            // A process that crashed leaves its socket file behind, and listening on that path
            // would fail.
            QLocalServer::removeServer(socketPath);
            if (!m_server.listen(socketPath))
                qCWarning(lcSession).noquote()
                    << "A later start cannot reach this one:" << socketPath << m_server.errorString();
            return true;
        }
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(1000)) {
            if (request == Request::toggleListening) {
                socket.write(toggleListeningLine);
                socket.waitForBytesWritten(1000);
            }
            socket.disconnectFromServer();
            // Waiting on a socket that has already disconnected would only bring a warning from
            // Qt.
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            break;
        }
        QThread::msleep(50);
    }
    return false;
}
