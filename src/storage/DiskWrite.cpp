// Writing records without overwriting changes made elsewhere, their versions, and attachments.
#include "storage/Disk.h"

#include "design/L.h"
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

namespace {
const QString kHistory = QStringLiteral("История");
const QString kAttachments = QStringLiteral("Вложения");

VaultError conflict() {
    return VaultError(L("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан."));
}

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}
QString nameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

Entry Disk::write(const Entry& entry) {
    check();
    const QString target = safe(entry.path);
    makePath(folderOf(target));
    const QByteArray bytes = entry.encoded();

    check();
    const std::optional<QByteArray> current = readIfPresent(target);
    if (current.has_value() != entry.original.has_value() ||
        (current && *current != *entry.original))
        throw conflict();

    // The bytes about to be replaced are kept as a version; an unchanged file needs none.
    if (current && *current != bytes) keepVersion(entry, *current);
    const Stamp stamp =
        place(target, bytes, current, current ? Placement::replace : Placement::create);

    Entry written = entry;
    written.original = bytes;
    written.reindex();
    m_cache.rows.insert(written.path, written);
    // The next scan reads the file again rather than trust a stamp from before the write.
    m_cache.stamps.remove(written.path);
    m_ownWrites->record(target, stamp);
    return written;
}

void Disk::keepVersion(const Entry& entry, const QByteArray& bytes) const {
    const QString folder = historyFolder(entry);
    makePath(folder);
    AtomicFile::create(folder + QLatin1Char('/') + QString::number(milliseconds()) +
                           QLatin1Char('-') + newUuid() + QStringLiteral(".md"),
                       bytes);
}

Stamp Disk::place(const QString& target, const QByteArray& bytes,
                  const std::optional<QByteArray>& current, Placement placement) const {
    // The last look before the new file takes the target's place: the folder is still the
    // vault and the file still holds what was compared.
    const AtomicFile::Hook lastLook = [&] {
        if (m_options.beforeRename) m_options.beforeRename(target);
        check();
        if (readIfPresent(target) != current) throw conflict();
    };
    AtomicFile file(target);
    file.write(bytes);
    if (placement == Placement::replace) return file.replace(lastLook);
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
    const Fd fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) return {};
        throwFileError(folder);
    }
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
    makePath(folder);
    const QString name = newUuid().left(10) + QLatin1Char('-') + nameOf(path);
    AtomicFile copy(folder + QLatin1Char('/') + name);
    copy.copyFrom(source.fd.get(), path);
    copy.create();
    return name;
}
