// The root view's clock on its own: when it sleeps to, and which wake-ups still count.
#include "shell/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ClockTest, SleepsToTheNextWholeMinuteOrSecond) {
    struct Case {
        const char* name;
        double seconds;
        double period;
        double sleep;
    };
    const Case cases[] = {
        {"just before a minute", 1741774559.99, 60, 0.01},
        {"exactly on a minute", 1741774560.0, 60, 60},
        {"half a minute in", 1741774590.0, 60, 30},
        {"focus, mid-second", 1741774559.25, 1, 0.75},
        {"focus, on a second", 1741774559.0, 1, 1},
        {"before 1970", -30.0, 60, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Clock::untilNext(c.seconds, c.period), c.sleep, 1e-4) << c.name;
}

TEST(ClockTest, TicksOnEveryModeChangeAndIgnoresWakeUpsOfAnEarlierMode) {
    int ticks = 0;
    std::vector<std::function<void()>> wakes;
    Clock clock([&] { ++ticks; });
    clock.wallClock = [] { return 100.5; };
    clock.sleep = [&](double, std::function<void()> wake) { wakes.push_back(std::move(wake)); };

    clock.setMode(Clock::Mode::stopped);
    EXPECT_EQ(ticks, 0);
    clock.setMode(Clock::Mode::minute);
    EXPECT_EQ(ticks, 1);
    clock.setMode(Clock::Mode::minute); // the same mode again changes nothing
    EXPECT_EQ(ticks, 1);
    ASSERT_EQ(wakes.size(), 1u);
    wakes[0]();
    EXPECT_EQ(ticks, 2);
    clock.setMode(Clock::Mode::stopped);
    wakes[1]();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(wakes.size(), 2u);
}

TEST(ClockTest, ATickThatChangesTheModeLeavesTheNewModeInCharge) {
    Clock* self = nullptr;
    int ticks = 0;
    std::vector<double> sleeps;
    Clock clock([&] {
        // The focus ends on this tick: the model's change moves the clock to minutes.
        if (++ticks == 1) self->setMode(Clock::Mode::minute);
    });
    self = &clock;
    clock.wallClock = [] { return 120.25; };
    clock.sleep = [&](double seconds, std::function<void()>) { sleeps.push_back(seconds); };
    clock.setMode(Clock::Mode::focus);
    EXPECT_EQ(ticks, 2); // the focus tick, then the minute clock's own first tick
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_NEAR(sleeps[0], 59.75, 1e-6);
}

} // namespace
