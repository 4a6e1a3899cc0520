// Peak resident memory of a first scan of the 100k vaults, per record, against the file bytes;
// and of reading and writing one very large record, against its size.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "storage/Disk.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

namespace {
// Measures how far storage work raises the resident memory of the process. The benchmarks share
// one pattern: trim the heap, note VmRSS as the baseline, reset the kernel's peak, do the work,
// then read VmHWM and publish the difference as a counter. The baseline and the reset have to come
// directly before the work, or earlier allocations would blur the figure. The summary at the end
// divides those counters by file sizes, finding them by run name and counter name.
constexpr int kRecords = 100000;

/// A "Vm…:" line of /proc/self/status, in bytes.
double statusBytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    // An unreadable file gives 0, the same as a key with no line, so callers cannot tell either
    // case from a real zero.
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The key includes its colon, and the file counts in kB: "VmRSS:   2048 kB" is cut to "2048
    // kB", split to 2048 and returned as 2097152.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ')[0].toDouble() * 1024;
    return 0;
}

void resetPeak() {
    // "5" resets the peak resident size of the process to its current size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened the old peak stays, and a later VmHWM may then belong to
    // earlier work.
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
        // What the reading freed goes back to the system once an open has handed the vault
        // over; what stays is what the snapshot keeps.
        malloc_trim(0);
        kept = statusBytes("VmRSS:") - before;
        state.ResumeTiming();
    }
    state.counters["peak_per_record"] = peak / double(vault.records);
    state.counters["kept_per_record"] = kept / double(vault.records);
    state.counters["file_bytes_per_record"] = double(vault.bytes) / double(vault.records);
}

// Arguments: records, mix (light, realistic, outside, outside as written).
BENCHMARK(BM_ScanMemory)
    ->Args({kRecords, 0})
    ->Args({kRecords, 1})
    ->Args({kRecords, 2})
    ->Args({kRecords, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// A vault holding one note of about `megabytes` MB of text.
struct LargeRecord {
    // The shift turns megabytes into characters: 200 << 20 is 209715200. The size comes from the
    // bytes of the entry that the write returns, not from the text alone.
    explicit LargeRecord(qint64 megabytes) {
        Entry note(Kind::note, QStringLiteral("Большая"));
        note.body = QString(megabytes << 20, QLatin1Char('a'));
        Disk disk(folder.path());
        size = double((*disk.write(note).original).size());
    }
    // Deletes the folder when the struct goes, so the struct must outlive the work done on its
    // path.
    QTemporaryDir folder;
    double size = 0;
};

void BM_LargeRecordRead(benchmark::State& state) {
    LargeRecord vault(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = statusBytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        Disk disk(vault.folder.path());
        // The snapshot is a temporary and is gone before the peak is read; VmHWM still includes
        // it, as a high-water mark does not fall.
        benchmark::DoNotOptimize(disk.scan());
        state.PauseTiming();
        peak = statusBytes("VmHWM:") - before;
        state.ResumeTiming();
    }
    state.counters["peak"] = peak;
    state.counters["size"] = vault.size;
}

void BM_LargeRecordWrite(benchmark::State& state) {
    LargeRecord vault(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Disk disk(vault.folder.path());
        Entry changed = *disk.scan().rows.begin();
        // Makes the body differ from the one on disk. Any copy of the text this forces is made
        // before the baseline, so it is not charged to the write.
        changed.body[0] = QLatin1Char('b');
        malloc_trim(0);
        const double before = statusBytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        // The write alone: the record it is given is already in memory.
        benchmark::DoNotOptimize(disk.write(changed));
        state.PauseTiming();
        peak = statusBytes("VmHWM:") - before;
        state.ResumeTiming();
    }
    state.counters["peak"] = peak;
    state.counters["size"] = vault.size;
}

// The fixed iteration count becomes part of the run name, as in
// "BM_LargeRecordRead/200/iterations:1", which the summary must spell exactly. Only the 200 MB
// runs appear there.
BENCHMARK(BM_LargeRecordRead)->Arg(200)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeRecordWrite)->Arg(200)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

const bench::Summary summary{
    {"peak memory per record vs file bytes", "BM_ScanMemory/100000/0/iterations:1#peak_per_record",
     "BM_ScanMemory/100000/0/iterations:1#file_bytes_per_record", 4},
    {"memory kept per record vs file bytes", "BM_ScanMemory/100000/0/iterations:1#kept_per_record",
     "BM_ScanMemory/100000/0/iterations:1#file_bytes_per_record", 2.5},
    {"peak memory realistic vs file bytes", "BM_ScanMemory/100000/1/iterations:1#peak_per_record",
     "BM_ScanMemory/100000/1/iterations:1#file_bytes_per_record", 4},
    {"memory kept realistic vs file bytes", "BM_ScanMemory/100000/1/iterations:1#kept_per_record",
     "BM_ScanMemory/100000/1/iterations:1#file_bytes_per_record", 2.5},
    {"memory kept outside vs file bytes", "BM_ScanMemory/100000/2/iterations:1#kept_per_record",
     "BM_ScanMemory/100000/2/iterations:1#file_bytes_per_record", 2.5},
    // The same records, each file a few bytes longer in the writer's form.
    {"memory kept outside vs the same as written",
     "BM_ScanMemory/100000/2/iterations:1#kept_per_record",
     "BM_ScanMemory/100000/3/iterations:1#kept_per_record", 1.1},
    {"peak memory reading a 200 MB record vs its size", "BM_LargeRecordRead/200/iterations:1#peak",
     "BM_LargeRecordRead/200/iterations:1#size", 3},
    {"peak memory writing a 200 MB record vs its size", "BM_LargeRecordWrite/200/iterations:1#peak",
     "BM_LargeRecordWrite/200/iterations:1#size", 3},
};
} // namespace
