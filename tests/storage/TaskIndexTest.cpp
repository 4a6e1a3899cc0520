// The task index and the companion lists: what goes where, the orders, and that applying
// changed records gives the same lists as building the index again.
#include "storage/TaskIndex.h"
#include "IndexRecords.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace {

using index_records::Meta;
using index_records::paths;
using index_records::record;

// Only the folder in the path and the meta are given, so the folder is what makes the record a
// task. `name` becomes the file stem, which stands in for a missing title when lists are ordered.
Entry task(const char* name, Meta meta = {}) {
    return record(QStringLiteral("Дела/") + QString::fromUtf8(name) + QStringLiteral(".md"), meta);
}

// Takes its record by value, so the caller's copy keeps its empty or earlier `original`. Filled
// text here is what lets a day without any meta count as a journal day in the tests below.
Entry onDisk(Entry e) {
    e.original = QByteArray("---\n");
    return e;
}

// Rows are keyed by path, so a path that occurs twice in `entries` keeps only its last record, and
// the snapshot can have fewer rows than the list has items.
Snapshot snapshotOf(const QList<Entry>& entries) {
    Snapshot s;
    for (const Entry& e : entries)
        s.rows.insert(e.path, e);
    return s;
}

std::string show(const QStringList& list) {
    return list.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// Each record is one case of the sorting rules, and several are near misses: they have the key
// that would put them in a list, plus one property that must keep them out. The expectations then
// name the full content of a list, so a record that slips in fails the test just as a lost one
// does.
TEST(TaskIndex, PutsEachRecordInItsLists) {
    const Entry dated = task("dated", {{"date", "2025-03-09"}});
    // Has the same date as `dated`, so if archived tasks were let through, the list for 2025-03-09
    // would hold two paths instead of one.
    const Entry archivedTask = task("archived", {{"date", "2025-03-09"}, {"archived", "yes"}});
    const Entry capture = task("capture", {{"created", "2025-03-01"}});
    // The date is free text and is kept as it stands: it becomes a key of `dated`, and because it
    // is not empty it also keeps the task out of the captures.
    const Entry someday = task("someday", {{"date", "когда-нибудь"}});
    // The project keeps this undated task out of the captures, while the person still makes it a
    // promise. `both` differs by having no project.
    const Entry promise = task("promise", {{"project", "P1"}, {"person", "Анна"}});
    const Entry both = task("both", {{"person", "Борис"}});
    // Finished tasks stay in `all` but leave the companion lists, so this one must be missing from
    // the promises although it names a person.
    const Entry donePromise = task("done", {{"person", "Анна"}, {"done", "yes"}});
    const Entry project = record(QStringLiteral("Проекты/Б.md"), {{"title", "Б"}});
    const Entry archivedProject =
        record(QStringLiteral("Проекты/А.md"), {{"title", "А"}, {"archived", "yes"}});
    // Closed but without `original` text: being closed is enough for a day to be listed, without
    // `onDisk`.
    const Entry closedDay = record(QStringLiteral("Дни/2025-03-09.md"), {{"closed", "yes"}});
    const Entry writtenDay = onDisk(record(QStringLiteral("Дни/2025-03-01.md")));
    // Has text like `writtenDay`, yet is expected to be missing from the journal: a day that is
    // planned and not closed does not count, even with a file behind it.
    const Entry plannedDay =
        onDisk(record(QStringLiteral("Дни/2025-03-10.md"), {{"planned", "yes"}}));
    const Entry archivedDay =
        record(QStringLiteral("Дни/2025-03-02.md"), {{"closed", "yes"}, {"archived", "yes"}});
    // February has no 30th, so this key is no calendar day and must not be listed even though the
    // record is closed.
    const Entry rolledOverDay = record(QStringLiteral("Дни/2025-02-30.md"), {{"closed", "yes"}});
    // A person alone makes no promise; the record must also be a task, and this is a note.
    const Entry promisedNote = record(QStringLiteral("Заметки/n.md"), {{"person", "Анна"}});

    const TaskIndex index(snapshotOf({dated, archivedTask, capture, someday, promise, both,
                                      donePromise, project, archivedProject, closedDay, writtenDay,
                                      plannedDay, archivedDay, rolledOverDay, promisedNote}));

    // The order of `all` follows the snapshot's rows, which this test does not want to depend on,
    // so both sides are sorted before they are compared.
    QStringList all = paths(index.all);
    all.sort();
    QStringList expectedAll = paths({dated, capture, someday, promise, both, donePromise});
    expectedAll.sort();
    EXPECT_EQ(all, expectedAll);

    // The count shows that tasks without a date add no key of their own: just the one day and the
    // one free text remain.
    EXPECT_EQ(index.dated.keys().size(), 2);
    EXPECT_EQ(paths(index.dated.value(QStringLiteral("2025-03-09"))), paths({dated}));
    EXPECT_EQ(paths(index.dated.value(QStringLiteral("когда-нибудь"))), paths({someday}));
    EXPECT_EQ(paths(index.projects), paths({project}));
    EXPECT_EQ(index.journalDates, QStringList({"2025-03-01", "2025-03-09"}));
    // "both" is undated with no project (a capture) and promised (a promise).
    EXPECT_EQ(paths(index.companion.captures), paths({both, capture}));
    // Neither promise has a date, so the title decides, and with no title set the stem does:
    // "both" comes before "promise".
    EXPECT_EQ(paths(index.companion.promises), paths({both, promise}));
}

// The lists of the notes page, the archive and the period pages: which records each takes, and
// each list's one order.
TEST(TaskIndex, NotesArchiveAndGoalsTakeTheirRecordsInTheirOrders) {
    const Entry older = record(QStringLiteral("Заметки/a.md"), {{"created", "2025-01-01"}});
    const Entry newer = record(QStringLiteral("Заметки/b.md"), {{"created", "2025-02-01"}});
    const Entry undated = record(QStringLiteral("Заметки/c.md"));
    // A day belongs to the notes once it has a `review` line or a `toSelf` letter; `lined` and
    // `letter` try one each, and `silent` has neither and must be left out.
    const Entry lined = record(QStringLiteral("Дни/2025-01-15.md"),
                               {{"created", "2025-01-15"}, {"review", "Тихо"}});
    const Entry letter = record(QStringLiteral("Дни/2025-01-20.md"),
                                {{"created", "2025-01-20"}, {"toSelf", "Завтра"}});
    const Entry silent = record(QStringLiteral("Дни/2025-01-21.md"), {{"created", "2025-01-21"}});
    const Entry archivedNote =
        record(QStringLiteral("Заметки/d.md"), {{"title", "Ё"}, {"archived", "yes"}});
    const Entry archivedTask = task("t", {{"title", "А"}, {"archived", "yes"}});
    // Its `review` would place it among the notes, but being archived comes first: it may appear
    // in the archive only, where its day key serves as the title.
    const Entry archivedDay =
        record(QStringLiteral("Дни/2025-01-22.md"), {{"review", "x"}, {"archived", "yes"}});
    const auto goal = [](const char* name, const char* title, const char* period, const char* date,
                         const char* archived = "") {
        return record(
            QStringLiteral("Цели/") + QString::fromUtf8(name) + QStringLiteral(".md"),
            {{"title", title}, {"period", period}, {"date", date}, {"archived", archived}});
    };
    // The file names run 1, 2, 3 while the titles run b, A, a, so an order by path would show. By
    // code point the result is A (U+0041), a (U+0061), b (U+0062).
    const Entry b = goal("1", "b", "Недели", "2025-01-06");
    const Entry capitalA = goal("2", "A", "Недели", "2025-01-06");
    const Entry smallA = goal("3", "a", "Недели", "2025-01-06");
    // Same period as the three before it but another date, so it needs a key of its own; `year`
    // differs in both parts of the key.
    const Entry otherWeek = goal("4", "a", "Недели", "2025-01-13");
    const Entry year = goal("5", "a", "Годы", "2025");
    // Shares its period and date with `b`, `capitalA` and `smallA`, and must still be absent from
    // their list.
    const Entry archivedGoal = goal("6", "Б", "Недели", "2025-01-06", "yes");

    const TaskIndex index(
        snapshotOf({older, newer, undated, lined, letter, silent, archivedNote, archivedTask,
                    archivedDay, b, capitalA, smallA, otherWeek, year, archivedGoal}));
    // Newest `created` first, across notes and days alike: 02-01, 01-20, 01-15, 01-01, and the
    // record with no `created` at the end.
    EXPECT_EQ(paths(index.notes), paths({newer, letter, lined, older, undated}));
    // Code points: Ё (U+0401) before А (U+0410), a day key's digits before both.
    EXPECT_EQ(paths(index.archived),
              paths({archivedDay, archivedNote, archivedTask, archivedGoal}));
    // Three keys: the week of 01-06, the week of 01-13 and the year 2025. This count is the only
    // check that touches `otherWeek`.
    EXPECT_EQ(index.goals.size(), 3);
    EXPECT_EQ(paths(index.goals.value(
                  TaskIndex::periodKey(QStringLiteral("Недели"), QStringLiteral("2025-01-06")))),
              paths({capitalA, smallA, b}));
    EXPECT_EQ(paths(index.goals.value(
                  TaskIndex::periodKey(QStringLiteral("Годы"), QStringLiteral("2025")))),
              paths({year}));
}

TEST(TaskIndex, OrdersByCodePoint) {
    struct Row {
        const char* a;
        const char* b;
    };
    // Each row's first text comes first: code points, not locale order, not UTF-16 units.
    const Row rows[] = {
        {"", "a"},
        {"Z", "a"},    // capitals before small letters
        {"Ё", "А"},    // U+0401 before U+0410, though a Russian collation puts it after Е
        {"ab", "abc"}, // a prefix first
        {"\uFF01", "\U0001F600"}, // U+FF01 before U+1F600, whose UTF-16 units start at U+D83D
        {"2025-01-31", "2025-02-01"},
    };
    for (const Row& row : rows) {
        const QString a = QString::fromUtf8(row.a);
        const QString b = QString::fromUtf8(row.b);
        // Checked in both directions and against itself, since a comparison that is wrong one way
        // round would give a sort no consistent order.
        EXPECT_LT(compareCodePoints(a, b), 0) << row.a << " / " << row.b;
        EXPECT_GT(compareCodePoints(b, a), 0) << row.a << " / " << row.b;
        EXPECT_EQ(compareCodePoints(a, a), 0) << row.a;
    }
    // Long texts that first differ at every place, by a unit on either side of the surrogates
    // and by length: the order of their code points.
    const QString start = QStringLiteral("Заметки/2025-01-31 общее начало ");
    // U+FF01 lies above the surrogate units and the emoji is written with them, so comparing raw
    // UTF-16 units would swap these two. The empty text makes one string shorter than the other.
    const QString ends[] = {QStringLiteral("a"), QStringLiteral("Z"), QString(QChar(0xFF01)),
                            QStringLiteral("\U0001F600"), QString()};
    // `place` runs up to and including the length, so the texts are also varied at the very end,
    // where an empty `x` leaves `a` a strict prefix of `b`. The 32 characters of `start` give 33
    // places with 25 pairs each.
    for (qsizetype place = 0; place <= start.size(); ++place) {
        for (const QString& x : ends) {
            for (const QString& y : ends) {
                const QString a = start.left(place) + x + start.mid(place);
                const QString b = start.left(place) + y + start.mid(place);
                // `toUcs4` joins a surrogate pair into one value, and lists compare item by item
                // with a prefix first, so this is an independent statement of the wanted order.
                // For U+FF01 against U+1F600 it gives -1, though the first UTF-16 units, FF01 and
                // D83D, would say the opposite.
                const QList<uint> ca = a.toUcs4();
                const QList<uint> cb = b.toUcs4();
                const int expected = ca < cb ? -1 : (cb < ca ? 1 : 0);
                const int got = compareCodePoints(a, b);
                // Only the sign of `got` is compared, as `compareCodePoints` may return any
                // negative or positive number.
                ASSERT_EQ((got > 0) - (got < 0), expected)
                    << place << ": " << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

TEST(CompanionIndex, CaptureAndPromiseOrders) {
    struct Case {
        const char* name;
        // A plain function pointer, so that a case can name the comparator and the test can later
        // tell from it which list to look at.
        bool (*less)(const Entry&, const Entry&);
        QList<Entry> expected; // in order
    };
    // The file names mostly run against the expected order, z before a-1 for instance, so a
    // comparator that went straight to the path would fail. In the promises, `w` has title "a" but
    // must follow `x` with title "b": a missing date sorts after even 2999-12-31 rather than being
    // equal to it.
    const Case cases[] = {
        {"captures: created, then title, then path",
         CompanionIndex::before,
         {
             task("z", {{"title", "z"}}), // no created: empty text sorts first
             task("x-2", {{"created", "2025-01-01"}, {"title", "b"}}),
             task("c", {{"created", "2025-01-02"}, {"title", "a"}}),
             task("b", {{"created", "2025-01-02"}, {"title", "Б"}}),
             task("a-1", {{"created", "2025-01-02"}, {"title", "ё"}}),
             task("a-2", {{"created", "2025-01-02"}, {"title", "ё"}}),
         }},
        {"captures: an untitled record sorts by its file stem",
         CompanionIndex::before,
         {
             task("q", {{"created", "2025-01-01"}, {"title", "a"}}),
             task("b", {{"created", "2025-01-01"}}),
             task("p", {{"created", "2025-01-01"}, {"title", "c"}}),
         }},
        {"promises: date, undated last, then title, then path",
         CompanionIndex::earlier,
         {
             task("z", {{"date", "2025-01-01"}, {"title", "z"}}),
             task("y", {{"date", "2999-12-31"}, {"title", "a"}}),
             task("x", {{"date", "2999-12-31"}, {"title", "b"}}),
             task("w", {{"title", "a"}}),
             task("v-1", {{"title", "b"}}),
             task("v-2", {{"title", "b"}}),
         }},
    };
    for (const Case& c : cases) {
        const QList<Entry>& expected = c.expected;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // A sort needs a strict order, in which no record comes before itself.
            EXPECT_FALSE(c.less(expected[i], expected[i])) << c.name << ": equal paths";
            // Goes through all later records, not just the neighbour, so the order is also shown
            // to hold across several steps.
            for (qsizetype j = i + 1; j < expected.size(); ++j) {
                EXPECT_TRUE(c.less(expected[i], expected[j])) << c.name << ": " << i << " < " << j;
                EXPECT_FALSE(c.less(expected[j], expected[i])) << c.name << ": " << j << " < " << i;
            }
        }
        // Starts from the reverse of the expected order, so `sort` has to move records. The same
        // list fills both captures and promises, and only the one that belongs to the comparator
        // is read afterwards.
        QList<Entry> shuffled(expected.rbegin(), expected.rend());
        CompanionIndex index(shuffled, shuffled);
        index.sort();
        const QList<Entry>& sorted =
            c.less == CompanionIndex::before ? index.captures : index.promises;
        EXPECT_EQ(paths(sorted), paths(expected)) << c.name;
    }
}

// Equal titles go by path, so a list kept up to date commit by commit and one built afresh
// agree (the order of a snapshot's rows is no order a later commit can keep).
TEST(TaskIndex, ProjectsWithEqualTitlesGoByPath) {
    // With `i % 3 == 0` the projects 0, 3, 6 and 9 share one title and the other eight share the
    // second, so within each group only the path can decide.
    Snapshot snapshot;
    for (int i = 0; i < 12; ++i) {
        const QString title = i % 3 == 0 ? QStringLiteral("Б") : QStringLiteral("А");
        Entry titled = record(QStringLiteral("Проекты/p%1.md").arg(i));
        titled.meta.insert(QStringLiteral("title"), title);
        snapshot.rows.insert(titled.path, titled);
    }
    // The two titles are walked in code point order and the paths sorted as text inside each, so
    // p10 and p11 come between p1 and p2.
    QStringList expected;
    for (const QString& title : {QStringLiteral("А"), QStringLiteral("Б")}) {
        QStringList titled;
        for (const Entry& e : std::as_const(snapshot.rows))
            if (e.title() == title) titled.append(e.path);
        titled.sort();
        expected += titled;
    }
    EXPECT_EQ(paths(TaskIndex(snapshot).projects), expected);
}

TEST(CompanionIndex, ApplyOneTask) {
    const Entry a = task("a", {{"created", "2025-01-01"}, {"title", "a"}});
    const Entry c = task("c", {{"created", "2025-01-03"}, {"title", "c"}});
    const Entry promise = task("p", {{"date", "2025-01-05"}, {"person", "Анна"}});
    // Captures start as a, c and promises as p. `p` has no project, but its date keeps it out of
    // the captures.
    const TaskIndex start(snapshotOf({a, c, promise}));

    struct Case {
        const char* name;
        Entry changed;
        QStringList captures;
        QStringList promises;
    };
    Entry b = task("b", {{"created", "2025-01-02"}, {"title", "b"}});
    // The changed records are copies and keep their path, which is how `apply` can tell that they
    // replace a record instead of adding one.
    Entry ticked = promise;
    ticked.meta.insert(QStringLiteral("done"), QStringLiteral("yes"));
    Entry scheduled = a;
    scheduled.meta.insert(QStringLiteral("date"), QStringLiteral("2025-01-04"));
    // Both keys must change for the record to move: with `created` still 01-01 it would stay first
    // whatever its title. At 01-03 it ties with `c`, and then "z" goes after "c".
    Entry renamed = a;
    renamed.meta.insert(QStringLiteral("title"), QStringLiteral("z"));
    renamed.meta.insert(QStringLiteral("created"), QStringLiteral("2025-01-03"));
    // `b` with a person has neither date nor project, so it enters both lists; among the promises
    // it follows `p`, because undated ones come last.
    Entry promisedCapture = b;
    promisedCapture.meta.insert(QStringLiteral("person"), QStringLiteral("Борис"));
    Entry archived = c;
    archived.meta.insert(QStringLiteral("archived"), QStringLiteral("yes"));

    const Case cases[] = {
        {"a new capture goes between its neighbours", b, {a.path, b.path, c.path}, {promise.path}},
        {"ticking off a promise removes it", ticked, {a.path, c.path}, {}},
        {"giving a capture a date removes it", scheduled, {c.path}, {promise.path}},
        {"a changed title moves the capture", renamed, {c.path, a.path}, {promise.path}},
        {"an undated promise is also a capture",
         promisedCapture,
         {a.path, b.path, c.path},
         {promise.path, b.path}},
        {"archiving a capture removes it", archived, {a.path}, {promise.path}},
    };
    for (const Case& k : cases) {
        // Each case works on a fresh copy of the starting lists, so the changes do not add up from
        // one case to the next.
        CompanionIndex index = start.companion;
        index.apply({k.changed});
        EXPECT_EQ(paths(index.captures), k.captures)
            << k.name << ": " << show(paths(index.captures));
        EXPECT_EQ(paths(index.promises), k.promises)
            << k.name << ": " << show(paths(index.promises));
    }
}

TEST(CompanionIndex, ApplySeveralRecords) {
    const Entry a = task("a", {{"created", "2025-01-01"}, {"title", "a"}});
    const Entry c = task("c", {{"created", "2025-01-03"}, {"title", "c"}});
    const Entry promise = task("p", {{"date", "2025-01-05"}, {"person", "Анна"}});
    const Snapshot snapshot = snapshotOf({a, c, promise});
    const TaskIndex start(snapshot);

    // Two tasks, one becoming a capture: the list is sorted again.
    Entry becomesCapture = promise;
    // Without its date the task can be a capture, and without its person it is no longer a
    // promise, so one record leaves one list and enters the other. Its new `created`, 01-02, puts
    // it after `a` at 01-01, while `c` drops out in the same call.
    becomesCapture.meta.remove(QStringLiteral("date"));
    becomesCapture.meta.remove(QStringLiteral("person"));
    becomesCapture.meta.insert(QStringLiteral("created"), QStringLiteral("2025-01-02"));
    Entry done = c;
    done.meta.insert(QStringLiteral("done"), QStringLiteral("yes"));
    CompanionIndex index = start.companion;
    index.apply({becomesCapture, done});
    EXPECT_EQ(paths(index.captures), QStringList({a.path, becomesCapture.path}));
    EXPECT_TRUE(index.promises.isEmpty());

    // Records that are no tasks change nothing, even in lists that are out of order.
    const CompanionIndex unsorted({c, a}, {promise});
    // `unsorted` holds `c` (01-03) before `a` (01-01), so a needless sort inside `apply` would
    // show up as a difference. The note names a person, which must not turn it into a promise.
    for (const QList<Entry>& changed :
         {QList<Entry>{}, QList<Entry>{record(QStringLiteral("Заметки/n.md"), {{"person", "x"}})},
          QList<Entry>{record(QStringLiteral("Дни/2025-01-01.md")),
                       record(QStringLiteral("Проекты/p.md"))}}) {
        CompanionIndex same = unsorted;
        same.apply(changed);
        EXPECT_EQ(same, unsorted) << changed.size() << " records";
    }

    // A path given twice counts once, in its last version.
    Entry first = task("n", {{"created", "2025-01-02"}});
    // The two versions differ in position as well: 01-02 would fall between `a` and `c`, whereas
    // 01-04 belongs after `c` at 01-03.
    Entry last = first;
    last.meta.insert(QStringLiteral("created"), QStringLiteral("2025-01-04"));
    index = start.companion;
    index.apply({first, last});
    EXPECT_EQ(paths(index.captures), QStringList({a.path, c.path, last.path}));
    // Both versions have the same path, so the whole record is compared to show that the later
    // content was stored.
    EXPECT_EQ(index.captures.back(), last);
}

// Random commits of one or several records on a random vault: the lists kept up to date by
// `apply` are always those of a full rebuild.
TEST(CompanionIndex, ApplyMatchesRebuild) {
    // A fixed seed repeats the same sequence on each run, so a failing round number can be
    // reproduced with the same standard library.
    std::mt19937 rng(20250309);
    // Draws evenly from the values, so a value written twice is twice as likely. The list must not
    // be empty, or the upper bound `size() - 1` would wrap around.
    auto pick = [&](std::initializer_list<const char*> values) {
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return QString::fromUtf8(*(values.begin() + d(rng)));
    };
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    auto randomTask = [&](const QString& path) {
        Entry e = record(path);
        // Few distinct values are used on purpose of collisions: many tasks agree in `created`,
        // title and date, and then the path has to settle their order. The picks are drawn in the
        // order written, as braces guarantee.
        const std::pair<const char*, QString> keys[] = {
            {"created", pick({"", "2025-01-01", "2025-01-02"})},
            {"title", pick({"", "a", "b", "Б", "ё"})},
            {"date", pick({"", "", "2025-01-01", "2025-02-01", "2999-12-31"})},
            {"project", pick({"", "", "P1"})},
            {"person", pick({"", "", "Анна", "Борис"})},
            {"done", pick({"", "", "yes"})},
            {"archived", pick({"", "", "", "yes"})},
        };
        // An empty pick leaves the key out altogether, so the record looks like one that never had
        // it.
        for (const auto& [key, value] : keys)
            if (!value.isEmpty()) e.meta.insert(QString::fromUtf8(key), value);
        return e;
    };

    Snapshot snapshot;
    QStringList taskPaths;
    int made = 0;
    // `made` only counts up, so a path is never handed out twice. The path is also remembered, so
    // that later rounds can rewrite the task, and it is returned as a copy that a growing
    // `taskPaths` cannot disturb.
    auto newTaskPath = [&] {
        taskPaths.append(QStringLiteral("Дела/t%1.md").arg(made++));
        return taskPaths.back();
    };
    for (int i = 0; i < 60; ++i) {
        const Entry e = randomTask(newTaskPath());
        snapshot.rows.insert(e.path, e);
    }
    for (int i = 0; i < 5; ++i) {
        const Entry note = record(QStringLiteral("Заметки/n%1.md").arg(i), {{"person", "Анна"}});
        snapshot.rows.insert(note.path, note);
    }

    // Built from the snapshot once; from here on `kept` changes only through `apply`, so a mistake
    // made in one round carries on into the next.
    CompanionIndex kept = TaskIndex(snapshot).companion;
    for (int round = 0; round < 300; ++round) {
        // Half of the sizes are 1, so commits of one record and commits of several both get many
        // rounds.
        static constexpr int sizes[] = {1, 1, 1, 2, 3, 6};
        const int count = sizes[rng() % 6];
        QList<Entry> changed;
        // About 10 in 100 records are notes, 15 in 100 of the rest are new tasks, and the
        // remainder rewrite a known task. One commit may hit the same path twice; `rows.insert`
        // then keeps the later record, and `apply` has to agree.
        for (int i = 0; i < count; ++i) {
            Entry e;
            if (chance(10))
                e = record(QStringLiteral("Заметки/n%1.md").arg(rng() % 5), {{"person", "Б"}});
            else if (chance(15))
                e = randomTask(newTaskPath());
            else
                e = randomTask(taskPaths[qsizetype(rng() % taskPaths.size())]);
            snapshot.rows.insert(e.path, e);
            changed.append(e);
        }
        kept.apply(changed);
        const CompanionIndex rebuilt = TaskIndex(snapshot).companion;
        // The paths come first because they make a readable message; the comparison of the whole
        // index after them also covers the records' contents. The assertions stop at the first
        // round that differs, since later ones would only repeat its error.
        ASSERT_EQ(paths(kept.captures), paths(rebuilt.captures)) << "round " << round;
        ASSERT_EQ(paths(kept.promises), paths(rebuilt.promises)) << "round " << round;
        ASSERT_EQ(kept, rebuilt) << "round " << round;
    }
}

// A vault large enough to be indexed in parts: every list holds what one pass over the rows in
// the snapshot's order gives, in that order (the unsorted lists too), with nothing lost at the
// seams between the parts.
TEST(TaskIndex, LargeSnapshotIndexedInPartsMatchesOnePass) {
    std::mt19937 random(24);
    QList<Entry> entries;
    // The last digit of `i` sets the kind: 900 projects, 900 days and 7200 tasks. Every path
    // contains or is derived from `i`, so no record replaces another.
    for (int i = 0; i < 9000; ++i) {
        const QByteArray n = QByteArray::number(i);
        const char* day = i % 7 == 0 ? "" : (i % 2 ? "2025-03-09" : "2025-03-10");
        const char* created = random() % 2 ? "2025-01-01" : "2025-01-02";
        switch (i % 10) {
        case 0:
            entries.append(record(QStringLiteral("Проекты/p%1.md").arg(i),
                                  {{"title", random() % 2 ? "Один" : "Два"}}));
            break;
        case 1:
            // Days counted from 2000-01-01 are all different and all real dates, and with text on
            // disk and no meta they count as journal days.
            entries.append(onDisk(record(
                QStringLiteral("Дни/%1.md")
                    .arg(QDate(2000, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"))))));
            break;
        default:
            // The remainders overlap, so properties combine. For i = 33 the task is dated
            // 2025-03-09, done (33 % 3 is 0) and archived (33 % 11 is 0), and must therefore
            // appear in the archive only.
            entries.append(task(n.constData(), {{"date", day},
                                                {"created", created},
                                                {"title", "Дело"},
                                                {"done", i % 3 ? "" : "yes"},
                                                {"archived", i % 11 ? "" : "yes"},
                                                {"person", i % 4 ? "" : "Ольга"}}));
        }
    }
    const Snapshot snapshot = snapshotOf(entries);
    // Stops here if the snapshot has too few rows, because the comparison below would then say
    // little about indexing in parts.
    ASSERT_GT(snapshot.rows.size(), 4096);

    // The expected lists are filled by hand in a single pass, so the constructor is measured
    // against separate code and not against itself.
    TaskIndex expected;
    for (const Entry& e : snapshot.rows) {
        // Checked before the kind: an archived record of whatever kind goes to the archive and
        // into no other list.
        if (!e.active()) {
            expected.archived.append(e);
            continue;
        }
        if (e.kind() == Kind::task) {
            expected.all.append(e);
            if (!e.get(QStringLiteral("date")).isEmpty())
                expected.dated[e.get(QStringLiteral("date"))].append(e);
            expected.companion.update(e);
        } else if (e.kind() == Kind::project) {
            expected.projects.append(e);
        } else if (e.isJournalDay()) {
            expected.journalDates.append(e.dayKey());
        }
    }
    // `update` is called above in row order, so the companion lists need this one sort at the end.
    expected.companion.sort();
    // The archive uses the same comparator as the projects. A stable sort leaves records that
    // compare equal in row order.
    std::stable_sort(expected.projects.begin(), expected.projects.end(), TaskIndex::projectBefore);
    std::stable_sort(expected.archived.begin(), expected.archived.end(), TaskIndex::projectBefore);
    // Day keys are written yyyy-MM-dd, so plain text order is also date order.
    std::sort(expected.journalDates.begin(), expected.journalDates.end());

    const TaskIndex index(snapshot);
    EXPECT_EQ(paths(index.all), paths(expected.all));
    EXPECT_EQ(index.dated.keys().size(), 2);
    for (const QString& key : expected.dated.keys())
        EXPECT_EQ(paths(index.dated.value(key)), paths(expected.dated.value(key)))
            << key.toStdString();
    EXPECT_EQ(paths(index.companion.captures), paths(expected.companion.captures));
    EXPECT_EQ(paths(index.companion.promises), paths(expected.companion.promises));
    EXPECT_EQ(paths(index.projects), paths(expected.projects));
    EXPECT_EQ(index.journalDates, expected.journalDates);
    EXPECT_EQ(paths(index.archived), paths(expected.archived));
    // The checks by path above name the list that differs; this one compares the two indexes as a
    // whole.
    EXPECT_EQ(index, expected);
}

// However many runs the rows are split into, the lists are those of one pass: many days with
// tasks spread over every run, equal titles and creation days (the path decides), archived
// records of each kind, days that are no journal days, and more runs than there are rows.
TEST(TaskIndex, EveryNumberOfPartsGivesTheListsOfOnePass) {
    std::mt19937 random(2412);
    // Returns the bare pointer, which stays valid because the values passed in are string literals
    // that outlive the list.
    const auto pick = [&](std::initializer_list<const char*> values) {
        return *(values.begin() + random() % values.size());
    };
    const auto dayKey = [](int offset) {
        return QDate(2024, 1, 1).addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    };
    QList<Entry> entries;
    for (int i = 0; i < 20000; ++i) {
        const char* archived = random() % 9 ? "" : "yes";
        // Of twenty draws, one is a project, two a day, one a note, one a goal, and the other
        // fifteen are tasks.
        switch (random() % 20) {
        case 0:
            entries.append(
                record(QStringLiteral("Проекты/p%1.md").arg(i),
                       {{"title", pick({"Один", "Два", "ё", ""})}, {"archived", archived}}));
            break;
        case 1:
        case 2: {
            // About one day in ten gets the impossible 30 February. These all share one path, so
            // the snapshot keeps just the last of them; the other keys come from `i` and are
            // distinct.
            const QString key = random() % 10 ? dayKey(i) : QStringLiteral("2025-02-30");
            Entry day =
                record(QStringLiteral("Дни/%1.md").arg(key), {{"archived", archived},
                                                              {"planned", pick({"", "", "yes"})},
                                                              {"review", pick({"", "", "Тихо"})}});
            // Three in four days get text, so written and unwritten days meet each mix of
            // `planned`, `review` and `archived`.
            entries.append(random() % 4 ? onDisk(day) : day);
            break;
        }
        case 3:
            entries.append(record(QStringLiteral("Заметки/n%1.md").arg(i),
                                  {{"person", "Ольга"},
                                   {"created", pick({"", "2025-01-01", "2025-01-02"})},
                                   {"archived", archived}}));
            break;
        case 4:
            entries.append(record(QStringLiteral("Цели/g%1.md").arg(i),
                                  {{"title", pick({"Бег", "бег", ""})},
                                   {"period", pick({"Недели", "Годы"})},
                                   {"date", pick({"2025-01-06", "2025"})},
                                   {"archived", archived}}));
            break;
        default: {
            // Two in three tasks get one of 400 days, 2024-01-01 to 2025-02-03. That is some 25
            // tasks a day scattered over the rows, so one day's list has to be joined from several
            // parts in row order. The local array keeps the text alive for `constData` below.
            const QByteArray date = random() % 3 ? dayKey(int(random() % 400)).toUtf8() : "";
            entries.append(task(QByteArray::number(i).constData(),
                                {{"date", date.constData()},
                                 {"created", pick({"", "2025-01-01", "2025-01-02"})},
                                 {"title", pick({"Дело", "Дело", "дело", "", "😀"})},
                                 {"project", random() % 5 ? "" : "P"},
                                 {"done", random() % 3 ? "" : "yes"},
                                 {"archived", archived},
                                 {"person", random() % 4 ? "" : pick({"Ольга", "Борис"})}}));
        }
        }
    }
    const Snapshot snapshot = snapshotOf(entries);
    // A single part is the reference here; the test above already holds the constructor against a
    // hand-written pass.
    const TaskIndex one(snapshot, 1);
    // These guards make sure the random data filled the lists, as comparing nearly empty ones
    // would prove little.
    ASSERT_GT(one.dated.size(), 300);
    ASSERT_GT(one.companion.captures.size(), 100);
    ASSERT_GT(one.companion.promises.size(), 100);
    ASSERT_GT(one.journalDates.size(), 100);
    ASSERT_GT(one.notes.size(), 100);
    ASSERT_GT(one.archived.size(), 100);
    // Two periods times two dates give four keys; the period and the date are drawn independently,
    // so all four pairs occur.
    ASSERT_EQ(one.goals.size(), 4);
    for (size_t parts : {2, 3, 7, 8, 16}) {
        const TaskIndex index(snapshot, parts);
        EXPECT_EQ(paths(index.all), paths(one.all)) << parts;
        EXPECT_EQ(paths(index.companion.captures), paths(one.companion.captures)) << parts;
        EXPECT_EQ(paths(index.companion.promises), paths(one.companion.promises)) << parts;
        EXPECT_EQ(paths(index.projects), paths(one.projects)) << parts;
        EXPECT_EQ(index.journalDates, one.journalDates) << parts;
        EXPECT_EQ(paths(index.notes), paths(one.notes)) << parts;
        EXPECT_EQ(paths(index.archived), paths(one.archived)) << parts;
        // Walks the keys of `one` only; a surplus key in `index` is left to the comparison of the
        // whole below.
        for (auto it = one.dated.cbegin(); it != one.dated.cend(); ++it)
            ASSERT_EQ(paths(index.dated.value(it.key())), paths(it.value()))
                << parts << " " << it.key().toStdString();
        EXPECT_EQ(index, one) << parts;
    }
    // Without a number the constructor settles the split itself, and the result must not depend on
    // that choice.
    EXPECT_EQ(TaskIndex(snapshot), one);
    // More parts than rows.
    const Snapshot few = snapshotOf(entries.mid(0, 5));
    // At most five rows for eight parts, so some parts have nothing to do and must add nothing;
    // the empty snapshot below takes this to the limit.
    EXPECT_EQ(TaskIndex(few, 8), TaskIndex(few, 1));
    EXPECT_EQ(TaskIndex(Snapshot(), 8), TaskIndex(Snapshot(), 1));
}
