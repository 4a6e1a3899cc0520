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
#include <cstring>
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
FolderNames recordNames(const Folder& folder, const ListedStamps* last) {
    FolderNames names = listNames(folder.fd.get(), folder.path, last ? &last->names : nullptr);
    names.keepOnly([](QByteArrayView name, unsigned char type) {
        return name.endsWith(".md") && !name.startsWith('.') &&
               (type == DT_REG || type == DT_UNKNOWN);
    });
    return names;
}

/// What one worker found in its share of a folder.
struct Share {
    qint64 reused = 0;                     ///< rows taken unchanged with their stamps
    QList<std::pair<QString, Entry>> rows; ///< rows read from their files
    QList<Stamp> stamps;                   ///< the stamp of each of `rows`
    qint64 known = 0;                      ///< of `rows`, those the previous snapshot had
    qint64 skipped = 0;
    /// A name took the system decoding, which can give two names of a folder the same path.
    bool ambiguous = false;
};

/// One kind folder as this scan listed it.
struct Listed {
    QString relative;
    ListedStamps now;
    bool ambiguous = false;
};

/// Makes `path` the folder's prefix followed by the file name, in the same buffer each time, so
/// that looking up an unchanged file allocates nothing. Names are UTF-8; most are plain ASCII.
/// False when the name took the system decoding, under which two names may share a path.
bool setRelative(QString& path, qsizetype prefixSize, const QByteArray& name,
                 std::vector<char16_t>& units) {
    path.truncate(prefixSize);
    if (std::all_of(name.cbegin(), name.cend(), [](char c) { return uchar(c) < 0x80; })) {
        path.append(QLatin1StringView(name));
        return true;
    }
    // Decoded in the worker's buffer, with no string of its own. A name that is not well-formed
    // UTF-8, or begins with a byte-order mark (which the system decoding drops), takes the
    // system decoding.
    if (!name.startsWith("\xEF\xBB\xBF")) {
        if (const auto text = decodeUtf8(name, units)) {
            path.append(*text);
            return true;
        }
    }
    path.append(QFile::decodeName(name));
    return false;
}

/// Follows the last scan's listing of a folder along this one. A folder that did not change
/// lists its names in the same order; names added or removed shift the rest, which the shift
/// follows.
class LastListing {
  public:
    explicit LastListing(const ListedStamps* last) : m_last(last) {}

    /// The stamp the last scan left for this listing's name `i`; nothing when it listed no such
    /// name near the same place or left it no stamp.
    const Stamp* stamp(const FolderNames& names, qsizetype i) {
        if (!m_last) return nullptr;
        const QByteArrayView name = names.view(i);
        qsizetype at = i + m_shift;
        if (!holds(at, name)) {
            // Far off only now and then, so that names new to the folder cost little.
            at = find(name, at, m_misses % kFarEvery == 0 ? kFar : kNear);
            if (at < 0) {
                ++m_misses;
                return nullptr;
            }
            m_shift = at - i;
        }
        m_misses = 0;
        const Stamp& stamp = m_last->stamps[size_t(at)];
        return stamp == ListedStamps::kNone ? nullptr : &stamp;
    }

  private:
    static constexpr qsizetype kNear = 8;
    static constexpr qsizetype kFar = 256;
    static constexpr qsizetype kFarEvery = 32;

    bool holds(qsizetype at, QByteArrayView name) const {
        if (at < 0 || at >= m_last->names.size()) return false;
        const QByteArrayView last = m_last->names.view(at);
        return last.size() == name.size() &&
               std::memcmp(last.data(), name.data(), size_t(name.size())) == 0;
    }
    /// The place of `name` within `reach` of `around`, or -1.
    qsizetype find(QByteArrayView name, qsizetype around, qsizetype reach) const {
        for (qsizetype d = 1; d <= reach; ++d) {
            if (holds(around - d, name)) return around - d;
            if (holds(around + d, name)) return around + d;
        }
        return -1;
    }

    const ListedStamps* m_last;
    qsizetype m_shift = 0;
    qsizetype m_misses = 0;
};

/// Leaves the stamp of a row read during one name's turn in that name's place of the listing,
/// whichever way the turn ends.
class RowStamp {
  public:
    RowStamp(const Share& share, Stamp& place)
        : m_share(share), m_place(place), m_rows(share.stamps.size()) {}
    RowStamp(const RowStamp&) = delete;
    RowStamp& operator=(const RowStamp&) = delete;
    ~RowStamp() {
        if (m_share.stamps.size() != m_rows) m_place = m_share.stamps.back();
    }

  private:
    const Share& m_share;
    Stamp& m_place;
    qsizetype m_rows;
};

/// The bytes of an opened record file. Its full path is only made when the read fails.
QByteArray readRecord(const Folder& folder, const RegularFile& file, const QByteArray& name) {
    try {
        return readAll(file.fd.get(), QString(), file.status.st_size);
    } catch (const FileError& error) {
        throw FileError(folder.path + QLatin1Char('/') + QFile::decodeName(name), error.code());
    }
}

/// Looks at `name` without following a link; false when it is gone or no regular file.
bool lookRegular(const Folder& folder, const QByteArray& name, struct stat& status) {
    return ::fstatat(folder.fd.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode);
}

