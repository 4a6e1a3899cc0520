// Settling the temporary files of writes cut short, when a vault opens.
#include "storage/Disk.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "storage/Kind.h"
#include "storage/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Whether a file of the open folder other than a leftover (only a record file when
/// `recordsOnly`) already holds exactly `bytes`. Only files of the same size are read.
bool keptIn(int folder, const QString& path, const QByteArray& bytes, bool recordsOnly) {
    for (const QByteArray& name : listFolder(folder, path)) {
        if (AtomicFile::isTemporaryName(name) || (recordsOnly && !name.endsWith(".md"))) continue;
        struct stat status {};
        if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_size != bytes.size())
            continue;
        if (holds(folder, name, path + QLatin1Char('/') + QFile::decodeName(name), bytes))
            return true;
    }
    return false;
}

void drop(const Disk::Leftover& leftover) {
    if (::unlinkat(leftover.folder, leftover.name.constData(), 0) != 0)
        throwFileError(leftover.path);
}

} // namespace

int Disk::settleLeftovers() {
    check();
    int settled = 0;
    // In a kind folder a leftover holds a record's new bytes or, after a swap, the ones it
    // displaced, which may be another program's: either may be the only copy of somebody's
    // words. It goes only once those bytes are kept elsewhere.
    for (Kind kind : Kind::allCases()) {
        const QString relative = kind.rawValue();
        settled += settleIn(relative, [this, &relative](const Leftover& leftover) {
            if (keptIn(leftover.folder, m_root + QLatin1Char('/') + relative, leftover.bytes,
                       true) ||
                (leftover.record && inHistory(*leftover.record, leftover.bytes)))
                return drop(leftover);
            if (!leftover.record) return keepLeftover(relative, leftover);
            copyVersion(*leftover.record, leftover.bytes);
            drop(leftover);
        });
    }

    // In a history folder a leftover is a version whose copy was cut short; a whole one only
    // needs its proper name.
    QList<QByteArray> uids;
    try {
        if (const Fd history = openFolder(kHistory, false); history.valid())
            uids = listFolder(history.get(), m_root + QLatin1Char('/') + kHistory);
    } catch (const std::exception&) {
        // not a folder of ours: nothing of ours to settle there
    }
    const QByteArray leftovers = QFile::encodeName(kLeftovers.mid(kHistory.size() + 1));
    for (const QByteArray& uid : uids) {
        if (uid == leftovers) continue; // what is kept there is no leftover any more
        const QString folder = kHistory + QLatin1Char('/') + QFile::decodeName(uid);
        settled += settleIn(folder, [this, &folder](const Leftover& leftover) {
            if (keptIn(leftover.folder, m_root + QLatin1Char('/') + folder, leftover.bytes, false))
                return drop(leftover);
            if (!leftover.record) return keepLeftover(folder, leftover);
            const Place version = newVersionPath(*leftover.record);
            if (::renameat2(leftover.folder, leftover.name.constData(), version.folder.get(),
                            QFile::encodeName(version.name).constData(), RENAME_NOREPLACE) != 0)
                throwFileError(version.path);
        });
    }
    // An attachment copy cut short is of no use: the original is where it was.
    settled += settleIn(kAttachments, [](const Leftover& leftover) { drop(leftover); });
    return settled;
}

bool Disk::inHistory(const Entry& record, const QByteArray& bytes) const {
    const QString folder = kHistory + QLatin1Char('/') + record.uid();
    const Fd fd = openFolder(folder, false);
    return fd.valid() && keptIn(fd.get(), m_root + QLatin1Char('/') + folder, bytes, false);
}

void Disk::keepLeftover(const QString& from, const Leftover& leftover) const {
    // Named after the folder it was found in, so the user can tell where it belongs.
    const QString name = QString(from).replace(QLatin1Char('/'), QLatin1Char('-')) +
                         QLatin1Char('-') + QString::number(milliseconds()) + QLatin1Char('-') +
                         newUuid().left(8) + QStringLiteral(".txt");
    const Fd kept = openFolder(kLeftovers, true);
    if (::renameat2(leftover.folder, leftover.name.constData(), kept.get(),
                    QFile::encodeName(name).constData(), RENAME_NOREPLACE) != 0)
        throwFileError(m_root + QLatin1Char('/') + kLeftovers + QLatin1Char('/') + name);
    ::fsync(kept.get());
    ::fsync(leftover.folder);
}

qint64 Disk::keptLeftovers() const {
    try {
        const Fd fd = openFolder(kLeftovers, false);
        if (!fd.valid()) return 0;
        qint64 count = 0;
        for (const QByteArray& name : listFolder(fd.get(), m_root + QLatin1Char('/') + kLeftovers))
            count += !name.startsWith('.');
        return count;
    } catch (const std::exception&) {
        return 0; // a folder that cannot be read counts nothing; the rest of the vault is there
    }
}

int Disk::settleIn(const QString& relative, const std::function<void(const Leftover&)>& settle) {
    Fd folder;
    try {
        folder = openFolder(relative, false);
    } catch (const std::exception&) {
        return 0; // not a folder of ours (a link, a file): the scan reports it
    }
    if (!folder.valid()) return 0;
    const QString path = m_root + QLatin1Char('/') + relative;
    int settled = 0;
    QList<QByteArray> names;
    try {
        names = listFolder(folder.get(), path);
    } catch (const std::exception&) {
        return 0;
    }
    for (const QByteArray& name : names) {
        if (!AtomicFile::isTemporaryName(name)) continue;
        const QString file = path + QLatin1Char('/') + QFile::decodeName(name);
        // One that cannot be settled now (a read-only vault, a full disk) waits for the next
        // open; it must not keep the vault from opening.
        try {
            const RegularFile opened = openRegular(folder.get(), name);
            if (opened.outcome != RegularFile::opened) continue; // gone, or not ours
            Leftover leftover{folder.get(),
                              name,
                              file,
                              readAll(opened.fd.get(), file, opened.status.st_size),
                              {}};
            leftover.record = Entry::read(relative + QStringLiteral("/x.md"), leftover.bytes);
            settle(leftover);
        } catch (const std::exception&) {
            continue;
        }
        ++settled;
    }
    return settled;
}
