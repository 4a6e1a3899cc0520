#pragma once
// Thin helpers over POSIX file calls: an owned descriptor, safe opening, whole reads, folders.

#include "platform/Stamp.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include <sys/stat.h>

/// An open file descriptor, closed when it goes away; errors of close are ignored.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release();
    void reset();

  private:
    int m_fd = -1;
};

/// The outcome of opening a file that must be a regular file.
struct RegularFile {
    enum Outcome { opened, missing, notRegular, failed };
    Outcome outcome = failed;
    Fd fd;                 ///< open for reading when `opened`
    struct stat status {}; ///< the opened file's status when `opened`
    int error = 0;         ///< errno when `failed`
};

/// Opens `name` (relative to `dirFd`, or absolute with AT_FDCWD) for reading without following
/// a final symbolic link and without blocking on a pipe or device, then makes sure the opened
/// item is a regular file. A link or any other non-regular item gives `notRegular`.
RegularFile openRegular(int dirFd, const QByteArray& name);

/// Reads from the descriptor to the end; `sizeHint` sizes the first buffer. Throws FileError.
QByteArray readAll(int fd, const QString& path, qint64 sizeHint = 0);

/// The file's current bytes, or nothing when no file is there. Throws FileError when something
/// is there that cannot be read (a symbolic link, a folder, no permission).
std::optional<QByteArray> readIfPresent(const QString& path);
/// The same for the file `name` in the open folder `dirFd`; `path` is for messages.
std::optional<QByteArray> readIfPresent(int dirFd, const QByteArray& name, const QString& path);

/// Whether the file `name` in the open folder `dirFd` holds exactly `expected`, where nothing
/// stands for no file at all. Compared piece by piece, so a large file is never read whole.
/// Throws FileError like readIfPresent().
bool holds(int dirFd, const QByteArray& name, const QString& path,
           const std::optional<QByteArray>& expected);

/// The names in an open folder, in listing order, without "." and "..". Throws FileError.
QList<QByteArray> listFolder(int dirFd, const QString& path);

/// The names of a folder listing in one buffer, in listing order, each with the type the
/// listing gives (DT_REG, DT_LNK, ...; DT_UNKNOWN where the file system does not say). A large
/// folder costs two allocations that grow, not one per name.
class FolderNames {
  public:
    qsizetype size() const { return qsizetype(m_items.size()); }
    /// The bytes of name `i`, ended by a NUL.
    const char* data(qsizetype i) const { return m_bytes.data() + m_items[size_t(i)].at; }
    QByteArrayView view(qsizetype i) const {
        return QByteArrayView(data(i), m_items[size_t(i)].size);
    }
    /// Name `i` as a byte array over the listing's buffer: valid as long as the listing.
    QByteArray name(qsizetype i) const {
        return QByteArray::fromRawData(data(i), m_items[size_t(i)].size);
    }
    unsigned char type(qsizetype i) const { return m_items[size_t(i)].type; }

    /// The bytes of all names, each with its NUL.
    qsizetype bytes() const { return qsizetype(m_bytes.size()); }
    void reserve(qsizetype names, qsizetype bytes) {
        m_items.reserve(size_t(names));
        m_bytes.reserve(size_t(bytes));
    }
    /// Adds a name of at most 255 bytes; false when the buffer would pass 4 GiB.
    bool append(const char* name, size_t size, unsigned char type);
    /// Keeps, in order, the names for which `keep(view, type)` holds.
    template <typename Keep> void keepOnly(Keep keep) {
        std::erase_if(m_items, [&](const Item& item) {
            return !keep(QByteArrayView(m_bytes.data() + item.at, item.size), item.type);
        });
    }

  private:
    struct Item { // eight bytes: a scan keeps the listing of every kind folder
        quint32 at = 0;
        unsigned char size = 0; // a name has at most 255 bytes
        unsigned char type = 0;
    };
    std::vector<char> m_bytes;
    std::vector<Item> m_items;
};
/// The names of an open folder, in listing order, without "." and "..", in room for as many as
/// `like` holds. Throws FileError.
FolderNames listNames(int dirFd, const QString& path, const FolderNames* like = nullptr);

/// The names of an open folder listed a run at a time, in listing order, without "." and "..".
class FolderListing {
  public:
    /// Starts at the folder's first name. Throws FileError.
    FolderListing(int dirFd, const QString& path);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    /// Appends up to `count` more names to `names`; false once the folder has no more. Throws
    /// FileError.
    bool next(FolderNames& names, qsizetype count);

  private:
    QString m_path;
    void* m_dir = nullptr; ///< the DIR stream, over a descriptor of its own
};

/// Creates the folder and every missing folder above it. Throws FileError.
void makePath(const QString& path);

/// The stamp of a file's status: modification time, size, file number.
Stamp stampOf(const struct stat& status);

/// The path in the encoding of the file system.
inline QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}
