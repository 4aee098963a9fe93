#pragma once

#include "Support/Result.h"

#include <QLocalServer>
#include <QLockFile>

#include <optional>

/// Keeps the program to one process in a user's session. Only the user's own processes are heard.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    /// What a later process asks of the first.
    enum class Request { reopen, toggleListening };

    SingleInstance();

    /// Holds the socket and its lock, open to this user alone: in $XDG_RUNTIME_DIR when it is a folder of this user's,
    /// whatever its mode, else in the temporary folder. Made when missing; fails when it is not this user's folder.
    static Result<QString> folder();

    /// True for the first process. A later one hands the first its request, and gets false.
    bool claim(Request request = Request::reopen);

Q_SIGNALS:
    void reopenRequested();
    void toggleListeningRequested();

private:
    void accept(QLocalSocket* socket);
    void readRequest(QLocalSocket* socket);

    Result<QString> m_folder;
    std::optional<QLockFile> m_lock;
    QLocalServer m_server;
};
