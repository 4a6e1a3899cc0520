// Questions about the viewed day: its record and task order, the day before, the morning letter,
// a return after a pause, the evening review's availability, first day, rest and last week.
#include "ModelFixture.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// The caller owns the model and wraps it in a unique_ptr. The clock stands at nine on `today`,
// which is also the viewed day until a test sets another. The welcome screen is turned off because
// some of the answers below depend on it.
Model* journal(const char* today, const QList<Entry>& records) {
    auto* m = new Model;
    setTime(*m, at(today, 9, 0));
    m->setShowWelcome(false);
    install(*m, records);
    return m;
}

QStringList titles(const QList<Entry>& list) {
    QStringList out;
    for (const Entry& e : list)
        out << e.title();
    return out;
}

} // namespace

TEST(DayQueries, AMissingDayIsAFreshUnsavedRecordEachTime) {
    std::unique_ptr<Model> m(journal("2025-03-10", {}));
    const Entry a = m->day();
    const Entry b = m->day();
    EXPECT_EQ(a.path, s("Дни/2025-03-10.md"));
    EXPECT_EQ(a.title(), s("2025-03-10"));
    // Having no original marks a record that was not read from disk or saved.
    EXPECT_FALSE(a.original);
    EXPECT_FALSE(a.started());
    // Each call builds another record, so code that means to edit and save the day must hold on to
    // one copy. Asking does not add a row either.
    EXPECT_NE(a.uid(), b.uid());
    EXPECT_TRUE(m->rows().isEmpty());

    const Entry stored = dayRecord("2025-03-10", {{"closed", "yes"}});
    install(*m, {stored});
    // Once a day is stored, both ways of asking return that record instead of building one.
    EXPECT_EQ(m->day(), stored);
    EXPECT_EQ(m->record(Kind::day, s("2025-03-10")), stored);
    EXPECT_EQ(m->rows().size(), 1);
}

TEST(DayQueries, TasksComeUndoneFirstInNaturalTitleOrder) {
    std::unique_ptr<Model> m(
        journal("2025-03-10", {
                                  task("Дело 10", {{"date", "2025-03-10"}}),
                                  task("Аа", {{"date", "2025-03-10"}, {"done", "yes"}}),
                                  task("Дело 9", {{"date", "2025-03-10"}}),
                                  task("дело 2", {{"date", "2025-03-10"}}),
                                  task("Дело 1", {{"date", "2025-03-10"}, {"done", "yes"}}),
                                  task("Завтра", {{"date", "2025-03-11"}}),
                              }));
    // Case is ignored and digits count as a number: 2, 9, 10, where plain text order would put 10
    // before 9. Being done weighs more than the title, so "Аа" comes after every unfinished task.
    EXPECT_EQ(titles(m->tasks()),
              QStringList({s("дело 2"), s("Дело 9"), s("Дело 10"), s("Аа"), s("Дело 1")}));
    m->setDate(day("2025-03-12"));
    EXPECT_TRUE(m->tasks().isEmpty());
}

