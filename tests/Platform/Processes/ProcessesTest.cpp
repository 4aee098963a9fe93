#include "Platform/Processes/Processes.h"

#include "TestSupport/Testing.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>

namespace {

using Listener = Processes::PortListener;

/// A socket counts for the process that holds it and for that process's ancestors, and for no one else, whether it
/// listens on 127.0.0.1, on every IPv4 address or on every address of both kinds.
TEST(Processes, APortsListenerIsTheProcessThatHoldsItsSocketOrAnAncestorOfThatProcess) {
    QProcess stranger;
    stranger.start("/bin/sleep", {"30"});
    ASSERT_TRUE(stranger.waitForStarted());
    const qint64 us = QCoreApplication::applicationPid();
    for (const QHostAddress& address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::AnyIPv4),
                                        QHostAddress(QHostAddress::Any)}) {
        QTcpServer server;
        ASSERT_TRUE(server.listen(address)) << address.toString().toStdString();
        EXPECT_EQ(Processes::loopbackListener(server.serverPort(), us), Listener::process);
        EXPECT_EQ(Processes::loopbackListener(server.serverPort(), stranger.processId()), Listener::other);
        const quint16 port = server.serverPort();
        server.close();
        EXPECT_EQ(Processes::loopbackListener(port, us), Listener::none);
    }

    // A server that a wrapper of ours started as a child of its own.
    QProcess child;
    child.start("/usr/bin/python3", {"-c", "import socket, time\n"
                                           "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen()\n"
                                           "print(s.getsockname()[1], flush=True); time.sleep(30)"});
    ASSERT_TRUE(child.waitForReadyRead());
    const auto childsPort = static_cast<quint16>(child.readLine().trimmed().toUInt());
    EXPECT_EQ(Processes::loopbackListener(childsPort, us), Listener::process);
    EXPECT_EQ(Processes::loopbackListener(childsPort, stranger.processId()), Listener::other);

    // Connections to 127.0.0.1 never reach ::1, so a listener there takes nothing of ours.
    QTcpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(Processes::loopbackListener(elsewhere.serverPort(), stranger.processId()), Listener::none);
    for (QProcess* process : {&child, &stranger}) {
        process->kill();
        process->waitForFinished();
    }
}

} // namespace
