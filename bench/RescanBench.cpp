// Memory across rescans: the model holds a 100k vault open while another program edits one of
// its files thirty times, each edit followed by the rescan the folder watcher would ask for.
// The resident size after the edits against the size before them.
#include "support/BenchModel.h"
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "platform/PosixFile.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kRecords = 100000;
constexpr int kEdits = 30;

/// Writes `bytes` over the file at `path` in place, as an editor saving it would.
void rewrite(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_TRUNC);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
    ::close(fd);
}

void BM_OutsideEdits(benchmark::State& state) {
    bench::application();
    const bench::Vault& vault = bench::vault(kRecords, bench::Mix(state.range(0)));
    // A note in the middle of the vault.
    QString path;
    for (const QString& relative : vault.paths)
        if (relative.startsWith(QStringLiteral("Заметки/"))) path = vault.root + u'/' + relative;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no note in the vault");
        return;
    }
    const QByteArray original = file.readAll();
    file.close();
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = bench::openToDayPage(vault.root);
        bench::settle(*model);
        before = bench::residentBytes();
        state.ResumeTiming();
        for (int edit = 1; edit <= kEdits; ++edit) {
            rewrite(path, original + "Правка " + QByteArray::number(edit) + ".\n");
            model->refresh();
            bench::settle(*model);
        }
        state.PauseTiming();
        after = bench::residentBytes();
        rewrite(path, original);
        bench::close(model);
        state.ResumeTiming();
    }
    state.counters["rss_before"] = before;
    state.counters["rss_after"] = after;
}

// The argument is the mix of the vault: realistic, outside.
BENCHMARK(BM_OutsideEdits)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

const bench::Summary summary{
    {"RSS after 30 outside edits vs before, realistic", "BM_OutsideEdits/1/iterations:1#rss_after",
     "BM_OutsideEdits/1/iterations:1#rss_before", 1.02},
    {"RSS after 30 outside edits vs before, outside", "BM_OutsideEdits/2/iterations:1#rss_after",
     "BM_OutsideEdits/2/iterations:1#rss_before", 1.02},
};
} // namespace