TEST(DayQueries, ReturnAfterPauseNeedsThreeDaysBackAndNothingDone) {
    // From the 7th to the 10th is three days and counts as a return; from the 8th it is two and
    // does not. The last row has a pause long enough even from the viewed 9th, so what rules it
    // out is that the viewed day is not today.
    const struct {
        const char* name;
        const char* last;
        bool todayDone;
        const char* viewed;
        bool expected;
    } rows[] = {
        {"last on the 7th", "2025-03-07", false, "2025-03-10", true},
        {"last on the 8th", "2025-03-08", false, "2025-03-10", false},
        {"a task of today done", "2025-03-07", true, "2025-03-10", false},
        {"yesterday viewed", "2025-03-05", false, "2025-03-09", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row has an unfinished task for today, which by itself does not prevent a return.
        QList<Entry> records{dayRecord(row.last), task("Дело", {{"date", "2025-03-10"}})};
        if (row.todayDone)
            records.append(task("Сделано", {{"date", "2025-03-10"}, {"done", "yes"}}));
        std::unique_ptr<Model> m(journal("2025-03-10", records));
        m->setDate(day(row.viewed));
        EXPECT_EQ(m->returnAfterPause(), row.expected);
    }
    // A started today is no return.
    std::unique_ptr<Model> m(
        journal("2025-03-10", {dayRecord("2025-03-07"), dayRecord("2025-03-10")}));
    EXPECT_FALSE(m->returnAfterPause());
}

TEST(DayQueries, PreviousDayAndTheMorningLetter) {
    std::unique_ptr<Model> m(
        journal("2025-03-10",
                {
                    dayRecord("2025-03-06", {{"closed", "yes"}, {"toSelf", "Старое"}}),
                    dayRecord("2025-03-09", {{"closed", "yes"}, {"toSelf", "  Доброе утро  "}}),
                    dayRecord("2025-03-10"),
                }));
    // Guards the dereference on the next line: a missing day ends the test here.
    ASSERT_TRUE(m->previousDay());
    EXPECT_EQ(m->previousDay()->dayKey(), s("2025-03-09")) << "today is not its own previous day";
    ASSERT_TRUE(m->morningLetter());
    // Two closed days hold a letter; the nearer one is chosen.
    EXPECT_EQ(m->morningLetter()->dayKey(), s("2025-03-09"));

    m->setDate(day("2025-03-09"));
    EXPECT_EQ(m->previousDay()->dayKey(), s("2025-03-06"));
    EXPECT_FALSE(m->morningLetter()) << "only today has a morning";
    // The 6th is the earliest day of this journal, so nothing comes before it.
    m->setDate(day("2025-03-06"));
    EXPECT_FALSE(m->previousDay());

    // Goes back to today first, so that the missing letters below are due to the records and not
    // to the viewed day.
    m->setDate(m->now());
    install(*m, {dayRecord("2025-03-09", {{"closed", "yes"}, {"toSelf", " \n "}})});
    EXPECT_FALSE(m->morningLetter()) << "a letter of blanks";
    install(*m, {dayRecord("2025-03-09", {{"toSelf", "Письмо"}})});
    EXPECT_FALSE(m->morningLetter()) << "the day was never closed";
    install(*m, {dayRecord("2025-03-09", {{"closed", "yes"}, {"toSelf", "Письмо"}}),
                 dayRecord("2025-03-10", {{"closed", "yes"}})});
    EXPECT_FALSE(m->morningLetter()) << "a closed today has no morning";
}

TEST(DayQueries, ReflectionNeedsTodayAllMainDoneAndNoFocus) {
    // The four tasks cover the cases: two main and done, one main and unfinished, one done but not
    // main. canReflect judges the list it is given, so each check picks its own mix.
    const Entry a = task("А", {{"date", "2025-03-10"}, {"main", "yes"}, {"done", "yes"}});
    const Entry b = task("Б", {{"date", "2025-03-10"}, {"main", "yes"}, {"done", "yes"}});
    const Entry open = task("В", {{"date", "2025-03-10"}, {"main", "yes"}});
    const Entry minor = task("Г", {{"date", "2025-03-10"}, {"done", "yes"}});
    std::unique_ptr<Model> m(journal("2025-03-10", {a, b, open, minor}));
    EXPECT_TRUE(m->canReflect({a, b}));
    // An empty list does not count as having everything done.
    EXPECT_FALSE(m->canReflect({}));
    EXPECT_FALSE(m->canReflect({a, open}));
    EXPECT_FALSE(m->canReflect({a, minor}));
    // This question is the looser one: it holds although the main task `open` is unfinished.
    EXPECT_TRUE(m->canReflectOnDate());

    m->setDate(day("2025-03-09"));
    EXPECT_FALSE(m->canReflect({a, b}));
    EXPECT_TRUE(m->canReflectOnDate()) << "a past day may be reflected on";
    m->setDate(day("2025-03-11"));
    EXPECT_FALSE(m->canReflectOnDate()) << "a future day may not";

    m->setDate(m->now());
    // Saving and being busy each block the review on their own, so one is reset before the other
    // is tried.
    m->setSaving(true);
    EXPECT_FALSE(m->canReflectOnDate());
    m->setSaving(false);
    m->setBusy(true);
    EXPECT_FALSE(m->canReflectOnDate());
    m->setBusy(false);

    m->focus(open);
    // Returning from the focus view does not end the focus; it runs until endFocus.
    m->returnFromFocus();
    EXPECT_FALSE(m->canReflect({a, b})) << "a focus runs";
    m->endFocus();
    // Installed after the focus has ended, which leaves the closed day as the reason for the
    // refusal.
    install(*m, {a, b, dayRecord("2025-03-10", {{"closed", "yes"}})});
    EXPECT_FALSE(m->canReflect({a, b})) << "the day is closed already";
}

TEST(DayQueries, FirstJournalDayAndRest) {
    std::unique_ptr<Model> m(journal("2025-03-10", {}));
    EXPECT_TRUE(m->firstJournalDay());
    // A record for today alone still makes this the first day; one for an earlier date ends that.
    install(*m, {dayRecord("2025-03-10")});
    EXPECT_TRUE(m->firstJournalDay());
    install(*m, {dayRecord("2025-03-10"), dayRecord("2025-03-09")});
    EXPECT_FALSE(m->firstJournalDay());

    install(*m, {});
    // From here one condition at a time is changed and then put back, so each refusal has a single
    // cause.
    m->setDate(day("2025-03-09"));
    EXPECT_FALSE(m->firstJournalDay()) << "only today";
    m->setDate(m->now());
    m->setDemo(true);
    EXPECT_FALSE(m->firstJournalDay());
    m->setDemo(false);
    m->setShowWelcome(true);
    EXPECT_FALSE(m->firstJournalDay());
    m->setShowWelcome(false);

    install(*m, {dayRecord("2025-03-10", {{"closed", "yes"}})});
    EXPECT_TRUE(m->isResting());
    EXPECT_FALSE(m->firstJournalDay()) << "a closed first day rests";
    // The day is still closed, so the page alone makes the difference.
    m->go(Page::inbox);
    EXPECT_FALSE(m->isResting()) << "only the today page rests";
}

TEST(DayQueries, LastWeekReflectionIsTheTrimmedLineOfAClosedDay) {
    const struct {
        const char* name;
        Entry record;
        std::optional<QString> expected;
    } rows[] = {
        {"closed", dayRecord("2025-03-03", {{"closed", "yes"}, {"review", "  Тихий день \n"}}),
         s("Тихий день")},
        {"not closed", dayRecord("2025-03-03", {{"review", "Текст"}}), std::nullopt},
        {"archived",
         dayRecord("2025-03-03", {{"closed", "yes"}, {"archived", "yes"}, {"review", "Текст"}}),
         std::nullopt},
        {"blank line", dayRecord("2025-03-03", {{"closed", "yes"}, {"review", "   "}}),
         std::nullopt},
        {"eight days back", dayRecord("2025-03-02", {{"closed", "yes"}, {"review", "Текст"}}),
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Model> m(journal("2025-03-10", {row.record}));
        EXPECT_EQ(m->lastWeekReflection(), row.expected);
    }
    // Uses the record that gave an answer above, so the empty results below come from the demo and
    // from the viewed day.
    std::unique_ptr<Model> m(journal("2025-03-10", {rows[0].record}));
    m->setDemo(true);
    EXPECT_FALSE(m->lastWeekReflection());
    m->setDemo(false);
    m->setDate(day("2025-03-09"));
    EXPECT_FALSE(m->lastWeekReflection());
}
