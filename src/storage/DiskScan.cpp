// Reads every record file of the kind folders into a snapshot, reusing unchanged rows.
#include "storage/Disk.h"

#include "platform/FileError.h"
#include "platform/FreeMemory.h"
#include "platform/PosixFile.h"
#include "storage/FolderRead.h"
#include "storage/ScanReaders.h"
#include "storage/VaultError.h"

#include <QList>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace scan;

namespace {
// Above this many rows read, the snapshot's two tables are filled side by side.
constexpr qsizetype kManyRows = 1024;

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
