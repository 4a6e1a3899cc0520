// Opening a vault folder, its identity check and the rule for paths inside it.
#include "storage/Disk.h"

#include "language/L.h"
#include "platform/FileError.h"
#include "platform/PosixFile.h"
#include "storage/VaultError.h"

#include <QDateTime>
#include <QDir>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
QString resolvedPath(const QString& path) {
    char resolved[PATH_MAX];
    if (!::realpath(nativePath(path).constData(), resolved)) throwFileError(path);
    return QFile::decodeName(resolved);
}

/// The device and file number of the item itself (a link is not followed); errno on failure.
std::optional<Disk::Identity> identityOf(const QString& path) {
    struct stat status {};
    if (::lstat(nativePath(path).constData(), &status) != 0) return std::nullopt;
    return Disk::Identity{quint64(status.st_dev), quint64(status.st_ino)};
}
} // namespace

Disk::Disk(const QString& path, DiskOptions options) : m_options(std::move(options)) {
    if (!m_options.volumes) m_options.volumes = VolumeCheck::system();
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        throw VaultError(L("Укажите локальную папку."));
    m_root = resolvedPath(QDir::cleanPath(path));
    if (m_options.volumes->remote(m_root))
        throw VaultError(L("Выберите локальную папку вне iCloud и сетевых дисков."));
    if (m_root == QLatin1String("/")) throw VaultError(L("Укажите локальную папку."));
    const std::optional<Identity> identity = identityOf(m_root);
    if (!identity) throwFileError(m_root);
    m_identity = *identity;
    m_rootFd =
        Fd(::open(nativePath(m_root).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!m_rootFd.valid()) throwFileError(m_root);
    struct stat opened {};
    if (::fstat(m_rootFd.get(), &opened) != 0) throwFileError(m_root);
    // Swapped in the instant between the look and the opening.
    if (Identity{quint64(opened.st_dev), quint64(opened.st_ino)} != m_identity)
        throw VaultError(
            L("Папка недоступна или заменена. Проверьте диск и выберите папку снова."));
}

VaultError linkRefused(const QString& relative) {
    // The fixed sentence first, then which item it is and what to do.
    return VaultError(
        L("Символические ссылки не поддерживаются.") + QLatin1Char(' ') +
        L("«%@» — символическая ссылка. Замените её обычной папкой или файлом.", relative));
}

Fd Disk::openFolder(const QString& relative, bool create) const {
    safe(relative); // the same rule for names as every other path
    Fd folder(::fcntl(m_rootFd.get(), F_DUPFD_CLOEXEC, 0));
    if (!folder.valid()) throwFileError(m_root);
    QString location = m_root;
    QString reached;
    for (const QString& piece : relative.split(QLatin1Char('/'))) {
        location += QLatin1Char('/') + piece;
        reached += (reached.isEmpty() ? QString() : QStringLiteral("/")) + piece;
        const QByteArray name = QFile::encodeName(piece);
        for (int attempt = 0;; ++attempt) {
            Fd next(::openat(folder.get(), name.constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.valid()) {
                folder = std::move(next);
                break;
            }
            // O_NOFOLLOW refuses a link with ELOOP, and O_DIRECTORY a link to a folder with
            // ENOTDIR; either way nothing goes through it.
            if (errno == ELOOP) throw linkRefused(reached);
            if (errno == ENOTDIR) {
                struct stat status {};
                if (::fstatat(folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(status.st_mode))
                    throw linkRefused(reached);
                throw FileError(location, ENOTDIR);
            }
            if (errno != ENOENT || attempt > 0) throwFileError(location);
            if (!create) return Fd();
            if (::mkdirat(folder.get(), name.constData(), 0777) != 0 && errno != EEXIST)
                throwFileError(location);
        }
    }
    return folder;
}

void Disk::check() const {
    // The device counts as well as the file number: a folder put in place on another volume
    // may well carry the same number.
    const std::optional<Identity> now = identityOf(m_root);
    if (!now || *now != m_identity)
        throw VaultError(
            L("Папка недоступна или заменена. Проверьте диск и выберите папку снова."));
}

QString Disk::safe(const QString& relative) const {
    const QStringList pieces = relative.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (const QString& piece : pieces)
        // A NUL would cut the path short on its way to the system.
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String("..") ||
            piece.contains(QChar(0)))
            throw VaultError(L("Недопустимый путь."));
    QString location = m_root;
    bool exists = true;
    for (const QString& piece : pieces) {
        location += QLatin1Char('/') + piece;
        if (!exists) continue; // nothing further down can exist either
        struct stat status {};
        exists = ::lstat(nativePath(location).constData(), &status) == 0;
        if (exists && S_ISLNK(status.st_mode)) throw linkRefused(location.mid(m_root.size() + 1));
    }
    return location;
}

qint64 Disk::milliseconds() const {
    return m_options.milliseconds ? m_options.milliseconds() : QDateTime::currentMSecsSinceEpoch();
}
