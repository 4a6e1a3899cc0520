// The model alone opening a 100k vault up to what the first day page reads: the open in the
// background and the day page's lists, without the program's widgets or its process start
// (AppStartBench measures those); beside a raw read.
#include "support/BenchModel.h"
#include "support/BenchReport.h"
#include "support/BenchVault.h"
#include "support/RawWalk.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kRecords = 100000;
// The goal for the whole open, in seconds.
constexpr double kStartBudget = 0.8;

void BM_StartToDayPage(benchmark::State& state) {
    bench::application();
    const bench::Vault& vault = bench::vault(kRecords, bench::Mix(state.range(0)));
    // The first open of a vault writes its season start record; that is no part of a start.
    auto model = bench::openToDayPage(vault.root);
    bench::close(model);
    for (auto _ : state) {
        model = bench::openToDayPage(vault.root);
        state.PauseTiming();
        if (model->snap().rows.size() < vault.records) state.SkipWithError("records missing");
        bench::close(model);
        state.ResumeTiming();
    }
    state.counters["budget_seconds"] = kStartBudget;
}

void BM_RawRead(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(kRecords, bench::Mix(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawWalk(vault.root, bench::RawMode::read));
}

// The argument is the mix of the vault: light, realistic, outside.
BENCHMARK(BM_StartToDayPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRead)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

const bench::Summary summary{
    {"model only: open to day page 100k vs raw read", "BM_StartToDayPage/0/real_time",
     "BM_RawRead/0/real_time"},
    {"model only: open to day page 100k vs 0.8 s", "BM_StartToDayPage/0/real_time",
     "BM_StartToDayPage/0/real_time#budget_seconds", 1},
    {"model only: open 100k realistic vs raw read", "BM_StartToDayPage/1/real_time",
     "BM_RawRead/1/real_time"},
    {"model only: open 100k realistic vs 0.8 s", "BM_StartToDayPage/1/real_time",
     "BM_StartToDayPage/1/real_time#budget_seconds", 1},
    {"model only: open 100k outside vs raw read", "BM_StartToDayPage/2/real_time",
     "BM_RawRead/2/real_time"},
};
} // namespace
