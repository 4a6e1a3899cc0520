// Collects the runs of a benchmark program and prints the summary table of ratios.
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {
namespace {

// Built on first use, because Summary objects in other source files add their lines before main,
// in an order across files that the language leaves open.
std::vector<Comparison>& lines() {
    static std::vector<Comparison> all;
    return all;
}

/// What a run stands for in the table: seconds, or a plain number for a counter.
struct Figure {
    // The defaults stand for a missing figure: figure() returns {} for it and the table shows a
    // dash.
    double value = 0;
    bool seconds = true;
    bool found = false;
};

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) { SetOutputStream(&std::cerr); }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Iteration && !m_medians.count(run.benchmark_name()))
                m_runs[run.benchmark_name()] = run;
            // The full name of a median run carries a suffix, so it is stored under the plain run
            // name that the summary lines use. m_medians then keeps a single repetition from
            // overwriting it.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_runs[run.run_name.str()] = run;
                m_medians.insert(run.run_name.str());
            }
        }
    }

    // Without a '#', hash is npos and substr gives the whole name. The adjusted time is per
    // iteration in the run's own unit, so dividing by the unit's multiplier gives seconds: 50 ms /
    // 1000 = 0.05.
    Figure figure(const std::string& name) const {
        const auto hash = name.find('#');
        const auto run = m_runs.find(name.substr(0, hash));
        if (run == m_runs.end()) return {};
        if (hash == std::string::npos)
            return {run->second.GetAdjustedRealTime() /
                        benchmark::GetTimeUnitMultiplier(run->second.time_unit),
                    true, true};
        const std::string key = name.substr(hash + 1);
        const auto counter = run->second.counters.find(key);
        if (counter == run->second.counters.end()) return {};
        // A counter named "..._seconds" holds a time.
        const bool time = key.size() > 8 && key.compare(key.size() - 8, 8, "_seconds") == 0;
        return {counter->second.value, time, true};
    }

  private:
    std::map<std::string, Run> m_runs;
    std::set<std::string> m_medians;
};

// 0.0165 s prints as "16.50 ms" and 0.0000123 s as "12.3 us"; a figure that is no time prints as a
// whole number.
std::string shown(const Figure& f) {
    if (!f.found) return "-";
    char text[32];
    if (!f.seconds)
        std::snprintf(text, sizeof text, "%.0f", f.value);
    else if (f.value >= 1)
        std::snprintf(text, sizeof text, "%.2f s", f.value);
    else if (f.value >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", f.value * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", f.value * 1e6);
    return text;
}

void printSummary(const SummaryReporter& reporter) {
    // The header comes first even when no line has figures, so joined tables line up.
    std::printf("%-46s %12s %12s %8s %8s\n", "figure", "measured", "baseline", "ratio", "target");
    for (const Comparison& line : lines()) {
        const Figure subject = reporter.figure(line.subject);
        const Figure baseline = reporter.figure(line.baseline);
        if (!subject.found && !baseline.found) continue; // filtered out on the command line
        char ratio[16] = "-";
        char target[24] = "";
        // With one side missing the row stays, with a dash for the ratio; a zero baseline gives no
        // ratio either.
        if (subject.found && baseline.found && baseline.value > 0) {
            const double r = subject.value / baseline.value;
            // 40 ms against a goal of 50 ms gives 0.80, and with a target of 1 the last column
            // reads "<= 1 met".
            std::snprintf(ratio, sizeof ratio, r < 0.1 ? "%.4f" : "%.2f", r);
            if (line.target > 0)
                std::snprintf(target, sizeof target, "<= %.3g %s", line.target,
                              r <= line.target ? "met" : "MISSED");
        }
        std::printf("%-46s %12s %12s %8s %8s\n", line.figure, shown(subject).c_str(),
                    shown(baseline).c_str(), ratio, target);
    }
    std::fflush(stdout);
}

} // namespace

// Copies the pointers, not the texts, so the texts must outlive the summary, as string literals
// do.
Summary::Summary(std::initializer_list<Comparison> added) {
    lines().insert(lines().end(), added.begin(), added.end());
}

void addComparison(const std::string& figure, const std::string& subject,
                   const std::string& baseline, double target) {
    // The lines point at their texts, which stay here for the program's life.
    static std::deque<std::string> texts;
    // A deque does not move its elements when it grows at the end, so the c_str() pointers handed
    // out earlier stay valid.
    for (const std::string& text : {figure, subject, baseline})
        texts.push_back(text);
    const auto at = texts.end();
    lines().push_back({at[-3].c_str(), at[-2].c_str(), at[-1].c_str(), target});
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv, so anything left is a mistake and ends the
    // program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
