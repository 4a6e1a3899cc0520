// Closing a day, reopening it, resuming today after a pause, carrying an intention. Writes run
// in a model kept in memory (the demo), which applies each commit to its snapshot at once.
#include "ModelFixture.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

using namespace fixture;

namespace {

// A model viewing 10 March 2025 at 20:00, off the welcome screen and in demo mode, so that methods
// which write can run without a folder on disk.
std::unique_ptr<Model> inMemory(const QList<Entry>& records) {
    auto m = std::make_unique<Model>();
    setTime(*m, at("2025-03-10", 20, 0));
    m->setShowWelcome(false);
    m->setDemo(true);
    install(*m, records);
    return m;
}

// Returns copies of the tasks whose date is exactly this key, in the model's row order. They do
// not follow later changes, so call it after the action under test.
QList<Entry> tasksOf(const Model& m, const char* key) {
    QList<Entry> out;
    for (const Entry& e : m.rows())
        if (e.kind() == Kind::task && e.get(s("date")) == s(key)) out.append(e);
    return out;
}

} // namespace

TEST(DayTransitions, ClosingCountsTheMainTasks) {
    const auto m = inMemory({
        task("А", {{"date", "2025-03-10"}, {"main", "yes"}, {"done", "yes"}}),
        task("Б", {{"date", "2025-03-10"}, {"main", "yes"}, {"done", "yes"}}),
        task("В", {{"date", "2025-03-10"}, {"main", "yes"}}),
        task("Г", {{"date", "2025-03-10"}, {"done", "yes"}}),
    });
    // day() hands out a copy; the review set on it reaches the result only because the copy is
    // passed to eveningEntries().
    Entry day = m->day();
    day.set(s("review"), s("Хороший день"));
    const QList<Entry> out = m->eveningEntries(day, {});
    ASSERT_EQ(out.size(), 1);
    // Three of the four tasks are main and two of those are done. The fourth is done but not main,
    // so it enters neither number.
    EXPECT_EQ(out[0].get(s("mainCount")), s("3"));
    EXPECT_EQ(out[0].get(s("mainDone")), s("2"));
    EXPECT_EQ(out[0].get(s("closed")), s("yes"));
    EXPECT_EQ(out[0].get(s("review")), s("Хороший день"));

    const auto empty = inMemory({});
    const Entry none = empty->eveningEntries(empty->day(), {}).first();
    // A day without main tasks stores explicit zeros, which a later reader can tell from counts
    // that were never written.
    EXPECT_EQ(none.get(s("mainCount")), s("0"));
    EXPECT_EQ(none.get(s("mainDone")), s("0"));
}

TEST(DayTransitions, ClosingAgainKeepsTheStoredCounts) {
    const auto m = inMemory({task("А", {{"date", "2025-03-10"}, {"main", "yes"}})});
    // The tasks alone would give 0 done of 1, so a result of 2 and 2 proves that the stored
    // numbers were kept. A recount could differ because tasks may have been moved or changed since
    // the day was closed.
    const Entry closed =
        dayRecord("2025-03-10", {{"closed", "yes"}, {"mainCount", "2"}, {"mainDone", "2"}});
    const Entry again = m->eveningEntries(closed, {}).first();
    EXPECT_EQ(again.get(s("mainCount")), s("2"));
    EXPECT_EQ(again.get(s("mainDone")), s("2"));

    // Without a stored count the lone "mainDone" means nothing, so both numbers are taken from the
    // tasks: 1 main, 0 done, and the 7 is dropped.
    const Entry uncounted = dayRecord("2025-03-10", {{"closed", "yes"}, {"mainDone", "7"}});
    const Entry fresh = m->eveningEntries(uncounted, {}).first();
    EXPECT_EQ(fresh.get(s("mainCount")), s("1"));
    EXPECT_EQ(fresh.get(s("mainDone")), s("0"));
}

