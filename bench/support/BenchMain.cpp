// Entry point of every benchmark program.
#include "BenchReport.h"

#include "platform/FreeMemory.h"

#include <cstdlib>

int main(int argc, char** argv) {
    // The allocator set up as the program sets it, unless a comparison asks for the C library's
    // own settings.
    if (!std::getenv("OMBRINA_BENCH_UNTUNED")) tuneAllocator();
    return bench::runBenchmarks(argc, argv);
}
