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

QString temporaryPath(const QString& target) {
    const quint64 random = QRandomGenerator::system()->generate64();
    return folderOf(target) + QLatin1Char('/') + kTempPrefix +
           QString::number(random, 16).rightJustified(16, QLatin1Char('0')) + kTempSuffix;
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

AtomicFile::AtomicFile(const QString& target) : m_target(target) {
    // A fresh random name each try; O_EXCL makes sure the file is ours alone.
    for (int attempt = 0; attempt < 8 && !m_fd.valid(); ++attempt) {
        m_temp = temporaryPath(target);
        m_fd = Fd(::open(nativePath(m_temp).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!m_fd.valid() && errno != EEXIST) throwFileError(m_temp);
    }
    if (!m_fd.valid()) throw FileError(m_temp, EEXIST);
}

AtomicFile::~AtomicFile() {
    m_fd.reset();
    if (!m_placed) ::unlink(nativePath(m_temp).constData());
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

Stamp AtomicFile::replace(const Hook& beforeRename) {
    struct stat old {};
    if (::stat(nativePath(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_fd.get(), old.st_mode & 07777);
    const Stamp stamp = seal();
    if (beforeRename) beforeRename();
    if (::rename(nativePath(m_temp).constData(), nativePath(m_target).constData()) != 0)
        throwFileError(m_target);
    m_placed = true;
    syncFolder();
    return stamp;
}

Stamp AtomicFile::create(const Hook& beforeRename) {
    const Stamp stamp = seal();
    if (beforeRename) beforeRename();
    linkExclusive();
    syncFolder();
    return stamp;
}

void AtomicFile::linkExclusive() {
    const QByteArray temp = nativePath(m_temp);
    const QByteArray target = nativePath(m_target);
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        m_placed = true;
        return;
    }
    if (!unsupported(errno)) throwFileError(m_target);
    // File systems without the exclusive rename: a hard link is just as exclusive.
    if (::link(temp.constData(), target.constData()) == 0) {
        // The temporary name goes away in the destructor.
        return;
    }
    if (!unsupported(errno)) throwFileError(m_target);
    // Neither (some FUSE and FAT volumes): test, then rename. The file still arrives whole;
    // only a file created by someone else in the instant between could be replaced.
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) throw FileError(m_target, EEXIST);
    if (::rename(temp.constData(), target.constData()) != 0) throwFileError(m_target);
    m_placed = true;
}

void AtomicFile::syncFolder() const {
    // The move itself is recorded in the folder. The file is already in place, so a folder that
    // cannot be synced does not turn the write into a failure.
    Fd folder(
        ::open(nativePath(folderOf(m_target)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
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
