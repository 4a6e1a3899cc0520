// Scans of realistic vaults against plain reads and stat walks of the same files.
#include "support/BenchReport.h"
#include "support/BenchVault.h"
#include "support/RawWalk.h"

#include "platform/PosixFile.h"
#include "storage/Disk.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

// Each iteration builds a new Disk, so opening the vault counts along with the scan, and no Disk
// here has scanned before its timed scan. The vault itself is obtained before the loop and stays
// out of the time.
void BM_FirstScan(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    for (auto _ : state) {
        // The optional lets the Disk be built while the clock runs and destroyed while it is
        // paused; a plain local would be destroyed at the end of the body, after timing has
        // resumed.
        std::optional<Disk> disk(std::in_place, vault.root);
        Snapshot snapshot = disk->scan();
        benchmark::DoNotOptimize(snapshot.rows.size());
        state.PauseTiming();
        // A scan that lost records would do less work and look faster, so a wrong count marks the
        // run as an error.
        if (snapshot.rows.size() != vault.records) state.SkipWithError("records missing");
        // Both are released by hand here, so that freeing a whole vault's rows is not charged to
        // the scan.
        snapshot = {};
        disk.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = double(vault.records);
}

// The floor for a first scan: it takes the same arguments, so each size and mix has its own
// baseline.
void BM_RawRead(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawWalk(vault.root, bench::RawMode::read));
}

void BM_Rescan(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    Disk disk(vault.root);
    // This untimed scan comes first, so that every timed one repeats a scan by the same Disk over
    // files this benchmark leaves alone.
    disk.scan();
    for (auto _ : state)
        benchmark::DoNotOptimize(disk.scan().rows.size());
}

void BM_LstatWalk(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawWalk(vault.root, bench::RawMode::lstat));
}

/// Every hundredth record, as absolute paths.
QList<QByteArray> onePercent(const bench::Vault& vault) {
    QList<QByteArray> paths;
    // Takes indices 0, 100, 200 and so on: 1000 paths give 10 files and 100000 give 1000. A vault
    // with any paths at all gives at least one.
    for (qsizetype i = 0; i < vault.paths.size(); i += 100)
        paths.append(nativePath(vault.root + u'/' + vault.paths[i]));
    return paths;
}

// Changes only the access and modification times, not the contents. The second is fixed and
// `round` is the nanosecond part, so two successive rounds differ by a single nanosecond.
void touch(const QList<QByteArray>& paths, long round) {
    const timespec times[2] = {{1700000000, round}, {1700000000, round}};
    for (const QByteArray& path : paths)
        ::utimensat(AT_FDCWD, path.constData(), times, 0);
}

void BM_RescanTouched(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    const QList<QByteArray> touched = onePercent(vault);
    Disk disk(vault.root);
    disk.scan();
    long round = 0;
    for (auto _ : state) {
        // Setting the times is paused out, leaving only the scan that follows it in the
        // measurement.
        state.PauseTiming();
        touch(touched, ++round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(disk.scan().rows.size());
    }
    state.counters["touched"] = double(touched.size());
}

// The least work that could find and reload the touched files: an lstat of the vault, then a read
// of the same one percent. The paths are known beforehand, so nothing needs touching here.
void BM_LstatWalkReadTouched(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    const QList<QByteArray> touched = onePercent(vault);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::rawWalk(vault.root, bench::RawMode::lstat));
        benchmark::DoNotOptimize(bench::rawRead(touched));
    }
}

// The light vault in three sizes, the others at the largest (second argument: the mix).
void sizes(benchmark::internal::Benchmark* b) {
    // The arguments become part of the benchmark's name, as in BM_FirstScan/100000/1/real_time,
    // and UseRealTime adds the ending. The summary below looks results up by these names, so a
    // change here must be made there too.
    b->Args({1000, 0})->Args({10000, 0})->Args({100000, 0})->Args({100000, 1});
    b->Args({100000, 2})->Args({100000, 3});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_FirstScan)->Apply(sizes);
BENCHMARK(BM_RawRead)->Apply(sizes);
BENCHMARK(BM_Rescan)->Apply(sizes);
BENCHMARK(BM_LstatWalk)->Apply(sizes);
BENCHMARK(BM_RescanTouched)->Apply(sizes);
BENCHMARK(BM_LstatWalkReadTouched)->Apply(sizes);

// Both names of an entry must belong to registered runs. Most pair the same arguments on both
// sides; the 100k against 10k entry instead checks growth, where ten times the records at a ratio
// of 11 is linear growth with a tenth to spare.
const bench::Summary summary{
    {"first scan 1k vs raw read", "BM_FirstScan/1000/0/real_time", "BM_RawRead/1000/0/real_time",
     1.5},
    {"first scan 10k vs raw read", "BM_FirstScan/10000/0/real_time", "BM_RawRead/10000/0/real_time",
     1.5},
    {"first scan 100k vs raw read", "BM_FirstScan/100000/0/real_time",
     "BM_RawRead/100000/0/real_time", 1.5},
    {"first scan 100k vs first scan 10k", "BM_FirstScan/100000/0/real_time",
     "BM_FirstScan/10000/0/real_time", 11},
    {"rescan unchanged 1k vs lstat walk", "BM_Rescan/1000/0/real_time",
     "BM_LstatWalk/1000/0/real_time", 1.2},
    {"rescan unchanged 10k vs lstat walk", "BM_Rescan/10000/0/real_time",
     "BM_LstatWalk/10000/0/real_time", 1.2},
    {"rescan unchanged 100k vs lstat walk", "BM_Rescan/100000/0/real_time",
     "BM_LstatWalk/100000/0/real_time", 1.2},
    {"first scan 100k realistic vs raw read", "BM_FirstScan/100000/1/real_time",
     "BM_RawRead/100000/1/real_time", 1.5},
    {"rescan unchanged 100k realistic vs lstat walk", "BM_Rescan/100000/1/real_time",
     "BM_LstatWalk/100000/1/real_time", 1.2},
    {"first scan 100k outside vs raw read", "BM_FirstScan/100000/2/real_time",
     "BM_RawRead/100000/2/real_time", 1.5},
    {"first scan 100k outside vs as written", "BM_FirstScan/100000/2/real_time",
     "BM_FirstScan/100000/3/real_time", 1.1},
    {"rescan 1% touched 1k vs lstat walk + reads", "BM_RescanTouched/1000/0/real_time",
     "BM_LstatWalkReadTouched/1000/0/real_time"},
    {"rescan 1% touched 10k vs lstat walk + reads", "BM_RescanTouched/10000/0/real_time",
     "BM_LstatWalkReadTouched/10000/0/real_time"},
    {"rescan 1% touched 100k vs lstat walk + reads", "BM_RescanTouched/100000/0/real_time",
     "BM_LstatWalkReadTouched/100000/0/real_time"},
    {"rescan 1% touched 100k realistic vs walk + reads", "BM_RescanTouched/100000/1/real_time",
     "BM_LstatWalkReadTouched/100000/1/real_time"},
};

} // namespace
