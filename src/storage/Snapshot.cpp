// The records of one scan, and the search over them.
#include "storage/Snapshot.h"

#include "storage/Text.h"

namespace {
constexpr qsizetype kSearchLimit = 100;
}

QList<Entry> Snapshot::search(const QString& query) const {
    QList<Entry> found;
    const FoldedNeedle needle(foldedUtf8(query));
    if (needle.utf8.isEmpty()) return found;
    found.reserve(kSearchLimit);
    for (const Entry& entry : rows) {
        if (!entry.matches(needle)) continue;
        found.append(entry);
        if (found.size() == kSearchLimit) break;
    }
    return found;
}
