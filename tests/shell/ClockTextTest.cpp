// The timer text: minutes and seconds, minutes past two digits when needed.
#include "design/ClockText.h"

#include <gtest/gtest.h>

TEST(ClockText, MinutesAndSeconds) {
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{0, "00:00"},    {59, "00:59"},    {61, "01:01"},    {1500, "25:00"},
                 {5999, "99:59"}, {6000, "100:00"}, {10800, "180:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(clockText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
