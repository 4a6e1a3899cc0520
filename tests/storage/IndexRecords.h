#pragma once
// Records made in memory for the task index's tests, and the paths of a list of them.

#include "storage/Entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace index_records {

using Meta = std::initializer_list<std::pair<const char*, QString>>;

/// A record at `path` with a uid and the given header values.
inline Entry record(const QString& path, Meta meta = {}) {
    Entry e;
    e.path = path;
    e.meta.insert(QStringLiteral("uid"), QStringLiteral("8C1F1C36-3F2A-4A53-9B1D-6E0B2B7C9D10"));
    for (const auto& [key, value] : meta)
        e.meta.insert(QString::fromUtf8(key), value);
    return e;
}

inline QStringList paths(const QList<Entry>& list) {
    QStringList out;
    for (const Entry& e : list)
        out.append(e.path);
    return out;
}

} // namespace index_records
