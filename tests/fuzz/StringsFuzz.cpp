// Fuzzes the interface-language strings parser: it never crashes, and what it accepts holds
// only keys and values it could have read.
#include "language/AppLanguage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto table = AppLanguage::parseStrings(input);
    if (!table) return 0;
    // Every entry needs its two quotes, an equals sign and a semicolon.
    if (table->size() * 6 > input.size()) {
        std::fprintf(stderr, "StringsFuzz: more entries than the text can hold\n");
        std::abort();
    }
    return 0;
}
