// Navigation marks: their geometry on the grid, and the icon's size, line and colour.
#include "DesignTestSupport.h"

#include "design/Color.h"
#include "design/NavigationMark.h"
#include "design/SidebarIcon.h"
#include "design/Symbols.h"

#include <QPainterPath>

#include <vector>

namespace {

using design_test::LookTest;

// The marks are designed on a 20 x 20 grid, so with this rectangle the path coordinates equal the
// design coordinates without scaling.
const QRectF kGrid(0, 0, 20, 20);

// Returns the raw path elements. A curve contributes its control points too, so comparing the list
// with corner points only works for marks made of straight lines.
std::vector<QPointF> points(const QPainterPath& path) {
    std::vector<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.push_back(path.elementAt(i));
    return out;
}

/// The straight segments that open a subpath: a move followed by a line.
std::vector<std::pair<QPointF, QPointF>> openingSegments(const QPainterPath& path) {
    std::vector<std::pair<QPointF, QPointF>> out;
    // Only the first line after a move is taken. Subpaths that start with a curve, such as discs
    // and arcs, drop out, and so do the later lines of a polyline. An empty path gives an empty
    // list.
    for (int i = 0; i + 1 < path.elementCount(); ++i)
        if (path.elementAt(i).isMoveTo() && path.elementAt(i + 1).isLineTo())
            out.emplace_back(path.elementAt(i), path.elementAt(i + 1));
    return out;
}

// The default tolerance suits expected values written to six decimals; points on curves need a
// wider one.
void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-5) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// The rays run from 6.8 to 8.3 units from the centre (10, 10), one every 45 degrees. They start at
// the right and go clockwise on the screen, because y points down. The first diagonal start is 10
// + 6.8 * cos 45° = 14.808326. The comparison is by index, so the drawing order matters.
TEST(NavigationMarkTest, SunRays) {
    const auto rays = openingSegments(NavigationMark{Page::today}.path(kGrid));
    const std::pair<QPointF, QPointF> expected[] = {
        {{16.8, 10}, {18.3, 10}}, {{14.808326, 14.808326}, {15.868986, 15.868986}},
        {{10, 16.8}, {10, 18.3}}, {{5.191674, 14.808326}, {4.131014, 15.868986}},
        {{3.2, 10}, {1.7, 10}},   {{5.191674, 5.191674}, {4.131014, 4.131014}},
        {{10, 3.2}, {10, 1.7}},   {{14.808326, 5.191674}, {15.868986, 4.131014}},
    };
    // Fatal, so that the loop cannot index past the eight expected rays.
    ASSERT_EQ(rays.size(), 8u);
    for (size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(rays[i].first, expected[i].first);
        expectNear(rays[i].second, expected[i].second);
    }
    // The sun's disc fills (6, 6, 8, 8).
    const QRectF disc =
        NavigationMark{Page::today}.path(kGrid).toSubpathPolygons().front().boundingRect();
    // The disc is taken as the first subpath, so it has to be drawn before the rays.
    EXPECT_NEAR(disc.left(), 6, 1e-6);
    EXPECT_NEAR(disc.width(), 8, 1e-6);
}

TEST(NavigationMarkTest, TrayFollowsItsPoints) {
    // The outline starts at (2, 10). The last six points cross the tray from its left edge to its
    // right edge, dipping to y = 12.5 in the middle.
    const std::vector<QPointF> expected = {{2, 10},     {5, 4},       {15, 4},  {18, 10}, {18, 15},
                                           {17, 16},    {3, 16},      {2, 15},  {2, 10},  {7, 10},
                                           {8.5, 12.5}, {11.5, 12.5}, {13, 10}, {18, 10}};
    const auto actual = points(NavigationMark{Page::inbox}.path(kGrid));
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectNear(actual[i], expected[i]);
}

TEST(NavigationMarkTest, RestartArcLeavesTheLeftOpen) {
    const QPainterPath path = NavigationMark{Page::restart}.path(kGrid);
    const double pi = 3.14159265358979323846;
    // Angles grow clockwise on the screen: -145° is at the upper left and 150° at the lower left.
    // The arc between them covers 295° and leaves 65° open.
    auto onCircle = [&](double degrees) {
        return QPointF(10 + 7 * std::cos(degrees * pi / 180),
                       10 + 7 * std::sin(degrees * pi / 180));
    };
    // The tolerance is wider here because Qt builds arcs from Bézier curves, which only
    // approximate a circle.
    expectNear(path.elementAt(0), onCircle(-145), 0.005);
    const auto segments = openingSegments(path);
    // The arc opens with a curve, so the arrow is the only subpath this helper finds.
    ASSERT_EQ(segments.size(), 1u);
    expectNear(segments[0].first, {4.2, 2});
    // The arc ends at 150° (lower left), just before the arrow's move.
    int arrow = 0;
    // The first element is the arc's own move and is skipped; the last move found starts the
    // arrow, and the element before it is the end of the arc.
    for (int i = 0; i < path.elementCount(); ++i)
        if (i > 0 && path.elementAt(i).isMoveTo()) arrow = i;
    expectNear(path.elementAt(arrow - 1), onCircle(150), 0.005);
    // It passes over the top (y = 3), the right (x = 17) and the bottom (y = 17), not the left.
    const QRectF bounds = QPainterPath(path).boundingRect();
    // The top of the bounds would not measure the arc, because the arrow starts at y = 2, above
    // the arc's highest point.
    EXPECT_NEAR(bounds.right(), 17, 0.05);
    EXPECT_NEAR(bounds.bottom(), 17, 0.05);
    // The point is 6.8 from the centre, inside the radius of 7, so a full circle would contain it.
    // An open path is closed by a straight chord for this test, here from about (4.27, 5.98) to
    // (3.94, 13.5), and the point lies to the left of it.
    EXPECT_FALSE(path.contains(QPointF(3.2, 10)));
}

