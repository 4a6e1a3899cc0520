// Thin helpers over POSIX file calls: an owned descriptor, safe opening, whole reads, folders.
#include "platform/PosixFile.h"

#include "platform/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        reset();
        m_fd = other.release();
    }
    return *this;
}

int Fd::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void Fd::reset() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

RegularFile openRegular(int dirFd, const QByteArray& name) {
    RegularFile file;
    // O_NONBLOCK keeps a pipe or device named like a file from holding the caller; it has no
    // effect on reads of a regular file.
    Fd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            file.outcome = RegularFile::missing;
        else if (errno == ELOOP)
            file.outcome = RegularFile::notRegular;
        else
            file.error = errno;
        return file;
    }
    if (::fstat(fd.get(), &file.status) != 0) {
        file.error = errno;
        return file;
    }
    if (!S_ISREG(file.status.st_mode)) {
        file.outcome = RegularFile::notRegular;
        return file;
    }
    file.outcome = RegularFile::opened;
    file.fd = std::move(fd);
    return file;
}

QByteArray readAll(int fd, const QString& path, qint64 sizeHint) {
    qint64 used = 0;
    // One byte more than the expected size, so a file read whole needs no second buffer, and
    // made to measure (resize() would round it up): a scan keeps every record's bytes.
    QByteArray bytes(sizeHint > 0 ? sizeHint + 1 : 4096, Qt::Uninitialized);
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(path);
        }
        if (n == 0) break;
        used += n;
    }
    bytes.truncate(used);
    // A file that shrank or grew since it was measured leaves a buffer of the wrong size.
    if (used != sizeHint) bytes.squeeze();
    return bytes;
}

std::optional<QByteArray> readIfPresent(const QString& path) {
    return readIfPresent(AT_FDCWD, nativePath(path), path);
}

std::optional<QByteArray> readIfPresent(int dirFd, const QByteArray& name, const QString& path) {
    Fd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) return std::nullopt;
        throwFileError(path);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) throwFileError(path);
    if (!S_ISREG(status.st_mode)) throw FileError(path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    return readAll(fd.get(), path, status.st_size);
}

bool holds(int dirFd, const QByteArray& name, const QString& path,
           const std::optional<QByteArray>& expected) {
    Fd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) return !expected;
        throwFileError(path);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) throwFileError(path);
    if (!S_ISREG(status.st_mode)) throw FileError(path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    if (!expected || status.st_size != expected->size()) return false;
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray piece(std::min(kPiece, expected->size() + 1), Qt::Uninitialized);
    qsizetype at = 0;
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.data(), size_t(piece.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(path);
        }
        if (n == 0) return at == expected->size();
        // A file that grew since it was measured holds more than expected.
        if (at + n > expected->size() ||
            std::memcmp(piece.constData(), expected->constData() + at, size_t(n)) != 0)
            return false;
        at += n;
    }
}

bool FolderNames::append(const char* name, size_t size, unsigned char type) {
    if (size > 255 || m_bytes.size() + size + 1 > std::numeric_limits<quint32>::max()) return false;
    m_items.push_back({quint32(m_bytes.size()), (unsigned char)(size), type});
    m_bytes.insert(m_bytes.end(), name, name + size + 1); // with its NUL
    return true;
}

FolderListing::FolderListing(int dirFd, const QString& path) : m_path(path) {
    // The listing gets its own descriptor: closedir closes the one it is given.
    const int fd = ::dup(dirFd);
    if (fd < 0) throwFileError(path);
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int code = errno;
        ::close(fd);
        throw FileError(path, code);
    }
    ::rewinddir(dir);
    m_dir = dir;
}

FolderListing::~FolderListing() {
    ::closedir(static_cast<DIR*>(m_dir));
}

bool FolderListing::next(FolderNames& names, qsizetype count) {
    DIR* dir = static_cast<DIR*>(m_dir);
    for (qsizetype taken = 0; taken < count;) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item) {
            if (errno != 0) throw FileError(m_path, errno);
            return false;
        }
        const char* name = item->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        if (!names.append(name, std::strlen(name), item->d_type))
            throw FileError(m_path, EOVERFLOW);
        ++taken;
    }
    return true;
}

FolderNames listNames(int dirFd, const QString& path, const FolderNames* like) {
    FolderListing listing(dirFd, path);
    FolderNames names;
    struct stat folder {};
    if (like) {
        // A little more than last time: a folder that gained a few names need not grow.
        names.reserve(like->size() + like->size() / 16 + 16,
                      like->bytes() + like->bytes() / 16 + 1024);
    } else if (::fstat(dirFd, &folder) == 0 && folder.st_size > 0) {
        // On most file systems a folder's size is a little more than its names take; room that
        // is reserved and never written costs no memory, and growing leaves freed blocks behind.
        const qsizetype hint = std::min<qsizetype>(folder.st_size, qsizetype(1) << 28);
        names.reserve(hint / 16, hint);
    }
    listing.next(names, std::numeric_limits<qsizetype>::max());
    return names;
}

QList<QByteArray> listFolder(int dirFd, const QString& path) {
    const FolderNames listed = listNames(dirFd, path);
    QList<QByteArray> names;
    names.reserve(listed.size());
    for (qsizetype i = 0; i < listed.size(); ++i)
        names.append(QByteArray(listed.data(i), listed.view(i).size()));
    return names;
}

void makePath(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat status {};
    if (::stat(native.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return;
        throw FileError(path, ENOTDIR);
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) makePath(path.left(slash));
    if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST) throwFileError(path);
}

Stamp stampOf(const struct stat& status) {
    return Stamp{double(status.st_mtim.tv_sec) + double(status.st_mtim.tv_nsec) * 1e-9,
                 qint64(status.st_size), quint64(status.st_ino)};
}
