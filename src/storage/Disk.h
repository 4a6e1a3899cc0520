#pragma once
// The storage object of one open vault: its folder, the last scan, and every read and write of
// record files, versions and attachments.

#include "platform/OwnWrites.h"
#include "platform/PosixFile.h"
#include "platform/VolumeCheck.h"
#include "storage/Entry.h"
#include "storage/ListedStamps.h"
#include "storage/Snapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

/// What a test may put in place of the system: the volume check, the clock that names
/// versions, and a step run just before a written file takes its place.
struct DiskOptions {
    std::shared_ptr<const VolumeCheck> volumes = VolumeCheck::system();
    /// Milliseconds since 1970; empty for the system clock.
    std::function<qint64()> milliseconds;
    /// Runs with the target's absolute path after the new file is complete and synced and
    /// before it is moved into place; throwing from it stands for a failed or interrupted write.
    std::function<void(const QString& target)> beforeRename;
};

class Disk {
  public:
    /// The device and file number of the vault folder when it was opened.
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };

    /// Opens the vault at `path`. Throws VaultError for a network, cloud or unusable location,
    /// FileError when the folder cannot be examined.
    explicit Disk(const QString& path, DiskOptions options = {});
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    /// The vault folder: absolute, clean, with symbolic links resolved.
    const QString& root() const { return m_root; }
    /// The last scan, with every write since.
    const Snapshot& cache() const { return m_cache; }
    const Identity& identity() const { return m_identity; }
    /// The state our own writes left each record file in, for the folder watcher.
    std::shared_ptr<OwnWrites> ownWrites() const { return m_ownWrites; }

    /// Fails unless the vault folder is still the one opened.
    void check() const;
    /// The absolute path of a vault-relative path; refuses empty, "." and ".." components and
    /// existing symbolic links. The item need not exist.
    QString safe(const QString& relative) const;

    /// Reads every record of the kind folders; the result also becomes `cache()`. Either the
    /// whole vault is read or the scan fails and the cache stays as it was. A first scan (with
    /// no rows before it) tells `folderRead` the rows of each kind folder as soon as they are
    /// in, while the folders after it are still being read. The pages the reading freed stay
    /// with the process until the caller gives them back (`returnFreeMemory`), once what
    /// waits for the result has it.
    Snapshot scan(const std::function<void(QList<Entry>&&)>& folderRead = {});
    /// Writes one record unless its file changed since it was read; keeps the replaced bytes as
    /// a version. Returns the record as written.
    Entry write(const Entry& entry);
    /// The record's previous versions (absolute paths), newest first.
    QStringList history(const Entry& entry) const;
    /// The bytes of the record's version named `name` in its history folder, read without
    /// following links. Throws FileError (ENOENT when it is gone) or VaultError.
    QByteArray version(const Entry& entry, const QString& name) const;
    /// Copies a regular file into the attachments folder; returns the copy's file name.
    QString attach(const QString& path);
    /// Removes the copy `attach` stored as `name`. Throws FileError when it cannot be removed.
    void detach(const QString& name);
    /// Settles the temporary files that writes cut short left behind. One whose bytes a record
    /// file or a version already holds goes; one that holds a record becomes a version in that
    /// record's history; any other is kept in the history's folder of leftovers ("История/
    /// Остатки"), so another program's words are never deleted. Meant for the moment the vault
    /// opens, before anything writes. Returns how many it settled.
    int settleLeftovers();

    /// A temporary file found in a vault folder, read whole.
    struct Leftover {
        int folder;                  ///< the open folder it is in
        QByteArray name;             ///< its name there
        QString path;                ///< its absolute path, for messages
        QByteArray bytes;            ///< what it holds
        std::optional<Entry> record; ///< those bytes read as a record, if they are one
    };

  private:
    Entry writeRecord(const Entry& entry);
    static const QString kHistory;
    static const QString kAttachments;
    static const QString kLeftovers;

    /// Settles the leftovers in one vault-relative folder with `settle`, which throws when one
    /// cannot be settled now. Returns how many it settled.
    int settleIn(const QString& relative, const std::function<void(const Leftover&)>& settle);
    /// Whether a version of `record` already holds `bytes`.
    bool inHistory(const Entry& record, const QByteArray& bytes) const;
    /// Moves a leftover found in the vault-relative folder `from` into the folder of leftovers.
    void keepLeftover(const QString& from, const Leftover& leftover) const;
    /// How many files the folder of leftovers holds.
    qint64 keptLeftovers() const;
    /// A file inside the vault: its open folder, its name there and its absolute path.
    struct Place {
        Fd folder;
        QString name;
        QString path;
    };
    /// Opens the vault-relative folder by walking down from the vault's own descriptor, never
    /// following a link, and makes missing folders when `create` is set. Without `create` a
    /// missing folder gives an invalid descriptor. Throws VaultError for a link on the way.
    Fd openFolder(const QString& relative, bool create) const;
    /// The record file at the vault-relative `relative`, its folder made if needed.
    Place placeOf(const QString& relative) const;
    qint64 milliseconds() const;
    /// A free place for a new version in the record's history folder, which is made if needed.
    Place newVersionPath(const Entry& entry) const;
    /// Writes `bytes` as a new version in the record's history folder.
    void copyVersion(const Entry& entry, const QByteArray& bytes) const;
    /// Keeps the record file at `target`, which holds `current`, as a new version. Where the
    /// file system allows, the version is a second name of the file, so its bytes need not be
    /// written again; that name is returned, since it follows the file until it is replaced.
    std::optional<Place> keepVersion(const Entry& entry, const Place& target,
                                     const QByteArray& current) const;
    enum class Placement { create, replace };
    /// Moves the bytes into place at `target` once the folder and the file's `current` bytes
    /// are found unchanged at the last moment; `placed` tells whether they got there, also when
    /// it throws. Bytes that still arrived there after that look are kept as a version of
    /// `entry`.
    Stamp place(const Entry& entry, const Place& target, const QByteArray& bytes,
                const std::optional<QByteArray>& current, Placement placement, bool& placed) const;
    QString historyFolder(const Entry& entry) const;

    QString m_root;
    Fd m_rootFd; ///< the vault folder as opened: every write walks down from it
    Snapshot m_cache;
    /// By kind folder: the names the last scan listed and their stamps in `m_cache`. A write
    /// forgets its file's stamp here as it drops it from the cache.
    QHash<QString, ListedStamps> m_listed;
    Identity m_identity;
    DiskOptions m_options;
    std::shared_ptr<OwnWrites> m_ownWrites = std::make_shared<OwnWrites>();
};
