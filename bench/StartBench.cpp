// From opening a 100k vault to the first day page: the model opens the vault in the background
// and the day page's lists are read once it is in, without any widget; beside a raw read.
#include "support/BenchReport.h"
#include "support/BenchVault.h"
#include "support/RawWalk.h"

#include "model/Model.h"
#include "platform/SerialQueue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {
constexpr int kRecords = 100000;
// The goal for the whole open, in seconds.
constexpr double kStartBudget = 0.8;

/// The application object the model's hand-over to the main thread needs, with its settings
/// kept in a scratch folder instead of the user's.
void application() {
    static int argc = 1;
    static char name[] = "StartBench";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QCoreApplication> app = [] {
        auto made = std::make_unique<QCoreApplication>(argc, argv);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           bench::scratchFolder(QStringLiteral("settings")));
        return made;
    }();
}

/// Opens the vault in a new model and returns it once the day page could be shown.
std::unique_ptr<Model> openToDayPage(const QString& root) {
    auto model = std::make_unique<Model>();
    model->open(root, false);
    // Every step of the open ends in an event posted to this thread, so this wakes for each.
    while (model->busy() || !model->root())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // What the day page reads first: the day's record, its tasks and the inbox.
    benchmark::DoNotOptimize(model->day().path.size());
    benchmark::DoNotOptimize(model->tasks().size());
    benchmark::DoNotOptimize(model->inboxCount());
    return model;
}

void close(std::unique_ptr<Model>& model) {
    model.reset();
    SerialQueue::io().drain();
}

void BM_StartToDayPage(benchmark::State& state) {
    application();
    const bench::Vault& vault = bench::vault(kRecords, bench::Mix(state.range(0)));
    // The first open of a vault writes its season start record; that is no part of a start.
    auto model = openToDayPage(vault.root);
    close(model);
    for (auto _ : state) {
        model = openToDayPage(vault.root);
        state.PauseTiming();
        if (model->snap().rows.size() < vault.records) state.SkipWithError("records missing");
        close(model);
        state.ResumeTiming();
    }
    state.counters["budget_seconds"] = kStartBudget;
}

void BM_RawRead(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(kRecords, bench::Mix(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawWalk(vault.root, bench::RawMode::read));
}

// The argument is the mix of the vault: light, realistic.
BENCHMARK(BM_StartToDayPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

const bench::Summary summary{
    {"start to day page 100k vs raw read", "BM_StartToDayPage/0/real_time",
     "BM_RawRead/0/real_time"},
    {"start to day page 100k vs 0.8 s", "BM_StartToDayPage/0/real_time",
     "BM_StartToDayPage/0/real_time#budget_seconds", 1},
    {"start to day page 100k realistic vs raw read", "BM_StartToDayPage/1/real_time",
     "BM_RawRead/1/real_time"},
    {"start to day page 100k realistic vs 0.8 s", "BM_StartToDayPage/1/real_time",
     "BM_StartToDayPage/1/real_time#budget_seconds", 1},
};
} // namespace
