// The commit pipeline: limits against growth, partial failures, undo, the demo, and a commit
// whose vault was closed while it wrote.
#include "ModelVaultFixture.h"

#include "language/L.h"
#include "platform/ProcessActivity.h"
#include "storage/VaultMonitor.h"

#include <QFileInfo>

using namespace model_test;

namespace {

const QString kDay = QStringLiteral("2025-03-12");
const QString kOtherDay = QStringLiteral("2025-03-13");
// Compared word for word with the message of a problem, so it has to match the model's text
// exactly.
const QString kConflict =
    QStringLiteral("Файл изменён или перемещён вне Ombrina Day. Оригинал не перезаписан.");

class Commit : public ModelTest {
  protected:
    // The monitor is dropped after opening so that files changed by a test are not reported to the
    // model by it, and the test decides when a change is noticed.
    void open() {
        openVault();
        model->setMonitor(nullptr);
    }
    Entry project(const QString& title) { return Entry(Kind::project, title); }
    // An unfinished task gets an empty "done" value.
    Entry mainTask(const QString& title, const QString& day, bool done = false) {
        return makeTask(title,
                        {{QStringLiteral("date"), day},
                         {QStringLiteral("main"), QStringLiteral("yes")},
                         {QStringLiteral("done"), done ? QStringLiteral("yes") : QString()}});
    }
    // Works on a copy and returns it, leaving the record that was passed in usable as the earlier
    // version. It is static because lambdas below that capture nothing call it.
    static Entry with(Entry e, const QString& key, const QString& value) {
        e.set(key, value);
        return e;
    }
};

} // namespace

TEST_F(Commit, LimitsRefuseOnlyGrowth) {
    struct Case {
        const char* name;
        QList<Entry> onDisk;
        // Builds the commit from the records as read from disk.
        std::function<QList<Entry>(const QList<Entry>&)> change;
        // Serves both as the expected outcome and as the expected toast.
        QString refusal; // empty: the commit passes
    };
    const QString projects = QStringLiteral("Сначала закройте один из пяти активных проектов");
    const QString mains = QStringLiteral("Выберите до трёх главных дел");
    QList<Entry> five, six, threeMain, fourMain, twoDays;
    for (int i = 0; i < 6; ++i) {
        if (i < 5) five << project(QStringLiteral("Проект %1").arg(i));
        six << project(QStringLiteral("Проект %1").arg(i));
    }
    // Three main tasks, one of them done, and an ordinary one at index 3. Starring that one is
    // refused below, so a finished main task still counts towards the three.
    threeMain << mainTask("раз", kDay) << mainTask("два", kDay, true) << mainTask("три", kDay)
              << makeTask("другое", {{QStringLiteral("date"), kDay}});
    fourMain = threeMain;
    fourMain << mainTask("четыре", kDay);
    // Two main tasks on the first day leave room for one more; three on the second leave none.
    twoDays << mainTask("раз", kDay) << mainTask("два", kDay) << mainTask("завтра", kOtherDay)
            << mainTask("ещё", kOtherDay) << mainTask("и ещё", kOtherDay);

    // The lists above a limit are as important as those at it: editing one of six projects leaves
    // six and passes, while adding one to five makes six and is refused.
    const Case cases[] = {
        {"a sixth active project", five, [&](auto&) { return QList{project("Шестой")}; }, projects},
        {"a sixth project, archived", five,
         [&](auto&) { return QList{with(project("Шестой"), "archived", "yes")}; }, QString()},
        {"archiving one of six", six,
         [](const QList<Entry>& r) { return QList{with(r[0], "archived", "yes")}; }, QString()},
        {"editing one of six", six,
         [](const QList<Entry>& r) { return QList{with(r[0], "status", "в работе")}; }, QString()},
        {"a fourth main task", threeMain,
         [](const QList<Entry>& r) { return QList{with(r[3], "main", "yes")}; }, mains},
        {"a fourth main task, new", threeMain,
         [&](auto&) { return QList{mainTask("новое", kDay)}; }, mains},
        {"editing one of four main tasks", fourMain,
         [](const QList<Entry>& r) { return QList{with(r[0], "minutes", "30")}; }, QString()},
        {"unstarring one of four", fourMain,
         [](const QList<Entry>& r) { return QList{with(r[0], "main", "")}; }, QString()},
        {"main tasks on two days, the second full", twoDays,
         [&](auto&) {
             // A alone would fit, taking its day from two to three, but B would take the other
             // from three to four. The commit is refused as a whole, and the check on the first
             // record shows that A was not written either.
             return QList{mainTask("A", kDay), mainTask("B", kOtherDay)};
         },
         mains},
        {"main tasks on two days with room", twoDays,
         [&](auto&) {
             // A brings its day to three and C is the first main task of its own, so both fit.
             return QList{mainTask("A", kDay), mainTask("C", "2025-03-20")};
         },
         QString()},
    };
    for (const Case& c : cases) {
        // Each case has a directory of its own, removed at the end of the pass, so the writes have
        // to settle before then.
        QTemporaryDir dir;
        QList<Entry> read;
        // Keeps the order of onDisk, so r[3] in a case is the fourth record listed there.
        for (const Entry& e : c.onDisk)
            read << put(e, dir.path());
        openVault(dir.path());
        model->setMonitor(nullptr);
        // Puts up an older toast with an undo before the commit, so that a refusal can be seen to
        // replace the one and withdraw the other.
        model->info(QStringLiteral("раньше"), {read[0]});
        const QList<Entry> records = c.change(read);
        const bool taken = model->commit(records, QStringLiteral("сохранено"), true);
        // The verdict is returned at once, before the write has finished.
        EXPECT_EQ(taken, c.refusal.isEmpty()) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        // Compares the bytes on disk with the first record of the commit; it is read after
        // settling, when a write that was started would be there.
        const bool written =
            testing_support::readFile(dir.path() + '/' + records[0].path) == records[0].encoded();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(model->toast(), QStringLiteral("сохранено")) << c.name;
            EXPECT_TRUE(written) << c.name;
            EXPECT_TRUE(model->problems().isEmpty()) << c.name;
        } else {
            EXPECT_EQ(model->toast(), c.refusal) << c.name;
            EXPECT_TRUE(model->undo().isEmpty()) << c.name; // the refusal withdraws the undo
            EXPECT_FALSE(model->saving()) << c.name;
            EXPECT_FALSE(written) << c.name;
        }
    }
}

