// Writes a file so that it is either wholly in place or not there at all.
#include "platform/AtomicFile.h"

#include "platform/FileError.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QLatin1String kTempPrefix(".ombrina-");
const QLatin1String kTempSuffix(".tmp");

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString temporaryName() {
    const quint64 random = QRandomGenerator::system()->generate64();
    return kTempPrefix + QString::number(random, 16).rightJustified(16, QLatin1Char('0')) +
           kTempSuffix;
}

Fd openFolder(const QString& folder) {
    Fd fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) throwFileError(folder);
    return fd;
}

Fd duplicate(int fd, const QString& path) {
    Fd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) throwFileError(path);
    return copy;
}

void writeWhole(int fd, const char* data, qint64 size, const QString& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(path);
        }
        data += n;
        size -= n;
    }
}

bool unsupported(int code) {
    return code == EINVAL || code == ENOSYS || code == ENOTSUP || code == EOPNOTSUPP ||
           code == EPERM;
}
} // namespace

AtomicFile::AtomicFile(const QString& target)
    : m_target(target), m_name(QFile::encodeName(nameOf(target))),
      m_folder(openFolder(folderOf(target))) {
    start();
}

AtomicFile::AtomicFile(int folderFd, const QString& name, const QString& target)
    : m_target(target), m_name(QFile::encodeName(name)), m_folder(duplicate(folderFd, target)) {
    start();
}

void AtomicFile::start() {
    // A fresh random name each try; O_EXCL makes sure the file is ours alone.
    for (int attempt = 0; attempt < 8 && !m_fd.valid(); ++attempt) {
        const QString name = temporaryName();
        m_tempName = QFile::encodeName(name);
        m_temp = folderOf(m_target) + QLatin1Char('/') + name;
        m_fd = Fd(::openat(m_folder.get(), m_tempName.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!m_fd.valid() && errno != EEXIST) throwFileError(m_temp);
    }
    if (!m_fd.valid()) throw FileError(m_temp, EEXIST);
}

AtomicFile::~AtomicFile() {
    m_fd.reset();
    if (!m_placed) ::unlinkat(m_folder.get(), m_tempName.constData(), 0);
}

bool AtomicFile::isTemporaryName(QByteArrayView name) {
    // Both ends are ASCII, so the name's bytes tell without decoding it.
    return name.startsWith(QByteArrayView(kTempPrefix.data(), kTempPrefix.size())) &&
           name.endsWith(QByteArrayView(kTempSuffix.data(), kTempSuffix.size()));
}

void AtomicFile::write(const QByteArray& bytes) {
    writeWhole(m_fd.get(), bytes.constData(), bytes.size(), m_temp);
}

void AtomicFile::copyFrom(int fd, const QString& sourcePath) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(sourcePath);
        }
        if (n == 0) return;
        writeWhole(m_fd.get(), buffer.constData(), n, m_temp);
    }
}

Stamp AtomicFile::seal() {
    if (::fsync(m_fd.get()) != 0) throwFileError(m_temp);
    struct stat status {};
    if (::fstat(m_fd.get(), &status) != 0) throwFileError(m_temp);
    // Moving a file into place changes neither its modification time nor its file number, so
    // this is the stamp the target will have.
    return stampOf(status);
}

void AtomicFile::keepPermissions() {
    struct stat old {};
    if (::fstatat(m_folder.get(), m_name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(old.st_mode))
        ::fchmod(m_fd.get(), old.st_mode & 07777);
}

Stamp AtomicFile::replace(const Hook& beforeRename) {
    keepPermissions();
    const Stamp stamp = seal();
    if (beforeRename) beforeRename();
    if (::renameat(m_folder.get(), m_tempName.constData(), m_folder.get(), m_name.constData()) != 0)
        throwFileError(m_target);
    m_placed = true;
    syncFolder();
    return stamp;
}

Stamp AtomicFile::swap(const Hook& beforeRename) {
    keepPermissions();
    const Stamp stamp = seal();
    if (beforeRename) beforeRename();
    const int folder = m_folder.get();
    const char* temp = m_tempName.constData();
    const char* target = m_name.constData();
    // The target may go away and come back between the tries; a few rounds settle it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (::renameat2(folder, temp, folder, target, RENAME_EXCHANGE) == 0) {
            m_placed = true;
            m_swapped = true;
            break;
        }
        if (unsupported(errno)) {
            if (::renameat(folder, temp, folder, target) != 0) throwFileError(m_target);
            m_placed = true;
            break;
        }
        if (errno != ENOENT) throwFileError(m_target);
        // Nothing at the target: take its place unless something arrives there first.
        if (::renameat2(folder, temp, folder, target, RENAME_NOREPLACE) == 0) {
            m_placed = true;
            break;
        }
        if (errno != EEXIST) throwFileError(m_target);
    }
    if (!m_placed) throw FileError(m_target, EBUSY);
    // Synced before what was displaced is read, so a program that was writing into the old
    // file as it was swapped out has finished.
    syncFolder();
    return stamp;
}