TEST(NavigationMarkTest, ProjectsAndFolderAreTheSameFolder) {
    EXPECT_EQ(NavigationMark{Page::projects}.path(kGrid), NavigationMark{Page::folder}.path(kGrid));
    const auto folder = points(NavigationMark{Page::folder}.path(kGrid));
    ASSERT_EQ(folder.size(), 11u);
    expectNear(folder[6], {10, 6});
    expectNear(folder[7], {8, 4});
}

TEST(NavigationMarkTest, EveryPageHasAMarkAndNoPageIsThreeDots) {
    for (Page page : {Page::today, Page::inbox, Page::week, Page::season, Page::year,
                      Page::projects, Page::notes, Page::review, Page::archive, Page::folder,
                      Page::settings, Page::restart, Page::focus}) {
        SCOPED_TRACE(page.rawValue().toStdString());
        const QRectF bounds = NavigationMark{page}.path(kGrid).boundingRect();
        EXPECT_FALSE(bounds.isEmpty());
        // These are the bounds of the geometry without the pen's width. The small margin allows
        // for rounding in the curves.
        EXPECT_TRUE(kGrid.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bounds));
    }
    // A mark without a page falls back to three dots, each 1.1 wide and centred at x = 4, 10 and
    // 16 on the line y = 10.
    const QList<QPolygonF> dots = NavigationMark{}.path(kGrid).toSubpathPolygons();
    ASSERT_EQ(dots.size(), 3);
    const double lefts[] = {3.45, 9.45, 15.45};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(dots[i].boundingRect().left(), lefts[i], 1e-6);
        EXPECT_NEAR(dots[i].boundingRect().top(), 9.45, 1e-6);
        EXPECT_NEAR(dots[i].boundingRect().width(), 1.1, 1e-6);
    }
}

TEST(NavigationMarkTest, ScaledToTheRectangleNotMovedOrKeptSquare) {
    // The two axes scale separately: 34 / 20 = 1.7 across and 17 / 20 = 0.85 down.
    const auto stretched = points(NavigationMark{Page::review}.path(QRectF(0, 0, 34, 17)));
    ASSERT_EQ(stretched.size(), 3u);
    expectNear(stretched[0], {3.5 * 1.7, 10 * 0.85});
    expectNear(stretched[1], {8 * 1.7, 14.5 * 0.85});
    expectNear(stretched[2], {16.5 * 1.7, 5.5 * 0.85});
    // Only the rectangle's size counts. Its origin is ignored, so whoever draws the mark has to
    // move it into place.
    EXPECT_EQ(NavigationMark{Page::week}.path(QRectF(100, 50, 20, 20)),
              NavigationMark{Page::week}.path(kGrid));
}

class SidebarIconTest : public LookTest {};

TEST_F(SidebarIconTest, SizeAndLineFollowTheStepAndContrast) {
    SidebarIcon icon(Page::inbox);
    EXPECT_DOUBLE_EQ(icon.side(), 17);
    // The line is 0.072 of the side: 17 * 0.072 = 1.224.
    EXPECT_NEAR(icon.lineWidth(), 1.224, 1e-9);
    EXPECT_EQ(icon.sizeHint(), QSize(17, 17));

    icon.setSize(WorkspaceSize{740, 640, 5});
    // The side follows the text step, 17 * 19 / 14 = 23.07, and the line keeps its proportion to
    // it.
    EXPECT_NEAR(icon.side(), 23.07, 0.005);
    EXPECT_NEAR(icon.lineWidth(), 1.66, 0.005);
    // The hint is rounded up to whole pixels, so the mark is not cut off at the edge.
    EXPECT_EQ(icon.sizeHint(), QSize(24, 24));

    icon.setSize(WorkspaceSize{});
    Accessibility::shared().setIncreasedContrast(true);
    // Increased contrast makes the line a third thicker, 1.224 * 4 / 3 = 1.632, and leaves the
    // side alone.
    EXPECT_NEAR(icon.lineWidth(), 1.632, 1e-9);

    icon.resize(30, 20);
    // The mark keeps its size in a larger widget and is centred: (30 - 17) / 2 = 6.5 and (20 - 17)
    // / 2 = 1.5.
    EXPECT_EQ(icon.markRect(), QRectF(6.5, 1.5, 17, 17));
}

TEST_F(SidebarIconTest, WhiteOnASelectedRowElseTheAccent) {
    SidebarIcon icon(std::nullopt);
    EXPECT_EQ(icon.color(), Color::greenInk.resolve(false));
    Appearance::shared().setTheme(2);
    EXPECT_EQ(icon.color(), Color::greenInk.resolve(true));
    // Set while the dark theme is active, which shows that white wins over the themed accent.
    icon.setProminent(true);
    EXPECT_EQ(icon.color(), QColor(Qt::white));
}

TEST(SymbolLineTest, SharedLineStyle) {
    const QPen pen = Symbols::linePen(Qt::black, 1.5);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(pen.miterLimit(), 10);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    // Read with widthF because width() returns an integer and would lose the half.
    EXPECT_EQ(pen.widthF(), 1.5);
}

} // namespace
