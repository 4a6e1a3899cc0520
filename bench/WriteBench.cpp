// One record write that keeps a version against a plain temporary file, fsync and rename.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "platform/PosixFile.h"
#include "storage/Disk.h"

#include <benchmark/benchmark.h>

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

void BM_DiskWrite(benchmark::State& state) {
    Fixture f = fixture(QStringLiteral("disk-write"));
    Disk disk(f.root);
    Entry task = disk.write(f.task);
    int round = 0;
    for (auto _ : state) {
        task.body = f.bodies[++round % 2];
        task = disk.write(task); // replaces the file and keeps its old bytes as a version
    }
    state.counters["versions"] = double(disk.history(task).size());
}

void rawWrite(const QByteArray& folder, const QByteArray& target, const QByteArray& bytes) {
    const QByteArray temp = folder + "/.raw-write.tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()))
        std::perror("raw write");
}

void BM_RawWrite(benchmark::State& state) {
    Fixture f = fixture(QStringLiteral("raw-write"));
    const QByteArray folder = nativePath(f.root + QStringLiteral("/Дела"));
    makePath(f.root + QStringLiteral("/Дела"));
    const QByteArray target = nativePath(f.root + u'/' + f.task.path);
    QByteArray bytes[2];
    for (int i = 0; i < 2; ++i) {
        Entry e = f.task;
        e.body = f.bodies[i];
        bytes[i] = e.encoded();
    }
    int round = 0;
    for (auto _ : state)
        rawWrite(folder, target, bytes[++round % 2]);
}

BENCHMARK(BM_DiskWrite)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

const bench::Summary summary{
    {"write keeping a version vs raw write", "BM_DiskWrite/min_time:2.000/real_time",
     "BM_RawWrite/min_time:2.000/real_time", 2.5},
};
} // namespace
