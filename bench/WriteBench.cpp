// One record write that keeps a version against a plain temporary file, fsync and rename.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "platform/PosixFile.h"
#include "storage/Disk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

/// A task of about 300 bytes in a vault of its own, and its two bodies to alternate between.
struct Fixture {
    QString root;
    Entry task;
    QString bodies[2];
};

Fixture fixture(const QString& name) {
    Fixture f;
    f.root = bench::scratchFolder(name);
    const QByteArray bytes = bench::recordBytes(
        QStringLiteral("Дела"), 42, QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0"),
        QStringLiteral("Позвонить маме вечером"));
    f.task = *Entry::read(QStringLiteral("Дела/Позвонить маме вечером-0F1E2D3C-4.md"), bytes);
    f.task.original.reset(); // a new record: nothing on disk yet
    f.bodies[0] = f.task.body + QStringLiteral("Перезвонить.\n");
    f.bodies[1] = f.task.body + QStringLiteral("Не забыть.\n");
    return f;
}

void rawWrite(const QByteArray& folder, const QByteArray& target, const QByteArray& bytes) {
    const QByteArray temp = folder + "/.raw-write.tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()))
        std::perror("raw write");
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The two writes take turns in one loop, so both meet the same state of a disk that other work
// may share; each is timed on its own.
void BM_Writes(benchmark::State& state) {
    Fixture disked = fixture(QStringLiteral("disk-write"));
    Disk disk(disked.root);
    Entry task = disk.write(disked.task);

    Fixture raw = fixture(QStringLiteral("raw-write"));
    makePath(raw.root + QStringLiteral("/Дела"));
    const QByteArray folder = nativePath(raw.root + QStringLiteral("/Дела"));
    const QByteArray target = nativePath(raw.root + u'/' + raw.task.path);
    QByteArray bytes[2];
    for (int i = 0; i < 2; ++i) {
        Entry e = raw.task;
        e.body = raw.bodies[i];
        bytes[i] = e.encoded();
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration diskTime{};
    Clock::duration rawTime{};
    int round = 0;
    for (auto _ : state) {
        ++round;
        const auto writeDisk = [&] {
            const auto start = Clock::now();
            task.body = disked.bodies[round % 2];
            task = disk.write(task); // replaces the file and keeps its old bytes as a version
            diskTime += Clock::now() - start;
        };
        const auto writeRaw = [&] {
            const auto start = Clock::now();
            rawWrite(folder, target, bytes[round % 2]);
            rawTime += Clock::now() - start;
        };
        if (round % 2) {
            writeDisk();
            writeRaw();
        } else {
            writeRaw();
            writeDisk();
        }
    }
    state.counters["disk_write_seconds"] = seconds(diskTime) / round;
    state.counters["raw_write_seconds"] = seconds(rawTime) / round;
    state.counters["versions"] = double(disk.history(task).size());
}

BENCHMARK(BM_Writes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

const bench::Summary summary{
    {"write keeping a version vs raw write",
     "BM_Writes/min_time:3.000/real_time#disk_write_seconds",
     "BM_Writes/min_time:3.000/real_time#raw_write_seconds", 2.5},
};
} // namespace
