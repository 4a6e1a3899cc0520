// Telling a waiting program that the workspace has been painted.
#include "shell/PaintProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {
/// The descriptor to tell; -1 when none was given or it was told.
int& pending() {
    static int fd = [] {
        bool ok = false;
        const int given = qEnvironmentVariableIntValue("OMBRINA_PAINTED_FD", &ok);
        return ok && given > 2 ? given : -1;
    }();
    return fd;
}
} // namespace

void PaintProbe::watch(QWidget* page) {
    if (!page || pending() < 0) return;
    page->installEventFilter(new PaintProbe(pending(), page));
}

bool PaintProbe::eventFilter(QObject*, QEvent* event) {
    // The frame goes to the screen once every widget of the window has painted, in the same
    // turn of the event loop; the line follows in the next.
    if (event->type() == QEvent::Paint && pending() == m_fd)
        QTimer::singleShot(0, this, [this] { tell(); });
    return false;
}

void PaintProbe::tell() {
    if (pending() != m_fd) return;
    pending() = -1;
    const char line[] = "painted\n";
    [[maybe_unused]] const ssize_t written = ::write(m_fd, line, sizeof line - 1);
    ::close(m_fd);
    deleteLater();
}
