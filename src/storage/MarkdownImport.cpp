// Reads picked Markdown files into new notes, with the size and encoding checks.
#include "storage/MarkdownImport.h"

#include "language/L.h"
#include "platform/FileError.h"
#include "platform/PosixFile.h"
#include "storage/VaultError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MarkdownImport {

namespace {

QString fileName(const QString& path) {
    return path.section(u'/', -1);
}

QString megabytes(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

[[noreturn]] void tooLarge(const QString& path) {
    throw VaultError(
        L("Файл «%@» больше %@ МБ и не импортируется.", fileName(path), megabytes(maxBytes)));
}

/// At most `maxBytes` + 1 bytes: a file that grows while it is read is still refused.
QByteArray readBounded(int fd, const QString& path, qint64 sizeHint) {
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(sizeHint, maxBytes) + 1));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(path);
        }
        if (n == 0) break;
        bytes.append(buffer, qsizetype(n));
        if (bytes.size() > maxBytes) tooLarge(path);
    }
    return bytes;
}

} // namespace

QString title(const QString& path) {
    const QString name = fileName(path);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QString read(const QString& path) {
    // The picked item may be a link to a file; a pipe or device must not block the queue.
    Fd fd(::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) throwFileError(path);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) throwFileError(path);
    if (!S_ISREG(status.st_mode)) throw VaultError(L("«%@» не обычный файл.", fileName(path)));
    if (status.st_size > maxBytes) tooLarge(path);
    const QByteArray bytes = readBounded(fd.get(), path, status.st_size);
    if (!validUtf8(bytes)) throw VaultError(L("Файл «%@» не в кодировке UTF-8.", fileName(path)));
    return QString::fromUtf8(bytes);
}

Entry note(const QString& path) {
    const QString text = read(path);
    Entry note(Kind::note, title(path));
    note.body = text;
    return note;
}

} // namespace MarkdownImport
