// The model opened as the application opens it, for the benchmarks of a start and of rescans.
#include "BenchModel.h"

#include "BenchVault.h"

#include "platform/SerialQueue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace bench {

void application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QCoreApplication> app = [] {
        auto made = std::make_unique<QCoreApplication>(argc, argv);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           scratchFolder(QStringLiteral("settings")));
        return made;
    }();
}

void settle(Model& model) {
    // Every step in the background ends in an event posted to this thread, so this wakes for each.
    while (model.busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // And what the background does after handing a result over (giving freed pages back).
    SerialQueue::io().drain();
}

std::unique_ptr<Model> openToDayPage(const QString& root) {
    auto model = std::make_unique<Model>();
    model->open(root, false);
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

double residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toDouble() * 1024;
    return 0;
}

} // namespace bench
