// The focus timer: lengths from the estimate, counting down against the system's time, the one
// finish toast, leaving the focus page, and the day page following midnight.
#include "ModelFixture.h"

#include "storage/Text.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// A model with a clock and a system clock the test moves by hand.
struct Clocked {
    Model m;
    // The two times are separate on purpose: clock supplies the model's current day and time,
    // while system drives the countdown. They need not agree.
    Date clock = at("2025-03-10", 10, 0);
    // The fraction keeps deadlines off whole seconds, so an error in rounding the time left would
    // show.
    Date system = Date::fromSeconds(1741600000.123);
    // The lambdas hold this object's address, so a Clocked must stay where it was made and not be
    // copied or moved.
    Clocked() {
        m.clock = [this] { return clock; };
        m.systemClock = [this] { return system; };
        m.setNow(clock);
        m.setDate(clock);
        m.setShowWelcome(false);
    }
    // Advances only the countdown's time; tests that need a new day or hour set clock directly.
    void after(double seconds) { system = Date::fromSeconds(system.seconds() + seconds); }
};

} // namespace

TEST(Focus, LengthComesFromTheEstimate) {
    // Whole numbers are held between 1 and 180 minutes: -5 gives 60 seconds and 500 gives 180 * 60
    // = 10800. Text that does not parse, or does not fit 64 bits, gives the default of 25 minutes,
    // 1500 seconds. A plus sign is accepted but a leading space is not. The two 64-bit extremes
    // must be limited before the multiplication by 60, which would overflow.
    const struct {
        const char* minutes;
        qint64 seconds;
    } rows[] = {
        {"45", 2700},
        {"0", 60},
        {"-5", 60},
        {"180", 10800},
        {"500", 10800},
        {"179", 10740},
        {"", 1500},
        {"25 min", 1500},
        {"+30", 1800},
        {" 30", 1500},
        {"1", 60},
        {"99999999999999999999", 1500},
        {"-9223372036854775808", 60},
        {"9223372036854775807", 10800},
    };
    for (const auto& row : rows) {
        Clocked c;
        const Entry t = task("Дело", {{"minutes", row.minutes}});
        c.m.focus(t);
        SCOPED_TRACE(row.minutes);
        EXPECT_EQ(c.m.focusPath(), t.path);
        EXPECT_EQ(c.m.focusTotal(), row.seconds);
        EXPECT_EQ(c.m.remaining(), row.seconds);
        ASSERT_TRUE(c.m.deadline());
        // The deadline is counted from the system time, not from the clock that shows the day.
        EXPECT_DOUBLE_EQ(c.m.deadline()->seconds(), c.system.seconds() + double(row.seconds));
        EXPECT_FALSE(c.m.focusFinished());
        EXPECT_EQ(Page::Value(c.m.page()), Page::focus);
        // A tick at the very moment of the start still shows the whole length.
        c.m.tick();
        EXPECT_EQ(c.m.remaining(), row.seconds);
    }
}

TEST(Focus, CountsDownToOneFinishToast) {
    Clocked c;
    c.m.focus(task("Дело", {{"minutes", "1"}}));
    c.after(59.7);
    c.m.tick();
    EXPECT_EQ(c.m.remaining(), 1) << "0.3 seconds left show as a whole second";
    EXPECT_TRUE(c.m.deadline());
    EXPECT_TRUE(c.m.toast().isEmpty());

    c.after(0.3);
    c.m.tick();
    EXPECT_EQ(c.m.remaining(), 0);
    EXPECT_FALSE(c.m.deadline());
    EXPECT_TRUE(c.m.focusFinished());
    // Running out does not end the focus: the task stays in focus, with no deadline, until
    // endFocus.
    EXPECT_TRUE(c.m.hasFocus());
    EXPECT_EQ(c.m.toast(), s("Время фокуса закончилось"));

    // The toast is emptied by hand so that a second announcement by the later tick would be seen.
    c.m.setToast(QString());
    c.after(5);
    c.m.tick();
    EXPECT_TRUE(c.m.toast().isEmpty()) << "the finish is told once";
}

TEST(Focus, AnEndPassedWhileAwayFinishesAtTheNextTick) {
    Clocked c;
    c.m.focus(task("Дело", {{"minutes", "25"}}));
    // Four hours are 14400 seconds against a length of 1500, so the time left must stop at 0 and
    // not go negative.
    c.after(4 * 3600);
    c.m.tick();
    EXPECT_TRUE(c.m.focusFinished());
    EXPECT_EQ(c.m.remaining(), 0);
    EXPECT_EQ(c.m.toast(), s("Время фокуса закончилось"));
}

