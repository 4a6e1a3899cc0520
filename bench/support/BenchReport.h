#pragma once
// The summary every benchmark program prints: each figure beside its baseline, as a ratio.

#include <initializer_list>
#include <string>

namespace bench {

/// One line of the summary. `subject` and `baseline` name benchmark runs as Google Benchmark
/// names them ("BM_Scan/10000/real_time"); "name#counter" takes a counter of that run instead
/// of its time. A positive `target` is the highest ratio that meets the goal.
struct Comparison {
    const char* figure;
    const char* subject;
    const char* baseline;
    double target = 0;
};

/// Adds lines to the summary; a static object of this type in a benchmark program declares them.
struct Summary {
    Summary(std::initializer_list<Comparison> lines);
};

/// Adds one line to the summary, for benchmarks registered at run time.
void addComparison(const std::string& figure, const std::string& subject,
                   const std::string& baseline, double target);

/// Runs the benchmarks chosen on the command line, with Google Benchmark's own report on
/// standard error and the summary on standard output.
int runBenchmarks(int argc, char** argv);

} // namespace bench
