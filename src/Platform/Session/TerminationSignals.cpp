/*
 * A signal handler may do very little, so this one only writes to an eventfd, which wakes the
 * event loop to exit from ordinary code.
 */
#include "Platform/Session/TerminationSignals.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>

#include <csignal>

void TerminationSignals::quitOnSignal() {
    // Static, so that the handler, which can capture nothing, still reaches it.
    static const int wakeUp = eventfd(0, EFD_CLOEXEC);
    auto* notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::exit();
    });

    struct sigaction action{};
    action.sa_handler = [](int) { eventfd_write(wakeUp, 1); };
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
}
