#pragma once
// A failure of the file system: the path it concerns and the system's own message.

#include <QString>

#include <stdexcept>

class FileError : public std::runtime_error {
  public:
    /// A failure of `path` with the system error number `code`.
    FileError(const QString& path, int code);

    const QString& path() const { return m_path; }
    int code() const { return m_code; }
    /// The system's message for the error number, as the system words it.
    QString systemMessage() const;
    /// The text shown to the user: the system's message and the path.
    QString errorDescription() const { return QString::fromUtf8(what()); }

  private:
    QString m_path;
    int m_code;
};

/// Throws a FileError for `path` with the current `errno`.
[[noreturn]] void throwFileError(const QString& path);
