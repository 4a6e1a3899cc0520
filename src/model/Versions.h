#pragma once
// What the model hands back from a record's history: the list of its versions, and one version
// read back as the record.

#include "storage/Entry.h"

#include <QString>
#include <QStringList>

#include <optional>

struct VersionList {
    /// The version files (absolute paths), newest first.
    QStringList paths;
    /// Why the history folder could not be listed, in the interface language; empty otherwise.
    QString error;
};

/// Why a version file that was read shows no record.
enum class Unreadable { none, notUtf8, notRecord };

struct VersionRead {
    /// The version file that was read.
    QString path;
    /// The version as the current record, under the record's own path.
    std::optional<Entry> record;
    /// The file was read but holds no record to show: not UTF-8 text, or no record header.
    Unreadable unreadable = Unreadable::none;
    /// Why the file could not be read at all, in the interface language.
    QString error;
};
