// Layout metrics: every worked value, the clamps at the ends and the panorama's frame.
#include "design/Fonts.h"
#include "design/WelcomeSize.h"
#include "design/WorkspaceSize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Worked values are given rounded to 0.01.
constexpr double kRounding = 0.006;

// Width, height and zoom are the inputs; the remaining fields are expected results. The rows are
// filled by position, so the field order must match them.
struct WorkspaceRow {
    double width, height;
    int zoom;
    double unit, gutter, side;
    bool wide;
    double primary, hero, textMeasure, rowHeight;
    bool compact;
};

// The numbers in a row hang together. At 1200 wide the primary 719 is 1200 less the side 336, four
// gutters of 36 and 1. The narrow 740 row gives up only two gutters of 22.2, which leaves 695.6.
// The 2000 row is measured from the canvas limit of 1880, not from its width: 1880 - 488 - 224 - 1
// = 1167.
const WorkspaceRow kWorkspace[] = {
    {740, 640, 0, 1, 22.2, 288, false, 695.6, 134.4, 489.98, 40, false},
    {960, 660, 0, 1, 28.8, 288, true, 555.8, 138.6, 425.67, 40, true},
    {1200, 800, 0, 1, 36, 336, true, 719, 168, 500.74, 40.91, false},
    {1440, 900, 3, 1.2143, 43.2, 403.2, true, 863, 189, 566.98, 51.66, false},
    {2000, 1200, 0, 1, 56, 488, true, 1167, 228, 530, 47, false},
    {1100, 700, -2, 0.8571, 33, 308, true, 659, 147, 454.29, 38, false},
};

TEST(WorkspaceSizeTest, WorkedValues) {
    for (const WorkspaceRow& row : kWorkspace) {
        const WorkspaceSize s{row.width, row.height, row.zoom};
        SCOPED_TRACE(testing::Message()
                     << row.width << " x " << row.height << ", step " << row.zoom);
        // The unit is listed to four decimals, so its tolerance is tighter than that of the
        // lengths. Step 3 gives 17 / 14, listed as 1.2143.
        EXPECT_NEAR(s.unit(), row.unit, 0.0001);
        EXPECT_NEAR(s.gutter(), row.gutter, kRounding);
        EXPECT_NEAR(s.side(), row.side, kRounding);
        EXPECT_EQ(s.wide(), row.wide);
        EXPECT_NEAR(s.primary(), row.primary, kRounding);
        EXPECT_NEAR(s.hero(), row.hero, kRounding);
        EXPECT_NEAR(s.textMeasure(), row.textMeasure, kRounding);
        EXPECT_NEAR(s.rowHeight(), row.rowHeight, kRounding);
        EXPECT_EQ(s.compact(), row.compact);
        // Has no column because it is 16 units at each size. The tolerance absorbs the rounding of
        // the listed unit, multiplied by 16.
        EXPECT_NEAR(s.sectionGap(), 16 * row.unit, 0.01);
    }
}

TEST(WorkspaceSizeTest, DefaultIsTheSettingsWindowSize) {
    const WorkspaceSize s;
    EXPECT_EQ(s.width, 740);
    EXPECT_EQ(s.height, 640);
    EXPECT_EQ(s.zoom, 0);
}

// An out-of-range step is accepted and clamped when used: 9 acts as 5 and gives 19 points, -7 acts
// as -2 and gives 12. The unit is those points over 14.
TEST(WorkspaceSizeTest, StepsOutsideTheRangeUseTheNearestEnd) {
    EXPECT_EQ(WorkspaceSize::steps.lower, -2);
    EXPECT_EQ(WorkspaceSize::steps.upper, 5);
    EXPECT_EQ(WorkspaceSize::points(9), 19);
    EXPECT_EQ(WorkspaceSize::points(-7), 12);
    EXPECT_EQ(WorkspaceSize::points(0), 14);
    EXPECT_DOUBLE_EQ((WorkspaceSize{740, 640, 9}.unit()), 19.0 / 14);
    EXPECT_DOUBLE_EQ((WorkspaceSize{740, 640, 5}.unit()), 19.0 / 14);
    EXPECT_DOUBLE_EQ((WorkspaceSize{740, 640, -7}.unit()), 12.0 / 14);
    // Compares finished metrics as well, so a formula that used the raw step instead of the
    // clamped one would show up here.
    const WorkspaceSize big{1440, 900, 9}, five{1440, 900, 5};
    EXPECT_DOUBLE_EQ(big.primary(), five.primary());
    EXPECT_DOUBLE_EQ(big.rowHeight(), five.rowHeight());
}

