// The search panel's share of the main thread per query (taking the snapshot copy, installing
// the rows of the results) beside the search that runs on the worker, on scanned vaults.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "model/Model.h"
#include "panels/Search.h"
#include "storage/Disk.h"
#include "storage/Text.h"

#include <QApplication>
#include <QMap>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "SearchPanelBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

const Snapshot& snapshot(int records) {
    static QMap<int, Snapshot> scanned;
    if (!scanned.contains(records))
        scanned.insert(records, Disk(bench::vault(records).root).scan());
    return scanned[records];
}

const QString& word(const benchmark::State& state) {
    return state.range(1) == 0 ? bench::kRareWord : bench::kCommonWord;
}

/// Up to 100 matches of the state's word, starting after `skip` of them: two lists with no
/// record in common, so that an install replaces every row.
QList<Entry> matches(const Snapshot& snap, const QByteArray& folded, qsizetype skip) {
    const FoldedNeedle needle(folded);
    QList<Entry> found;
    qsizetype seen = 0;
    for (const Entry& entry : snap.rows) {
        if (!entry.matches(needle)) continue;
        if (seen++ < skip) continue;
        found.append(entry);
        if (found.size() == 100) break;
    }
    return found;
}

/// The worker's part: the search itself.
void BM_WorkerSearch(benchmark::State& state) {
    const Snapshot& snap = snapshot(int(state.range(0)));
    qsizetype found = 0;
    for (auto _ : state) {
        found = snap.search(word(state)).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

/// The main thread when the pause ends: the copy of the model's snapshot handed to the worker.
void BM_SnapshotCopy(benchmark::State& state) {
    application();
    Model m;
    m.setSnap(snapshot(int(state.range(0))));
    for (auto _ : state) {
        Snapshot copy = m.snap();
        benchmark::DoNotOptimize(copy);
    }
}

/// A shown search panel over the benchmark's snapshot, with two lists of results that differ in
/// every line, to be installed in turns.
struct ShownPanel {
    explicit ShownPanel(benchmark::State& state) : view(&m) {
        const Snapshot& snap = snapshot(int(state.range(0)));
        const QByteArray needle = foldedUtf8(word(state));
        lists[0] = matches(snap, needle, 0);
        lists[1] = matches(snap, needle, 100);
        m.setSnap(snap);
        view.resize(552, 500);
        view.show();
    }
    // The application object comes before any widget.
    bool started = (application(), true);
    Model m;
    Search view;
    QList<Entry> lists[2];
};

/// The main thread when a list arrives in a panel that has shown lists before: its lines take
/// the new results and are laid out. Lists alternate, so every line changes.
void BM_Install(benchmark::State& state) {
    ShownPanel panel(state);
    Search& view = panel.view;
    const auto& lists = panel.lists;
    int turn = 0;
    for (auto _ : state) {
        view.install(lists[turn]);
        QCoreApplication::sendPostedEvents(); // layout and the removed rows' deletion
        turn = 1 - turn;
    }
    state.counters["rows"] = double(lists[0].size());
}

/// The main thread when the first list arrives in a panel just opened: the turn that makes
/// the first lines (later turns make the rest, as many at a time).
void BM_FirstInstall(benchmark::State& state) {
    application();
    const Snapshot& snap = snapshot(int(state.range(0)));
    const QList<Entry> list = matches(snap, foldedUtf8(word(state)), 0);
    Model m;
    m.setSnap(snap);
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<Search>(&m);
        view->resize(552, 500);
        view->show();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        view->install(list);
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        view.reset();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

/// The main thread's whole share of one query: the copy, then the list installed.
void BM_MainThreadShare(benchmark::State& state) {
    ShownPanel panel(state);
    Search& view = panel.view;
    const auto& lists = panel.lists;
    Model& m = panel.m;
    int turn = 0;
    for (auto _ : state) {
        Snapshot copy = m.snap();
        benchmark::DoNotOptimize(copy);
        view.install(lists[turn]);
        QCoreApplication::sendPostedEvents();
        turn = 1 - turn;
    }
}

// Arguments: records, then 0 for the rare word and 1 for the common one.
BENCHMARK(BM_WorkerSearch)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_SnapshotCopy)
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_Install)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_FirstInstall)->Args({100000, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MainThreadShare)
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

const bench::Summary summary{
    {"search panel 100k, main thread per query vs worker search, common word",
     "BM_MainThreadShare/100000/1/real_time", "BM_WorkerSearch/100000/1/real_time", 0},
    {"search panel 100k, main thread per query vs worker search, rare word",
     "BM_MainThreadShare/100000/0/real_time", "BM_WorkerSearch/100000/0/real_time", 0},
};

} // namespace