/// Reads the names at positions [begin, end) of the list, leaving in `stamps` the stamp of each
/// row taken or read. `last` is the last scan's listing of the folder, if it still holds.
Share readShare(const Folder& folder, const FolderNames& names, qsizetype begin, qsizetype end,
                const Snapshot& previous, const ListedStamps* last, std::vector<Stamp>& stamps) {
    Share share;
    const qsizetype prefixSize = folder.relative.size() + 1;
    QString relative = folder.relative + QLatin1Char('/');
    std::vector<char16_t> units;
    LastListing lastListing(last);
    for (qsizetype i = begin; i < end; ++i) {
        const QByteArray name = names.name(i);
        const RowStamp rowStamp(share, stamps[size_t(i)]);
        // A name the last scan listed with a stamp the cache still holds for its path is looked
        // at as below, without making the path.
        const Stamp* listed = lastListing.stamp(names, i);
        struct stat status {};
        if (listed) {
            if (!lookRegular(folder, name, status)) continue;
            if (*listed == stampOf(status)) {
                ++share.reused;
                stamps[size_t(i)] = *listed;
                continue;
            }
        }
        share.ambiguous |= !setRelative(relative, prefixSize, name, units);
        // A regular file the previous scan did not read is opened straight away: the opening
        // refuses links and looks at what it opened, so a look before it would only cost a
        // system call. What the listing could not name, or a file read before, is looked at.
        const auto known =
            listed ? previous.stamps.constEnd() : previous.stamps.constFind(relative);
        if (known != previous.stamps.constEnd() || (!listed && names.type(i) != DT_REG)) {
            if (!lookRegular(folder, name, status)) continue;
            // A stamp is only ever kept beside its row (a write drops the stamp, never the row).
            if (known != previous.stamps.constEnd() && *known == stampOf(status)) {
                Q_ASSERT(previous.rows.contains(relative));
                ++share.reused;
                stamps[size_t(i)] = *known;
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
    into.reused += share.reused;
    into.rows.append(std::move(share.rows));
    into.stamps.append(std::move(share.stamps));
    into.known += share.known;
    into.skipped += share.skipped;
    into.ambiguous |= share.ambiguous;
}

/// Reads one kind folder into `found` and `listed`; throws the error of the worker that failed
/// last. Four workers take a quarter of the names each, in listing order.
void readFolder(const Folder& folder, const Snapshot& previous, const ListedStamps* last,
                Share& found, Listed& listed) {
    listed.now.names = recordNames(folder, last);
    const qsizetype count = listed.now.names.size();
    listed.now.stamps.assign(size_t(count), ListedStamps::kNone);
    Share folderShare;
    if (count <= kOneWorkerLimit) {
        folderShare =
            readShare(folder, listed.now.names, 0, count, previous, last, listed.now.stamps);
    } else {
        std::mutex lock;
        std::exception_ptr error;
        std::vector<std::thread> workers;
        for (int k = 0; k < kWorkers; ++k)
            workers.emplace_back([&, k] {
                try {
                    Share share =
                        readShare(folder, listed.now.names, count * k / kWorkers,
                                  count * (k + 1) / kWorkers, previous, last, listed.now.stamps);
                    std::lock_guard guard(lock);
                    merge(folderShare, std::move(share));
                } catch (...) {
                    std::lock_guard guard(lock);
                    error = std::current_exception();
                }
            });
        for (std::thread& worker : workers)
            worker.join();
        if (error) std::rethrow_exception(error);
    }
    listed.ambiguous = folderShare.ambiguous;
    merge(found, std::move(folderShare));
}

/// The paths of every row taken or read from the listed folders.
QSet<QString> keptPaths(const Snapshot& previous, const std::vector<Listed>& listed,
                        const Share& found) {
    QSet<QString> kept;
    kept.reserve(previous.rows.size());
    std::vector<char16_t> units;
    for (const Listed& folder : listed) {
        const qsizetype prefixSize = folder.relative.size() + 1;
        QString relative = folder.relative + QLatin1Char('/');
        for (qsizetype i = 0; i < folder.now.names.size(); ++i) {
            if (folder.now.stamps[size_t(i)] == ListedStamps::kNone) continue;
            setRelative(relative, prefixSize, folder.now.names.name(i), units);
            // The previous snapshot's key, shared rather than copied; a path it did not have is
            // one of the rows read.
            const auto row = previous.rows.constFind(relative);
            if (row != previous.rows.constEnd()) kept.insert(row.key());
        }
    }
    for (const auto& row : std::as_const(found.rows))
        kept.insert(row.first);
    return kept;
}

/// The previous snapshot brought up to date with what the folders held. Rows of unchanged files
/// stay where they are, so a rescan that finds nothing new copies nothing.
Snapshot update(const Snapshot& previous, Share&& found, const std::vector<Listed>& listed) {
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
    const qint64 stale = previous.rows.size() - found.reused - found.known;
    if (stale == 0) return result;
    const QSet<QString> kept = keptPaths(previous, listed, found);
    result.rows.removeIf([&](const auto& row) { return !kept.contains(row.key()); });
    result.stamps.removeIf([&](const auto& stamp) { return !kept.contains(stamp.key()); });
    return result;
}
} // namespace

Snapshot Disk::scan() {
    check();
    const Snapshot previous = m_cache;
    Share found;
    std::vector<Listed> listed;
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
        const auto last = m_listed.constFind(folder.relative);
        listed.push_back({folder.relative, {}, false});
        readFolder(folder, previous, last == m_listed.constEnd() ? nullptr : &*last, found,
                   listed.back());
    }
    // A vault moved away or removed while it was read leaves only a part of it read.
    check();
    const bool readMany = found.rows.size() > kOneWorkerLimit;
    m_cache = update(previous, std::move(found), listed);
    found = Share();
    // A folder where two names may share a path keeps no listing: its next scan looks paths up.
    m_listed.clear();
    for (Listed& folder : listed)
        if (!folder.ambiguous) m_listed.emplace(folder.relative, std::move(folder.now));
    // The file bytes of most records are gone once read; their pages go back to the system.
    if (readMany) returnFreeMemory();
    return m_cache;
}
