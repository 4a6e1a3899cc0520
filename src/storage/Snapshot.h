#pragma once
// The records of one scan, by vault-relative path, with each file's stamp.

#include "platform/Stamp.h"
#include "storage/Entry.h"

#include <QHash>
#include <QList>
#include <QString>

struct Snapshot {
    QHash<QString, Entry> rows;   ///< every record read, by path
    QHash<QString, Stamp> stamps; ///< stamps of rows that came from a scan
    qint64 skipped = 0;           ///< Markdown files in kind folders that are no records
    qint64 leftovers = 0;         ///< files kept in the history's folder of leftovers

    /// Up to 100 records whose search text holds the folded query; empty query finds nothing.
    QList<Entry> search(const QString& query) const;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};