TEST(DayTransitions, ChosenUndoneTasksMoveToTomorrowAsMinorTasks) {
    const Entry open = task("Открытое", {{"date", "2025-03-10"}, {"main", "yes"}, {"moves", "1"}});
    const Entry done = task("Сделанное", {{"date", "2025-03-10"}, {"done", "yes"}});
    const Entry other = task("Другое", {{"date", "2025-03-10"}});
    const auto m = inMemory({open, done, other});
    // The chosen ids include a finished task and a path with no record; both are passed over
    // without an error. The third task is undone but was not chosen, so it stays where it is.
    const QList<Entry> out =
        m->eveningEntries(m->day(), {open.id(), done.id(), s("Дела/нет такого.md")});
    ASSERT_EQ(out.size(), 2);
    // The closed day comes first, and the moved tasks follow it.
    EXPECT_EQ(out[1].id(), open.id());
    EXPECT_EQ(out[1].get(s("date")), s("2025-03-11"));
    // The task loses its main mark, so it does not take up one of tomorrow's main places unasked.
    EXPECT_EQ(out[1].get(s("main")), QString());
    EXPECT_EQ(out[1].get(s("moves")), s("2"));
    EXPECT_TRUE(m->rows().size() == 3) << "nothing is written";

    // A hand-edited count at the end of the range is capped, not overflowed.
    const Entry worn = task("Стёртое", {{"date", "2025-03-10"}, {"moves", "9223372036854775807"}});
    const auto n = inMemory({worn});
    // Adding one to the largest 64-bit number would overflow, so the result is held at 1000. The
    // task is at index 1 because the day takes index 0.
    EXPECT_EQ(n->eveningEntries(n->day(), {worn.id()}).at(1).get(s("moves")), s("1000"));
}

TEST(DayTransitions, ReopenClearsTheClosingKeysOfTheViewedDayOnly) {
    const Entry closed = dayRecord("2025-03-10", {{"closed", "yes"},
                                                  {"planned", "yes"},
                                                  {"mainCount", "3"},
                                                  {"mainDone", "1"},
                                                  {"review", "Строка"},
                                                  {"toSelf", "Письмо"}});
    const Entry earlier = dayRecord("2025-03-09", {{"closed", "yes"}});
    const Entry open = dayRecord("2025-03-08");
    // The note has the same title and the same closed key as the viewed day, so only its kind can
    // keep it from being reopened.
    const Entry note =
        stored(Entry(Kind::note, s("2025-03-10"), s("2025-03-10")), {{"closed", "yes"}});
    const auto m = inMemory({closed, earlier, open, note});
    const auto rows = m->rows();

    // None of these three may change: the first is closed but is not the viewed day, the second is
    // another day that was never closed, and the third is no day record.
    m->reopen(earlier);
    m->reopen(open);
    m->reopen(note);
    EXPECT_EQ(m->rows().size(), rows.size());
    EXPECT_EQ(m->record(Kind::day, s("2025-03-09")), earlier);
    EXPECT_EQ(m->record(Kind::day, s("2025-03-08")), open);

    m->reopen(closed);
    // The record is read again from the model, since `closed` is a local copy that reopen() leaves
    // as it was.
    const Entry reopened = m->day();
    // The counts go together with the closed mark. If they stayed, the next closing would keep
    // them instead of counting the tasks anew.
    for (const char* key : {"closed", "planned", "mainCount", "mainDone"})
        EXPECT_EQ(reopened.get(s(key)), QString()) << key;
    // What the person wrote in the evening survives; only the marks of closing are removed.
    EXPECT_EQ(reopened.get(s("review")), s("Строка"));
    EXPECT_EQ(reopened.get(s("toSelf")), s("Письмо"));
    EXPECT_TRUE(m->toast().isEmpty());
}

