// Fuzzes the record reader: it never crashes, a record it reads writes out to bytes that read
// back to the same fields, and writing that again gives the same bytes; the bytes it keeps
// beside a record are always the file's own, and its search text is the record's.
#include "storage/Entry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char* what, const QByteArray& input) {
    std::fprintf(stderr, "EntryFuzz: %s\ninput: %s\n", what, input.toPercentEncoding().constData());
    std::abort();
}

/// The header as a write keeps it: keys with empty values are left out.
Header written(const Header& meta) {
    Header out;
    for (auto it = meta.cbegin(); it != meta.cend(); ++it)
        if (!it.value().isEmpty()) out.insert(it.key(), it.value());
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Entry> entry = Entry::read(QStringLiteral("Дела/fuzz.md"), input);
    if (!entry) return 0;
    if (*entry->original != input)
        fail("the bytes kept beside the record are not the file's", input);
    Entry reindexed = *entry;
    reindexed.reindex();
    if (reindexed.index != entry->index)
        fail("the search text made while reading is not the record's", input);
    const QByteArray encoded = entry->encoded();
    const std::optional<Entry> again = Entry::read(entry->path, encoded);
    if (!again) fail("a record it read does not read back once written", input);
    if (again->meta != written(entry->meta))
        fail("the header changed in a write and a read", input);
    if (again->body != entry->body) fail("the body changed in a write and a read", input);
    if (again->encoded() != encoded) fail("writing the record read back gives other bytes", input);
    if (again->original.keptSize() != 0)
        fail("a record as the writer makes it keeps a copy of its bytes", input);
    if (entry->original.keptSize() > input.size() - entry->body.toUtf8().size())
        fail("a record keeps a copy of its body beside it", input);
    return 0;
}
