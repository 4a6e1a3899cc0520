// Entry point of every benchmark program.
#include "BenchReport.h"

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
