// Settling the temporary files of writes cut short, when a vault opens.
#include "storage/Disk.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "storage/Kind.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int Disk::settleLeftovers() {
    check();
    int settled = 0;
    // In a kind folder a leftover holds a record's new bytes or, after a swap, the ones it
    // displaced: either may be the only copy of somebody's words.
    const auto copyIntoHistory = [this](const Entry& record, int folder, const QByteArray& name) {
        copyVersion(record, *record.original);
        ::unlinkat(folder, name.constData(), 0);
    };
    for (Kind kind : Kind::allCases())
        settled += settleIn(kind.rawValue(), copyIntoHistory);

    // In a history folder a leftover is a version whose copy was cut short; a whole one only
    // needs its proper name.
    QList<QByteArray> uids;
    try {
        if (const Fd history = openFolder(kHistory, false); history.valid())
            uids = listFolder(history.get(), m_root + QLatin1Char('/') + kHistory);
    } catch (const std::exception&) {
        // not a folder of ours: nothing of ours to settle there
    }
    for (const QByteArray& uid : uids) {
        const QString folder = kHistory + QLatin1Char('/') + QFile::decodeName(uid);
        settled += settleIn(folder, [this](const Entry& record, int fd, const QByteArray& name) {
            const Place version = newVersionPath(record);
            if (::renameat2(fd, name.constData(), version.folder.get(),
                            QFile::encodeName(version.name).constData(), RENAME_NOREPLACE) != 0)
                throwFileError(version.path);
        });
    }
    // An attachment copy cut short is of no use: the original is where it was.
    settled += settleIn(kAttachments, {});
    return settled;
}

int Disk::settleIn(
    const QString& relative,
    const std::function<void(const Entry&, int folder, const QByteArray& name)>& version) {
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
            const RegularFile leftover = openRegular(folder.get(), name);
            if (leftover.outcome != RegularFile::opened) continue; // gone, or not ours
            const QByteArray bytes = readAll(leftover.fd.get(), file, leftover.status.st_size);
            const std::optional<Entry> record =
                Entry::read(relative + QStringLiteral("/x.md"), bytes);
            if (record && version)
                version(*record, folder.get(), name);
            else if (::unlinkat(folder.get(), name.constData(), 0) != 0)
                throwFileError(file);
        } catch (const std::exception&) {
            continue;
        }
        ++settled;
    }
    return settled;
}
