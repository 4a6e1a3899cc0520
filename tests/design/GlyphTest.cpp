// The icon button: its frame, the whole frame taking clicks, tooltip and accessible name.
#include "DesignTestSupport.h"

#include "design/Glyph.h"
#include "design/ThemedPalette.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>

namespace {

using design_test::click;

// Checks the icon button by drawing it and by sending it mouse events. Counting the pixels with
// some alpha in a transparent image tells a visible symbol from an empty one without fixing its
// shape. The other tests click across the frame, sample one pixel for the colour, and change
// symbol and title on a live button.
int paintedPixels(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Leaving out the window background matters: its pixels would be counted as painted too.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(GlyphTest, FrameTooltipAndAccessibleName) {
    int runs = 0;
    Glyph glyph(QStringLiteral("xmark"), QStringLiteral("Закрыть"), [&] { ++runs; });
    EXPECT_EQ(glyph.size(), QSize(24, 25));
    EXPECT_EQ(glyph.sizeHint(), QSize(24, 25));
    EXPECT_EQ(glyph.toolTip(), QStringLiteral("Закрыть"));
    EXPECT_EQ(glyph.accessibleName(), QStringLiteral("Закрыть"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&glyph);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Закрыть"));

    // Every corner of the frame takes the click, not only the drawn lines.
    for (QPoint at : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 24), QPoint(23, 24), QPoint(12, 12)})
        click(&glyph, at);
    // The frame is 24 by 25, so its last pixel is (23, 24); four corners and the centre make five
    // runs.
    EXPECT_EQ(runs, 5);
}

TEST(GlyphTest, EmptyTitleStillShowsAndClicks) {
    int runs = 0;
    Glyph glyph(QStringLiteral("return"), QString(), [&] { ++runs; });
    EXPECT_TRUE(glyph.toolTip().isEmpty());
    EXPECT_GT(paintedPixels(glyph), 10);
    click(&glyph, QPoint(1, 1));
    EXPECT_EQ(runs, 1);
}

TEST(GlyphTest, TakesTheSurroundingForeground) {
    QWidget row;
    auto* glyph = new Glyph(QStringLiteral("star.fill"), QStringLiteral("Звезда"), {}, &row);
    // The colour is set on the parent after the button exists, so the button must take it from its
    // surroundings.
    setForeground(&row, Color::hex(0xC6862B));
    QImage image(glyph->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    glyph->render(&image);
    // The star's centre is filled with the row's colour.
    const QColor centre = image.pixelColor(12, 13);
    EXPECT_EQ(centre.rgb(), QColor(0xC6, 0x86, 0x2B).rgb());
}

TEST(GlyphTest, ChangingTheSymbolKeepsTheButton) {
    Glyph glyph(QStringLiteral("circle"), QStringLiteral("Завершить дело"), {});
    glyph.setName(QStringLiteral("checkmark.circle.fill"));
    // The title feeds both the tooltip and the accessible name, so a change has to reach the two
    // together.
    glyph.setTitle(QStringLiteral("Вернуть дело"));
    EXPECT_EQ(glyph.name(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(glyph.toolTip(), QStringLiteral("Вернуть дело"));
    EXPECT_EQ(glyph.accessibleName(), QStringLiteral("Вернуть дело"));
}

} // namespace
