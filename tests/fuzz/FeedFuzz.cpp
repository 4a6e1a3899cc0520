// Fuzzes the update feed's parser: it never crashes, what it accepts points only at an https
// page, its version and build are plain dotted digits, and a release is never newer than itself.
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
    for (const QString* number : {&release->version, &release->build}) {
        for (const QChar c : *number) {
            if ((c < u'0' || c > u'9') && c != u'.') {
                std::fprintf(stderr, "FeedFuzz: a version shows %s\n",
                             number->toUtf8().constData());
                std::abort();
            }
        }
        if (number->startsWith(u'.') || number->endsWith(u'.') ||
            number->contains(QLatin1String(".."))) {
            std::fprintf(stderr, "FeedFuzz: a version has an empty part: %s\n",
                         number->toUtf8().constData());
            std::abort();
        }
    }
    if (ReleaseFeed::newer(release->version, release->build, release->version, release->build)) {
        std::fprintf(stderr, "FeedFuzz: a release is newer than itself\n");
        std::abort();
    }
    return 0;
}
