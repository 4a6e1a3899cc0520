#pragma once
// Turns Markdown files the user picks into new, unsaved notes: one note per file, named after
// the file, its body the file's text exactly as read. Runs on the storage queue.

#include "storage/Entry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace MarkdownImport {

/// Files larger than this are refused before they are read: a note that size would make every
/// later scan and search of the vault slow.
inline constexpr qint64 maxBytes = 10 * 1024 * 1024;

/// The note's title: the file's last path component without its extension.
QString title(const QString& path);

/// The whole file as UTF-8 text. Throws FileError when it cannot be read and VaultError when it
/// is not a regular file, is larger than `maxBytes` or is not valid UTF-8.
QString read(const QString& path);

/// What the import of several files gave: the new notes, in the order of the files, and one
/// message per file that could not be imported.
struct Result {
    QList<Entry> notes;
    QStringList problems;
};

/// Reads every file; a file that fails becomes a problem and never stops the others.
Result run(const QStringList& paths);

} // namespace MarkdownImport
