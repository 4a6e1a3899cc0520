// Today's stop time: minutes left, strict reading of hand-edited numbers, and which estimated
// task the card proposes to move.
#include "ModelFixture.h"

#include "model/Prefs.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// A model standing at the given time on 10 March 2025, with that day's record and tasks installed.
// The stop is minutes from midnight, so "1080" is 18:00; at 17:35, minute 1055, it leaves 25. It
// is passed as text so that tests can supply malformed values.
struct StopDay {
    Model m;
    StopDay(const char* stop, int hour, int minute, QList<Entry> tasks = {}, Keys dayKeys = {}) {
        // Preferences outlive a single model, so a value left by another test would otherwise
        // decide whether proposals appear.
        prefs().remove(s("tips"));
        setTime(m, at("2025-03-10", hour, minute));
        m.setShowWelcome(false);
        Entry today = dayRecord("2025-03-10", dayKeys);
        today.set(s("stop"), s(stop));
        tasks.append(today);
        install(m, tasks);
    }
    // An empty string stands for no proposal, so a failed comparison prints a title instead of an
    // optional.
    QString proposed() const {
        const auto t = m.suggestion();
        return t ? t->title() : QString();
    }
};

// The estimate stays text, so tests can hand in what a person might type into the file.
Entry estimated(const char* title, const char* minutes, Keys more = {}) {
    Entry t = task(title, more);
    t.set(s("date"), s("2025-03-10"));
    t.set(s("minutes"), s(minutes));
    return t;
}

} // namespace

TEST(StopTime, ATaskThatNoLongerFitsIsProposed) {
    StopDay d("1080", 17, 35, {estimated("Длинное", "45"), estimated("Короткое", "20")});
    EXPECT_EQ(d.m.minutesLeft(), 25);
    EXPECT_EQ(d.proposed(), s("Длинное"));

    // The comparison is strict: 25 minutes of work in the 25 left is no reason to move it.
    StopDay fits("1080", 17, 35, {estimated("Короткое", "20"), estimated("Ровно", "25")});
    EXPECT_FALSE(fits.m.suggestion()) << "a task that fits exactly is left alone";
}

TEST(StopTime, ProposalsRunFromTwoHoursBeforeToOneHourAfter) {
    const struct {
        int hour, minute;
        qint64 left;
        bool proposed;
    } rows[] = {
        {15, 59, 121, false}, {16, 0, 120, true},  {18, 30, -30, true},
        {19, 0, -60, true},   {19, 1, -61, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.left);
        // An estimate of 500 exceeds the time left in each row, so the window alone decides: from
        // 120 minutes before the stop to 60 after it, both ends included.
        StopDay d("1080", row.hour, row.minute, {estimated("Большое", "500")});
        EXPECT_EQ(d.m.minutesLeft(), row.left);
        EXPECT_EQ(bool(d.m.suggestion()), row.proposed);
    }
}

TEST(StopTime, AfterTheStopAnyPositiveEstimateIsProposed) {
    // At 18:30 the time left is -30, and both 0 and -3 are greater than that. Comparing with the
    // time left is therefore not enough; the estimate must also be above zero.
    StopDay d("1080", 18, 30,
              {estimated("А ноль", "0"), estimated("Б минус", "-3"), estimated("В пять", "5")});
    EXPECT_EQ(d.proposed(), s("В пять"));
    StopDay none("1080", 18, 30, {estimated("А ноль", "0"), estimated("Б минус", "-3")});
    EXPECT_FALSE(none.m.suggestion());
}

TEST(StopTime, NumbersAreReadStrictly) {
    const struct {
        const char* stop;
        std::optional<qint64> left;
    } rows[] = {
        {"1080", 25},
        {"+1080", 25},
        {" 1080", std::nullopt},
        {"1080 ", std::nullopt},
        {"18:00", std::nullopt},
        {"10.5", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"9223372036854775807", Q_INT64_C(9223372036854775807) - 1055},
        // The subtraction would pass the 64-bit range: no stop time rather than a wrong one.
        {"-9223372036854775808", std::nullopt},
        {"-9223372036854774000", Q_INT64_C(-9223372036854774000) - 1055},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stop);
        StopDay d(row.stop, 17, 35, {estimated("Длинное", "45")});
        EXPECT_EQ(d.m.minutesLeft(), row.left);
        // An empty optional never equals 25, so unreadable stops expect no proposal. The two huge
        // values do parse, but one leaves ample time and the other lies far outside the window.
        EXPECT_EQ(bool(d.m.suggestion()), row.left == 25);
    }
    // Hand-edited estimates are read as strictly.
    StopDay d("1080", 17, 35,
              {estimated("А", " 45"), estimated("Б", "45 мин"),
               estimated("В", "99999999999999999999"), estimated("Г", "9223372036854775807")});
    // The leading space, the unit and the overflowing number make the first three unreadable. The
    // fourth is the largest 64-bit value, still a number and longer than 25 minutes.
    EXPECT_EQ(d.proposed(), s("Г"));
}

TEST(StopTime, MainDoneAndUnestimatedTasksAreNeverProposed) {
    StopDay d("1080", 17, 35,
              {estimated("А главное", "45", {{"main", "yes"}}),
               estimated("Б готово", "45", {{"done", "yes"}}), estimated("В без оценки", ""),
               estimated("Г второе", "90"), estimated("Г первое", "60")});
    EXPECT_EQ(d.proposed(), s("Г второе")) << "the first in the day's title order";
}

TEST(StopTime, OtherDaysDismissalRestAndTipsOffGiveNoProposal) {
    {
        StopDay d("1080", 17, 35, {estimated("Длинное", "45")});
        d.m.setDate(day("2025-03-09"));
        // The stop time belongs to today, so viewing yesterday or tomorrow yields no minutes at
        // all rather than a count for the wrong day.
        EXPECT_FALSE(d.m.minutesLeft());
        EXPECT_FALSE(d.m.suggestion());
        d.m.setDate(day("2025-03-11"));
        EXPECT_FALSE(d.m.minutesLeft());
        EXPECT_FALSE(d.m.suggestion());
    }
    for (const char* key : {"dismiss", "closed"}) {
        SCOPED_TRACE(key);
        StopDay d("1080", 17, 35, {estimated("Длинное", "45")}, {{key, "yes"}});
        // Dismissing or closing silences the proposal only; the time left is still reported.
        EXPECT_EQ(d.m.minutesLeft(), 25);
        EXPECT_FALSE(d.m.suggestion());
    }
    StopDay d("1080", 17, 35, {estimated("Длинное", "45")});
    // This comes after the constructor, which would have removed the preference again.
    prefs().setValue(s("tips"), false);
    EXPECT_EQ(d.m.minutesLeft(), 25);
    EXPECT_FALSE(d.m.suggestion());
    prefs().remove(s("tips"));
    // The same model proposes again, so the preference is read at each call and not kept from
    // construction.
    EXPECT_TRUE(d.m.suggestion());
}
