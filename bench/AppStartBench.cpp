// The program as a user starts it: from starting its process to the first painted day page,
// with the widgets on the offscreen platform, on a vault the settings name; beside a raw read of
// the same files in the same run. Then the program's resident size once it has settled.
#include "support/BenchReport.h"
#include "support/BenchVault.h"
#include "support/RawWalk.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr int kRecords = 100000;
// The goal for a vault of a few records, in seconds.
constexpr double kSmallBudget = 0.2;

/// A "key:" line of /proc/PID/status, in bytes.
double statusBytes(pid_t pid, const char* key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ')[0].toDouble() * 1024;
    return 0;
}

/// The processor time the process has used so far, in clock ticks.
long long cpuTicks(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses: utime and stime are the 12th and
    // 13th of them.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

struct Run {
    double seconds = 0;  ///< process start to painted day page
    double resident = 0; ///< once settled
};

/// Starts the program on the vault at `root` and waits for its first painted day page, then for
/// it to settle; ends it.
Run startProgram(const QString& root, const QString& name) {
    // Settings of its own, naming the vault, as a returning user's would.
    const QString config = bench::scratchFolder(QStringLiteral("app-") + name);
    {
        QSettings settings(config + QStringLiteral("/Ombrina/OmbrinaDay.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("vault"), root);
        settings.setValue(QStringLiteral("welcomeSeen"), true);
    }
    int painted[2];
    if (::pipe(painted) != 0) return {};
    QList<QByteArray> environment;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("XDG_CONFIG_HOME=") &&
            !entry.startsWith("OMBRINA_PAINTED_FD="))
            environment.append(entry);
    }
    environment.append("QT_QPA_PLATFORM=offscreen");
    environment.append("XDG_CONFIG_HOME=" + QFile::encodeName(config));
    environment.append("OMBRINA_PAINTED_FD=" + QByteArray::number(painted[1]));
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char program[] = OMBRINA_PROGRAM;
    char* argv[] = {program, nullptr};

    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data());
    ::close(painted[1]);
    Run run;
    char line[16];
    if (spawned == 0 && ::read(painted[0], line, sizeof line) > 0) {
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Settled: no processor time used over three looks a tenth of a second apart.
        long long last = cpuTicks(pid);
        for (int quiet = 0, looks = 0; quiet < 3 && looks < 100; ++looks) {
            ::usleep(100000);
            const long long now = cpuTicks(pid);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        run.resident = statusBytes(pid, "VmRSS:");
    }
    ::close(painted[0]);
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    return run;
}

/// The resident size of the program settled on a vault of ten records: its fixed size.
double fixedResident() {
    static const double size =
        startProgram(bench::vault(10, bench::Mix::realistic).root, QStringLiteral("fixed"))
            .resident;
    return size;
}

void BM_ProgramStart(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    const QString name = QString::number(state.range(0)) + u'-' + QString::number(state.range(1));
    // The first start on a vault writes its season start record; that is no part of a start.
    startProgram(vault.root, name);
    Run run;
    for (auto _ : state) {
        run = startProgram(vault.root, name);
        if (run.seconds <= 0) {
            state.SkipWithError("the program did not paint its day page");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["rss"] = run.resident;
    state.counters["rss_over_fixed"] = run.resident - fixedResident();
    state.counters["file_bytes"] = double(vault.bytes);
    state.counters["budget_seconds"] = kSmallBudget;
}

void BM_RawRead(benchmark::State& state) {
    const bench::Vault& vault = bench::vault(int(state.range(0)), bench::Mix(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawWalk(vault.root, bench::RawMode::read));
}

// Arguments: records, mix (realistic, outside, outside as written).
void vaults(benchmark::internal::Benchmark* b) {
    b->Args({10, 1})->Args({kRecords, 1})->Args({kRecords, 2})->Args({kRecords, 3});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ProgramStart)->Apply(vaults)->UseManualTime();
BENCHMARK(BM_RawRead)->Apply(vaults)->UseRealTime();

const bench::Summary summary{
    {"program start to day page 100k realistic vs raw read", "BM_ProgramStart/100000/1/manual_time",
     "BM_RawRead/100000/1/real_time", 1.3},
    {"program start to day page 100k outside vs raw read", "BM_ProgramStart/100000/2/manual_time",
     "BM_RawRead/100000/2/real_time", 1.3},
    {"program start 100k outside vs the same as written", "BM_ProgramStart/100000/2/manual_time",
     "BM_ProgramStart/100000/3/manual_time", 1.1},
    {"program start to day page, 10 records vs 0.2 s", "BM_ProgramStart/10/1/manual_time",
     "BM_ProgramStart/10/1/manual_time#budget_seconds", 1},
    {"program RSS settled 100k realistic vs file bytes", "BM_ProgramStart/100000/1/manual_time#rss",
     "BM_ProgramStart/100000/1/manual_time#file_bytes"},
    {"  the same beyond the program's fixed size",
     "BM_ProgramStart/100000/1/manual_time#rss_over_fixed",
     "BM_ProgramStart/100000/1/manual_time#file_bytes", 2.5},
    {"program RSS settled 100k outside vs file bytes", "BM_ProgramStart/100000/2/manual_time#rss",
     "BM_ProgramStart/100000/2/manual_time#file_bytes", 3},
    {"  the same beyond the program's fixed size",
     "BM_ProgramStart/100000/2/manual_time#rss_over_fixed",
     "BM_ProgramStart/100000/2/manual_time#file_bytes", 2.5},
};
} // namespace
