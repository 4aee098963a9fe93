#pragma once

#include <QLocalServer>
#include <QLockFile>

/// Keeps the program to one process in a user's session.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    SingleInstance();

    /// True for the first process. A later one asks the first to reopen, and gets false.
    bool claim();

Q_SIGNALS:
    void reopenRequested();

private:
    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
