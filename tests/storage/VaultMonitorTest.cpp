// The folder watcher on a real temporary vault: batches, our own writes, the root's move,
// kind folders made later, stopping, and an owner that is gone.
#include "storage/VaultMonitor.h"

#include "platform/OwnWrites.h"
#include "storage/Disk.h"
#include "storage/Entry.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using namespace std::chrono_literals;
using testing_support::writeFile;

namespace {

// Long enough past a batch window for a report that would come to have come.
constexpr auto kQuiet = VaultMonitor::latency + 450ms;

class VaultMonitorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path() + QStringLiteral("/Журнал");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Дела")));
    }

    std::unique_ptr<VaultMonitor> start(QObject* owner = nullptr) {
        return std::make_unique<VaultMonitor>(
            root, owner ? owner : &m_owner,
            [this] {
                ++reports;
                if (m_loop) m_loop->quit();
            },
            ownWrites);
    }

    /// Runs the event loop until `count` reports came or the deadline passed.
    bool waitForReports(int count, std::chrono::milliseconds limit = 3s) {
        QElapsedTimer clock;
        clock.start();
        while (reports < count && clock.elapsed() < limit.count()) {
            QEventLoop loop;
            m_loop = &loop;
            QTimer::singleShot(limit.count() - clock.elapsed(), &loop, &QEventLoop::quit);
            loop.exec();
            m_loop = nullptr;
        }
        return reports >= count;
    }

    /// Runs the event loop for a bounded time past the batch window.
    void settle() {
        QEventLoop loop;
        QTimer::singleShot(kQuiet, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QString at(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    /// Writes a file the way the vault's writes do (a hidden temporary file renamed into place)
    /// and records the result as our own.
    void writeOwn(const QString& relative, const QByteArray& bytes) {
        const QString target = at(relative);
        const QString temporary = QFileInfo(target).absolutePath() + QStringLiteral("/.write.tmp");
        writeFile(temporary, bytes);
        ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(),
                              QFile::encodeName(target).constData()),
                  0);
        const auto stamp = OwnWrites::stampOf(target);
        ASSERT_TRUE(stamp.has_value());
        ownWrites->record(target, *stamp);
    }

    QString root;
    int reports = 0;
    std::shared_ptr<OwnWrites> ownWrites = std::make_shared<OwnWrites>();

  private:
    QTemporaryDir m_dir;
    QObject m_owner;
    QEventLoop* m_loop = nullptr;
};

} // namespace

TEST_F(VaultMonitorTest, BurstOfOutsideSavesGivesOneReport) {
    auto monitor = start();
    ASSERT_TRUE(monitor->running());
    // Two files saved twice each within 0.15 seconds.
    for (int i = 0; i < 4; ++i)
        QTimer::singleShot(i * 50, [this, i] {
            writeFile(at(QStringLiteral("Дела/%1.md").arg(i % 2)), QByteArray(10 + i, 'x'));
        });
    EXPECT_TRUE(waitForReports(1));
    settle();
    EXPECT_EQ(reports, 1);
}

TEST_F(VaultMonitorTest, OwnWritesAndFilesNoScanReadsGiveNoReport) {
    writeFile(at(QStringLiteral("Дела/old.md")), "old");
    auto monitor = start();
    writeOwn(QStringLiteral("Дела/new.md"), "new");
    writeOwn(QStringLiteral("Дела/old.md"), "replaced");
    writeOwn(QStringLiteral("Проекты/first.md"), "a kind folder made by our write");
    writeFile(at(QStringLiteral("Дела/.left-over.tmp")), "temporary");
    writeFile(at(QStringLiteral("История/uid/1741500000000-x.md")), "version");
    writeFile(at(QStringLiteral("Вложения/picture.png")), "attachment");
    writeFile(at(QStringLiteral("notes.txt")), "top level");
    settle();
    EXPECT_EQ(reports, 0);

    // Someone else saving a file we wrote is news.
    writeFile(at(QStringLiteral("Дела/new.md")), "edited elsewhere");
    EXPECT_TRUE(waitForReports(1));
}

// The vault's own writes, versions and new kind folders included, are recognised as ours.
TEST_F(VaultMonitorTest, WritesThroughTheVaultGiveNoReport) {
    Disk disk(root);
    ownWrites = disk.ownWrites();
    auto monitor = start();
    Entry task = disk.write(Entry(Kind::task, QStringLiteral("Дело")));
    task.body = QStringLiteral("changed");
    task = disk.write(task); // replaces the file and keeps a version
    disk.write(Entry(Kind::project, QStringLiteral("Проект"))); // makes its kind folder
    settle();
    EXPECT_EQ(reports, 0);

    writeFile(at(task.path), "edited elsewhere");
    EXPECT_TRUE(waitForReports(1));
}

TEST_F(VaultMonitorTest, MovingOrDeletingTheVaultIsReported) {
    struct Case {
        const char* name;
        std::function<void(const QString& root)> act;
    };
    const Case cases[] = {
        {"renamed", [](const QString& r) { ASSERT_TRUE(QDir().rename(r, r + "-renamed")); }},
        {"deleted", [](const QString& r) { ASSERT_TRUE(QDir(r).removeRecursively()); }},
    };
    for (const Case& c : cases) {
        reports = 0;
        ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("Дела"))));
        auto monitor = start();
        c.act(root);
        EXPECT_TRUE(waitForReports(1)) << c.name;
        settle();
        EXPECT_EQ(reports, 1) << c.name;
    }
}

