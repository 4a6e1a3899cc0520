// The clamped label: wrapping, hard line breaks, the line limit and the height it asks for.
#include "design/ClampedLabel.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

TEST(ClampedLabel, WrapsKeepsBreaksAndStopsAtItsLimit) {
    ClampedLabel breaks(QStringLiteral("один\n\nдва"));
    EXPECT_EQ(breaks.lines(400),
              (QStringList{QStringLiteral("один"), QString(), QStringLiteral("два")}));

    const QString text = QStringLiteral("Мысль на потом? Нажмите и запишите её одной строкой, "
                                        "а потом разберите во Входящих.");
    ClampedLabel all(text);
    const int width = 120;
    const QStringList wrapped = all.lines(width);
    ASSERT_GT(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')).simplified(), text.simplified());
    const double spacing = QFontMetricsF(all.font()).lineSpacing();
    EXPECT_EQ(all.heightForWidth(width), int(std::ceil(wrapped.size() * spacing)));

    ClampedLabel two(text, 2);
    const QStringList clamped = two.lines(width);
    ASSERT_EQ(clamped.size(), 2);
    EXPECT_EQ(clamped[0], wrapped[0]);
    EXPECT_TRUE(clamped[1].endsWith(QStringLiteral("…"))) << clamped[1].toStdString();
    EXPECT_LE(QFontMetricsF(two.font()).horizontalAdvance(clamped[1]), width);
    EXPECT_EQ(two.heightForWidth(width), int(std::ceil(2 * spacing)));

    // A text that fits keeps its last line whole; an empty text takes no height.
    ClampedLabel fits(QStringLiteral("Коротко"), 2);
    EXPECT_EQ(fits.lines(width), QStringList{QStringLiteral("Коротко")});
    EXPECT_EQ(ClampedLabel().heightForWidth(width), 0);
}
