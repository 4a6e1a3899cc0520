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
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// Above this many record names a folder is read in eight parts, one per reader: most of a
// reader's time goes into system calls, which on a few cores still overlap.
constexpr qsizetype kOnePartLimit = 256;
// Up to this many names a folder is read without a thread of its own.
constexpr qsizetype kHandful = 16;
// Above this many rows read, the snapshot's two tables are filled side by side, and the memory
// the file bytes took goes back to the system.
constexpr qsizetype kManyRows = 1024;
constexpr int kWorkers = 8;
// Names a part of a folder read as it is listed takes: the readers start on the first names a
// few hundred microseconds into the listing.
constexpr qsizetype kRunNames = 512;

struct Folder {
    QString relative;
    QString path;
    Fd fd;
};

/// Keeps the record names of a listing, in order: ending in ".md", not hidden, and not listed as
/// something other than a regular file.
void keepRecordNames(FolderNames& names) {
    names.keepOnly([](QByteArrayView name, unsigned char type) {
        return name.endsWith(".md") && !name.startsWith('.') &&
               (type == DT_REG || type == DT_UNKNOWN);
    });
}

/// The record names of a folder in listing order.
FolderNames recordNames(const Folder& folder, const ListedStamps* last) {
    FolderNames names = listNames(folder.fd.get(), folder.path, last ? &last->names : nullptr);
    keepRecordNames(names);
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
        // A name whose path would not give back its bytes (not well-formed UTF-8, or led by a
        // byte-order mark) could never be saved under its own name: it is no record of ours,
        // and counts among the files skipped.
        if (!setRelative(relative, prefixSize, name, units)) {
            share.ambiguous = true;
            ++share.skipped;
            continue;
        }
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

/// Eight threads at most that run the parts of a scan in the order they are handed over,
/// started as parts come. Parts not yet begun when they go are dropped.
class Readers {
  public:
    Readers() = default;
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;
    ~Readers() {
        {
            std::lock_guard guard(m_lock);
            m_stop = true;
            m_parts.clear();
        }
        m_wake.notify_all();
    }

    void add(std::function<void()> part) {
        {
            std::lock_guard guard(m_lock);
            m_parts.push_back(std::move(part));
        }
        if (m_threads.size() < size_t(kWorkers)) {
            try {
                m_threads.emplace_back([this] { run(); });
            } catch (const std::system_error&) {
                // The threads there are will read it; with none, the scan fails here rather
                // than wait for a part no one reads.
                if (m_threads.empty()) throw;
            }
        }
        m_wake.notify_one();
    }

  private:
    void run() {
        for (;;) {
            std::function<void()> part;
            {
                std::unique_lock guard(m_lock);
                m_wake.wait(guard, [this] { return m_stop || !m_parts.empty(); });
                if (m_stop) return;
                part = std::move(m_parts.front());
                m_parts.pop_front();
            }
            part();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_parts;
    bool m_stop = false;
    std::vector<std::jthread> m_threads; ///< last, so that they are joined first
};

/// Counts the parts of a folder still being read.
class Pending {
  public:
    void add() {
        const std::lock_guard guard(m_lock);
        ++m_count;
    }
    void done() {
        {
            const std::lock_guard guard(m_lock);
            --m_count;
        }
        m_zero.notify_all();
    }
    void wait() {
        std::unique_lock guard(m_lock);
        m_zero.wait(guard, [this] { return m_count == 0; });
    }

  private:
    std::mutex m_lock;
    std::condition_variable m_zero;
    int m_count = 0;
};

/// One kind folder: listed, then read in parts while the scan goes on with other work.
class FolderRead {
  public:
    FolderRead(Folder&& folder, const ListedStamps* last)
        : m_folder(std::move(folder)), m_last(last) {
        listed.relative = m_folder.relative;
    }
    FolderRead(const FolderRead&) = delete;
    FolderRead& operator=(const FolderRead&) = delete;

    /// How many record names the folder listed.
    qsizetype listedNames() const {
        qsizetype names = listed.now.names.size();
        for (const auto& run : m_runs)
            names += run->names.size();
        return names;
    }

    /// True when the last scan's listing of the folder is there to follow.
    bool followsLast() const { return m_last != nullptr; }

    void list() {
        listed.now.names = recordNames(m_folder, m_last);
        listed.now.stamps.assign(size_t(listed.now.names.size()), ListedStamps::kNone);
    }

    /// Lists the folder and hands its names to the readers a run at a time as they are listed,
    /// so that the reading starts with the first names rather than after the last; reads a
    /// handful right here. For a folder with no last listing to follow, which needs the whole.
    void listAsRead(const Snapshot& previous, Readers& readers) {
        FolderListing listing(m_folder.fd.get(), m_folder.path);
        for (bool more = true; more;) {
            auto run = std::make_unique<Run>();
            more = listing.next(run->names, kRunNames);
            keepRecordNames(run->names);
            run->stamps.assign(size_t(run->names.size()), ListedStamps::kNone);
            Run* const at = run.get();
            m_runs.push_back(std::move(run));
            if (at->names.size() == 0) continue;
            if (!more && m_runs.size() == 1 && at->names.size() <= kHandful) {
                readRun(*at, previous);
                break;
            }
            m_pending.add();
            readers.add([this, at, &previous] {
                readRun(*at, previous);
                m_pending.done();
            });
        }
    }

    /// Hands the listed names to the readers as one part or, for many names, eight parts that
    /// each take an equal run of them in listing order; reads a handful right here.
    void start(const Snapshot& previous, Readers& readers) {
        const qsizetype count = listed.now.names.size();
        const int parts = count <= kOnePartLimit ? 1 : kWorkers;
        shares.resize(size_t(parts));
        m_errors.resize(size_t(parts));
        const auto read = [this, &previous, count, parts](int k) {
            try {
                shares[size_t(k)] =
                    readShare(m_folder, listed.now.names, count * k / parts,
                              count * (k + 1) / parts, previous, m_last, listed.now.stamps);
            } catch (...) {
                m_errors[size_t(k)] = std::current_exception();
            }
        };
        if (count <= kHandful) {
            read(0);
            return;
        }
        m_done.emplace(parts);
        for (int k = 0; k < parts; ++k)
            readers.add([this, read, k] {
                read(k);
                m_done->count_down();
            });
    }

    /// Waits for the parts; throws the error of the last one that failed.
    void finish() {
        if (m_done) m_done->wait();
        m_pending.wait();
        for (auto error = m_errors.rbegin(); error != m_errors.rend(); ++error)
            if (*error) std::rethrow_exception(*error);
        for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run)
            if ((*run)->error) std::rethrow_exception((*run)->error);
        joinRuns();
        for (const Share& share : shares)
            listed.ambiguous |= share.ambiguous;
    }

    Listed listed;
    std::vector<Share> shares;

  private:
    /// A run of names listed and read together.
    struct Run {
        FolderNames names;
        std::vector<Stamp> stamps;
        Share share;
        std::exception_ptr error;
    };

    void readRun(Run& run, const Snapshot& previous) {
        try {
            run.share =
                readShare(m_folder, run.names, 0, run.names.size(), previous, nullptr, run.stamps);
        } catch (...) {
            run.error = std::current_exception();
        }
    }

    /// Makes the runs the folder's listing and shares, in listing order.
    void joinRuns() {
        if (m_runs.empty()) return;
        qsizetype names = 0;
        qsizetype bytes = 0;
        for (const auto& run : m_runs) {
            names += run->names.size();
            bytes += run->names.bytes();
        }
        FolderNames& all = listed.now.names;
        all.reserve(names, bytes);
        listed.now.stamps.reserve(size_t(names));
        for (const auto& run : m_runs) {
            for (qsizetype i = 0; i < run->names.size(); ++i)
                all.append(run->names.data(i), size_t(run->names.view(i).size()),
                           run->names.type(i));
            listed.now.stamps.insert(listed.now.stamps.end(), run->stamps.begin(),
                                     run->stamps.end());
            shares.push_back(std::move(run->share));
        }
        m_runs.clear();
    }

    Folder m_folder;
    const ListedStamps* m_last;
    std::vector<std::exception_ptr> m_errors;
    /// The runs of a listing read as it went; each is read by the part it was handed to.
    std::vector<std::unique_ptr<Run>> m_runs;
    Pending m_pending;
    /// Counts the parts still being read; it outlives the readers, which the scan stops before
    /// its folders go, so no reader is left counting down on it.
    std::optional<std::latch> m_done;
};

using Folders = std::vector<std::unique_ptr<FolderRead>>;

/// The paths of every row taken or read from the listed folders.
QSet<QString> keptPaths(const Snapshot& previous, const Folders& folders) {
    QSet<QString> kept;
    kept.reserve(previous.rows.size());
    std::vector<char16_t> units;
    for (const auto& folder : folders) {
        const Listed& listed = folder->listed;
        const qsizetype prefixSize = listed.relative.size() + 1;
        QString relative = listed.relative + QLatin1Char('/');
        for (qsizetype i = 0; i < listed.now.names.size(); ++i) {
            if (listed.now.stamps[size_t(i)] == ListedStamps::kNone) continue;
            setRelative(relative, prefixSize, listed.now.names.name(i), units);
            // The previous snapshot's key, shared rather than copied; a path it did not have is
            // one of the rows read.
            const auto row = previous.rows.constFind(relative);
            if (row != previous.rows.constEnd()) kept.insert(row.key());
        }
        for (const Share& share : folder->shares)
            for (const auto& row : share.rows)
                kept.insert(row.first);
    }
    return kept;
}

/// Puts the rows read from a folder's parts into `into`. Many rows go into its two tables side by
/// side: the paths are only read on the second thread, while this one moves the entries out.
void fill(Snapshot& into, std::vector<Share>& shares) {
    qsizetype count = 0;
    for (const Share& share : shares)
        count += share.rows.size();
    if (count == 0) return;
    into.rows.reserve(into.rows.size() + count);
    into.stamps.reserve(into.stamps.size() + count);
    const auto fillStamps = [&into, &shares] {
        for (const Share& share : std::as_const(shares))
            for (qsizetype i = 0; i < share.rows.size(); ++i)
                into.stamps.insert(share.rows[i].first, share.stamps[i]);
    };
    std::vector<std::pair<QString, Entry>*> rows;
    for (Share& share : shares)
        rows.push_back(share.rows.data());
    std::optional<std::jthread> stamps;
    if (count > kManyRows)
        stamps.emplace(fillStamps);
    else
        fillStamps();
    for (size_t k = 0; k < shares.size(); ++k)
        for (qsizetype i = 0; i < shares[k].rows.size(); ++i)
            into.rows.insert(rows[k][i].first, std::move(rows[k][i].second));
}

/// The order kind folders are read in: the tasks and the notes, whose rows take longest to index,
/// first, so that their indexes are made while the other folders are read.
constexpr std::array<Kind, 8> kReadingOrder{Kind::task, Kind::note,   Kind::day,  Kind::project,
                                            Kind::week, Kind::season, Kind::year, Kind::goal};

/// Every kind folder there is, opened in the reading order; none is listed yet.
Folders openFolders(const Disk& disk, const QHash<QString, ListedStamps>& listed) {
    Folders folders;
    for (Kind kind : kReadingOrder) {
        Folder folder;
        folder.relative = kind.rawValue();
        folder.path = disk.safe(folder.relative);
        folder.fd = Fd(::open(nativePath(folder.path).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.fd.valid()) {
            if (errno == ENOENT) continue; // an absent kind folder is normal
            if (errno == ELOOP)            // became a link since the path was checked
                throw linkRefused(folder.relative);
            throwFileError(folder.path);
        }
        const auto last = listed.constFind(folder.relative);
        folders.push_back(std::make_unique<FolderRead>(
            std::move(folder), last == listed.constEnd() ? nullptr : &*last));
    }
    return folders;
}
} // namespace

Snapshot Disk::scan(const std::function<void(QList<Entry>&&)>& folderRead) {
    check();
    const Snapshot previous = m_cache;
    Folders folders = openFolders(*this, m_listed);
    // The previous snapshot brought up to date with what the folders hold. Rows of unchanged
    // files stay where they are, so a rescan that finds nothing new copies nothing.
    Snapshot result = previous;
    result.skipped = 0;
    qint64 reused = 0;
    qint64 known = 0;
    qint64 read = 0;
    // Each folder is listed and handed over in turn, so the readers start on the first while
    // the later ones are listed; each folder's rows then go into the snapshot while the
    // readers are still at the folders after it.
    const auto take = [&](FolderRead& folder) {
        const qint64 readBefore = read;
        for (const Share& share : folder.shares) {
            reused += share.reused;
            known += share.known;
            read += share.rows.size();
            result.skipped += share.skipped;
        }
        if (folderRead && previous.rows.isEmpty()) {
            QList<Entry> rows;
            rows.reserve(qsizetype(read - readBefore));
            for (const Share& share : folder.shares)
                for (const auto& row : share.rows)
                    rows.append(row.second);
            folderRead(std::move(rows));
        }
        fill(result, folder.shares);
        // With no previous rows nothing can go stale, and the paths read are not needed again.
        if (previous.rows.isEmpty()) folder.shares.clear();
    };
    {
        // A first scan reads every file: its readers' heaps grow in large steps meanwhile.
        std::optional<FastHeapGrowth> growth;
        if (previous.rows.isEmpty()) growth.emplace();
        // Stopped before the folders go, whichever way the reading ends.
        Readers readers;
        for (const auto& folder : folders) {
            if (folder->followsLast()) {
                folder->list();
                folder->start(previous, readers);
            } else {
                folder->listAsRead(previous, readers);
            }
        }
        // A first scan's tables are made at once at the size of every name listed, rather than
        // grown folder by folder, each time moving every row taken so far.
        if (previous.rows.isEmpty()) {
            qsizetype names = 0;
            for (const auto& folder : folders)
                names += folder->listedNames();
            result.rows.reserve(names);
            result.stamps.reserve(names);
        }
        for (const auto& folder : folders) {
            folder->finish();
            take(*folder);
        }
    }
    // A vault moved away or removed while it was read leaves only a part of it read.
    check();
    // Every row of the previous snapshot was either reused or read again, unless a file went
    // away, stopped being a record, or its row came from a write outside the kind folders.
    if (previous.rows.size() - reused - known != 0) {
        const QSet<QString> kept = keptPaths(previous, folders);
        result.rows.removeIf([&](const auto& row) { return !kept.contains(row.key()); });
        result.stamps.removeIf([&](const auto& stamp) { return !kept.contains(stamp.key()); });
    }
    result.leftovers = keptLeftovers();
    m_cache = std::move(result);
    // A folder where two names may share a path keeps no listing: its next scan looks paths up.
    m_listed.clear();
    for (const auto& folder : folders)
        if (!folder->listed.ambiguous)
            m_listed.emplace(folder->listed.relative, std::move(folder->listed.now));
    folders.clear();
    return m_cache;
}
