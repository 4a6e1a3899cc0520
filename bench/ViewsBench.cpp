// The window's real views built offscreen on three vaults: a 500-record journal, a realistic
// 100k vault, and one with records far longer than any typed (a 5 MB task title on today, a
// 1 MB intention, a 30 MB one-line note, a 200 MB note). Each figure is one step of the main
// thread, printed beside its goal.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "design/PlainButton.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "platform/SerialQueue.h"
#include "sections/NotesPage.h"
#include "sections/SectionList.h"
#include "shell/Application.h"
#include "shell/Root.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double kPageGoal = 0.050;
constexpr double kResizeGoal = 0.016;
constexpr QSize kWindow{1400, 900};

void application() {
    static int argc = 1;
    static char name[] = "ViewsBench";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the program: Qt's own static parts go first at exit.
    static QApplication* const app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* made = new QApplication(argc, argv);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           bench::scratchFolder(QStringLiteral("views-settings")));
        OmbrinaDay::registerDefaults();
        return made;
    }();
    (void)app;
}

/// Lets the window catch up: posted syncs, layouts, deletions and the paint they ask for.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void writeRecord(const QString& root, const QString& relative, const Entry& record) {
    QFile file(root + u'/' + relative);
    if (!file.open(QIODevice::WriteOnly) || file.write(record.encoded()) < 0) {
        std::perror("writing the long-record vault");
        std::exit(1);
    }
}

/// A text of `bytes` bytes or so (Cyrillic, two bytes a letter), of sentences on one line or
/// broken into lines of `lineWords` words.
QString prose(qint64 bytes, int lineWords = 0) {
    const QStringList words = {QStringLiteral("сегодня"), QStringLiteral("дорога"),
                               QStringLiteral("утром"),   QStringLiteral("дописать"),
                               QStringLiteral("отчёт"),   QStringLiteral("полить"),
                               QStringLiteral("цветы"),   QStringLiteral("позвонить")};
    QString text;
    text.reserve(bytes / 2 + 64);
    for (qint64 i = 0; text.size() * 2 < bytes; ++i) {
        text += words[i % words.size()];
        text += lineWords > 0 && i % lineWords == lineWords - 1 ? u'\n' : u' ';
    }
    return text;
}

/// Paths of the long records, vault-relative.
const QString kLongTask = QStringLiteral("Дела/Длинное дело.md");
const QString kLongLine = QStringLiteral("Заметки/Одна строка.md");
const QString kHugeNote = QStringLiteral("Заметки/Большая заметка.md");

/// The vault of long records, made for today's date (the task and the day are today's).
QString longVault() {
    const QString root = bench::benchFolder() + QStringLiteral("/vault-long");
    const QString today = Date::now().key();
    QFile marker(root + QStringLiteral("/.complete"));
    if (marker.open(QIODevice::ReadOnly) && marker.readAll() == today.toUtf8()) return root;
    marker.close();
    std::fprintf(stderr, "making the long-record vault in %s\n", qPrintable(root));
    QDir(root).removeRecursively();
    for (Kind kind : Kind::allCases())
        QDir().mkpath(root + u'/' + kind.rawValue());
    Entry task(Kind::task, prose(5 << 20));
    task.set(QStringLiteral("date"), today);
    writeRecord(root, kLongTask, task);
    Entry day(Kind::day, today, today);
    day.body = prose(1 << 20);
    writeRecord(root, Kind(Kind::day).rawValue() + u'/' + today + QStringLiteral(".md"), day);
    Entry line(Kind::note, QStringLiteral("Одна строка"));
    line.body = prose(30 << 20);
    writeRecord(root, kLongLine, line);
    Entry huge(Kind::note, QStringLiteral("Большая заметка"));
    huge.body = prose(200 << 20, 12);
    writeRecord(root, kHugeNote, huge);
    // Ordinary records around them.
    for (int i = 0; i < 40; ++i) {
        const QString title = QStringLiteral("Заметка %1").arg(i);
        QFile file(root + QStringLiteral("/Заметки/") + title + QStringLiteral(".md"));
        if (file.open(QIODevice::WriteOnly))
            file.write(bench::recordBytes(QStringLiteral("Заметки"), quint64(i),
                                          QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('0')),
                                          title, bench::Mix::realistic));
    }
    if (marker.open(QIODevice::WriteOnly)) marker.write(today.toUtf8());
    return root;
}

enum VaultId { journal500, realistic100k, longRecords };

QString vaultRoot(int id) {
    switch (id) {
    case journal500:
        return bench::vault(500, bench::Mix::realistic).root;
    case realistic100k:
        return bench::vault(100000, bench::Mix::realistic).root;
    default:
        return longVault();
    }
}

/// The application's window content on an opened vault, at a desktop size.
struct Window {
    explicit Window(const QString& folder) {
        root.resize(kWindow);
        root.show();
        settle();
        model.open(folder, false);
        while (model.busy() || !model.root())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        model.setShowWelcome(false);
        settle();
    }
    void go(Page page) {
        model.go(page);
        settle();
    }
    // The root opens the vault stored by the last window on its first appearance; this
    // window shows its own.
    bool started = (application(), QSettings().remove(Defaults::vaultKey), true);
    Model model;
    ActiveModel active{&model};
    Root root{active, OmbrinaDay::standardPages()};
};