std::optional<QByteArray> AtomicFile::displaced() const {
    if (!m_swapped) return std::nullopt;
    return readIfPresent(m_folder.get(), m_tempName, m_temp);
}

bool AtomicFile::displacedOtherThan(const std::optional<QByteArray>& bytes) const {
    if (!m_swapped) return false;
    struct stat status {};
    if (::fstatat(m_folder.get(), m_tempName.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false; // nothing was there to displace
    return !holds(m_folder.get(), m_tempName, m_temp, bytes);
}

void AtomicFile::keepDisplacedAs(const QString& path) {
    if (!m_swapped) return;
    const Fd folder = openFolder(folderOf(path));
    keepDisplacedAs(folder.get(), nameOf(path), path);
}

void AtomicFile::keepDisplacedAs(int folderFd, const QString& name, const QString& path) {
    if (!m_swapped) return;
    const QByteArray native = QFile::encodeName(name);
    if (::renameat2(m_folder.get(), m_tempName.constData(), folderFd, native.constData(),
                    RENAME_NOREPLACE) != 0)
        throwFileError(path);
    m_swapped = false;
    const Fd kept(::openat(folderFd, native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (kept.valid()) ::fsync(kept.get());
    ::fsync(folderFd);
}

void AtomicFile::dropDisplaced() {
    if (m_swapped) ::unlinkat(m_folder.get(), m_tempName.constData(), 0);
    m_swapped = false;
}

Stamp AtomicFile::create(const Hook& beforeRename) {
    const Stamp stamp = seal();
    if (beforeRename) beforeRename();
    linkExclusive();
    syncFolder();
    return stamp;
}

void AtomicFile::linkExclusive() {
    const int folder = m_folder.get();
    const char* temp = m_tempName.constData();
    const char* target = m_name.constData();
    if (::renameat2(folder, temp, folder, target, RENAME_NOREPLACE) == 0) {
        m_placed = true;
        return;
    }
    if (!unsupported(errno)) throwFileError(m_target);
    // File systems without the exclusive rename: a hard link is just as exclusive.
    if (::linkat(folder, temp, folder, target, 0) == 0) {
        // The temporary name goes away in the destructor.
        return;
    }
    if (!unsupported(errno)) throwFileError(m_target);
    // Neither (some FUSE and FAT volumes): test, then rename. The file still arrives whole;
    // only a file created by someone else in the instant between could be replaced.
    struct stat existing {};
    if (::fstatat(folder, target, &existing, AT_SYMLINK_NOFOLLOW) == 0)
        throw FileError(m_target, EEXIST);
    if (::renameat(folder, temp, folder, target) != 0) throwFileError(m_target);
    m_placed = true;
}

void AtomicFile::syncFolder() const {
    // The move itself is recorded in the folder. The file is already in place, so a folder that
    // cannot be synced does not turn the write into a failure.
    ::fsync(m_folder.get());
}

Stamp AtomicFile::replace(const QString& target, const QByteArray& bytes, const Hook& hook) {
    AtomicFile file(target);
    file.write(bytes);
    return file.replace(hook);
}

Stamp AtomicFile::create(const QString& target, const QByteArray& bytes, const Hook& hook) {
    AtomicFile file(target);
    file.write(bytes);
    return file.create(hook);
}

Stamp AtomicFile::create(int folderFd, const QString& name, const QString& target,
                         const QByteArray& bytes, const Hook& hook) {
    AtomicFile file(folderFd, name, target);
    file.write(bytes);
    return file.create(hook);
}
