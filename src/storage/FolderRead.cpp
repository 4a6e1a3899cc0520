// Reading one kind folder for a scan: its names listed, its files opened, read and parsed.
#include "storage/FolderRead.h"

#include "language/L.h"
#include "platform/FileError.h"
#include "storage/Text.h"
#include "storage/VaultError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>

using namespace scan;

namespace {
// Above this many record names a folder is read in eight parts, one per reader: most of a
// reader's time goes into system calls, which on a few cores still overlap.
constexpr qsizetype kOnePartLimit = 256;
// Up to this many names a folder is read without a thread of its own.
constexpr qsizetype kHandful = 16;
// Names a part of a folder read as it is listed takes: the readers start on the first names a
// few hundred microseconds into the listing.
constexpr qsizetype kRunNames = 512;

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
} // namespace

// Names are UTF-8; most are plain ASCII.
bool scan::setRelative(QString& path, qsizetype prefixSize, const QByteArray& name,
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

void scan::FolderRead::list() {
    listed.now.names = recordNames(m_folder, m_last);
    listed.now.stamps.assign(size_t(listed.now.names.size()), ListedStamps::kNone);
}

void scan::FolderRead::listAsRead(const Snapshot& previous, Readers& readers) {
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

void scan::FolderRead::start(const Snapshot& previous, Readers& readers) {
    const qsizetype count = listed.now.names.size();
    const int parts = count <= kOnePartLimit ? 1 : kScanReaders;
    shares.resize(size_t(parts));
    m_errors.resize(size_t(parts));
    const auto read = [this, &previous, count, parts](int k) {
        try {
            shares[size_t(k)] =
                readShare(m_folder, listed.now.names, count * k / parts, count * (k + 1) / parts,
                          previous, m_last, listed.now.stamps);
        } catch (...) {
            m_errors[size_t(k)] = std::current_exception();
        }
    };
    if (count <= kHandful) {
        read(0);
        return;
    }
    for (int k = 0; k < parts; ++k) {
        m_pending.add();
        readers.add([this, read, k] {
            read(k);
            m_pending.done();
        });
    }
}

void scan::FolderRead::finish() {
    m_pending.wait();
    for (auto error = m_errors.rbegin(); error != m_errors.rend(); ++error)
        if (*error) std::rethrow_exception(*error);
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run)
        if ((*run)->error) std::rethrow_exception((*run)->error);
    joinRuns();
    for (const Share& share : shares)
        listed.ambiguous |= share.ambiguous;
}

void scan::FolderRead::readRun(Run& run, const Snapshot& previous) {
    try {
        run.share =
            readShare(m_folder, run.names, 0, run.names.size(), previous, nullptr, run.stamps);
    } catch (...) {
        run.error = std::current_exception();
    }
}

void scan::FolderRead::joinRuns() {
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
            all.append(run->names.data(i), size_t(run->names.view(i).size()), run->names.type(i));
        listed.now.stamps.insert(listed.now.stamps.end(), run->stamps.begin(), run->stamps.end());
        shares.push_back(std::move(run->share));
    }
    m_runs.clear();
}
