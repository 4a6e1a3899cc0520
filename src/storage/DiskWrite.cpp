// Writing records without overwriting changes made elsewhere, their versions, and attachments.
#include "storage/Disk.h"

#include "language/L.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/PosixFile.h"
#include "storage/Text.h"
#include "storage/VaultError.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString Disk::kHistory = QStringLiteral("История");
const QString Disk::kAttachments = QStringLiteral("Вложения");
const QString Disk::kLeftovers = QStringLiteral("История/Остатки");

namespace {

VaultError conflict() {
    return VaultError(L("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан."));
}

/// Errors of link() that mean the file system has no hard links.
bool unsupportedLink(int code) {
    return code == EPERM || code == EXDEV || code == EMLINK || code == ENOSYS || code == ENOTSUP ||
           code == EOPNOTSUPP;
}

/// Makes a file and its name durable: the file, then its folder. Failures are ignored: the
/// file is in place already.
void syncFile(int folder, const QString& name) {
    const Fd file(
        ::openat(folder, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.valid()) ::fsync(file.get());
    ::fsync(folder);
}

QString nameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

/// The longest file name, in bytes, the file systems we run on take.
constexpr qsizetype kNameMax = 255;

qsizetype nameBytes(const QString& name) {
    return QFile::encodeName(name).size();
}

/// `prefix` + `name`, the stem of `name` shortened at a character boundary until the whole fits
/// in one file name; the extension stays, unless it alone is too long to.
QString fittedName(const QString& prefix, const QString& name) {
    if (nameBytes(prefix + name) <= kNameMax) return prefix + name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString extension = dot > 0 ? name.mid(dot) : QString();
    if (nameBytes(prefix + extension) > kNameMax) extension.clear();
    QString stem = extension.isEmpty() ? name : name.left(dot);
    while (!stem.isEmpty() && nameBytes(prefix + stem + extension) > kNameMax)
        stem.chop(stem.size() > 1 && stem.back().isLowSurrogate() ? 2 : 1);
    return prefix + stem + extension;
}
} // namespace

Disk::Place Disk::placeOf(const QString& relative) const {
    const QString path = safe(relative);
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    // A record always sits in a kind folder; a bare name would be the vault folder itself.
    Fd folder = slash > 0 ? openFolder(relative.left(slash), true)
                          : Fd(::fcntl(m_rootFd.get(), F_DUPFD_CLOEXEC, 0));
    if (!folder.valid()) throwFileError(path);
    return Place{std::move(folder), relative.mid(slash + 1), path};
}

Entry Disk::write(const Entry& entry) {
    try {
        return writeRecord(entry);
    } catch (const FileError& error) {
        if (!error.summary().isEmpty()) throw;
        // The system names the hidden temporary file, which the user never saw.
        throw FileError(safe(entry.path), error.code(),
                        L("Не удалось сохранить файл «%1».").arg(entry.path));
    }
}

Entry Disk::writeRecord(const Entry& entry) {
    check();
    const Place target = placeOf(entry.path);
    const QByteArray bytes = entry.encoded();

    check();
    // Compared in place: the bytes last read are the ones the file must still hold.
    const std::optional<QByteArray> current = entry.original.bytes();
    if (!holds(target.folder.get(), QFile::encodeName(target.name), target.path, current))
        throw conflict();

    // The bytes about to be replaced are kept as a version; an unchanged file needs none.
    std::optional<Place> linked;
    if (current && *current != bytes) linked = keepVersion(entry, target, *current);
    Stamp stamp;
    bool placed = false;
    try {
        stamp = place(entry, target, bytes, current,
                      current ? Placement::replace : Placement::create, placed);
    } catch (...) {
        // When nothing was replaced, a version that is still a name of the record's own file
        // would follow every later change of it.
        if (linked && !placed)
            ::unlinkat(linked->folder.get(), QFile::encodeName(linked->name).constData(), 0);
        throw;
    }

    Entry written = entry;
    // The file now holds exactly the record's encoding: its parts stand for the bytes.
    written.original = Original::encoding(written.meta, written.body);
    written.reindex();
    m_cache.rows.insert(written.path, written);
    // The next scan reads the file again rather than trust a stamp from before the write.
    m_cache.stamps.remove(written.path);
    if (const qsizetype slash = written.path.indexOf(QLatin1Char('/')); slash > 0) {
        const auto listed = m_listed.find(written.path.left(slash));
        if (listed != m_listed.end())
            listed->forget(QFile::encodeName(written.path.mid(slash + 1)));
    }
    m_ownWrites->record(target.path, stamp);
    return written;
}

Disk::Place Disk::newVersionPath(const Entry& entry) const {
    const QString folder = kHistory + QLatin1Char('/') + entry.uid();
    const QString name =
        QString::number(milliseconds()) + QLatin1Char('-') + newUuid() + QStringLiteral(".md");
    Fd fd = openFolder(folder, true);
    return Place{std::move(fd), name, m_root + QLatin1Char('/') + folder + QLatin1Char('/') + name};
}

void Disk::copyVersion(const Entry& entry, const QByteArray& bytes) const {
    const Place version = newVersionPath(entry);
    AtomicFile::create(version.folder.get(), version.name, version.path, bytes);
}

std::optional<Disk::Place> Disk::keepVersion(const Entry& entry, const Place& target,
                                             const QByteArray& current) const {
    Place version = newVersionPath(entry);
    const QByteArray name = QFile::encodeName(version.name);
    if (::linkat(target.folder.get(), QFile::encodeName(target.name).constData(),
                 version.folder.get(), name.constData(), 0) != 0) {
        if (errno == ENOENT) throw conflict(); // deleted or moved since it was read
        // No hard links here (some FUSE and FAT volumes): a copy does as well.
        if (!unsupportedLink(errno)) throwFileError(version.path);
        copyVersion(entry, current);
        return std::nullopt;
    }
    // The file may have been replaced or edited since it was read: the name must hold the
    // bytes compared, or the write cannot go on anyway.
    bool same = false;
    try {
        same = holds(version.folder.get(), name, version.path, current);
    } catch (...) {
        ::unlinkat(version.folder.get(), name.constData(), 0);
        throw;
    }
    if (!same) {
        ::unlinkat(version.folder.get(), name.constData(), 0);
        throw conflict();
    }
    syncFile(version.folder.get(), version.name);
    return version;
}

Stamp Disk::place(const Entry& entry, const Place& target, const QByteArray& bytes,
                  const std::optional<QByteArray>& current, Placement placement,
                  bool& placed) const {
    // The last look before the new file takes the target's place: the folder is still the
    // vault and the file still holds what was compared.
    const AtomicFile::Hook lastLook = [&] {
        if (m_options.beforeRename) m_options.beforeRename(target.path);
        check();
        if (!holds(target.folder.get(), QFile::encodeName(target.name), target.path, current))
            throw conflict();
    };
    AtomicFile file(target.folder.get(), target.name, target.path);
    file.write(bytes);
    if (placement == Placement::replace) {
        const Stamp stamp = file.swap(lastLook);
        placed = true;
        // Another program may still have saved in the instant between the last look and the
        // swap. The file it saved becomes a version itself, moved rather than copied, so bytes
        // it is still writing into that file arrive in the history too. Should that fail, the
        // displaced file stays under its hidden temporary name rather than being removed.
        if (file.displacedOtherThan(current)) {
            try {
                const Place version = newVersionPath(entry);
                file.keepDisplacedAs(version.folder.get(), version.name, version.path);
            } catch (const FileError&) {
                if (const std::optional<QByteArray> displaced = file.displaced())
                    copyVersion(entry, *displaced);
            }
        }
        file.dropDisplaced();
        return stamp;
    }
    try {
        return file.create(lastLook);
    } catch (const FileError& error) {
        if (error.code() == EEXIST) // the name was taken in the meantime
            throw conflict();
        throw;
    }
}

QString Disk::historyFolder(const Entry& entry) const {
    return safe(kHistory + QLatin1Char('/') + entry.uid());
}

QStringList Disk::history(const Entry& entry) const {
    const QString folder = historyFolder(entry);
    const Fd fd = openFolder(kHistory + QLatin1Char('/') + entry.uid(), false);
    if (!fd.valid()) return {};
    QStringList names;
    for (const QByteArray& name : listFolder(fd.get(), folder))
        if (name.size() > 3 && name.endsWith(".md")) names.append(QFile::decodeName(name));
    // Version names start with the time in milliseconds, so this puts the newest first.
    std::sort(names.begin(), names.end(), std::greater<>());
    QStringList paths;
    for (const QString& name : names)
        paths.append(folder + QLatin1Char('/') + name);
    return paths;
}

QByteArray Disk::version(const Entry& entry, const QString& name) const {
    const QString relative = kHistory + QLatin1Char('/') + entry.uid();
    const QString path = safe(relative + QLatin1Char('/') + name);
    const Fd folder = openFolder(relative, false);
    if (!folder.valid()) throw FileError(path, ENOENT);
    std::optional<QByteArray> bytes = readIfPresent(folder.get(), QFile::encodeName(name), path);
    if (!bytes) throw FileError(path, ENOENT);
    return *std::move(bytes);
}

void Disk::detach(const QString& name) {
    const QString path = safe(kAttachments + QLatin1Char('/') + name);
    const Fd folder = openFolder(kAttachments, false);
    if (!folder.valid()) return;
    if (::unlinkat(folder.get(), QFile::encodeName(name).constData(), 0) != 0 && errno != ENOENT)
        throwFileError(path);
}

QString Disk::attach(const QString& path) {
    check();
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        throw VaultError(L("Выберите обычный файл."));
    struct stat status {};
    if (::lstat(nativePath(path).constData(), &status) != 0) throwFileError(path);
    if (!S_ISREG(status.st_mode)) throw VaultError(L("Выберите обычный файл."));
    RegularFile source = openRegular(AT_FDCWD, nativePath(path));
    if (source.outcome == RegularFile::missing) throw FileError(path, ENOENT);
    if (source.outcome == RegularFile::notRegular) throw VaultError(L("Выберите обычный файл."));
    if (source.outcome == RegularFile::failed) throw FileError(path, source.error);

    const QString folder = safe(kAttachments);
    const Fd folderFd = openFolder(kAttachments, true);
    const QString name = fittedName(newUuid().left(10) + QLatin1Char('-'), nameOf(path));
    try {
        AtomicFile copy(folderFd.get(), name, folder + QLatin1Char('/') + name);
        copy.copyFrom(source.fd.get(), path);
        copy.create();
    } catch (const FileError& error) {
        throw FileError(path, error.code(),
                        L("Не удалось скопировать «%1» во вложения.").arg(nameOf(path)));
    }
    return name;
}
