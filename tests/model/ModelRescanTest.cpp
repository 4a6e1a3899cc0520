// Rescans: the quiet period, requests while busy or saving, a rescan racing a commit, and
// failures.
#include "ModelVaultFixture.h"

#include "storage/VaultMonitor.h"

#include <QDir>

using namespace model_test;

namespace {

class Rescan : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        a = put(makeTask(QStringLiteral("первое")));
        b = put(makeTask(QStringLiteral("второе")));
        openVault();
        // Requests come from the test alone; the watcher's own are the end-to-end test's.
        model->setMonitor(nullptr);
        busyRuns = 0;
    }
    /// Changes a record's file as another program would.
    Entry editOutside(const Entry& record, const QString& title) {
        Entry changed = record;
        changed.setTitle(title);
        return put(changed);
    }
    Entry a, b;
};

} // namespace

TEST_F(Rescan, TenRequestsInABurstGiveOneScanAfterTheQuietPeriod) {
    const Entry changed = editOutside(a, QStringLiteral("снаружи"));
    for (int i = 0; i < 10; ++i) {
        model->schedule();
        timers.advance(0.1);
    }
    EXPECT_EQ(busyRuns, 0);
    timers.advance(0.54); // 0.64 s after the last request
    EXPECT_EQ(busyRuns, 0);
    timers.advance(0.02);
    EXPECT_EQ(busyRuns, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(row(a.path).title(), QStringLiteral("снаружи"));
    timers.advance(10);
    EXPECT_EQ(busyRuns, 1);
}

TEST_F(Rescan, RefreshScansAtOnce) {
    editOutside(b, QStringLiteral("снаружи"));
    model->refresh();
    EXPECT_TRUE(model->busy());
    ASSERT_TRUE(settle());
    EXPECT_EQ(row(b.path).title(), QStringLiteral("снаружи"));
    EXPECT_EQ(timers.waiting(), 0u);
}

TEST_F(Rescan, ARequestWhileACommitWritesRescansAfterIt) {
    QueueBlocker blocker;
    model->toggle(a);
    ASSERT_TRUE(model->saving());
    model->schedule();
    timers.advance(Model::refreshDelay);
    EXPECT_TRUE(model->refreshNeeded());
    EXPECT_EQ(busyRuns, 0);

    blocker.release();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->refreshNeeded());
    EXPECT_EQ(busyRuns, 0);
    EXPECT_TRUE(timers.dueIn(Model::refreshDelay));
    timers.advance(Model::refreshDelay);
    EXPECT_EQ(busyRuns, 1);
    ASSERT_TRUE(settle());
}

TEST_F(Rescan, ARescanRacingACommitInstallsNothingOverItAndRunsAgain) {
    QueueBlocker blocker;
    model->refresh(); // queued behind the blocker
    const Entry outside = editOutside(b, QStringLiteral("снаружи"));
    model->toggle(a); // written after the scan, under a new generation
    blocker.release();
    ASSERT_TRUE(settle());

    // The scan saw the old `a` and the new `b`; none of it replaced the commit's result.
    EXPECT_TRUE(row(a.path).done());
    EXPECT_EQ(row(b.path).title(), QStringLiteral("второе"));
    EXPECT_EQ(model->toast(), QStringLiteral("Готово"));

    // What it saw outside is not lost: another rescan follows after the quiet period.
    EXPECT_TRUE(timers.dueIn(Model::refreshDelay));
    timers.advance(Model::refreshDelay);
    ASSERT_TRUE(settle());
    EXPECT_EQ(row(b.path).title(), QStringLiteral("снаружи"));
    EXPECT_TRUE(row(a.path).done());

    // So editing it now is no false conflict.
    model->toggle(row(b.path));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->problems().isEmpty());
    EXPECT_TRUE(Entry::read(b.path, bytesOf(b.path))->done());
}

TEST_F(Rescan, ARescanOfAClosedVaultIsDiscarded) {
    QueueBlocker blocker;
    model->refresh();
    editOutside(a, QStringLiteral("снаружи"));
    // What the settings' close-journal action does.
    model->setMonitor(nullptr);
    model->setDisk(nullptr);
    model->setRoot(std::nullopt);
    model->setShowWelcome(true);
    model->replace(Snapshot());
    blocker.release();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->snap().rows.isEmpty());
    EXPECT_EQ(timers.waiting(), 0u);
}

TEST_F(Rescan, AFailedRescanBecomesAProblemOnlyWhenNoneWaits) {
    // The vault folder is replaced by another folder of the same name.
    const QString moved = vault() + QStringLiteral("-moved");
    ASSERT_TRUE(QDir().rename(vault(), moved));
    ASSERT_TRUE(QDir().mkdir(vault()));
    const Snapshot before = model->snap();

    model->fail(QStringLiteral("ждёт"));
    model->refresh();
    ASSERT_TRUE(settle());
    ASSERT_EQ(model->problems().size(), 1);
    EXPECT_EQ(model->problems()[0].message, QStringLiteral("ждёт"));

    model->setProblems({});
    model->refresh();
    ASSERT_TRUE(settle());
    ASSERT_EQ(model->problems().size(), 1);
    EXPECT_EQ(
        model->problems()[0].message,
        QStringLiteral("Папка недоступна или заменена. Проверьте диск и выберите папку снова."));
    EXPECT_FALSE(model->problems()[0].draft);
    EXPECT_EQ(model->snap(), before);
    QDir(moved).removeRecursively();
}

TEST_F(Rescan, NothingIsScannedWithoutAVaultInTheDemoOrOnTheWelcomeScreen) {
    const std::pair<const char*, std::function<void(Model&)>> cases[] = {
        {"welcome screen", [](Model& m) { m.setShowWelcome(true); }},
        {"demo", [](Model& m) { m.setDemo(true); }},
        {"no vault", [](Model& m) { m.setDisk(nullptr); }},
    };
    for (const auto& [name, arrange] : cases) {
        Model m;
        m.setDisk(model->disk());
        m.setShowWelcome(false);
        arrange(m);
        m.refresh();
        EXPECT_FALSE(m.busy()) << name;
        EXPECT_FALSE(m.refreshNeeded()) << name;
    }
}
