// Peak resident memory of a first scan of the 100k vaults, per record, against the file bytes.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "storage/Disk.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <malloc.h>

namespace {
constexpr int kRecords = 100000;

/// A "Vm…:" line of /proc/self/status, in bytes.
double statusBytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ')[0].toDouble() * 1024;
    return 0;
}

void resetPeak() {
    // "5" resets the peak resident size of the process to its current size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void BM_ScanMemory(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = statusBytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        Disk disk(vault.root);
        const Snapshot snapshot = disk.scan();
        state.PauseTiming();
        peak = statusBytes("VmHWM:") - before;
        kept = statusBytes("VmRSS:") - before;
        state.ResumeTiming();
    }
    state.counters["peak_per_record"] = peak / double(vault.records);
    state.counters["kept_per_record"] = kept / double(vault.records);
    state.counters["file_bytes_per_record"] = double(vault.bytes) / double(vault.records);
}

// Arguments: records, mix (light, realistic).
BENCHMARK(BM_ScanMemory)
    ->Args({kRecords, 0})
    ->Args({kRecords, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const bench::Summary summary{
    {"peak memory per record vs file bytes", "BM_ScanMemory/100000/0/iterations:1#peak_per_record",
     "BM_ScanMemory/100000/0/iterations:1#file_bytes_per_record", 4},
    {"memory kept per record vs file bytes", "BM_ScanMemory/100000/0/iterations:1#kept_per_record",
     "BM_ScanMemory/100000/0/iterations:1#file_bytes_per_record", 2.5},
    {"peak memory realistic vs file bytes", "BM_ScanMemory/100000/1/iterations:1#peak_per_record",
     "BM_ScanMemory/100000/1/iterations:1#file_bytes_per_record", 4},
    {"memory kept realistic vs file bytes", "BM_ScanMemory/100000/1/iterations:1#kept_per_record",
     "BM_ScanMemory/100000/1/iterations:1#file_bytes_per_record", 2.5},
};
} // namespace
