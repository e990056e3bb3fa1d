// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/TerminationSignals.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace tarvisk::gui {

#ifdef Q_OS_UNIX

namespace {

int gSignalSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(gSignalSockets[0], &byte, 1);
}

}  // namespace

// The handler only writes a byte; a notifier reads it and ends the program on the window's thread.
void QuitOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalSockets) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] auto read = ::read(gSignalSockets[1], &byte, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

#else

void QuitOnTerminationSignals() {}

#endif

}  // namespace tarvisk::gui