TEST(Focus, DoneArchivedOrSecondTasksStartNothing) {
    Clocked c;
    c.m.go(Page::inbox);
    c.m.focus(task("Готово", {{"done", "yes"}}));
    c.m.focus(task("В архиве", {{"archived", "yes"}}));
    EXPECT_FALSE(c.m.hasFocus());
    EXPECT_EQ(Page::Value(c.m.page()), Page::inbox);

    const Entry a = task("А", {{"minutes", "10"}});
    c.m.focus(a);
    // A pause is a focus without a deadline, so hasFocus and not the deadline decides whether
    // another task may start.
    c.m.setDeadline(std::nullopt); // the focus page's pause
    c.m.returnFromFocus();
    // The second call only brings the focus page back for the first task. The total stays 10 * 60
    // = 600 and does not become 3000.
    c.m.focus(task("Б", {{"minutes", "50"}}));
    EXPECT_EQ(Page::Value(c.m.page()), Page::focus);
    EXPECT_EQ(c.m.focusPath(), a.path);
    EXPECT_FALSE(c.m.deadline()) << "still paused";
    EXPECT_EQ(c.m.focusTotal(), 600);
}

TEST(Focus, LeavingReturnsToThePageAndDayBefore) {
    Clocked c;
    c.m.go(Page::inbox);
    c.m.setDate(day("2025-03-01"));
    c.m.focus(task("Дело"));
    // A day chosen during the focus is dropped on return in favour of the one viewed before it.
    c.m.setDate(day("2025-03-05"));

    c.m.returnFromFocus();
    EXPECT_EQ(Page::Value(c.m.page()), Page::inbox);
    EXPECT_EQ(c.m.date().key(), s("2025-03-01"));
    EXPECT_TRUE(c.m.deadline()) << "the focus keeps running";
    // A second return has nothing left to restore and must leave the page as it is.
    c.m.returnFromFocus();
    EXPECT_EQ(Page::Value(c.m.page()), Page::inbox);

    // The first focus is still running, so this starts no new one; endFocus then ends the first
    // and the total falls back to 1500.
    c.m.focus(task("Другое"));
    c.m.endFocus();
    EXPECT_EQ(Page::Value(c.m.page()), Page::inbox);
    EXPECT_EQ(c.m.date().key(), s("2025-03-01"));
    EXPECT_FALSE(c.m.hasFocus());
    EXPECT_FALSE(c.m.deadline());
    EXPECT_FALSE(c.m.focusFinished());
    EXPECT_EQ(c.m.focusTotal(), 1500);
}

TEST(Focus, MidnightMovesTheDayPageOnlyFromTheOldToday) {
    const struct {
        const char* name;
        const char* viewed;
        bool panel;
        Page page;
        bool moves;
    } rows[] = {
        {"old today", "2025-03-10", false, Page::today, true},
        {"another day", "2025-03-08", false, Page::today, false},
        {"panel open", "2025-03-10", true, Page::today, false},
        {"other page", "2025-03-10", false, Page::inbox, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clocked c;
        c.clock = at("2025-03-10", 23, 59);
        // This tick makes 10 March the model's today, so the tick at midnight sees the day change.
        c.m.tick();
        c.m.go(row.page);
        c.m.setDate(day(row.viewed));
        if (row.panel) c.m.setPanel(Panel(Panel::search));
        c.clock = at("2025-03-11", 0, 0);
        c.m.tick();
        EXPECT_EQ(c.m.now().key(), s("2025-03-11"));
        // Only a plain today page showing the old today moves on; the other three rows must keep
        // the day being viewed.
        EXPECT_EQ(c.m.date().key(), s(row.moves ? "2025-03-11" : row.viewed));
    }
}

TEST(Focus, TheDemoClockStandsStillWhileTheFocusCounts) {
    Clocked c;
    c.m.setDemo(true);
    const Date before = c.m.now();
    c.m.focus(task("Дело", {{"minutes", "2"}}));
    // The clock jumps ahead two days, which a demo must ignore, while the system time moves by 30
    // seconds and leaves 120 - 30 = 90.
    c.clock = at("2025-03-12", 9, 0);
    c.after(30);
    c.m.tick();
    EXPECT_EQ(c.m.now(), before);
    EXPECT_EQ(c.m.remaining(), 90);
}