TEST(DayTransitions, ResumeFillsFreeMainSlotsPromiseFirst) {
    // A day has three main places. With two taken, the promise gets the last one and the action
    // becomes a minor task; with three taken, both are still created, but as minor ones.
    const struct {
        const char* name;
        int mainBefore;
        bool promiseMain;
        bool actionMain;
    } rows[] = {
        {"no main task yet", 0, true, true},
        {"two main tasks", 2, true, false},
        {"three main tasks", 3, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QList<Entry> records;
        // The earlier main tasks are already done, which shows that a finished task goes on
        // holding its place.
        for (int i = 0; i < row.mainBefore; ++i)
            records.append(task(i == 0   ? "Одно"
                                : i == 1 ? "Два"
                                         : "Три",
                                {{"date", "2025-03-10"}, {"main", "yes"}, {"done", "yes"}}));
        const auto m = inMemory(records);
        m->setDate(day("2025-03-01"));
        m->go(Page::restart);
        // The arguments are the intention, the first action and the promise. Each is padded with
        // blanks or plain, and the lookups below succeed only if the padding is trimmed.
        m->resumeDay(s("  Спокойно вернуться  "), s(" Разобрать почту "), s("Позвонить маме"));

        EXPECT_EQ(m->record(Kind::day, s("2025-03-10")).get(s("resumed")), s("yes"));
        EXPECT_EQ(m->record(Kind::day, s("2025-03-10")).body, s("Спокойно вернуться"));
        const QList<Entry> today = tasksOf(*m, "2025-03-10");
        const auto find = [&](const char* title) {
            // The iterator is dereferenced without a check, so the title must exist. That is why
            // the size is asserted before the first call.
            return *std::find_if(today.cbegin(), today.cend(),
                                 [&](const Entry& e) { return e.title() == s(title); });
        };
        ASSERT_EQ(today.size(), row.mainBefore + 2);
        const Entry promise = find("Позвонить маме");
        const Entry action = find("Разобрать почту");
        // The "person" key is what marks a task as a promise; the action made alongside it has
        // none.
        EXPECT_EQ(promise.get(s("person")), s("Договорённость"));
        EXPECT_EQ(action.get(s("person")), QString());
        EXPECT_EQ(promise.main(), row.promiseMain);
        EXPECT_EQ(action.main(), row.actionMain);
        EXPECT_EQ(Page::Value(m->page()), Page::today);
        // The model ends on today, whatever date was viewed before.
        EXPECT_EQ(m->date(), m->now());
    }
}

TEST(DayTransitions, ResumeWithNothingTypedStillMarksTheDayAndForgetsItsDrafts) {
    const auto m = inMemory({dayRecord("2025-03-10", {{"planned", "yes"}})});
    // Drafts are kept by date. Resuming uses up today's, while the one for 11 March must remain.
    m->setDraftIntent({{s("2025-03-10"), s("черновик")}, {s("2025-03-11"), s("завтра")}});
    m->setDraftTask({{s("2025-03-10"), s("дело")}});
    Entry planned = m->day();
    planned.body = s("План");
    // day() returned a copy, so the edited plan has to be installed before resumeDay() can see it.
    install(*m, {planned});
    m->resumeDay(QString(), s("  "), QString());
    const Entry today = m->day();
    EXPECT_EQ(today.get(s("resumed")), s("yes"));
    // A blank intention leaves the existing text alone instead of overwriting it, and a blank
    // action or promise creates no task.
    EXPECT_EQ(today.body, s("План"));
    EXPECT_TRUE(tasksOf(*m, "2025-03-10").isEmpty());
    EXPECT_EQ(m->draftIntent(), Model::TextMap({{s("2025-03-11"), s("завтра")}}));
    EXPECT_TRUE(m->draftTask().isEmpty());
}

TEST(DayTransitions, ResumeOnAClosedTodayWritesNothing) {
    const Entry closed = dayRecord("2025-03-10", {{"closed", "yes"}});
    const auto m = inMemory({closed});
    m->setDraftIntent({{s("2025-03-10"), s("черновик")}});
    m->go(Page::restart);
    // This follows go() because opening the restart page sets the date back to now, which would
    // undo it.
    m->setDate(day("2025-03-01"));
    m->resumeDay(s("Намерение"), s("Дело"), s("Обещание"));
    EXPECT_EQ(m->rows(), QList<Entry>{closed});
    // Nothing was written, so the draft is kept and the typed text is not lost.
    EXPECT_EQ(m->draftIntent().size(), 1);
    // The person is still taken to today, even though the day itself was left untouched.
    EXPECT_EQ(Page::Value(m->page()), Page::today);
    EXPECT_EQ(m->date(), m->now());
}

TEST(DayTransitions, AnIntentionIsCarriedOnlyOntoAnEmptyOpenDay) {
    // The records differ in one respect each: no text, text, blanks only, closed, archived. The
    // two lambdas are called on the spot because the body must be set before the entry goes
    // through stored().
    const auto m = inMemory({
        stored(Entry(Kind::day, s("2025-03-12"), s("2025-03-12"))),
        [] {
            Entry e(Kind::day, s("2025-03-13"), s("2025-03-13"));
            e.body = s("Уже есть");
            return stored(e);
        }(),
        [] {
            Entry e(Kind::day, s("2025-03-14"), s("2025-03-14"));
            e.body = s(" \n ");
            return stored(e);
        }(),
        dayRecord("2025-03-15", {{"closed", "yes"}}),
        dayRecord("2025-03-16", {{"archived", "yes"}}),
    });
    EXPECT_TRUE(m->canCarryIntention(day("2025-03-11"))) << "no record yet";
    EXPECT_TRUE(m->canCarryIntention(day("2025-03-12")));
    // Text already written for that day must not be replaced by a carried intention.
    EXPECT_FALSE(m->canCarryIntention(day("2025-03-13")));
    EXPECT_TRUE(m->canCarryIntention(day("2025-03-14"))) << "blanks are no intention";
    // A closed or archived day refuses even with an empty body, so these marks are tested apart
    // from the text.
    EXPECT_FALSE(m->canCarryIntention(day("2025-03-15")));
    EXPECT_FALSE(m->canCarryIntention(day("2025-03-16")));
}
