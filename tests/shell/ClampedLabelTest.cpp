// The clamped label: wrapping, hard line breaks, the line limit and the height it asks for.
#include "design/ClampedLabel.h"

#include <QFontMetricsF>
#include <QTextLayout>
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

namespace {

/// The first `count` lines of the text's first paragraph laid out in full by Qt, as a label
/// wraps them.
QStringList wholeLayoutLines(const QString& text, const QFont& font, int width, int count) {
    QTextLayout layout(text.section(QLatin1Char('\n'), 0, 0), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    while (lines.size() < count) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines << layout.text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

TEST(ClampedLabel, LongTextsLayOutOnlyWhatTheLinesShow) {
    const QString acute = QStringLiteral("\u0301");
    const struct {
        const char* name;
        QString text;
        int maxLines;
        int width;
        int lines;
    } cases[] = {
        {"5 MB line", QStringLiteral("дальняя дорога ").repeated((5 << 20) / 28), 3, 300, 3},
        {"1 MB paragraph",
         QStringLiteral("Утром позвонить маме, потом дописать отчёт и полить цветы. ")
             .repeated((1 << 20) / 110),
         8, 500, 8},
        {"many short lines", QStringLiteral("строка\n").repeated(200000), 2, 300, 2},
        {"many short lines, no limit of its own", QStringLiteral("строка\n").repeated(200000), 0,
         300, ClampedLabel::mostLines},
        {"right to left", QStringLiteral("שלום עולם ").repeated(100000), 3, 300, 3},
        {"combining marks", (QStringLiteral("е") + acute + QStringLiteral("лка ")).repeated(200000),
         3, 300, 3},
        {"one letter under a million marks", QStringLiteral("a") + acute.repeated(1000000), 2, 300,
         1},
        // Far more characters to a line than ordinary text: the laid-out part has to grow.
        {"zero-width spaces between letters",
         (QStringLiteral("д") + QStringLiteral("\u200B").repeated(20)).repeated(100000), 3, 300, 3},
        {"pictographs without spaces", QStringLiteral("😀").repeated(1000000), 3, 300, 3},
    };
    // Far fewer characters than any of the texts hold, and more than the lines could show.
    constexpr qint64 kBound = 200000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClampedLabel label(c.text, c.maxLines);
        const QFontMetricsF metrics(label.font());
        const qint64 before = ClampedLabel::charactersLaidOut();
        const QStringList lines = label.lines(c.width);
        label.resize(c.width, label.heightForWidth(c.width));
        label.sizeHint();
        label.grab();
        const qint64 work = ClampedLabel::charactersLaidOut() - before;
        EXPECT_LT(work, kBound);
        // Asked again at the same width and font, the kept lines serve.
        label.heightForWidth(c.width);
        label.lines(c.width);
        EXPECT_EQ(ClampedLabel::charactersLaidOut() - before, work);

        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…"))) << lines.last().toStdString();
        // The lines before the last break where a layout of the whole paragraph breaks.
        const QStringList whole =
            wholeLayoutLines(c.text.left(1 << 16), label.font(), c.width, int(lines.size()) - 1);
        if (c.text.indexOf(QLatin1Char('\n')) < 0) {
            EXPECT_EQ(lines.mid(0, whole.size()), whole);
        }
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), c.width + 1) << line.toStdString();
            // No cut separates a character from its marks or halves a pictograph.
            ASSERT_FALSE(line.isEmpty());
            EXPECT_NE(line.front().category(), QChar::Mark_NonSpacing);
            EXPECT_FALSE(line.front().isLowSurrogate());
            const QString body = line.chopped(line.endsWith(QStringLiteral("…")) ? 1 : 0);
            if (!body.isEmpty()) {
                EXPECT_FALSE(body.back().isHighSurrogate());
            }
        }
        // A new text is laid out anew.
        label.setText(QStringLiteral("Коротко"));
        EXPECT_EQ(label.lines(c.width), QStringList{QStringLiteral("Коротко")});
    }
}
