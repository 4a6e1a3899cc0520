// The task index of a scanned 100k vault, and the companion lists after a one-task commit.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "storage/Disk.h"
#include "storage/TaskIndex.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kRecords = 100000;

// The goal for building the index of a 100k vault, in seconds.
constexpr double kIndexBudget = 0.1;

const Snapshot& snapshot(bench::Mix mix = bench::Mix::light) {
    static const Snapshot light = Disk(bench::vault(kRecords).root).scan();
    if (mix == bench::Mix::light) return light;
    static const Snapshot realistic =
        Disk(bench::vault(kRecords, bench::Mix::realistic).root).scan();
    return realistic;
}

void BM_TaskIndex(benchmark::State& state) {
    const Snapshot& rows = snapshot(bench::Mix(state.range(0)));
    for (auto _ : state) {
        TaskIndex index(rows);
        benchmark::DoNotOptimize(index.all.size());
    }
    state.counters["budget_seconds"] = kIndexBudget;
}

// The least any index does: one walk that keeps the tasks not archived.
void BM_TaskWalk(benchmark::State& state) {
    const Snapshot& rows = snapshot(bench::Mix(state.range(0)));
    for (auto _ : state) {
        QList<Entry> tasks;
        for (const Entry& entry : rows.rows)
            if (entry.kind() == Kind::task && entry.active()) tasks.append(entry);
        benchmark::DoNotOptimize(tasks.size());
    }
}

/// An inbox capture of the vault, to move back and forth in the capture order.
Entry someCapture(const TaskIndex& index) {
    return index.companion.captures[index.companion.captures.size() / 2];
}

void BM_CompanionApply(benchmark::State& state) {
    const TaskIndex index(snapshot());
    CompanionIndex companion = index.companion;
    Entry task = someCapture(index);
    const QString created[2] = {QStringLiteral("1990-01-01"), QStringLiteral("2030-12-31")};
    int round = 0;
    for (auto _ : state) {
        task.set(QStringLiteral("created"), created[++round % 2]);
        companion.apply({task});
    }
    state.counters["captures"] = double(companion.captures.size());
    state.counters["promises"] = double(companion.promises.size());
}

// What the one-task path saves: building both lists again and sorting them.
void BM_CompanionRebuild(benchmark::State& state) {
    const TaskIndex index(snapshot());
    for (auto _ : state) {
        CompanionIndex companion;
        for (const Entry& task : index.all)
            companion.update(task);
        companion.sort();
        benchmark::DoNotOptimize(companion.captures.size());
    }
}

// The argument is the mix of the vault: light, realistic.
BENCHMARK(BM_TaskIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TaskWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompanionApply)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CompanionRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

const bench::Summary summary{
    {"TaskIndex build 100k vs task walk", "BM_TaskIndex/0/real_time", "BM_TaskWalk/0/real_time"},
    {"TaskIndex build 100k vs 0.1 s", "BM_TaskIndex/0/real_time",
     "BM_TaskIndex/0/real_time#budget_seconds", 1},
    {"TaskIndex build 100k realistic vs 0.1 s", "BM_TaskIndex/1/real_time",
     "BM_TaskIndex/1/real_time#budget_seconds", 1},
    {"CompanionIndex.apply of one task vs rebuild", "BM_CompanionApply/real_time",
     "BM_CompanionRebuild/real_time"},
};
} // namespace
