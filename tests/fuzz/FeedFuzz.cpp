// Fuzzes the update feed's parser: it never crashes, what it accepts points only at an https
// page, and a release is never newer than itself.
#include "platform/ReleaseFeed.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto release = ReleaseFeed::parse(input);
    if (!release) return 0;
    if (release->page.scheme() != QLatin1String("https") || release->page.host().isEmpty()) {
        std::fprintf(stderr, "FeedFuzz: a feed may open %s\n",
                     release->page.toString().toUtf8().constData());
        std::abort();
    }
    if (ReleaseFeed::newer(release->version, release->build, release->version, release->build)) {
        std::fprintf(stderr, "FeedFuzz: a release is newer than itself\n");
        std::abort();
    }
    return 0;
}