TEST(WorkspaceSizeTest, FontsHaveAnElevenPointFloor) {
    // Size 10 at the smallest step would be 10 * 12 / 14 = 8.57, so the floor of 11 applies.
    EXPECT_DOUBLE_EQ((WorkspaceSize{740, 640, -2}.fontSize(10)), 11);
    EXPECT_DOUBLE_EQ((WorkspaceSize{740, 640, 0}.fontSize(14)), 14);
    EXPECT_NEAR((WorkspaceSize{740, 640, -2}.fontSize(14)), 12, 1e-9);
    EXPECT_NEAR((WorkspaceSize{740, 640, 5}.fontSize(14)), 19, 1e-9);
    // Checks the floor on the QFont itself, not only on the computed number.
    EXPECT_NEAR(fontPoints(WorkspaceSize{740, 640, -2}.font(10)), 11, 0.01);
    const QFont semibold = WorkspaceSize{}.font(14, QFont::DemiBold);
    EXPECT_NEAR(fontPoints(semibold), 14, 0.01);
    EXPECT_EQ(semibold.weight(), QFont::DemiBold);
    EXPECT_EQ(semibold.family(), QStringLiteral("Noto Sans"));
}

TEST(WorkspaceSizeTest, NothingGrowsAboveTheCanvasLimit) {
    // The first width is the limit itself, so the loop covers the boundary as well as sizes far
    // beyond it.
    for (double width : {1880.0, 2400.0, 5000.0}) {
        const WorkspaceSize s{width, 1000, 0};
        EXPECT_EQ(s.canvas(), 1880);
        EXPECT_EQ(s.gutter(), 56);
        EXPECT_EQ(s.side(), 488);
        EXPECT_DOUBLE_EQ(s.primary(), (WorkspaceSize{1880, 1000, 0}.primary()));
    }
}

TEST(WorkspaceSizeTest, SideNeverBelowItsFloorAndWideNeedsRoom) {
    // The floor does not shrink with the step. Scaled by 12 / 14 it would be about 247, yet 288 is
    // expected at step -2.
    EXPECT_EQ((WorkspaceSize{900, 700, -2}.side()), 288);
    EXPECT_EQ((WorkspaceSize{400, 700, -2}.side()), 288);
    EXPECT_TRUE((WorkspaceSize{960, 660, 0}.wide()));
    EXPECT_TRUE((WorkspaceSize{960, 660, 0}.compact()));
    EXPECT_FALSE((WorkspaceSize{760, 584, 0}.wide()));
}

// From 40 at 1100, each further 110 adds one: 1430 is 330 more and gives 43, and 1870 is 770 more
// and gives 47. The canvas stops at 1880, where the same slope would give 47.09, so the exact 47
// at width 3000 shows that the height has an upper end of its own.
TEST(WorkspaceSizeTest, RowHeightRisesOnePointPer110OfCanvas) {
    EXPECT_DOUBLE_EQ((WorkspaceSize{1100, 800, 0}.rowHeight()), 40);
    EXPECT_DOUBLE_EQ((WorkspaceSize{1210, 800, 0}.rowHeight()), 41);
    EXPECT_DOUBLE_EQ((WorkspaceSize{1430, 800, 0}.rowHeight()), 43);
    EXPECT_DOUBLE_EQ((WorkspaceSize{1870, 800, 0}.rowHeight()), 47);
    EXPECT_DOUBLE_EQ((WorkspaceSize{3000, 800, 0}.rowHeight()), 47);
}

// Here the unit is an input, unlike in WorkspaceRow, where it is an expected result.
struct WelcomeRow {
    double width, height, unit;
    double margin, span, gap, title, measure, columnGap, columnWidth;
};

// The span is the width less two margins, 740 - 72 = 668. Three columns with two gaps share it:
// (668 - 2 * 30.73) / 3 = 202.18.
const WelcomeRow kWelcome[] = {
    {740, 640, 1, 36, 668, 24.96, 29, 415, 30.73, 202.18},
    {1200, 800, 1, 94.8, 1010.4, 31.2, 44, 588, 46.48, 305.81},
    {2000, 1200, 1, 180, 1640, 46, 48, 720, 64, 504},
};