TEST_F(Commit, AnEmptyListCommitsNothingAndASecondCommitWaitsItsTurn) {
    const Entry a = put(makeTask(QStringLiteral("а")));
    open();
    model->info(QStringLiteral("тост"));
    EXPECT_FALSE(model->commit({}));
    EXPECT_EQ(model->toast(), QStringLiteral("тост"));
    EXPECT_FALSE(model->saving());

    const QString generation = model->generation();
    // Holds the queue so that the first save is still under way when the second toggle arrives.
    // Without it the write could finish first and the refusal would not show.
    QueueBlocker blocker;
    model->toggle(a);
    EXPECT_TRUE(model->saving());
    // The generation changes as soon as the commit is taken, not when its write ends.
    EXPECT_NE(model->generation(), generation);
    model->toggle(a);
    EXPECT_EQ(model->toast(), QStringLiteral("Сохранение ещё идёт"));
    // Settling needs the queued write to run, so the queue has to be released first.
    blocker.release();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(row(a.path).done());
}

TEST_F(Commit, WhenTheSecondWriteFailsTheFirstIsAppliedAndTheSecondBecomesAProblem) {
    const Entry a = put(makeTask(QStringLiteral("первое"), {{QStringLiteral("date"), kDay}}));
    const Entry b = put(makeTask(QStringLiteral("второе")));
    const Entry c = put(makeTask(QStringLiteral("третье")));
    open();
    put(with(b, "title", "изменено снаружи")); // so writing b meets a file it was not read from

    const Entry a2 = with(a, "date", kOtherDay);
    const Entry b2 = with(b, "done", "yes");
    const Entry c2 = with(c, "done", "yes");
    // The records are written in the order of the list: a succeeds, b meets the changed file and
    // stops the commit, and c is not reached.
    model->commit({a2, b2, c2}, QStringLiteral("сохранено"), true);
    ASSERT_TRUE(settle());

    EXPECT_EQ(row(a.path).get(QStringLiteral("date")), kOtherDay);
    // The stored record takes the new bytes as its original; with the old ones, its next save
    // would look like a conflict.
    EXPECT_EQ(row(a.path).original, bytesOf(a.path));
    EXPECT_FALSE(model->tasksByDay().contains(kDay));
    EXPECT_EQ(model->tasksByDay().value(kOtherDay).size(), 1);
    ASSERT_EQ(model->problems().size(), 1);
    EXPECT_EQ(model->problems()[0].message, kConflict);
    // The draft is the full version that could not be written, so the edit is not lost with the
    // failure.
    EXPECT_EQ(model->problems()[0].draft, b2);
    // A commit that stopped halfway shows no success message and offers no undo, not even for the
    // record that was written.
    EXPECT_TRUE(model->toast().isEmpty());
    EXPECT_TRUE(model->undo().isEmpty());
    EXPECT_EQ(bytesOf(c.path), *c.original); // never attempted
    EXPECT_FALSE(row(c.path).done());

    // The rescan that follows shows what the vault now holds.
    EXPECT_TRUE(timers.dueIn(Model::refreshDelay));
    // Stopping just short of the delay and then adding the rest shows that the scan starts when
    // the delay is over and not earlier.
    timers.advance(Model::refreshDelay - 0.01);
    EXPECT_FALSE(model->busy());
    timers.advance(0.01);
    EXPECT_TRUE(model->busy());
    ASSERT_TRUE(settle());
    EXPECT_EQ(row(b.path).title(), QStringLiteral("изменено снаружи"));
}

