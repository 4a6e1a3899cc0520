#pragma once
// Writes a file so that it is either wholly in place or not there at all: a temporary file in
// the same folder, synced, then moved into place in one step.

#include "platform/PosixFile.h"
#include "platform/Stamp.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class AtomicFile {
  public:
    /// Runs after the temporary file is complete and synced, just before it takes the target's
    /// place. Throwing from it abandons the write; the target stays as it was.
    using Hook = std::function<void()>;

    /// Starts a temporary file next to `target`. Its name starts with "." and does not end in
    /// ".md", so neither the scan nor the folder watcher takes it for a record. Throws FileError.
    explicit AtomicFile(const QString& target);
    /// The same for the file `name` in the open folder `folderFd`; `target` is its path, for
    /// messages only. Every step goes through the folder's descriptor, so a folder on the path
    /// swapped for a link meanwhile cannot send the file elsewhere.
    AtomicFile(int folderFd, const QString& name, const QString& target);
    /// Removes the temporary file unless it was put in place.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends bytes to the temporary file. Throws FileError.
    void write(const QByteArray& bytes);
    /// Appends everything readable from `fd` (a file opened at `sourcePath`). Throws FileError.
    void copyFrom(int fd, const QString& sourcePath);

    /// Puts the file in place of the target, replacing whatever is there, and keeps the old
    /// file's permissions. Returns the stamp the target now has. Throws FileError.
    Stamp replace(const Hook& beforeRename = {});
    /// Like replace(), but where the file system can, swaps the file and the target in one step
    /// and leaves what the target held at that instant under the temporary name, for
    /// displaced() and dropDisplaced(). So a change made to the target after the caller's last
    /// look is not lost in the rename. Returns the stamp the target now has. Throws FileError.
    Stamp swap(const Hook& beforeRename = {});
    /// The bytes the target held when swap() took its place; nothing when it held none or the
    /// file system cannot swap. Throws FileError.
    std::optional<QByteArray> displaced() const;
    /// Whether swap() displaced a file that holds other than `bytes`; compared piece by piece,
    /// without reading it whole. Throws FileError.
    bool displacedOtherThan(const std::optional<QByteArray>& bytes) const;
    /// Moves what swap() displaced to `path` (no file may be there), so that even bytes still
    /// being written into it arrive there; then syncs it. Throws FileError.
    void keepDisplacedAs(const QString& path);
    /// The same, to the file `name` in the open folder `folderFd`; `path` is for messages.
    void keepDisplacedAs(int folderFd, const QString& name, const QString& path);
    /// Removes what swap() displaced.
    void dropDisplaced();
    /// Puts the file in place only if nothing is at the target; an existing target fails with
    /// EEXIST and is left alone. Returns the stamp the target now has. Throws FileError.
    Stamp create(const Hook& beforeRename = {});

    /// The whole write in one call.
    static Stamp replace(const QString& target, const QByteArray& bytes, const Hook& hook = {});
    static Stamp create(const QString& target, const QByteArray& bytes, const Hook& hook = {});
    static Stamp create(int folderFd, const QString& name, const QString& target,
                        const QByteArray& bytes, const Hook& hook = {});

    /// Whether `name` is one of the temporary files this class makes.
    static bool isTemporaryName(QByteArrayView name);

  private:
    void start();
    Stamp seal();
    void keepPermissions();
    void linkExclusive();
    void syncFolder() const;

    QString m_target;  ///< the target's path, for messages
    QString m_temp;    ///< the temporary file's path, for messages
    QByteArray m_name; ///< the target's name in the folder
    QByteArray m_tempName;
    Fd m_folder;
    Fd m_fd;
    bool m_placed = false;
    bool m_swapped = false; ///< the temporary name holds what the target held
};