TEST(WelcomeSizeTest, WorkedValues) {
    for (const WelcomeRow& row : kWelcome) {
        const WelcomeSize s{row.width, row.height, row.unit};
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        EXPECT_NEAR(s.margin(), row.margin, kRounding);
        EXPECT_NEAR(s.span(), row.span, kRounding);
        EXPECT_NEAR(s.gap(), row.gap, kRounding);
        EXPECT_NEAR(s.title(), row.title, kRounding);
        EXPECT_NEAR(s.measure(), row.measure, kRounding);
        EXPECT_NEAR(s.columnGap(), row.columnGap, kRounding);
        EXPECT_NEAR(s.columnWidth(), row.columnWidth, kRounding);
        EXPECT_FALSE(s.stacked());
    }
}

TEST(WelcomeSizeTest, SpanIsNeverBelowOneAndNarrowColumnsStack) {
    // With no width there is nothing left between the margins, and the floor of 1 keeps the span
    // positive for what is computed from it.
    EXPECT_EQ((WelcomeSize{0, 640, 1}.span()), 1);
    EXPECT_TRUE(std::isfinite(WelcomeSize{0, 0, 1}.columnWidth()));
    EXPECT_TRUE((WelcomeSize{500, 640, 1}.stacked()));
    // A larger unit shrinks the gap and grows the title.
    EXPECT_NEAR((WelcomeSize{740, 640, 1.5}.gap()), 12, 1e-9);
    // The title grows more slowly than the unit: 1.5 times the unit gives 1.2 times the size, 29
    // to 34.8.
    EXPECT_NEAR((WelcomeSize{740, 640, 1.5}.title()), 29 * 1.2, 1e-9);
}

TEST(WelcomeSizeTest, PanoramaFrames) {
    struct Case {
        QSizeF container;
        bool night;
        QRectF frame;
    };
    // The picture keeps a 3 to 1 shape and covers the view. At 800 x 500 it is 1500 wide, and
    // placing the sun gives x = 0.73 * 800 - 0.711 * 1500 = -482.5. At 1000 x 400 by night the
    // same sum is 710 - 927.6 = -217.6, which is held at 1000 - 1200 = -200.
    const Case cases[] = {
        {{800, 500}, false, {-482.5, 0, 1500, 500}},
        {{1200, 400}, false, {0, 0, 1200, 400}},
        {{1200, 400}, true, {0, 0, 1200, 400}},
        // Wide and low: the picture is as wide as the view and rises by 28 % of its overflow.
        {{1500, 200}, false, {0, (200 - 500) * 0.28, 1500, 500}},
        // The moon would stand at 71 %, but the picture's right edge may not come inside.
        {{1000, 400}, true, {-200, 0, 1200, 400}},
        // Narrow and tall: three times as wide as the view is tall, the moon at 71 %.
        {{300, 600}, true, {0.71 * 300 - 0.773 * 1800, 0, 1800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.container.width() << " x " << c.container.height()
                                        << (c.night ? " night" : " day"));
        const QRectF f = WelcomeSize::panorama(c.container, c.night);
        EXPECT_NEAR(f.x(), c.frame.x(), 1e-9);
        EXPECT_NEAR(f.y(), c.frame.y(), 1e-9);
        EXPECT_NEAR(f.width(), c.frame.width(), 1e-9);
        EXPECT_NEAR(f.height(), c.frame.height(), 1e-9);
        // Whatever the position of the sun or moon, the picture must reach both sides of the view,
        // or a bare strip would show. The small allowance is for floating-point rounding.
        EXPECT_LE(f.left(), 0);
        EXPECT_GE(f.right(), c.container.width() - 1e-9);
    }
}

TEST(WelcomeSizeTest, PanoramaPutsTheSunWhereThePictureAllows) {
    // 900 x 500: the picture is 1500 wide; the sun at 0.711 of it lands at 0.73 of the view.
    const QRectF f = WelcomeSize::panorama({900, 500}, false);
    // Unclamped case: x is 657 - 1066.5 = -409.5, above the lowest allowed value of 900 - 1500 =
    // -600, so the sun lands exactly where it is wanted.
    EXPECT_NEAR(f.x() + 0.711 * f.width(), 0.73 * 900, 1e-9);
    const QRectF n = WelcomeSize::panorama({900, 500}, true);
    EXPECT_NEAR(n.x() + 0.773 * n.width(), 0.71 * 900, 1e-9);
}

} // namespace