TEST_F(Commit, UndoWritesThePreviousVersionBack) {
    const Entry a = put(makeTask(QStringLiteral("дело")));
    open();
    model->toggle(a);
    ASSERT_TRUE(settle());
    // The entry holds the old content together with the bytes now on disk as its original, so
    // writing it back replaces the version that the toggle wrote.
    ASSERT_EQ(model->undo().size(), 1);
    EXPECT_EQ(model->undo()[0].original, bytesOf(a.path)); // passes the conflict check

    model->undoChanges();
    EXPECT_TRUE(model->toast().isEmpty() || model->saving());
    ASSERT_TRUE(settle());
    // Compared as bytes, so the file must come back exactly and not merely with the same fields.
    EXPECT_EQ(bytesOf(a.path), *a.original);
    EXPECT_EQ(model->toast(), QStringLiteral("Изменения отменены"));
    // Undoing does not offer an undo of itself.
    EXPECT_TRUE(model->undo().isEmpty());
    EXPECT_FALSE(row(a.path).done());
    EXPECT_TRUE(model->problems().isEmpty());
}

TEST_F(Commit, UndoAfterAQuietChangeOfTheSameRecordIsAConflict) {
    const Entry a = put(makeTask(QStringLiteral("дело")));
    open();
    model->toggle(a);
    ASSERT_TRUE(settle());
    model->save(with(row(a.path), "minutes", "20")); // no message: the toast and undo remain
    ASSERT_TRUE(settle());
    EXPECT_EQ(model->toast(), QStringLiteral("Готово"));
    // The undo still expects the bytes the toggle wrote, but the file now has the minutes as well.
    // Writing the old version would drop them, so the undo must fail and leave these bytes in
    // place.
    const QByteArray quiet = bytesOf(a.path);

    model->undoChanges();
    ASSERT_TRUE(settle());
    ASSERT_EQ(model->problems().size(), 1);
    EXPECT_EQ(model->problems()[0].message, kConflict);
    EXPECT_EQ(bytesOf(a.path), quiet);
}

TEST_F(Commit, UndoLeavesOutRecordsNewInTheCommit) {
    const Entry a = put(makeTask(QStringLiteral("дело")));
    open();
    const Entry fresh = makeTask(QStringLiteral("новое"));
    model->commit({fresh, with(a, "done", "yes")}, QStringLiteral("сохранено"), true);
    ASSERT_TRUE(settle());
    // Two records were committed, but only a had an earlier version to return to.
    ASSERT_EQ(model->undo().size(), 1);
    EXPECT_EQ(model->undo()[0].path, a.path);

    model->undoChanges();
    ASSERT_TRUE(settle());
    // Undoing restores a and does not delete the record that was created beside it.
    EXPECT_TRUE(QFileInfo::exists(path(fresh.path)));
    EXPECT_TRUE(model->snap().rows.contains(fresh.path));
    EXPECT_EQ(bytesOf(a.path), *a.original);
}

TEST_F(Commit, TheDemoAppliesAtOnceWithoutWriting) {
    model->setDemo(true);
    const QString generation = model->generation();
    const Entry task = makeTask(QStringLiteral("пример"), {{QStringLiteral("date"), kDay}});
    bool followed = false;
    // The follow-up is expected to have run by the time commit returns, which is why the flag is
    // checked without settling.
    EXPECT_TRUE(model->commit({task}, QStringLiteral("сохранено"), true, [&] { followed = true; }));
    EXPECT_TRUE(followed);
    EXPECT_FALSE(model->saving());
    // Nothing is queued for writing, so the generation stays as it was.
    EXPECT_EQ(model->generation(), generation);
    EXPECT_EQ(model->toast(), QStringLiteral("сохранено"));
    EXPECT_EQ(row(task.path).original, task.encoded()); // counts as stored
    EXPECT_FALSE(row(task.path).index.isEmpty());
    EXPECT_EQ(model->tasksByDay().value(kDay).size(), 1);
    EXPECT_TRUE(model->undo().isEmpty()); // a new record has nothing to go back to
    EXPECT_EQ(SerialQueue::io().label(), QStringLiteral("day.ombrina.io"));
}

