// Watches the vault folder with inotify and reports batches of outside changes to its owner.
#include "storage/VaultMonitor.h"

#include "platform/Inotify.h"
#include "platform/OwnWrites.h"
#include "storage/Kind.h"

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>

namespace {

bool isKindFolder(const QString& name) {
    return Kind::fromRawValue(name).has_value();
}

// Names starting with a dot are our temporary files (and hidden files no scan reads).
bool isHidden(const QString& name) {
    return name.startsWith(QLatin1Char('.'));
}

} // namespace

VaultMonitor::VaultMonitor(const QString& root, QObject* owner, std::function<void()> report,
                           std::shared_ptr<const OwnWrites> ownWrites,
                           std::function<bool(const QString& folder)> refuse)
    : VaultMonitor(VaultWatches::start(root, std::move(refuse)), owner, std::move(report),
                   std::move(ownWrites)) {}

VaultMonitor::VaultMonitor(VaultWatches watches, QObject* owner, std::function<void()> report,
                           std::shared_ptr<const OwnWrites> ownWrites)
    : m_owner(owner), m_report(std::move(report)), m_ownWrites(std::move(ownWrites)),
      m_watches(std::move(watches)) {
    m_batch.setSingleShot(true);
    m_batch.setInterval(latency);
    connect(&m_batch, &QTimer::timeout, this, &VaultMonitor::flush);
    if (!m_watches.inotify) return;
    m_notifier = new QSocketNotifier(m_watches.inotify->fd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VaultMonitor::readEvents);
    m_running = true;
}

VaultMonitor::~VaultMonitor() {
    stop();
}

void VaultMonitor::stop() {
    if (!m_watches.inotify) return;
    m_batch.stop();
    // The notifier must go before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    m_watches.clear();
    clearBatch();
    m_running = false;
}

void VaultMonitor::readEvents() {
    if (!m_watches.inotify) return;
    for (const InotifyEvent& event : m_watches.inotify->read())
        take(event);
    if (pending() && !m_batch.isActive()) m_batch.start();
}

void VaultMonitor::take(const InotifyEvent& event) {
    if (event.mask & IN_Q_OVERFLOW) {
        // Events were lost, kind folders made meanwhile among them.
        m_changed = true;
        m_watches.watchAllKindFolders();
        return;
    }
    if (event.watch == m_watches.rootWatch) {
        takeRootEvent(event);
        return;
    }
    auto folder = m_watches.folderWatches.constFind(event.watch);
    if (folder != m_watches.folderWatches.constEnd()) takeFolderEvent(*folder, event);
}

void VaultMonitor::takeRootEvent(const InotifyEvent& event) {
    if (event.mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT | IN_IGNORED)) {
        m_changed = true;
        return;
    }
    // At the top level only the kind folders matter: nothing else there is ever scanned, and
    // our own history and attachment folders live there.
    if (!isKindFolder(event.name)) return;
    if ((event.mask & (IN_CREATE | IN_MOVED_TO)) && (event.mask & IN_ISDIR)) {
        m_watches.watchKindFolder(event.name);
        m_appeared.insert(event.name);
        return;
    }
    m_changed = true;
}

void VaultMonitor::takeFolderEvent(const QString& folder, const InotifyEvent& event) {
    if (event.mask & IN_IGNORED) {
        m_watches.folderWatches.remove(event.watch);
        return;
    }
    if (event.mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT)) {
        m_changed = true;
        // A moved folder's watch would follow it out of the vault.
        if (event.mask & IN_MOVE_SELF) m_watches.inotify->unwatch(event.watch);
        m_watches.folderWatches.remove(event.watch);
        return;
    }
    if (event.name.isEmpty() || isHidden(event.name) || m_changed) return;
    m_touched.insert(m_watches.root + QLatin1Char('/') + folder + QLatin1Char('/') + event.name);
}

bool VaultMonitor::pending() const {
    return m_changed || !m_touched.isEmpty() || !m_appeared.isEmpty();
}

bool VaultMonitor::batchIsOwn() {
    // A kind folder that appeared is ours when our writes account for all it holds; an empty
    // one, or one moved in with other files, is news.
    for (const QString& folder : std::as_const(m_appeared)) {
        const QString path = m_watches.root + QLatin1Char('/') + folder;
        const QStringList names =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        if (names.isEmpty()) return false;
        for (const QString& name : names)
            m_touched.insert(path + QLatin1Char('/') + name);
    }
    if (!m_touched.isEmpty() && !m_ownWrites) return false;
    for (const QString& path : std::as_const(m_touched)) {
        const auto stamp = OwnWrites::stampOf(path);
        if (!stamp || !m_ownWrites->matches(path, *stamp)) return false;
    }
    return true;
}

void VaultMonitor::clearBatch() {
    m_changed = false;
    m_touched.clear();
    m_appeared.clear();
}

void VaultMonitor::flush() {
    if (!m_watches.inotify) return;
    // Events already queued belong to this batch, even if the loop was slow to read them.
    for (const InotifyEvent& event : m_watches.inotify->read())
        take(event);
    const bool report = m_changed || !batchIsOwn();
    clearBatch();
    if (report && m_owner && m_report)
        m_report(); // last: the owner may stop or replace this monitor in response
}
