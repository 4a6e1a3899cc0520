// A small layer over Linux inotify.
#include "platform/Inotify.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// What changes a folder's entries or the folder itself.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR;
} // namespace

// If this fails the descriptor stays negative, and the other methods check for that and do
// nothing. Non-blocking mode lets read() empty the queue without waiting for more.
Inotify::Inotify() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

Inotify::~Inotify() {
    if (m_fd >= 0) ::close(m_fd);
}

int Inotify::watchFolder(const QString& path, bool followLinks) {
    if (m_fd < 0) return -1;
    const uint32_t mask = kFolderEvents | (followLinks ? 0 : IN_DONT_FOLLOW);
    // Gives -1 on failure; a folder already watched through this descriptor gives its existing
    // watch number again.
    return ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), mask);
}

void Inotify::unwatch(int watch) {
    if (m_fd >= 0 && watch >= 0) ::inotify_rm_watch(m_fd, watch);
}

QList<InotifyEvent> Inotify::read() {
    QList<InotifyEvent> events;
    if (m_fd < 0) return events;
    alignas(struct inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // An empty queue ends the loop here, as a read error with EAGAIN.
        if (n <= 0) break;
        for (ssize_t at = 0; at + ssize_t(sizeof(struct inotify_event)) <= n;) {
            struct inotify_event header;
            std::memcpy(&header, buffer + at, sizeof header);
            const char* name = buffer + at + sizeof header;
            InotifyEvent event;
            event.watch = header.wd;
            event.mask = header.mask;
            // The length includes null padding, so the name ends at its first null: "a.md" may
            // arrive with a length of 16.
            if (header.len > 0)
                event.name = QFile::decodeName(QByteArray(name, qstrnlen(name, header.len)));
            events.append(event);
            // Steps over the padding too, or the next header would be read from the wrong place.
            at += ssize_t(sizeof header) + ssize_t(header.len);
        }
    }
    return events;
}
