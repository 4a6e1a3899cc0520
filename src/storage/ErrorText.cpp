// The one table from a kind of failure to what the user reads.
#include "storage/ErrorText.h"

#include "language/L.h"
#include "platform/FileError.h"
#include "storage/VaultError.h"

#include <QDir>

#include <cerrno>

// Turns a caught exception into the message and the details the user is shown. `errorText` tells
// the exception's class at run time; for a `FileError` it sends the code through `errorKind` and
// the path through `shownPath`, and `errorSentence` joins the two results. A code with no case
// here becomes `other` and gets the general sentence, so a new kind needs a case in both switches.
ErrorKind errorKind(int code) {
    switch (code) {
    case ENOENT:
        return ErrorKind::missing;
    case EROFS:
        return ErrorKind::readOnly;
    case ENOSPC:
        return ErrorKind::diskFull;
    case EDQUOT:
        return ErrorKind::quota;
    case EACCES:
    case EPERM:
        return ErrorKind::noPermission;
    case ENOTDIR:
        return ErrorKind::notAFolder;
    case EISDIR:
        return ErrorKind::isAFolder;
    case EEXIST:
    // POSIX lets a rename onto a folder that is not empty, or the removal of one, fail with either
    // code.
    case ENOTEMPTY:
        return ErrorKind::exists;
    case ELOOP:
    // With O_NOFOLLOW, Linux and macOS report a symbolic link as ELOOP, FreeBSD as EMLINK.
    case EMLINK:
        return ErrorKind::link;
    case ENAMETOOLONG:
        return ErrorKind::nameTooLong;
    case EMFILE:
    case ENFILE:
        return ErrorKind::tooManyOpen;
    case EIO:
        return ErrorKind::io;
    default:
        return ErrorKind::other;
    }
}

QString errorSentence(ErrorKind kind, const QString& name) {
    switch (kind) {
    case ErrorKind::missing:
        return L("«%@» не найден. Проверьте, что диск подключён и файл или папка на месте.", name);
    case ErrorKind::readOnly:
        return L("«%@» на диске, доступном только для чтения. Выберите папку, в которую можно "
                 "записывать.",
                 name);
    case ErrorKind::diskFull:
        return L("На диске не осталось места для «%@». Освободите место и попробуйте снова.", name);
    case ErrorKind::quota:
        return L("Для «%@» исчерпана ваша квота на диске. Освободите место и попробуйте снова.",
                 name);
    case ErrorKind::noPermission:
        return L("Нет прав на доступ к «%@». Проверьте права на файл или папку.", name);
    case ErrorKind::notAFolder:
        return L("Путь «%@» проходит через файл, а не через папку. Проверьте, что на этом месте "
                 "папка.",
                 name);
    case ErrorKind::isAFolder:
        return L("«%@» — папка, а не файл. Выберите файл.", name);
    case ErrorKind::exists:
        return L("«%@» уже существует. Выберите другое имя.", name);
    case ErrorKind::link:
        return L("«%@» — символическая ссылка или ведёт через неё. Символические ссылки не "
                 "поддерживаются: выберите обычный файл или папку.",
                 name);
    case ErrorKind::nameTooLong:
        return L("Имя «%@» слишком длинное. Выберите имя короче.", name);
    case ErrorKind::tooManyOpen:
        return L("Открыто слишком много файлов, чтобы открыть «%@». Закройте другие программы и "
                 "попробуйте снова.",
                 name);
    case ErrorKind::io:
        return L("Диск не смог прочитать или записать «%@». Проверьте диск и попробуйте снова.",
                 name);
    // Leaves the switch for the general sentence below. With no default label, the compiler can
    // warn about a kind that has no case.
    case ErrorKind::other:
        break;
    }
    return L("Не получилось работать с «%@». Попробуйте снова.", name);
}

// For display only: file calls do not expand "~", so the result must not be used to open anything.
QString shownPath(const QString& path) {
    const QString home = QDir::homePath();
    // The character after the prefix must be a slash: with home /home/u, /home/u/a becomes ~/a,
    // while /home/user stays whole. The size comparison comes first because `at` may not read past
    // the end. A home of "/" is never shortened.
    if (home.size() > 1 && path.startsWith(home) &&
        (path.size() == home.size() || path.at(home.size()) == QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

// Take the exception by reference as caught; a copy made as std::exception would lose the class
// the casts look for.
ErrorText errorText(const std::exception& error) {
    if (const auto* vault = dynamic_cast<const VaultError*>(&error))
        return {vault->errorDescription(), {}};
    if (const auto* file = dynamic_cast<const FileError*>(&error)) {
        QString message = errorSentence(errorKind(file->code()), shownPath(file->path()));
        if (!file->summary().isEmpty()) message = file->summary() + QLatin1Char(' ') + message;
        // The details keep the full path, though the message has it shortened.
        return {message, file->systemMessage() + QStringLiteral(": ") + file->path()};
    }
    // Nothing of ours: the words are the only ones there are, behind the details.
    return {L("Что-то пошло не так. Попробуйте снова."), QString::fromUtf8(error.what())};
}
