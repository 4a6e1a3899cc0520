// One change of a task, however many fields it touches, brings each view that follows the model
// up to date once.
#include "AppTestSupport.h"

#include "day/Today.h"
#include "model/ActiveModel.h"
#include "model/Follower.h"
#include "shell/Menus.h"
#include "shell/Sidebar.h"
#include "shell/WeekCompanion.h"
#include "updates/Updates.h"
#include "updates/UpdatesFramework.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

using namespace app_test;

// Counts how often views rebuild themselves when a task is ticked. A vault with one task for today
// feeds a day page, a sidebar, a week column and the menus, and each exposes a follower that
// counts its syncs. The save is held back midway, so the counts can be compared around the arrival
// of its result alone. This updater does nothing and exists because the menus need an Updates
// object.
struct IdleUpdater : Updater {
    void startUpdater() override {}
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return false; }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
};

} // namespace

class FollowTest : public VaultTest {};

TEST_F(FollowTest, ATaskTickSyncsEachFollowingViewOnce) {
    const QString today = start.key();
    put(makeTask(QStringLiteral("Позвонить"), {{QStringLiteral("date"), today}}));
    openVault();

    ActiveModel active(journal.get());
    Updates updates([] { return std::make_unique<IdleUpdater>(); });
    QMainWindow window;
    Menus menus(active, updates, {}, window.menuBar());
    Today page(journal.get());
    Sidebar sidebar(journal.get());
    WeekCompanion column(journal.get());
    testing_support::settle();

    const struct {
        const char* name;
        const Follower* follower;
    } views[] = {{"day page", page.follower()},
                 {"sidebar", sidebar.follower()},
                 {"week column", column.follower()},
                 {"menus", menus.follower()}};
    // Reads the counters in the order of the table above, so an index in the result also finds the
    // view's name.
    const auto counts = [&] {
        QList<int> list;
        for (const auto& view : views)
            list << view.follower->syncs();
        return list;
    };

    const Entry task = journal->taskList().first();
    QList<int> before;
    {
        // The write waits, so the turn that starts the commit and the one that takes its
        // result are counted apart.
        QueueBlocker blocker;
        journal->toggle(task);
        ASSERT_TRUE(journal->saving());
        testing_support::settle();
        // The baseline is taken after the views have settled on the pending save. Syncs caused by
        // starting the save are thus left out of the difference, which must be exactly 1 for each
        // view.
        before = counts();
        blocker.release();
        ASSERT_TRUE(settle());
    }
    testing_support::settle();
    // Confirms that the tick reached the model, so the counts below describe a completed change.
    ASSERT_TRUE(journal->snap().rows.value(task.path).done());

    const QList<int> after = counts();
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i] - before[i], 1) << views[i].name;
}