/// One window at a time: the one of the vault last asked for.
Window& window(int id) {
    // The application first, so that it outlives the window kept below.
    application();
    static std::unique_ptr<Window> shown;
    static int shownId = -1;
    if (shownId != id) {
        shown.reset();
        SerialQueue::io().drain();
        shown = std::make_unique<Window>(vaultRoot(id));
        shownId = id;
        // At exit Qt's own parts go before this object would; the window is left to the system.
        static const bool closing = std::atexit([] { (void)shown.release(); }) == 0;
        (void)closing;
    }
    return *shown;
}

/// Opening a page from the day page: the page built, laid out and painted.
void BM_OpenPage(benchmark::State& state) {
    Window& w = window(int(state.range(0)));
    const Page page = Page::Value(state.range(1));
    w.go(Page::today);
    for (auto _ : state) {
        w.go(page);
        state.PauseTiming();
        w.go(Page::today);
        state.ResumeTiming();
    }
    state.counters["goal_seconds"] = kPageGoal;
}

/// A page switch: from the notes page back to the day page.
void BM_SwitchToDay(benchmark::State& state) {
    Window& w = window(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.go(Page::notes);
        state.ResumeTiming();
        w.go(Page::today);
    }
    state.counters["goal_seconds"] = kPageGoal;
}

/// "Показать ещё" on a notes page just opened: the next rows made, laid out and painted.
void BM_ShowMore(benchmark::State& state) {
    Window& w = window(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.go(Page::today);
        w.go(Page::notes);
        auto* page = w.root.findChild<NotesPage*>();
        PlainButton* more = page ? page->list()->moreLink() : nullptr;
        if (!more || more->isHidden()) {
            state.SkipWithError("the notes page shows every row");
            break;
        }
        state.ResumeTiming();
        more->click();
        settle();
    }
    state.counters["goal_seconds"] = kPageGoal;
}

/// One resize of the window by a few points on a page: the layout pass and the paint.
void BM_Resize(benchmark::State& state) {
    Window& w = window(int(state.range(0)));
    w.go(Page::Value(state.range(1)));
    int turn = 0;
    for (auto _ : state) {
        turn = 1 - turn;
        w.root.resize(kWindow.width() - 24 * turn, kWindow.height());
        settle();
    }
    w.root.resize(kWindow);
    settle();
    state.counters["goal_seconds"] = kResizeGoal;
}

/// The editor opened on a long record of the long vault.
void BM_OpenEditor(benchmark::State& state) {
    Window& w = window(longRecords);
    static const QString paths[] = {kLongTask, kLongLine, kHugeNote};
    // A rescan may still be reading the long records in.
    QElapsedTimer waited;
    waited.start();
    while (!w.model.snap().rows.contains(paths[state.range(0)]) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const Entry record = w.model.snap().rows.value(paths[state.range(0)]);
    if (record.path.isEmpty()) {
        state.SkipWithError("record not in the vault");
        return;
    }
    w.go(Page::notes);
    for (auto _ : state) {
        w.model.setPanel(Panel(Panel::edit, record));
        settle();
        state.PauseTiming();
        w.model.setPanel(std::nullopt);
        settle();
        state.ResumeTiming();
    }
    state.counters["goal_seconds"] = kPageGoal;
}

const struct {
    Page::Value page;
    const char* name;
} kPages[] = {{Page::inbox, "inbox"},    {Page::week, "week"},         {Page::season, "season"},
              {Page::year, "year"},      {Page::projects, "projects"}, {Page::notes, "notes"},
              {Page::review, "review"},  {Page::archive, "archive"},   {Page::folder, "folder"},
              {Page::restart, "restart"}};
const char* kVaultNames[] = {"500", "100k", "long"};

/// Registers every run and its line of the summary.
const bool registered = [] {
    auto line = [](const std::string& figure, const std::string& run) {
        bench::addComparison(figure, run + "/real_time", run + "/real_time#goal_seconds", 1);
    };
    for (int vault = 0; vault < 3; ++vault) {
        const std::string v = kVaultNames[vault];
        for (const auto& page : kPages) {
            benchmark::RegisterBenchmark("BM_OpenPage", BM_OpenPage)
                ->Args({vault, page.page})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            line("open " + std::string(page.name) + " page, " + v + " vs 50 ms",
                 "BM_OpenPage/" + std::to_string(vault) + "/" + std::to_string(page.page));
        }
        benchmark::RegisterBenchmark("BM_SwitchToDay", BM_SwitchToDay)
            ->Arg(vault)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        line("notes page to day page, " + v + " vs 50 ms",
             "BM_SwitchToDay/" + std::to_string(vault));
        if (vault != longRecords) {
            benchmark::RegisterBenchmark("BM_ShowMore", BM_ShowMore)
                ->Arg(vault)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            line("show more on notes page, " + v + " vs 50 ms",
                 "BM_ShowMore/" + std::to_string(vault));
        }
        for (Page::Value page : {Page::today, Page::notes}) {
            benchmark::RegisterBenchmark("BM_Resize", BM_Resize)
                ->Args({vault, page})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            line(std::string("resize pass, ") + (page == Page::today ? "day" : "notes") +
                     " page, " + v + " vs 16 ms",
                 "BM_Resize/" + std::to_string(vault) + "/" + std::to_string(page));
        }
    }
    const char* records[] = {"5 MB task title", "30 MB one-line note", "200 MB note"};
    for (int i = 0; i < 3; ++i) {
        benchmark::RegisterBenchmark("BM_OpenEditor", BM_OpenEditor)
            ->Arg(i)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        line(std::string("editor on the ") + records[i] + " vs 50 ms",
             "BM_OpenEditor/" + std::to_string(i) + "/iterations:1");
    }
    return true;
}();

} // namespace
