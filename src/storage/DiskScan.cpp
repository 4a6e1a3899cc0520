// Reads every record file of the kind folders into a snapshot, reusing unchanged rows.
#include "storage/Disk.h"

#include "design/L.h"
#include "platform/FileError.h"
#include "platform/PosixFile.h"
#include "storage/VaultError.h"

#include <QList>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Above this many record names a folder is read by four workers.
constexpr qsizetype kOneWorkerLimit = 1024;
constexpr int kWorkers = 4;

struct Folder {
    QString relative;
    QString path;
    Fd fd;
};

/// The record names of a folder in listing order: ending in ".md", not hidden.
QList<QByteArray> recordNames(const Folder& folder) {
    QList<QByteArray> names = listFolder(folder.fd.get(), folder.path);
    names.removeIf(
        [](const QByteArray& name) { return !name.endsWith(".md") || name.startsWith('.'); });
    return names;
}

/// What one worker read of its share of a folder.
struct Share {
    QHash<QString, Entry> rows;
    QHash<QString, Stamp> stamps;
    qint64 skipped = 0;
};

/// Reads the names at positions first, first + step, ... of the list.
Share readShare(const Folder& folder, const QList<QByteArray>& names, qsizetype first,
                qsizetype step, const Snapshot& previous) {
    Share share;
    for (qsizetype i = first; i < names.size(); i += step) {
        const QByteArray& name = names[i];
        const QString relative = folder.relative + QLatin1Char('/') + QFile::decodeName(name);
        struct stat status {};
        if (::fstatat(folder.fd.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        const Stamp stamp = stampOf(status);
        const auto known = previous.stamps.constFind(relative);
        if (known != previous.stamps.constEnd() && *known == stamp) {
            const auto row = previous.rows.constFind(relative);
            if (row != previous.rows.constEnd()) {
                share.rows.insert(relative, *row);
                share.stamps.insert(relative, stamp);
                continue;
            }
        }
        RegularFile file = openRegular(folder.fd.get(), name);
        // Gone since it was listed, or replaced by a link, pipe or device: ignored like any
        // other item that is no regular file.
        if (file.outcome == RegularFile::missing || file.outcome == RegularFile::notRegular)
            continue;
        if (file.outcome == RegularFile::failed)
            throw VaultError(L("Не удалось открыть ") + relative);
        const QByteArray bytes =
            readAll(file.fd.get(), folder.path + QLatin1Char('/') + QFile::decodeName(name),
                    file.status.st_size);
        std::optional<Entry> entry;
        if (!bytes.isEmpty()) entry = Entry::read(relative, bytes);
        if (!entry) {
            ++share.skipped;
            continue;
        }
        share.rows.insert(relative, std::move(*entry));
        // The stamp of the file as opened, so a change between the two looks is read again.
        share.stamps.insert(relative, stampOf(file.status));
    }
    return share;
}

void merge(Snapshot& result, Share&& share) {
    for (auto it = share.rows.begin(); it != share.rows.end(); ++it)
        result.rows.insert(it.key(), std::move(it.value()));
    for (auto it = share.stamps.cbegin(); it != share.stamps.cend(); ++it)
        result.stamps.insert(it.key(), it.value());
    result.skipped += share.skipped;
}

/// Reads one kind folder into the result; throws the error of the worker that failed last.
void readFolder(const Folder& folder, const Snapshot& previous, Snapshot& result) {
    const QList<QByteArray> names = recordNames(folder);
    if (names.size() <= kOneWorkerLimit) {
        merge(result, readShare(folder, names, 0, 1, previous));
        return;
    }
    std::mutex lock;
    std::exception_ptr error;
    std::vector<std::thread> workers;
    for (int k = 0; k < kWorkers; ++k)
        workers.emplace_back([&, k] {
            try {
                Share share = readShare(folder, names, k, kWorkers, previous);
                std::lock_guard guard(lock);
                merge(result, std::move(share));
            } catch (...) {
                std::lock_guard guard(lock);
                error = std::current_exception();
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    if (error) std::rethrow_exception(error);
}
} // namespace

Snapshot Disk::scan() {
    check();
    const Snapshot previous = m_cache;
    Snapshot result;
    for (Kind kind : Kind::allCases()) {
        Folder folder;
        folder.relative = kind.rawValue();
        folder.path = safe(folder.relative);
        folder.fd = Fd(::open(nativePath(folder.path).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.fd.valid()) {
            if (errno == ENOENT) continue; // an absent kind folder is normal
            if (errno == ELOOP)            // became a link since the path was checked
                throw VaultError(L("Символические ссылки не поддерживаются."));
            throwFileError(folder.path);
        }
        readFolder(folder, previous, result);
    }
    m_cache = result;
    return result;
}
