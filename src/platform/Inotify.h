#pragma once
// A small layer over Linux inotify: one non-blocking instance, folder watches, and the events
// read from it.

#include <QList>
#include <QString>

#include <cstdint>

/// One event as the kernel reported it.
struct InotifyEvent {
    int watch = -1;    ///< the watch it came from; -1 for a queue overflow
    uint32_t mask = 0; ///< IN_* flags
    QString name;      ///< the entry's name inside the watched folder; empty for the folder itself
};

class Inotify {
  public:
    /// Opens an instance; `valid()` tells whether the system gave one.
    Inotify();
    ~Inotify();
    Inotify(const Inotify&) = delete;
    Inotify& operator=(const Inotify&) = delete;

    bool valid() const { return m_fd >= 0; }
    /// The descriptor to wait on for readability.
    int fd() const { return m_fd; }

    /// Watches a folder for changes to its entries and to itself; -1 when it cannot.
    /// `followLinks` false refuses a symbolic link in place of the folder.
    int watchFolder(const QString& path, bool followLinks);
    void unwatch(int watch);
    /// Every event queued so far, without blocking.
    QList<InotifyEvent> read();

  private:
    int m_fd = -1;
};