TEST_F(VaultMonitorTest, KindFolderMadeAfterStartIsWatched) {
    auto monitor = start();
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral("Заметки"))));
    EXPECT_TRUE(waitForReports(1)); // an empty kind folder from elsewhere
    writeFile(at(QStringLiteral("Заметки/n.md")), "note");
    EXPECT_TRUE(waitForReports(2));

    // One moved in with its files, and one made again after it was removed.
    const QString outside = root + QStringLiteral("-outside/Цели");
    writeFile(outside + QStringLiteral("/g.md"), "goal");
    ASSERT_TRUE(QDir().rename(outside, at(QStringLiteral("Цели"))));
    EXPECT_TRUE(waitForReports(3));
    ASSERT_TRUE(QDir(at(QStringLiteral("Дела"))).removeRecursively());
    EXPECT_TRUE(waitForReports(4));
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral("Дела"))));
    EXPECT_TRUE(waitForReports(5));
    writeFile(at(QStringLiteral("Дела/t.md")), "task");
    EXPECT_TRUE(waitForReports(6));
}

TEST_F(VaultMonitorTest, QueueOverflowIsReported) {
    const QString files[] = {at(QStringLiteral("Дела/a.md")), at(QStringLiteral("Дела/b.md"))};
    for (const QString& f : files)
        writeFile(f, "x");
    auto monitor = start();

    // More events than the kernel queues, all while the loop is not reading, and the files
    // left as our own writes recorded them: only the lost events can make this news.
    int limit = 16384;
    if (FILE* f = std::fopen("/proc/sys/fs/inotify/max_queued_events", "r")) {
        if (std::fscanf(f, "%d", &limit) != 1) limit = 16384;
        std::fclose(f);
    }
    for (int i = 0; i < limit + 64; ++i)
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(files[i % 2]).constData(), nullptr, 0),
                  0);
    for (const QString& f : files)
        ownWrites->record(f, *OwnWrites::stampOf(f));
    EXPECT_TRUE(waitForReports(1));
}

TEST_F(VaultMonitorTest, ARefusedWatchIsNotHidden) {
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("Заметки"))));
    auto whole = start();
    EXPECT_TRUE(whole->running());
    EXPECT_TRUE(whole->watchingAll());

    QObject owner;
    QStringList refused;
    auto partial = std::make_unique<VaultMonitor>(
        root, &owner, [] {}, ownWrites,
        [&refused](const QString& folder) {
            refused << folder;
            return folder == QStringLiteral("Заметки");
        });
    EXPECT_TRUE(partial->running()); // the other folders are still watched
    EXPECT_FALSE(partial->watchingAll());
    EXPECT_TRUE(refused.contains(QStringLiteral("Дела")));
    partial->stop();
    EXPECT_FALSE(partial->watchingAll());

    // A kind folder made later that cannot be watched counts the same.
    auto later = std::make_unique<VaultMonitor>(
        root, &owner, [this] { ++reports; }, ownWrites,
        [](const QString& folder) { return folder == QStringLiteral("Проекты"); });
    EXPECT_TRUE(later->watchingAll());
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral("Проекты"))));
    QDeadlineTimer deadline(3s);
    while (later->watchingAll() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(later->watchingAll());
}

TEST_F(VaultMonitorTest, StopTwiceIsHarmlessAndSilencesAPendingBatch) {
    auto monitor = start();
    writeFile(at(QStringLiteral("Дела/a.md")), "a");
    QEventLoop loop; // let the event be read, so a batch is pending
    QTimer::singleShot(50ms, &loop, &QEventLoop::quit);
    loop.exec();
    monitor->stop();
    EXPECT_FALSE(monitor->running());
    monitor->stop();
    EXPECT_FALSE(monitor->running());
    writeFile(at(QStringLiteral("Дела/b.md")), "b");
    settle();
    EXPECT_EQ(reports, 0);

    // Destroyed with a batch pending.
    monitor = start();
    writeFile(at(QStringLiteral("Дела/c.md")), "c");
    monitor.reset();
    settle();
    EXPECT_EQ(reports, 0);
}

TEST_F(VaultMonitorTest, MissingVaultLeavesAnInertMonitor) {
    root += QStringLiteral("-missing");
    auto monitor = start();
    EXPECT_FALSE(monitor->running());
    monitor->stop();
    monitor->stop();
    EXPECT_FALSE(monitor->running());
}

TEST_F(VaultMonitorTest, OwnerGoneMeansNothingHappens) {
    auto owner = std::make_unique<QObject>();
    auto monitor = start(owner.get());
    writeFile(at(QStringLiteral("Дела/a.md")), "a"); // a batch is on its way
    owner.reset();
    settle();
    writeFile(at(QStringLiteral("Дела/b.md")), "b"); // and a late one
    settle();
    EXPECT_EQ(reports, 0);
}
