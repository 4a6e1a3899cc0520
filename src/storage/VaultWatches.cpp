// The inotify watches of one vault, made before the monitor that reads them.
#include "storage/VaultWatches.h"

#include "platform/Inotify.h"
#include "storage/Kind.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {
// The same form as the vault's own root (absolute, links resolved), so our paths match the ones
// our writes recorded.
QString canonicalRoot(const QString& root) {
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(root).absolutePath()) : canonical;
}
} // namespace

VaultWatches::VaultWatches() = default;
VaultWatches::VaultWatches(VaultWatches&&) noexcept = default;
VaultWatches& VaultWatches::operator=(VaultWatches&&) noexcept = default;
VaultWatches::~VaultWatches() = default;

VaultWatches VaultWatches::start(const QString& root, Refuse refuse) {
    VaultWatches watches;
    watches.root = canonicalRoot(root);
    watches.refuse = std::move(refuse);
    watches.inotify = std::make_unique<Inotify>();
    if (watches.inotify->valid())
        watches.rootWatch = watches.inotify->watchFolder(watches.root, true);
    if (watches.rootWatch < 0) {
        watches.inotify.reset();
        return watches;
    }
    // The root is watched first, so a kind folder made from now on shows up as an event.
    watches.watchAllKindFolders();
    return watches;
}

void VaultWatches::watchKindFolder(const QString& folder) {
    // A kind folder that is a symbolic link is not followed; the scan refuses it anyway.
    const int watch = refuse && refuse(folder)
                          ? (errno = ENOSPC, -1)
                          : inotify->watchFolder(root + QLatin1Char('/') + folder, false);
    if (watch >= 0) {
        folderWatches.insert(watch, folder);
        unwatched.remove(folder);
        return;
    }
    // A folder gone again since it was seen needs no watch; any other refusal (the limit on
    // watches, no memory) leaves changes there unseen.
    if (errno == ENOENT || errno == ENOTDIR)
        unwatched.remove(folder);
    else
        unwatched.insert(folder);
}

void VaultWatches::watchAllKindFolders() {
    for (Kind kind : Kind::allCases())
        if (QFileInfo(root + QLatin1Char('/') + kind.rawValue()).isDir())
            watchKindFolder(kind.rawValue());
}

void VaultWatches::clear() {
    inotify.reset();
    rootWatch = -1;
    folderWatches.clear();
    unwatched.clear();
}
