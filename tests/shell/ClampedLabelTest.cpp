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

TEST(ClampedLabel, LineGapStandsBetweenLinesOnly) {
    const QString text = QStringLiteral("Мысль на потом? Нажмите и запишите её одной строкой, "
                                        "а потом разберите во Входящих.");
    const int width = 120;
    ClampedLabel spaced(text);
    spaced.setLineGap(2);
    const qsizetype lines = spaced.lines(width).size();
    ASSERT_GT(lines, 2);
    const double spacing = QFontMetricsF(spaced.font()).lineSpacing();
    EXPECT_EQ(spaced.heightForWidth(width), int(std::ceil(lines * spacing + (lines - 1) * 2)));

    // One line takes no gap; an empty text still takes no height.
    ClampedLabel one(QStringLiteral("Коротко"));
    one.setLineGap(2);
    EXPECT_EQ(one.heightForWidth(width), int(std::ceil(spacing)));
    ClampedLabel empty;
    empty.setLineGap(2);
    EXPECT_EQ(empty.heightForWidth(width), 0);

    // A run without a space breaks inside itself rather than running past the width.
    ClampedLabel run(QString(40, QLatin1Char('x')));
    run.setLineGap(2);
    for (const QString& line : run.lines(width))
        EXPECT_LE(QFontMetricsF(run.font()).horizontalAdvance(line), width);
}
