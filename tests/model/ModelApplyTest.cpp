// After any sequence of commits, the indexes the model keeps record by record describe its
// snapshot exactly as an index built afresh from it would.
#include "QtPrinting.h"
#include "model/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>

namespace {

// Sorts its own copy by path. Used for the task lists, where only the contents have to match and
// not the order in which the model came to hold them.
QList<Entry> byPath(QList<Entry> list) {
    std::sort(list.begin(), list.end(),
              [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return list;
}

// Keeps the order of the list, so comparing two results checks order as well as membership. It
// says nothing about the other values of the records.
QStringList pathsOf(const QList<Entry>& list) {
    QStringList paths;
    for (const Entry& e : list)
        paths << e.path;
    return paths;
}

/// Random versions of a fixed set of records: tasks, days, projects, notes and goals.
class Generator {
  public:
    // The same seed repeats the same draws with a given standard library, so a failing step can be
    // reached again.
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Draws 0 to 11 and so weights the kinds: six in twelve are tasks, two days, one a project,
    // one a goal and two notes. A draw of 8, for example, gives a project.
    Entry next(const Snapshot& snap) {
        const int kind = pick(12);
        if (kind < 6) return task(snap);
        if (kind < 8) return day(snap);
        if (kind < 9) return project(snap);
        if (kind < 10) return goal(snap);
        return note(snap);
    }

  private:
    // Both ends of the distribution are inclusive, hence `n - 1`: `pick(12)` gives 0 to 11. `n`
    // must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    // `chance(30)` holds for the draws 0 to 29, so 0 never holds and 100 always does.
    bool chance(int percent) { return pick(100) < percent; }
    // The size comes from the array type, so a table can grow without other edits. Repeating a
    // value raises its odds: three empty strings among five people leave 60% of the draws without
    // a person.
    template <size_t N> QString from(const char* const (&options)[N]) {
        return QString::fromUtf8(options[pick(int(N))]);
    }

    Entry base(const Snapshot& snap, Kind kind, const QString& path) {
        // Mostly edits the stored record, so values the caller does not set survive. Otherwise a
        // blank record takes over the same path and drops them. For a path not stored yet, `&&`
        // stops early and no random number is drawn.
        if (snap.rows.contains(path) && chance(80)) return snap.rows.value(path);
        Entry e(kind, QStringLiteral("x"));
        e.path = path;
        return e;
    }
    // Writes the key either way. An empty value switches the flag off, so a stored record that was
    // archived can come back later in the run.
    void flag(Entry& e, const char* key, int percent) {
        e.set(QString::fromUtf8(key), chance(percent) ? QStringLiteral("yes") : QString());
    }

    Entry task(const Snapshot& snap) {
        // Two in six are empty and one is not a date at all, so undated and unreadable dates reach
        // the index as well.
        static const char* const dates[] = {"",           "",           "2025-03-10",
                                            "2025-03-11", "2025-03-12", "не дата"};
        // Titles that differ only in case, or in 9 against 10, bring up near ties and numbers
        // inside text.
        static const char* const titles[] = {"Купить", "купить", "Звонок", "Звонок 10", "Звонок 9"};
        static const char* const created[] = {"", "2025-02-01", "2025-02-01", "2025-03-01"};
        static const char* const people[] = {"", "", "", "Юна", "Тимша"};
        static const char* const projects[] = {"", "", "", "P-UID"};
        // With only 14 paths, later steps keep hitting stored records, which exercises updates and
        // not just insertions.
        Entry e = base(snap, Kind::task, QStringLiteral("Дела/дело-%1.md").arg(pick(14)));
        e.setTitle(from(titles));
        e.set(QStringLiteral("date"), from(dates));
        e.set(QStringLiteral("created"), from(created));
        e.set(QStringLiteral("person"), from(people));
        e.set(QStringLiteral("project"), from(projects));
        flag(e, "done", 30);
        flag(e, "main", 25);
        flag(e, "archived", 10);
        return e;
    }
    Entry day(const Snapshot& snap) {
        // `10 + pick(5)` gives the days 2025-03-10 to 2025-03-14, partly the same dates that tasks
        // and goals use.
        Entry e = base(snap, Kind::day, QStringLiteral("Дни/2025-03-%1.md").arg(10 + pick(5)));
        flag(e, "closed", 40);
        flag(e, "planned", 40);
        flag(e, "resumed", 20);
        flag(e, "archived", 10);
        static const char* const lines[] = {"", "", "Тихий вечер"};
        e.set(QStringLiteral("review"), from(lines));
        e.set(QStringLiteral("toSelf"), from(lines));
        return e;
    }
    Entry note(const Snapshot& snap) {
        static const char* const titles[] = {"Сад", "сад", "Ёж", "😀"};
        // The repeated date makes notes with equal `created` values common, so their order has to
        // be settled by something else.
        static const char* const created[] = {"", "2025-02-01", "2025-02-01", "2025-03-01"};
        Entry e = base(snap, Kind::note, QStringLiteral("Заметки/заметка-%1.md").arg(pick(6)));
        e.setTitle(from(titles));
        e.set(QStringLiteral("created"), from(created));
        flag(e, "archived", 20);
        return e;
    }
    Entry goal(const Snapshot& snap) {
        // The last two titles order differently by encoding. In UTF-16 the emoji starts with the
        // unit D83D, below FF01, while as a code point 1F600 is above it. Both sides must use the
        // same comparison.
        static const char* const titles[] = {"Бег", "бег", "Книга", "\uFF01", "😀"};
        static const char* const periods[] = {"Недели", "Сезоны", "Годы"};
        // Drawn independently of the period, so a weekly goal may carry the bare year.
        static const char* const dates[] = {"2025-03-10", "2025-03-17", "2025"};
        Entry e = base(snap, Kind::goal, QStringLiteral("Цели/цель-%1.md").arg(pick(8)));
        e.setTitle(from(titles));
        e.set(QStringLiteral("period"), from(periods));
        e.set(QStringLiteral("date"), from(dates));
        flag(e, "archived", 20);
        return e;
    }
    Entry project(const Snapshot& snap) {
        // "Бета" stands twice, so projects with equal titles at different paths turn up.
        static const char* const titles[] = {"Альфа", "Бета", "Бета", "Гамма"};
        Entry e = base(snap, Kind::project, QStringLiteral("Проекты/проект-%1.md").arg(pick(8)));
        e.setTitle(from(titles));
        flag(e, "archived", 30);
        return e;
    }

    // One engine serves all the draws. Adding, removing or reordering a draw changes the records
    // that come after it for the same seed.
    std::mt19937 m_random;
};

// Returns nothing because the fatal gtest assertions need a void function. They leave this helper
// only, and the caller's loop goes on.
void expectInStep(const Model& m, int step) {
    const TaskIndex fresh(m.snap());
    ASSERT_EQ(byPath(m.taskList()), byPath(fresh.all)) << "step " << step;
    // The loop below visits the fresh index's days only. If the model kept an extra day, say 10
    // and 11 against a fresh 10, this count alone would show it.
    ASSERT_EQ(m.tasksByDay().keys().size(), fresh.dated.keys().size()) << "step " << step;
    for (auto it = fresh.dated.begin(); it != fresh.dated.end(); ++it)
        ASSERT_EQ(byPath(m.tasksByDay().value(it.key())), byPath(it.value()))
            << "step " << step << " day " << it.key().toStdString();
    ASSERT_EQ(pathsOf(m.projects()), pathsOf(fresh.projects)) << "step " << step;
    ASSERT_EQ(pathsOf(m.companion().captures), pathsOf(fresh.companion.captures))
        << "step " << step;
    // Compares the whole companion, after the captures have been compared by path for a shorter
    // message.
    ASSERT_EQ(m.companion(), fresh.companion) << "step " << step;
    ASSERT_EQ(m.journalDates(), fresh.journalDates) << "step " << step;
    ASSERT_EQ(pathsOf(m.notes()), pathsOf(fresh.notes)) << "step " << step;
    ASSERT_EQ(pathsOf(m.archived()), pathsOf(fresh.archived)) << "step " << step;
    // As with the days, the count catches a goal key that only the model still holds.
    ASSERT_EQ(m.index().goals.keys().size(), fresh.goals.keys().size()) << "step " << step;
    for (auto it = fresh.goals.begin(); it != fresh.goals.end(); ++it)
        ASSERT_EQ(pathsOf(m.index().goals.value(it.key())), pathsOf(it.value())) << "step " << step;
}

// Builds a record without touching a model. The path is set by hand, so the rows can find the
// record again by it.
Entry record(Kind kind, const char* title, const char* path,
             std::initializer_list<std::pair<const char*, const char*>> keys = {}) {
    Entry e(kind, QString::fromUtf8(title));
    e.path = QString::fromUtf8(path);
    for (const auto& [key, value] : keys)
        e.set(QString::fromUtf8(key), QString::fromUtf8(value));
    return e;
}

/// The record at `path` in the model's snapshot with `edit` applied.
Entry edited(const Model& m, const char* path, const std::function<void(Entry&)>& edit) {
    // Works on a copy, so the model stays as it was until the commit. A path missing from the
    // snapshot would give a default entry here, not an error, so the paths in the rows must match
    // the seeded ones.
    Entry e = m.snap().rows.value(QString::fromUtf8(path));
    edit(e);
    return e;
}

} // namespace

// Each commit starts from the same small journal; the lists the model keeps after it must be
// those an index built from the new snapshot holds, in the same order.
TEST(ModelApply, EachKindOfCommitLeavesTheListsOfAFreshIndex) {
    struct Row {
        const char* name;
        // Only builds the records to commit, from the seeded model. The loop below does the
        // committing.
        std::function<QList<Entry>(const Model&)> commit;
    };
    const auto set = [](const char* key, const char* value) {
        // Captures by value because the returned lambda outlives the parameters of `set`. The
        // copied pointers stay valid, as they point to string literals.
        return [=](Entry& e) { e.set(QString::fromUtf8(key), QString::fromUtf8(value)); };
    };
    const auto title = [](const char* text) {
        return [=](Entry& e) { e.setTitle(QString::fromUtf8(text)); };
    };
    const Row rows[] = {
        {"edit a project's title",
         [&](const Model& m) { return QList<Entry>{edited(m, "Проекты/a.md", title("Альфа"))}; }},
        {"rename a project past the others",
         [&](const Model& m) { return QList<Entry>{edited(m, "Проекты/a.md", title("Дельта"))}; }},
        {"edit a task's title",
         [&](const Model& m) { return QList<Entry>{edited(m, "Дела/1.md", title("Позвонить"))}; }},
        {"archive a task",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Дела/1.md", set("archived", "yes"))};
         }},
        {"bring an archived task back",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Дела/old.md", set("archived", ""))};
         }},
        {"move a task to another day",
         [&](const Model& m) {
             // No seeded task has this date, so the move has to open a list for a new day.
             return QList<Entry>{edited(m, "Дела/1.md", set("date", "2025-03-11"))};
         }},
        {"move the day's last task away",
         [&](const Model& m) {
             // The only task seeded for 2025-03-12. An empty list left behind under that day would
             // make the key counts differ.
             return QList<Entry>{edited(m, "Дела/2.md", set("date", "2025-03-10"))};
         }},
        {"take a capture out of the inbox",
         [&](const Model& m) {
             // Seeded without a date or a person. Giving it a date must take it off the captures
             // and put it under a day.
             return QList<Entry>{edited(m, "Дела/capture.md", set("date", "2025-03-10"))};
         }},
        {"keep a promise",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Дела/promise.md", set("done", "yes"))};
         }},
        {"close a day",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Дни/2025-03-10.md", set("closed", "yes"))};
         }},
        {"start a new day",
         [&](const Model&) {
             return QList<Entry>{
                 record(Kind::day, "2025-03-09", "Дни/2025-03-09.md", {{"planned", "yes"}})};
         }},
        {"archive a day",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Дни/2025-03-10.md", set("archived", "yes"))};
         }},
        {"add a project",
         [&](const Model&) {
             return QList<Entry>{record(Kind::project, "Альфа", "Проекты/new.md")};
         }},
        {"remove a project",
         [&](const Model& m) {
             // Removing means archiving here: the record stays in the snapshot and has to move
             // from one list to the other.
             return QList<Entry>{edited(m, "Проекты/b.md", set("archived", "yes"))};
         }},
        {"write a day's evening line",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Дни/2025-03-11.md", set("review", "Тихо"))};
         }},
        {"archive a note",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Заметки/n.md", set("archived", "yes"))};
         }},
        {"retitle a goal past the other",
         [&](const Model& m) { return QList<Entry>{edited(m, "Цели/g.md", title("Я"))}; }},
        {"move a goal to another week",
         [&](const Model& m) {
             return QList<Entry>{edited(m, "Цели/g.md", set("date", "2025-03-17"))};
         }},
        {"one record twice and a project in one commit",
         [&](const Model& m) {
             // Both versions of the task start from 2025-03-10. Whichever date the snapshot ends
             // up with, the task must be listed under that day alone, with no trace under the
             // other two.
             return QList<Entry>{edited(m, "Дела/1.md", set("date", "2025-03-12")),
                                 edited(m, "Проекты/c.md", title("Аа")),
                                 edited(m, "Дела/1.md", set("date", "2025-03-11"))};
         }},
    };
    for (const Row& row : rows) {
        // Each row gets its own model, so no row sees the commit of another.
        Model m;
        m.setDemo(true);
        m.apply(
            {record(Kind::project, "Альфа-старая", "Проекты/a.md"),
             record(Kind::project, "Бета", "Проекты/b.md"),
             record(Kind::project, "Гамма", "Проекты/c.md"),
             record(Kind::task, "Купить", "Дела/1.md", {{"date", "2025-03-10"}}),
             record(Kind::task, "Звонок", "Дела/2.md", {{"date", "2025-03-12"}}),
             record(Kind::task, "Старое", "Дела/old.md", {{"archived", "yes"}}),
             record(Kind::task, "Мысль", "Дела/capture.md", {{"created", "2025-03-01"}}),
             record(Kind::task, "Обещание", "Дела/promise.md",
                    {{"person", "Юна"}, {"date", "2025-03-10"}}),
             record(Kind::day, "2025-03-10", "Дни/2025-03-10.md", {{"planned", "yes"}}),
             record(Kind::day, "2025-03-11", "Дни/2025-03-11.md", {{"planned", "yes"}}),
             record(Kind::note, "Сад", "Заметки/n.md", {{"created", "2025-03-01"}}),
             record(Kind::goal, "Бег", "Цели/g.md", {{"period", "Недели"}, {"date", "2025-03-10"}}),
             record(Kind::goal, "Книга", "Цели/h.md",
                    {{"period", "Недели"}, {"date", "2025-03-10"}})});
        // Has to be a copy: a reference would follow the model and compare equal to itself. The
        // check after the commit matters because a refused one changes nothing, and the
        // comparisons below would then pass without testing the row.
        const Snapshot before = m.snap();
        m.commit(row.commit(m));
        ASSERT_NE(m.snap(), before) << row.name << ": the commit was refused";

        const TaskIndex fresh(m.snap());
        EXPECT_EQ(pathsOf(m.projects()), pathsOf(fresh.projects)) << row.name;
        EXPECT_EQ(byPath(m.taskList()), byPath(fresh.all)) << row.name;
        EXPECT_EQ(m.tasksByDay().keys().size(), fresh.dated.keys().size()) << row.name;
        for (auto it = fresh.dated.begin(); it != fresh.dated.end(); ++it)
            EXPECT_EQ(byPath(m.tasksByDay().value(it.key())), byPath(it.value()))
                << row.name << ", day " << it.key().toStdString();
        EXPECT_EQ(m.companion(), fresh.companion) << row.name;
        EXPECT_EQ(m.journalDates(), fresh.journalDates) << row.name;
        EXPECT_EQ(pathsOf(m.notes()), pathsOf(fresh.notes)) << row.name;
        EXPECT_EQ(pathsOf(m.archived()), pathsOf(fresh.archived)) << row.name;
        // Compares the goals whole, keys, order and contents, where the helper for the random run
        // compares paths.
        EXPECT_EQ(m.index().goals, fresh.goals) << row.name;
    }
}

