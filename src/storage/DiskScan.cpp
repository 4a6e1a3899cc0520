// Reads every record file of the kind folders into a snapshot, reusing unchanged rows.
#include "storage/Disk.h"

#include "language/L.h"
#include "platform/FileError.h"
#include "platform/FreeMemory.h"
#include "platform/PosixFile.h"
#include "storage/Text.h"
#include "storage/VaultError.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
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

/// The record names of a folder in listing order: ending in ".md", not hidden, and not listed
/// as something other than a regular file.
QList<FolderItem> recordNames(const Folder& folder) {
    QList<FolderItem> names = listItems(folder.fd.get(), folder.path);
    names.removeIf([](const FolderItem& item) {
        return !item.name.endsWith(".md") || item.name.startsWith('.') ||
               (item.type != DT_REG && item.type != DT_UNKNOWN);
    });
    return names;
}

/// What one worker found in its share of a folder.
struct Share {
    QList<QString> reused;                 ///< paths whose row and stamp are taken unchanged
    QList<std::pair<QString, Entry>> rows; ///< rows read from their files
    QList<Stamp> stamps;                   ///< the stamp of each of `rows`
    qint64 known = 0;                      ///< of `rows`, those the previous snapshot had
    qint64 skipped = 0;
};

/// Makes `path` the folder's prefix followed by the file name, in the same buffer each time, so
/// that looking up an unchanged file allocates nothing. Names are UTF-8; most are plain ASCII.
void setRelative(QString& path, qsizetype prefixSize, const QByteArray& name,
                 std::vector<char16_t>& units) {
    path.truncate(prefixSize);
    if (std::all_of(name.cbegin(), name.cend(), [](char c) { return uchar(c) < 0x80; })) {
        path.append(QLatin1StringView(name));
        return;
    }
    // Decoded in the worker's buffer, with no string of its own. A name that is not well-formed
    // UTF-8, or begins with a byte-order mark (which the system decoding drops), takes the
    // system decoding.
    if (!name.startsWith("\xEF\xBB\xBF")) {
        if (const auto text = decodeUtf8(name, units)) {
            path.append(*text);
            return;
        }
    }
    path.append(QFile::decodeName(name));
}

/// The bytes of an opened record file. Its full path is only made when the read fails.
QByteArray readRecord(const Folder& folder, const RegularFile& file, const QByteArray& name) {
    try {
        return readAll(file.fd.get(), QString(), file.status.st_size);
    } catch (const FileError& error) {
        throw FileError(folder.path + QLatin1Char('/') + QFile::decodeName(name), error.code());
    }
}

/// Reads the names at positions first, first + step, ... of the list.
Share readShare(const Folder& folder, const QList<FolderItem>& names, qsizetype first,
                qsizetype step, const Snapshot& previous) {
    Share share;
    share.reused.reserve(names.size() / step + 1);
    const qsizetype prefixSize = folder.relative.size() + 1;
    QString relative = folder.relative + QLatin1Char('/');
    std::vector<char16_t> units;
    for (qsizetype i = first; i < names.size(); i += step) {
        const QByteArray& name = names[i].name;
        setRelative(relative, prefixSize, name, units);
        const auto known = previous.stamps.constFind(relative);
        // A regular file the previous scan did not read is opened straight away: the opening
        // refuses links and looks at what it opened, so a look before it would only cost a
        // system call. What the listing could not name, or a file read before, is looked at.
        if (known != previous.stamps.constEnd() || names[i].type != DT_REG) {
            struct stat status {};
            if (::fstatat(folder.fd.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(status.st_mode))
                continue;
            // A stamp is only ever kept beside its row (a write drops the stamp, never the row).
            if (known != previous.stamps.constEnd() && *known == stampOf(status)) {
                Q_ASSERT(previous.rows.contains(relative));
                // The previous snapshot's key: shared, not copied.
                share.reused.append(known.key());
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
        const QByteArray bytes = readRecord(folder, file, name);
        // The row's path at its exact size: a copy of the buffer would keep all its room, and
        // make the next name detach it.
        const QString path = QStringView(relative).toString();
        std::optional<Entry> entry;
        if (!bytes.isEmpty()) entry = Entry::read(path, bytes);
        if (!entry) {
            ++share.skipped;
            continue;
        }
        if (previous.rows.contains(relative)) ++share.known;
        share.rows.append({path, std::move(*entry)});
        // The stamp of the file as opened, so a change between the two looks is read again.
        share.stamps.append(stampOf(file.status));
    }
    return share;
}

void merge(Share& into, Share&& share) {
    into.reused.append(std::move(share.reused));
    into.rows.append(std::move(share.rows));
    into.stamps.append(std::move(share.stamps));
    into.known += share.known;
    into.skipped += share.skipped;
}

/// Reads one kind folder into `found`; throws the error of the worker that failed last.
void readFolder(const Folder& folder, const Snapshot& previous, Share& found) {
    const QList<FolderItem> names = recordNames(folder);
    if (names.size() <= kOneWorkerLimit) {
        merge(found, readShare(folder, names, 0, 1, previous));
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
                merge(found, std::move(share));
            } catch (...) {
                std::lock_guard guard(lock);
                error = std::current_exception();
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    if (error) std::rethrow_exception(error);
}

/// The previous snapshot brought up to date with what the folders held. Rows of unchanged files
/// stay where they are, so a rescan that finds nothing new copies nothing.
Snapshot update(const Snapshot& previous, Share&& found) {
    Snapshot result = previous;
    result.skipped = found.skipped;
    if (!found.rows.isEmpty()) {
        result.rows.reserve(result.rows.size() + found.rows.size());
        result.stamps.reserve(result.stamps.size() + found.rows.size());
    }
    for (qsizetype i = 0; i < found.rows.size(); ++i) {
        result.stamps.insert(found.rows[i].first, found.stamps[i]);
        result.rows.insert(found.rows[i].first, std::move(found.rows[i].second));
    }
    // Every row of the previous snapshot was either reused or read again, unless a file went
    // away, stopped being a record, or its row came from a write outside the kind folders.
    const qint64 stale = previous.rows.size() - found.reused.size() - found.known;
    if (stale == 0) return result;
    QSet<QString> kept(found.reused.cbegin(), found.reused.cend());
    for (const auto& row : std::as_const(found.rows))
        kept.insert(row.first);
    result.rows.removeIf([&](const auto& row) { return !kept.contains(row.key()); });
    result.stamps.removeIf([&](const auto& stamp) { return !kept.contains(stamp.key()); });
    return result;
}
} // namespace

Snapshot Disk::scan() {
    check();
    const Snapshot previous = m_cache;
    Share found;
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
        readFolder(folder, previous, found);
    }
    // A vault moved away or removed while it was read leaves only a part of it read.
    check();
    const bool readMany = found.rows.size() > kOneWorkerLimit;
    m_cache = update(previous, std::move(found));
    found = Share();
    // The file bytes of most records are gone once read; their pages go back to the system.
    if (readMany) returnFreeMemory();
    return m_cache;
}
