// Seasons counted from the anchor, week numbers, period keys, goals, a week's totals and the
// records of the weekly review.
#include "ModelFixture.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// A model whose seasons start on Monday 3 March 2025.
std::unique_ptr<Model> seasons(const QList<Entry>& records = {}) {
    auto m = std::make_unique<Model>();
    // The clock stands one week after the anchor, inside the first season, and tests that choose
    // no date of their own rely on that.
    setTime(*m, at("2025-03-10", 9, 0));
    m->setAnchor(day("2025-03-03"));
    install(*m, records);
    return m;
}

Entry goal(const char* title, const char* period, const char* date, Keys more = {}) {
    // Period and date are set after the extra keys, so the named arguments win over the same keys
    // in `more`.
    Entry g = stored(Entry(Kind::goal, s(title)), more);
    g.set(s("period"), s(period));
    g.set(s("date"), s(date));
    return g;
}

} // namespace

TEST(Periods, SeasonsOf49DaysAroundTheAnchor) {
    const auto m = seasons();
    const Date anchor = day("2025-03-03");
    // The season is the offset divided by 49 and rounded down, and the week is the remainder
    // divided by 7, plus one. Offset 41 gives 41 / 7 = 5, so week 6. Offset -1 rounds down to the
    // season starting at -49, where it is day 48 and so week 7; rounding toward zero would wrongly
    // leave it in the anchor's own season.
    const struct {
        int offset;
        const char* first;
        int week;
    } rows[] = {
        {0, "2025-03-03", 1},   {6, "2025-03-03", 1},   {7, "2025-03-03", 2},
        {41, "2025-03-03", 6},  {42, "2025-03-03", 7},  {48, "2025-03-03", 7},
        {49, "2025-04-21", 1},  {-1, "2025-01-13", 7},  {-49, "2025-01-13", 1},
        {-50, "2024-11-25", 7}, {245, "2025-11-03", 1}, {244, "2025-09-15", 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        m->setDate(anchor.plus(row.offset));
        EXPECT_EQ(m->firstDay().key(), s(row.first));
        EXPECT_EQ(m->weekNo(), row.week);
        // Season goals are filed under the season's first day, so moving the anchor changes which
        // goals a season finds.
        EXPECT_EQ(m->goalKey(Kind::season), s(row.first));
    }
    // Any time of either day counts by the calendar day, across the clock changes of March
    // and October.
    m->setAnchor(at("2025-03-03", 23, 30));
    m->setDate(at("2025-04-20", 0, 10));
    EXPECT_EQ(m->firstDay().key(), s("2025-03-03"));
    EXPECT_EQ(m->weekNo(), 7);
    // By the clock only 48 days and 40 minutes have passed since 23:30 on 3 March, which would
    // still be the old season. Counted by calendar days it is day 49, the first of the next one.
    m->setDate(at("2025-04-21", 0, 10));
    EXPECT_EQ(m->firstDay().key(), s("2025-04-21"));
    EXPECT_EQ(m->firstDay(), at("2025-04-21", 23, 30)) << "the anchor's time of day is kept";
}

TEST(Periods, FarAnchorsAndDatesStayInRange) {
    const auto m = seasons();
    // The values reach past what a 64-bit integer can hold (1e300), so a plain cast or subtraction
    // of day counts would overflow. Each one serves both as anchor and as date.
    const Date extremes[] = {
        *Date::parse(s("0001-01-01")), *Date::parse(s("200000-12-31")), Date::fromSeconds(-1e15),
        Date::fromSeconds(1e15),       Date::fromSeconds(1e300),        Date::fromSeconds(-1e300),
    };
    for (const Date& anchor : extremes) {
        for (const Date& date : extremes) {
            m->setAnchor(anchor);
            m->setDate(date);
            (void)m->firstDay();
            const int week = m->weekNo();
            // A remainder that turned negative for dates before the anchor would give a week below
            // 1.
            EXPECT_GE(week, 1);
            EXPECT_LE(week, 7);
            (void)m->goalKey(Kind::season);
        }
        // The pairs above join two extremes; this one sets an extreme anchor against an ordinary
        // date.
        m->setAnchor(anchor);
        m->setDate(day("2025-03-10"));
        const int week = m->weekNo();
        EXPECT_GE(week, 1);
        EXPECT_LE(week, 7);
    }
}

TEST(Periods, GoalKeysNameTheViewedPeriod) {
    const auto m = seasons();
    m->setDate(day("2025-12-31"));
    EXPECT_EQ(m->goalKey(Kind::year), s("2025"));
    m->setDate(day("2025-03-09")); // a Sunday
    EXPECT_EQ(m->goalKey(Kind::week), s("2025-03-03"));
    // The anchor is that same Monday, so the week and the season share one key here and only the
    // goal's period tells them apart.
    EXPECT_EQ(m->goalKey(Kind::season), s("2025-03-03"));
    EXPECT_EQ(m->goalKey(Kind::note), s("2025-03-09")) << "no period: the day itself";

    // newGoal() trims the title, takes the period's name from the kind and the date from
    // goalKey(), so the goal lands in the period being viewed.
    const Entry g = m->newGoal(s("  Пробежать марафон \n"), Kind::week);
    EXPECT_EQ(g.kind(), Kind(Kind::goal));
    EXPECT_EQ(g.title(), s("Пробежать марафон"));
    EXPECT_EQ(g.get(s("period")), s("Недели"));
    EXPECT_EQ(g.get(s("date")), s("2025-03-03"));
    // No original text means that the goal has not been stored yet.
    EXPECT_FALSE(g.original);
    // An absent key reads as an empty string, and QString() compares equal to one, so this holds
    // for missing and blank values alike.
    for (const char* key : {"value", "target", "unit"})
        EXPECT_EQ(g.get(s(key)), QString()) << key;
    EXPECT_EQ(m->newGoal(s("Год"), Kind::year).get(s("period")), s("Годы"));
    // A kind without a period falls back to the viewed day, 9 March, just as goalKey() does.
    EXPECT_EQ(m->newGoal(s("Странная"), Kind::task).get(s("date")), s("2025-03-09"));
}

TEST(Periods, ASeasonTakesThreeGoals) {
    const Entry a = goal("А", "Сезоны", "2025-03-03");
    const Entry b = goal("Б", "Сезоны", "2025-03-03");
    const Entry c = goal("В", "Сезоны", "2025-03-03");
    const Entry archived = goal("Г", "Сезоны", "2025-03-03", {{"archived", "yes"}});
    const Entry otherSeason = goal("Д", "Сезоны", "2025-04-21");
    // Of these four only two count against the limit: one belongs to the next season and one is
    // archived.
    const auto m = seasons({a, b, otherSeason, archived});

    Entry fourth = m->newGoal(s("Четвёртая"), Kind::season);
    EXPECT_FALSE(m->seasonFull(fourth)) << "two others and an archived one";
    // With the third active goal in place the season is full for a newcomer.
    install(*m, {a, b, c, archived, otherSeason});
    EXPECT_TRUE(m->seasonFull(fourth));
    // Without leaving out the goal itself, saving an edit to one of the three would be refused;
    // `a` sees only two others.
    EXPECT_FALSE(m->seasonFull(a)) << "a goal does not count itself";
    Entry archivedFourth = fourth;
    archivedFourth.set(s("archived"), s("yes"));
    // An archived goal takes no place, so it passes even when the season is full.
    EXPECT_FALSE(m->seasonFull(archivedFourth));
    EXPECT_FALSE(m->seasonFull(m->newGoal(s("Неделя"), Kind::week)));
    // The period and date match the full season, yet the record is a task, so the limit does not
    // apply to it.
    EXPECT_FALSE(m->seasonFull(
        stored(Entry(Kind::task, s("Дело")), {{"period", "Сезоны"}, {"date", "2025-03-03"}})));
}

TEST(Periods, WeekTotalsTrustOnlyConsistentStoredCounts) {
    const auto main = [](const char* title, const char* date, bool done) {
        Entry t = task(title, {{"date", date}, {"main", "yes"}});
        if (done) t.set(s("done"), s("yes"));
        return t;
    };
    const QList<Entry> tasks{
        main("А", "2025-03-04", true),
        main("Б", "2025-03-04", false),
        main("В", "2025-03-05", true),
    };
    // Stored counts are used when they are numbers with done between 0 and count, and count at
    // most 3. Otherwise the day's main tasks are counted afresh, which gives 1 done of 2 for 4
    // March. The first row tells the two sources apart: stored 1 of 3 against 1 of 2 from the
    // tasks. A stored zero is valid and must not trigger a recount.
    const struct {
        const char* name;
        const char* count;
        const char* done;
        // Done comes first and the count second, the reverse of the two stored columns beside it.
        Model::WeekTotals expected;
    } rows[] = {
        {"stored", "3", "1", {1, 3}},
        {"more than three", "4", "1", {1, 2}},
        {"no number", "три", "1", {1, 2}},
        {"done above count", "1", "2", {1, 2}},
        {"negative", "-1", "0", {1, 2}},
        {"huge", "9223372036854775807", "9223372036854775807", {1, 2}},
        {"zero", "0", "0", {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QList<Entry> records = tasks;
        records.append(dayRecord(
            "2025-03-04", {{"closed", "yes"}, {"mainCount", row.count}, {"mainDone", row.done}}));
        // An open day counts nothing, however its tasks stand.
        records.append(dayRecord("2025-03-05"));
        const auto m = seasons(records);
        EXPECT_EQ(m->weekTotals(day("2025-03-03")), row.expected);
    }
    // Days outside the seven are not counted.
    const auto m = seasons(
        {dayRecord("2025-03-10", {{"closed", "yes"}, {"mainCount", "3"}, {"mainDone", "3"}})});
    EXPECT_EQ(m->weekTotals(day("2025-03-03")), (Model::WeekTotals{0, 0}));
    // The seven days run from the date given, not from its Monday: from 4 March they reach 10
    // March, while from 3 March they end on the 9th.
    EXPECT_EQ(m->weekTotals(day("2025-03-04")), (Model::WeekTotals{3, 3}));
}

TEST(Periods, WeeklyReviewJoinsTheAnswersAndCarriesTheOutcome) {
    const auto week = [](Keys keys) {
        return stored(Entry(Kind::week, s("2025-03-03"), s("2025-03-03")), keys);
    };
    const auto m = seasons();

    // The result holds the reviewed week first and, when its outcome has to be carried, the
    // following week second. Callers can tell by the size whether there is anything to carry.
    const QList<Entry> both =
        m->weeklyEntries(week({{"outcome", " Запуск "}, {"bright", "Солнце"}}));
    ASSERT_EQ(both.size(), 2);
    // The answers are trimmed and joined in a fixed order, so "bright" precedes "outcome" although
    // the outcome was given first.
    EXPECT_EQ(both[0].get(s("review")), s("Солнце · Запуск"));
    EXPECT_EQ(both[1].path, s("Недели/2025-03-10.md"));
    EXPECT_EQ(both[1].get(s("previous")), s(" Запуск ")) << "the outcome as stored";

    // The values number the answers in the order in which the review joins them.
    const QList<Entry> all = m->weeklyEntries(week({{"bright", "1"},
                                                    {"agreements", "2"},
                                                    {"release", "3"},
                                                    {"outcome", "4"},
                                                    {"simplify", "5"}}));
    EXPECT_EQ(all[0].get(s("review")), s("1 · 2 · 3 · 4 · 5"));

    // The old review is rebuilt from the answers rather than kept. A blank answer adds nothing, so
    // the key disappears from the encoded text.
    Entry reviewed = week({{"review", "старое"}, {"bright", "  "}});
    const QList<Entry> empty = m->weeklyEntries(reviewed);
    ASSERT_EQ(empty.size(), 1) << "no outcome and none carried before";
    EXPECT_EQ(empty[0].get(s("review")), QString());
    EXPECT_FALSE(empty[0].encoded().contains("review"));

    install(*m, {stored(Entry(Kind::week, s("2025-03-10"), s("2025-03-10")),
                        {{"previous", "Запуск"}})});
    // The next week already holds this outcome, so returning it again would only cause a needless
    // write.
    EXPECT_EQ(m->weeklyEntries(week({{"outcome", "Запуск"}})).size(), 1);
    const QList<Entry> changed = m->weeklyEntries(week({{"outcome", "Отдых"}}));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed[1].original) << "the stored next week is updated";
    EXPECT_EQ(changed[1].get(s("previous")), s("Отдых"));

    Entry titled = week({{"outcome", "Отдых"}});
    titled.setTitle(s("Неделя отдыха"));
    // The outcome differs from the one stored in the next week, which would normally be carried. A
    // week whose title is no longer its date yields only itself.
    EXPECT_EQ(m->weeklyEntries(titled).size(), 1);
}