TEST(ModelApply, IndexesStayInStepWithTheSnapshotOverRandomCommits) {
    Model m;
    m.setDemo(true);
    Generator generate(20250312);
    // A separate engine for the sizes, so the number of draws a record takes does not shift them.
    std::mt19937 sizes(7);
    int refused = 0;
    for (int step = 0; step < 600; ++step) {
        QList<Entry> records;
        // A remainder of 0 to 2 gives one to three records.
        const int count = 1 + int(sizes() % 3);
        // All the records of a step are drawn from the snapshot before the commit, so two of them
        // may be rival edits of one path.
        for (int i = 0; i < count; ++i)
            records << generate.next(m.snap());
        if (sizes() % 10 == 0) records << records.first(); // the same record twice in one commit
        const Snapshot before = m.snap();
        m.commit(records);
        // Counts any commit that leaves an equal snapshot, including one whose records merely
        // matched what was stored.
        if (m.snap() == before) ++refused;
        expectInStep(m, step);
    }
    // The generator can name 41 paths at most: 14 tasks, 5 days, 6 notes, 8 goals and 8 projects.
    // These checks show that the run filled the lists, since two empty lists would agree at every
    // step.
    EXPECT_GT(m.snap().rows.size(), 20);
    EXPECT_GT(m.journalDates().size(), 0);
    EXPECT_GT(m.companion().captures.size(), 0);
    EXPECT_GT(m.companion().promises.size(), 0);
    EXPECT_LT(refused, 300); // the limits refuse some commits, not most
}

