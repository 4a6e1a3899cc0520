// A whole run on a large vault with the real watcher and timers: open, tick a task off, change a
// file from outside, and see the rescan bring the change in while the tick stays.
#include "ModelVaultFixture.h"

#include "storage/VaultMonitor.h"

#include <QDir>

using namespace model_test;

TEST(ModelEndToEnd, AnOutsideEditReachesTheModelAndTheTickStays) {
    testing_support::isolateSettings();
    QTemporaryDir dir;
    const QString root = dir.path();
    // The vault holds 8000 + 1000 + 1000 = 10000 written files; the model is expected to show one
    // row more.
    constexpr int kTasks = 8000, kDays = 1000, kNotes = 1000;
    QList<Entry> tasks, notes;
    for (int i = 0; i < kTasks; ++i) {
        // The dates repeat after 365 tasks, so tasks 1 and 366 share a day and the index by day
        // has to hold several tasks under one key.
        Entry e = makeTask(
            QStringLiteral("Дело %1").arg(i),
            {{QStringLiteral("date"), Date::fromSeconds(1.7e9 + 86400.0 * (i % 365)).key()}});
        testing_support::writeFile(root + '/' + e.path, e.encoded());
        // A few records are kept for later, read back from their encoding so that they match what
        // a scan of the file gives.
        if (i < 3) tasks << *Entry::read(e.path, e.encoded());
    }
    for (int i = 0; i < kDays; ++i) {
        // The start, 1.6e9, is 12:26:40 UTC. So close to midday, an hour's clock change cannot
        // push a step of 86400 seconds into a neighbouring day in Europe, and all 1000 keys
        // differ.
        Entry e(Kind::day, QString(), Date::fromSeconds(1.6e9 + 86400.0 * i).key());
        e.set(QStringLiteral("closed"), QStringLiteral("yes"));
        testing_support::writeFile(root + '/' + e.path, e.encoded());
    }
    for (int i = 0; i < kNotes; ++i) {
        Entry e(Kind::note, QStringLiteral("Заметка %1").arg(i));
        e.body = QStringLiteral("Текст заметки %1").arg(i);
        testing_support::writeFile(root + '/' + e.path, e.encoded());
        if (i < 1) notes << *Entry::read(e.path, e.encoded());
    }

    Model m;
    m.open(root);
    ASSERT_TRUE(waitUntil([&] { return !m.busy(); }, 60000));
    ASSERT_TRUE(m.problems().isEmpty());
    ASSERT_EQ(m.snap().rows.size(), kTasks + kDays + kNotes + 1); // and the season start
    // Without a running monitor the outside edit below would go unnoticed and the wait would only
    // time out.
    ASSERT_TRUE(m.monitor() && m.monitor()->running());
    EXPECT_EQ(m.taskList().size(), kTasks);
    EXPECT_EQ(m.journalDates().size(), kDays);

    const Entry task = tasks[1];
    // The model's current row is toggled; the kept copy only supplies the path.
    m.toggle(m.snap().rows.value(task.path));
    ASSERT_TRUE(waitUntil([&] { return !m.saving(); }));
    ASSERT_TRUE(m.problems().isEmpty());
    EXPECT_TRUE(Entry::read(task.path, testing_support::readFile(root + '/' + task.path))->done());

    // Another program rewrites a note.
    Entry note = notes[0];
    note.body = QStringLiteral("Переписано в другом редакторе");
    // The file is written behind the model's back, so only the watcher can bring the change in.
    testing_support::writeFile(root + '/' + note.path, note.encoded());
    ASSERT_TRUE(waitUntil(
        [&] { return m.snap().rows.value(note.path).body == note.body && !m.busy(); }, 30000));

    EXPECT_TRUE(m.snap().rows.value(task.path).done());
    // The index by day is checked as well as the rows, since a rescan has to leave both with the
    // tick.
    const QList<Entry> day = m.tasksByDay().value(task.get(QStringLiteral("date")));
    EXPECT_TRUE(std::any_of(day.begin(), day.end(),
                            [&](const Entry& t) { return t.path == task.path && t.done(); }));
    EXPECT_TRUE(m.problems().isEmpty());

    // Editing the changed note now writes over exactly what the other program left.
    Entry again = m.snap().rows.value(note.path);
    again.body += QStringLiteral("\nи ещё строка");
    m.save(again);
    ASSERT_TRUE(waitUntil([&] { return !m.saving(); }));
    EXPECT_TRUE(m.problems().isEmpty());
    EXPECT_EQ(Entry::read(note.path, testing_support::readFile(root + '/' + note.path))->body,
              again.body);
    // The monitor goes first, so that it can start no new work while the queue empties and before
    // the temporary folder is removed.
    m.setMonitor(nullptr);
    SerialQueue::io().drain();
}
