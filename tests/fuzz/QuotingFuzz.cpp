// Fuzzes the header's quoting: any text set as a header value is written and read back as the
// very same text, and the record's body after it is untouched.
#include "storage/Entry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Entry entry(Kind::note, QStringLiteral("Заметка"));
    entry.set(QStringLiteral("person"), text);
    entry.body = QStringLiteral("тело\n");
    const QString value = entry.get(QStringLiteral("person"));
    const std::optional<Entry> back = Entry::read(entry.path, entry.encoded());
    if (!back || back->get(QStringLiteral("person")) != value || back->body != entry.body) {
        std::fprintf(stderr, "QuotingFuzz: the value %s did not survive a write and a read\n",
                     value.toUtf8().toPercentEncoding().constData());
        std::abort();
    }
    return 0;
}
