#pragma once
// A failure of the file system: the path it concerns and the system's own message.

#include <QString>

#include <stdexcept>

class FileError : public std::runtime_error {
  public:
    /// A failure of `path` with the system error number `code`.
    FileError(const QString& path, int code);
    /// The same with what failed, already in the interface language, for the user.
    FileError(const QString& path, int code, const QString& summary);

    const QString& path() const { return m_path; }
    int code() const { return m_code; }
    /// The system's message for the error number, as the system words it.
    QString systemMessage() const;
    /// What failed, in the interface language; empty when only the system's message is known.
    /// The sentence the user reads comes from the table of error kinds (storage/ErrorText).
    const QString& summary() const { return m_summary; }

  private:
    QString m_path;
    int m_code;
    QString m_summary;
};

/// Throws a FileError for `path` with the current `errno`.
[[noreturn]] void throwFileError(const QString& path);
