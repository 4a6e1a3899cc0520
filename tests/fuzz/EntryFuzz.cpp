// Fuzzes the record reader: it never crashes, a record it reads writes out to bytes that read
// back to the same fields, and writing that again gives the same bytes; the bytes it keeps
// beside a record are always the file's own, its search text is the record's and answers a
// search as its UTF-8 would, and the values taken out of its header behave as strings of their
// own.
#include "storage/Entry.h"
#include "storage/Text.h"

#include <QStringList>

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
    // The kept search text is the fold's UTF-8 in one form or the other, and a needle is found in
    // it exactly when the UTF-8 holds it: cut out of the text anywhere, or folded from the input.
    const QByteArray utf8 = unpackFolded(entry->index);
    if (packFolded(utf8) != entry->index)
        fail("the search text is not kept in its one form", input);
    const QString text = decodeFolded(utf8);
    QList<QByteArray> needles = {utf8, utf8 + "z", foldedUtf8(QString::fromUtf8(input.left(6)))};
    for (qsizetype from = 0; from < text.size(); from += 1 + text.size() / 16)
        for (qsizetype length : {1, 2, 5})
            needles.append(foldedUtf8(text.mid(from, length)));
    for (const QByteArray& needle : needles)
        if (containsPacked(entry->index, FoldedNeedle(needle)) != containsFolded(utf8, needle))
            fail("the kept search text answers a search unlike its UTF-8", input);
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
    // The header's values are strings over one block of memory: taken out of a record that is
    // then dropped, each changes as a string of its own would, the last one on the block in
    // place.
    QStringList values;
    QStringList expected;
    if (const std::optional<Entry> lone = Entry::read(entry->path, input)) {
        for (auto it = lone->meta.cbegin(); it != lone->meta.cend(); ++it) {
            values.append(it.value());
            expected.append(it.view().toString());
        }
    }
    while (!values.isEmpty()) {
        QString value = values.takeLast();
        QString copy = expected.takeLast();
        for (QString* s : {&value, &copy}) {
            s->append(*s);
            s->prepend(u'<');
            s->insert(s->size() / 2, u"|");
        }
        if (value != copy || value.utf16()[value.size()] != u'\0')
            fail("a header value changed as a string is not what a string of its own becomes",
                 input);
    }
    return 0;
}