TEST_F(Commit, ACommitWithoutAVaultOutsideTheDemoDoesNothing) {
    // No vault is opened in this test and the demo is off. The commit reports false and shows no
    // message, although one was passed.
    EXPECT_FALSE(model->commit({makeTask(QStringLiteral("x"))}, QStringLiteral("сохранено")));
    EXPECT_FALSE(model->saving());
    EXPECT_TRUE(model->toast().isEmpty());
    EXPECT_TRUE(model->snap().rows.isEmpty());
}

TEST_F(Commit, ACommitFinishingAfterTheVaultClosedChangesNothingShown) {
    const Entry a = put(makeTask(QStringLiteral("дело")));
    const Entry b = put(makeTask(QStringLiteral("другое")));
    open();
    put(with(b, "title", "снаружи"));
    // Carries out the closing step by step and ends with an empty snapshot, so a late result that
    // still reached the model would show up as a row, a task or a toast.
    const auto close = [&] {
        model->setMonitor(nullptr);
        model->setDisk(nullptr);
        model->setRoot(std::nullopt);
        model->setShowWelcome(true);
        model->replace(Snapshot());
    };
    {
        // Fixes the order: the write is queued, the vault closes, and then the write runs. Left
        // alone, it might finish before the closing.
        QueueBlocker blocker;
        bool followed = false;
        model->commit({with(a, "done", "yes")}, QStringLiteral("сохранено"), true,
                      [&] { followed = true; });
        close();
        blocker.release();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(model->snap().rows.isEmpty());
        EXPECT_TRUE(model->taskList().isEmpty());
        EXPECT_TRUE(model->toast().isEmpty());
        EXPECT_FALSE(followed);
        // Read straight from the file, because the model no longer holds the record.
        EXPECT_TRUE(Entry::read(a.path, bytesOf(a.path))->done()); // written where it belonged
    }
    // A write that failed meanwhile still leaves its problem, which holds the user's text.
    openVault();
    model->setMonitor(nullptr);
    {
        QueueBlocker blocker;
        // a is read again after reopening and can be written. b is still the copy from before the
        // outside change, so its original does not match the file and its write fails.
        model->commit({with(row(a.path), "done", ""), with(b, "done", "yes")});
        close();
        blocker.release();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(model->snap().rows.isEmpty());
        ASSERT_EQ(model->problems().size(), 1);
        EXPECT_EQ(model->problems()[0].draft->path, b.path);
    }
}

TEST_F(Commit, AMovedTaskLeavesItsDayAndJoinsTheEndOfTheNext) {
    const Entry a = put(makeTask(QStringLiteral("а"), {{QStringLiteral("date"), kDay}}));
    const Entry b = put(makeTask(QStringLiteral("б"), {{QStringLiteral("date"), kOtherDay}}));
    open();
    model->save(with(a, "date", kOtherDay));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->tasksByDay().contains(kDay));
    const QList<Entry> next = model->tasksByDay().value(kOtherDay);
    // Checked before indexing. b was on that day already and keeps its place; a is added behind
    // it.
    ASSERT_EQ(next.size(), 2);
    EXPECT_EQ(next[0].path, b.path);
    EXPECT_EQ(next[1].path, a.path);
    // Still two tasks in all, so a was moved and not entered a second time.
    EXPECT_EQ(model->taskList().size(), 2);
}

TEST_F(Commit, QuittingWaitsForAQueuedWrite) {
    const Entry a = put(makeTask(QStringLiteral("дело")));
    open();
    QueueBlocker blocker;
    model->toggle(a);
    // Held from the moment the write is queued, even while a scan still runs before it.
    EXPECT_EQ(ProcessActivity::held(), 1);
    // Has to come before the wait, which would otherwise stand behind a write that cannot start.
    blocker.release();
    ProcessActivity::waitForAll();
    // The file is complete once the wait returns; settling afterwards lets the model receive the
    // result before the test ends.
    EXPECT_TRUE(Entry::read(a.path, bytesOf(a.path))->done());
    ASSERT_TRUE(settle());
}
