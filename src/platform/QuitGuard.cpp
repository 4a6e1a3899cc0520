// Quitting on SIGTERM, SIGINT and SIGHUP through the event loop, waiting for writes before the
// end and keeping what is unsaved.
#include "platform/QuitGuard.h"

#include "platform/ProcessActivity.h"
#include "platform/Receiver.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int s_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction s_previous[std::size(kSignals)]{};
QuitGuard* s_current = nullptr;

struct Step {
    QPointer<QObject> context;
    std::function<void()> run;
};
std::vector<Step> s_steps;

void onSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop and let it quit.
    [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &byte, 1);
}
} // namespace

QuitGuard::QuitGuard(QCoreApplication* app) : QObject(app), quit([] { QCoreApplication::quit(); }) {
    s_current = this;
    connect(app, &QCoreApplication::aboutToQuit, this, &QuitGuard::leave);
    if (s_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0) return;
    ::fcntl(s_pipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitGuard::takeSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &s_previous[i]);
}

QuitGuard::~QuitGuard() {
    if (s_current == this) s_current = nullptr;
    s_steps.clear();
    if (!m_notifier) return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &s_previous[i], nullptr);
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

QuitGuard* QuitGuard::current() {
    return s_current;
}

void QuitGuard::finishWrites() {
    // Declining comes first: a write may be blocked in ask() until this thread answers, and
    // waiting for it here would then never end.
    Receiver::declineAll();
    ProcessActivity::waitForAll();
}

void QuitGuard::onLeaving(QObject* context, std::function<void()> step) {
    s_steps.push_back({context, std::move(step)});
}

void QuitGuard::leave() {
    if (m_left) return;
    m_left = true;
    finishWrites();
    // A write that failed meanwhile hands its draft back through the event queue; it must be
    // among what the steps keep.
    QCoreApplication::sendPostedEvents();
    for (const Step& step : s_steps)
        if (step.context) step.run();
}

void QuitGuard::takeSignal() {
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(s_pipe[0], &byte, 1);
    // Leaving the event loop emits aboutToQuit, which runs leave().
    if (quit) quit();
}
