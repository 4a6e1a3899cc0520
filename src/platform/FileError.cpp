// A failure of the file system: the path it concerns and the system's own message.
#include "platform/FileError.h"

#include <cerrno>
#include <system_error>

namespace {
// Builds the exception's text from the system's message and the path, and puts a summary in front
// of the system's message for the user when one was given.
std::string describe(const QString& path, int code) {
    return std::generic_category().message(code) + ": " + path.toStdString();
}
} // namespace

FileError::FileError(const QString& path, int code)
    : std::runtime_error(describe(path, code)), m_path(path), m_code(code) {}

FileError::FileError(const QString& path, int code, const QString& summary)
    : FileError(path, code) {
    m_summary = summary;
}

QString FileError::systemMessage() const {
    return QString::fromStdString(std::generic_category().message(m_code));
}

// Call it straight after the failed call, since anything run in between may change errno.
void throwFileError(const QString& path) {
    throw FileError(path, errno);
}
