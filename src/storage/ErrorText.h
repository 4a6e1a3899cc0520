#pragma once
// Failures as the user reads them: one sentence in the interface language per kind of error,
// naming the file or folder as the user knows it and saying what to do. The system's own words
// are kept apart, for "Показать подробности".

#include <QString>

#include <exception>

/// What kind of failure a system error number stands for.
enum class ErrorKind {
    missing,
    readOnly,
    diskFull,
    quota,
    noPermission,
    notAFolder,
    isAFolder,
    exists,
    link,
    nameTooLong,
    tooManyOpen,
    io,
    other
};

/// The kind of the system error number `code` (an errno value).
ErrorKind errorKind(int code);

/// The sentence for a failure of `kind` on `name`, in the interface language.
QString errorSentence(ErrorKind kind, const QString& name);

/// `path` as the user knows it: with the home folder written "~".
QString shownPath(const QString& path);

/// What a failure shows: the message, and the system's own words behind the details button
/// (empty when the program's own message says it all).
struct ErrorText {
    QString message;
    QString details;
};

/// The text of any failure: the program's own message as it is, a file system failure as the
/// sentence of its kind.
ErrorText errorText(const std::exception& error);
