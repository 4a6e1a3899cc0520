#pragma once
// Turns a Markdown file the user picks into a new, unsaved note named after the file, its body
// the file's text exactly as read. Runs on the storage queue.

#include "storage/Entry.h"

#include <QString>

namespace MarkdownImport {

/// Files larger than this are refused before they are read: a note that size would make every
/// later scan and search of the vault slow.
inline constexpr qint64 maxBytes = 10 * 1024 * 1024;

/// The note's title: the file's last path component without its extension.
QString title(const QString& path);

/// The whole file as UTF-8 text. Throws FileError when it cannot be read and VaultError when it
/// is not a regular file, is larger than `maxBytes` or is not valid UTF-8.
QString read(const QString& path);

/// The new note of kind note, titled after the file, its body `read(path)`. Throws as `read`.
Entry note(const QString& path);

} // namespace MarkdownImport