TEST(ModelApply, NotifiesOnlyTheFieldsThatChanged) {
    Model m;
    m.setDemo(true);
    Entry task(Kind::task, QStringLiteral("Дело"));
    task.set(QStringLiteral("date"), QStringLiteral("2025-03-09"));
    Entry note(Kind::note, QStringLiteral("Заметка"));
    m.apply({task, note});
    // Taken back from the snapshot, so that applying it again offers the model exactly what it
    // holds. The lookup relies on the path the entry has without one being set here.
    const Entry stored = m.snap().rows.value(task.path);

    QList<Model::Field> fields;
    // Connected after the first `apply`, so the notices from filling the model are not recorded.
    // The lambda runs inside the emit, so no turn of the event loop is needed before the checks.
    QObject::connect(&m, &Model::changed, [&fields](Model::Field f) { fields.append(f); });
    m.apply({stored});
    EXPECT_TRUE(fields.isEmpty()) << "an unchanged record notified";

    Entry edited = m.snap().rows.value(note.path);
    edited.body = QStringLiteral("текст");
    m.apply({edited});
    // Exact equality: a note's body is in no list the model reports, so a single `snap` notice is
    // allowed and nothing else.
    EXPECT_EQ(fields, QList<Model::Field>{Model::Field::snap});

    // Without this the `snap` notice of the note would satisfy the first check below.
    fields.clear();
    Entry done = stored;
    done.set(QStringLiteral("done"), QStringLiteral("yes"));
    m.apply({done});
    // Checks for membership because other fields may change with a finished task. Only `projects`
    // is ruled out.
    EXPECT_TRUE(fields.contains(Model::Field::snap));
    EXPECT_TRUE(fields.contains(Model::Field::taskList));
    EXPECT_TRUE(fields.contains(Model::Field::tasksByDay));
    EXPECT_FALSE(fields.contains(Model::Field::projects));
    EXPECT_EQ(m.tasksByDay().value(QStringLiteral("2025-03-09")).first().done(), true);
}
