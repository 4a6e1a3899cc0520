// Fuzzes day keys: parsing never crashes, and a day it accepts is written back by key() in a
// form that parses to the same moment and the same key.
#include "storage/Date.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Date> day = Date::parse(text);
    if (!day) return 0;
    const QString key = day->key();
    const std::optional<Date> again = Date::parse(key);
    if (!again || again->seconds() != day->seconds() || again->key() != key) {
        std::fprintf(stderr, "DateFuzz: %s wrote %s, which does not read back as itself\n",
                     text.toUtf8().toPercentEncoding().constData(), key.toUtf8().constData());
        std::abort();
    }
    return 0;
}
