// Quitting on SIGTERM and SIGINT through the event loop, and waiting for writes before the end.
#include "platform/QuitGuard.h"

#include "platform/ProcessActivity.h"
#include "platform/Receiver.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The signal handler writes to [1] and the event loop reads from [0]; both are -1 while no guard
// has its handlers installed.
int s_pipe[2] = {-1, -1};
struct sigaction s_previousTerm {};
struct sigaction s_previousInt {};

void onSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop and let it quit.
    [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &byte, 1);
}
} // namespace

QuitGuard::QuitGuard(QCoreApplication* app) : QObject(app) {
    // Connected before the early return below, so a guard that takes no signals still waits for
    // writes.
    connect(app, &QCoreApplication::aboutToQuit, this, [] { finishWrites(); });
    if (s_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0) return;
    ::fcntl(s_pipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitGuard::takeSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &s_previousTerm);
    ::sigaction(SIGINT, &action, &s_previousInt);
}

QuitGuard::~QuitGuard() {
    // Without a notifier this guard installed no handlers, and the descriptors may belong to
    // another guard.
    if (!m_notifier) return;
    ::sigaction(SIGTERM, &s_previousTerm, nullptr);
    ::sigaction(SIGINT, &s_previousInt, nullptr);
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void QuitGuard::finishWrites() {
    // Declining comes first: a write may be blocked in ask() until this thread answers, and
    // waiting for it here would then never end.
    Receiver::declineAll();
    ProcessActivity::waitForAll();
}

void QuitGuard::takeSignal() {
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(s_pipe[0], &byte, 1);
    QCoreApplication::quit();
}
