// A demo or practice next to a real vault never writes to it: every file of the folder keeps
// its bytes, and no file appears or disappears.
#include "ModelFixture.h"

#include "model/Prefs.h"
#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace fixture;

namespace {

// Runs the event loop until `done` holds or five seconds have passed.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        SerialQueue::io().drain();
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Every file and folder under `root`, hidden ones included, with the bytes of each file.
QMap<QString, QByteArray> contents(const QString& root) {
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(root.size());
        if (it.fileInfo().isDir()) {
            out.insert(name + u'/', QByteArray());
            continue;
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        out.insert(name, f.readAll());
    }
    return out;
}

// Opens a new vault in `m` and writes one task of today into it.
void openVault(Model& m, const QString& folder) {
    m.clock = [] { return at("2025-03-12", 9, 0); };
    m.systemClock = m.clock;
    ASSERT_TRUE(QDir().mkpath(folder));
    m.open(folder, true);
    ASSERT_TRUE(waitUntil([&] { return !m.busy(); }));
    ASSERT_TRUE(m.problems().isEmpty()) << m.problems().first().message.toStdString();
    ASSERT_TRUE(m.disk());
    Entry t(Kind::task, s("Настоящее дело"));
    t.set(s("date"), s("2025-03-12"));
    t.set(s("minutes"), s("45"));
    m.commit({t});
    ASSERT_TRUE(waitUntil([&] { return !m.saving(); }));
    ASSERT_EQ(m.tasks().size(), 1);
}

// Every change the sample journal offers, made through the model's own operations.
void workOn(Model& demo) {
    demo.toggle(demo.tasks().first());
    demo.star(demo.tasks().last());
    demo.move(demo.tasks().last(), demo.now().plus(1));
    demo.save(demo.newGoal(s("Новая цель"), Kind::week), s("Сохранено"), true);
    demo.undoChanges();
    demo.commit(demo.eveningEntries(demo.day(), {}));
    demo.reopen(demo.day());
    demo.resumeDay(s("Намерение"), s("Шаг"), s("Обещание"));
    demo.commit(demo.weeklyEntries(demo.record(Kind::week, demo.date().monday().key())));
    demo.updateSampleLanguage();
    demo.schedule();
    demo.refresh();
}

} // namespace

TEST(DemoVault, APracticeBesideAnOpenVaultWritesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Журнал");
    Model journal;
    openVault(journal, folder);
    const auto before = contents(folder);
    ASSERT_FALSE(before.isEmpty());
    const Snapshot snap = journal.snap();

    journal.setRequestedPractice(Model::PracticeRequest{s("lesson"), Page::today});
    journal.beginRequestedPractice();
    Model* practice = journal.practice();
    ASSERT_TRUE(practice);
    workOn(*practice);
    EXPECT_TRUE(waitUntil([&] { return !practice->saving() && !practice->busy(); }));
    EXPECT_FALSE(practice->disk());
    EXPECT_GT(practice->rows().size(), 15);
    practice->leaveDemo();
    SerialQueue::io().drain();
    QCoreApplication::processEvents();

    EXPECT_EQ(contents(folder), before);
    EXPECT_EQ(journal.snap(), snap);
    EXPECT_TRUE(journal.disk());
}

TEST(DemoVault, TheDemoInAJournalThatHadAVaultWritesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Журнал");
    Model m;
    openVault(m, folder);
    const auto before = contents(folder);

    m.startDemo();
    EXPECT_TRUE(m.demo());
    EXPECT_FALSE(m.disk());
    EXPECT_FALSE(m.root());
    EXPECT_FALSE(m.monitor());
    EXPECT_EQ(m.rows().size(), 9);
    workOn(m);
    EXPECT_TRUE(waitUntil([&] { return !m.saving() && !m.busy(); }));
    m.leaveDemo();
    SerialQueue::io().drain();
    QCoreApplication::processEvents();

    EXPECT_EQ(contents(folder), before);
    EXPECT_TRUE(m.showWelcome());
}
