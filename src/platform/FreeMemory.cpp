// The allocator's settings, and handing memory the program freed back to the system, where the C
// library allows it.
#include "platform/FreeMemory.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
#if defined(__GLIBC__)
constexpr int kMappedFrom = 256 << 10;
// The C library's own step, and the one while heaps grow fast.
constexpr int kUsualStep = 128 << 10;
constexpr int kFastStep = 64 << 20;
#endif

std::mutex growthLock;
int growing = 0; ///< FastHeapGrowth objects alive
} // namespace

void returnFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void tuneAllocator() {
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

FastHeapGrowth::FastHeapGrowth() {
    const std::lock_guard guard(growthLock);
#if defined(__GLIBC__)
    if (growing == 0) ::mallopt(M_TOP_PAD, kFastStep);
#endif
    ++growing;
}

FastHeapGrowth::~FastHeapGrowth() {
    const std::lock_guard guard(growthLock);
    --growing;
#if defined(__GLIBC__)
    if (growing == 0) ::mallopt(M_TOP_PAD, kUsualStep);
#endif
}
