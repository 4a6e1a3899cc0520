// The drawings of the symbol images, on the 20 × 20 grid of the navigation marks.
#include "design/NavigationMark.h"
#include "design/Symbols.h"

#include <QHash>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

using Symbols::Drawing;

// Builds the table from symbol name to drawing. Small helpers turn points, circles and angles into
// paths on the grid, where y grows downwards. Each entry pairs a path to be stroked with a path to
// be filled, and either may be empty. Marks of several parts are gathered into one path with
// addPath, so one stroke draws them together. The last six entries take their lines from
// NavigationMark instead.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath p;
    auto it = points.begin();
    // The first point is read without a check, so the list must hold at least one.
    p.moveTo(*it);
    for (++it; it != points.end(); ++it)
        p.lineTo(*it);
    return p;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

// Closing joins the last point to the first with a proper corner; repeating the first point by
// hand would leave two line ends there.
QPainterPath closed(std::initializer_list<QPointF> points) {
    QPainterPath p = polyline(points);
    p.closeSubpath();
    return p;
}

// Angles run clockwise on screen because y grows downwards: 0 is right, 90 is down, -90 is up.
// Around (10, 10) with radius 8, -90 gives (10, 2).
QPointF polar(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

/// A line's outline, for cutting a mark out of a filled area.
QPainterPath outline(const QPainterPath& line, double width) {
    // Round caps and joins match linePen(), so a cut-out has the same ends and corners as a drawn
    // line.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// Ten corners, 36° apart, alternate between the outer and the inner radius, beginning with the top
// tip. With centre (10, 10.6) and outer radius 8.2 the first corner is (10, 2.4); the next lies at
// -54° on the inner radius.
QPainterPath star(QPointF centre, double outer, double inner) {
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const QPointF at = polar(centre, i % 2 ? inner : outer, -90 + 36.0 * i);
        i ? p.lineTo(at) : p.moveTo(at);
    }
    p.closeSubpath();
    return p;
}

/// A four-pointed sparkle, filled.
QPainterPath sparkle(QPointF c, double r) {
    // The four tips lie at distance r from c. Each side is a curve with c as its control point,
    // which pulls it inwards and gives the narrow points.
    QPainterPath p;
    p.moveTo(c.x(), c.y() - r);
    p.quadTo(c, {c.x() + r, c.y()});
    p.quadTo(c, {c.x(), c.y() + r});
    p.quadTo(c, {c.x() - r, c.y()});
    p.quadTo(c, {c.x(), c.y() - r});
    p.closeSubpath();
    return p;
}

// Keeps the part of the first disc that lies outside the second. The circles must cross to leave
// two horns: for "moon" the centres are about 5.8 apart, between 7.2 − 5.8 = 1.4 and 7.2 + 5.8 =
// 13.
QPainterPath crescent(QPointF centre, double radius, QPointF cutCentre, double cutRadius) {
    return circle(centre, radius).subtracted(circle(cutCentre, cutRadius));
}

// Used both as a drawn line and as a cut-out, so the tick sits at the same place in the outlined
// and the filled circle.
QPainterPath checkLine() {
    return polyline({{6.3, 10.4}, {8.9, 13}, {13.8, 7.2}});
}

QPainterPath person(QPointF head, double headRadius, double left, double right, double top,
                    double bottom) {
    QPainterPath p = circle(head, headRadius);
    const double mid = (left + right) / 2;
    p.moveTo(left, bottom);
    p.cubicTo(left, top + 1.5, mid - (right - left) * 0.25, top, mid, top);
    p.cubicTo(mid + (right - left) * 0.25, top, right, top + 1.5, right, bottom);
    p.closeSubpath();
    return p;
}

} // namespace

namespace Symbols {

// Each value lists the lines first and the areas second. Names must be unique, since a second
// insert under the same name replaces the first.
QHash<QString, Drawing> makeDrawings() {
    QHash<QString, Drawing> d;
    // The marks borrowed from NavigationMark are laid out in this rectangle, so they share the
    // units of the other drawings and paint() can scale them all alike.
    const QRectF grid(0, 0, 20, 20);
    const QPointF middle(10, 10);

    // Lines and arrows.
    {
        QPainterPath p = polyline({{16, 4.5}, {16, 11}, {4.5, 11}});
        // The head is a subpath of its own whose middle point is the shaft's end, (4.5, 11), so
        // the two meet at the tip.
        p.addPath(polyline({{8.3, 7.2}, {4.5, 11}, {8.3, 14.8}}));
        d.insert(QStringLiteral("return"), {p, {}});
    }
    d.insert(QStringLiteral("checkmark"), {polyline({{4, 10.5}, {8, 14.5}, {16, 5.5}}), {}});
    {
        QPainterPath p = polyline({{5, 5}, {15, 15}});
        p.addPath(polyline({{15, 5}, {5, 15}}));
        d.insert(QStringLiteral("xmark"), {p, {}});
    }
    d.insert(QStringLiteral("chevron.left"), {polyline({{12.5, 4}, {6.8, 10}, {12.5, 16}}), {}});
    // Mirror image of "chevron.left" about x = 10 (12.5 becomes 7.5, 6.8 becomes 13.2); change the
    // two together.
    d.insert(QStringLiteral("chevron.right"), {polyline({{7.5, 4}, {13.2, 10}, {7.5, 16}}), {}});
    d.insert(QStringLiteral("chevron.down"), {polyline({{4, 7.3}, {10, 13}, {16, 7.3}}), {}});
    {
        QPainterPath p = polyline({{10, 3.5}, {10, 16.5}});
        p.addPath(polyline({{3.5, 10}, {16.5, 10}}));
        d.insert(QStringLiteral("plus"), {p, {}});
    }
    {
        QPainterPath p = polyline({{6, 14}, {14, 6}});
        p.addPath(polyline({{7.5, 6}, {14, 6}, {14, 12.5}}));
        d.insert(QStringLiteral("arrow.up.right"), {p, {}});
    }
    {
        QPainterPath p;
        // Runs left along the bottom, turns back through two curves that meet at (3, 11), and
        // returns along y = 6.5 to the tip, where the head is added.
        p.moveTo(10.5, 15.5);
        p.lineTo(7.5, 15.5);
        p.cubicTo(4.7, 15.5, 3, 13.6, 3, 11);
        p.cubicTo(3, 8.4, 4.7, 6.5, 7.5, 6.5);
        p.lineTo(16.5, 6.5);
        p.addPath(polyline({{13, 3}, {16.5, 6.5}, {13, 10}}));
        d.insert(QStringLiteral("arrow.uturn.forward"), {p, {}});
    }
    {
        // The dots are areas, not lines, so they are filled and keep their size when the line
        // weight changes.
        QPainterPath dots;
        for (double x : {4.0, 10.0, 16.0})
            dots.addPath(circle({x, 10}, 1.35));
        d.insert(QStringLiteral("ellipsis"), {{}, dots});
    }
    {
        QPainterPath lines, dots;
        for (double y : {5.0, 10.0, 15.0}) {
            lines.addPath(polyline({{7.5, y}, {17, y}}));
            dots.addPath(circle({3.8, y}, 1.25));
        }
        d.insert(QStringLiteral("list.bullet"), {lines, dots});
    }

    // Circles and what they hold.
    d.insert(QStringLiteral("circle"), {circle(middle, 8), {}});
    {
        QPainterPath p = circle(middle, 8);
        p.addPath(checkLine());
        d.insert(QStringLiteral("checkmark.circle"), {p, {}});
    }
    {
        // One tint only: the tick is cut out of the disc so the background shows through.
        const QPainterPath disc = circle(middle, 8.72);
        // The disc's radius matches the outlined circle's outer edge: radius 8 plus half of the
        // 1.44 line is 8.72.
        d.insert(QStringLiteral("checkmark.circle.fill"),
                 {{}, disc.subtracted(outline(checkLine(), 1.6))});
    }
    {
        QPainterPath p = circle(middle, 8);
        p.addPath(polyline({{8.2, 7}, {8.2, 13}}));
        p.addPath(polyline({{11.8, 7}, {11.8, 13}}));
        d.insert(QStringLiteral("pause.circle"), {p, {}});
    }
    {
        const QPainterPath triangle = closed({{8.3, 6.7}, {13.7, 10}, {8.3, 13.3}});
        QPainterPath p = circle(middle, 8);
        p.addPath(triangle);
        // The triangle is both stroked and filled, so the stroke rounds the corners of the filled
        // shape.
        d.insert(QStringLiteral("play.circle"), {p, triangle});
    }
    {
        QPainterPath p = circle(middle, 8);
        p.addPath(polyline({{10, 5.5}, {10, 10}, {13.3, 12}}));
        d.insert(QStringLiteral("clock"), {p, {}});
    }
    {
        QPainterPath p = circle({10, 11}, 6.8);
        p.addPath(polyline({{10, 11}, {10, 7.3}}));
        p.addPath(polyline({{8, 1.8}, {12, 1.8}}));
        // The stem ends at y = 4.2, the top of the dial: 11 − 6.8.
        p.addPath(polyline({{10, 1.8}, {10, 4.2}}));
        d.insert(QStringLiteral("timer"), {p, {}});
    }
    {
        QPainterPath p = circle(middle, 8);
        p.addPath(circle(middle, 4));
        d.insert(QStringLiteral("target"), {p, circle(middle, 1.2)});
    }
    {
        QPainterPath p = circle({8.3, 8.3}, 5.2);
        // The rim crosses the diagonal at 8.3 + 5.2 × 0.707 ≈ 11.98, so a handle from 12.1 begins
        // within the rim's stroke and leaves no gap.
        p.addPath(polyline({{12.1, 12.1}, {16.8, 16.8}}));
        d.insert(QStringLiteral("magnifyingglass"), {p, {}});
    }

    // Sky.
    {
        QPainterPath p = circle(middle, 3.6);
        // Eight rays, 45° apart. They begin at radius 5.9, well outside the disc's 3.6, so a gap
        // remains even with the line width and round caps.
        for (int i = 0; i < 8; ++i)
            p.addPath(polyline({polar(middle, 5.9, 45.0 * i), polar(middle, 8.2, 45.0 * i)}));
        d.insert(QStringLiteral("sun.max"), {p, {}});
    }
    {
        QPainterPath p = polyline({{2, 16}, {18, 16}});
        const QRectF sun(5.5, 9.5, 9, 9);
        // Moves to the arc's left end first; without this, arcTo would draw a line to it from the
        // horizon's end. Qt counts arc angles counter-clockwise, so a sweep of -180 from 180 goes
        // over the top: from (5.5, 14) through (10, 9.5) to (14.5, 14).
        p.arcMoveTo(sun, 180);
        p.arcTo(sun, 180, -180);
        p.addPath(polyline({{10, 8}, {10, 2.5}}));
        p.addPath(polyline({{8.2, 4.3}, {10, 2.5}, {11.8, 4.3}}));
        p.addPath(polyline({{3.6, 10.2}, {5.2, 11.4}}));
        p.addPath(polyline({{16.4, 10.2}, {14.8, 11.4}}));
        d.insert(QStringLiteral("sunrise"), {p, {}});
    }
    d.insert(QStringLiteral("moon"), {crescent({9.5, 10.5}, 7.2, {13.8, 6.6}, 5.8), {}});
    {
        QPainterPath stars = sparkle({14.6, 4.4}, 2.6);
        stars.addPath(sparkle({17, 9.6}, 1.7));
        d.insert(QStringLiteral("moon.stars"), {crescent({8, 12}, 6, {11.6, 8.8}, 4.8), stars});
    }
    d.insert(QStringLiteral("star"), {star({10, 10.6}, 8.2, 3.6), {}});
    {
        const QPainterPath shape = star({10, 10.6}, 8.2, 3.6);
        // Stroking as well as filling gives this star the same outer edge as "star"; a fill alone
        // would be half a line smaller all round.
        d.insert(QStringLiteral("star.fill"), {shape, shape});
    }

    // People.
    d.insert(QStringLiteral("person"), {person({10, 5.8}, 3.1, 3.5, 16.5, 11, 17), {}});
    {
        QPainterPath p = person({7.4, 6.4}, 2.6, 2, 12.8, 11.3, 16.5);
        p.addPath(circle({13.6, 5.1}, 2.3));
        // The second figure's body is left open towards the first one: it starts at x = 13.8 and
        // ends at x = 15, to the right of the first body's edge at 12.8.
        p.moveTo(13.8, 9.8);
        p.cubicTo(16.4, 9.9, 18.2, 11.5, 18.2, 14.6);
        p.lineTo(15, 14.6);
        d.insert(QStringLiteral("person.2"), {p, {}});
    }

    // Things.
    {
        QPainterPath p = closed({{4, 16}, {5, 12}, {13.5, 3.5}, {16.5, 6.5}, {8, 15}});
        // The band ends exactly on the pencil's long edges: x + y is 17 along one and 23 along the
        // other.
        p.addPath(polyline({{11.6, 5.4}, {14.6, 8.4}}));
        d.insert(QStringLiteral("pencil"), {p, {}});
    }
    {
        QPainterPath p;
        p.addRoundedRect(QRectF(2, 4.5, 16, 11), 2, 2);
        p.addPath(polyline({{2.8, 5.6}, {10, 11}, {17.2, 5.6}}));
        d.insert(QStringLiteral("envelope"), {p, {}});
    }
    {
        QPainterPath p;
        p.addRoundedRect(QRectF(4, 9, 12, 8.5), 2, 2);
        p.moveTo(6.6, 9);
        p.lineTo(6.6, 6.6);
        // The curve does not reach its control points: it peaks at 6.6 − 0.75 × 4.4 = 3.3. Both
        // ends of the shackle stand on the body's top edge, y = 9.
        p.cubicTo(6.6, 2.2, 13.4, 2.2, 13.4, 6.6);
        p.lineTo(13.4, 9);
        d.insert(QStringLiteral("lock"), {p, {}});
    }
    {
        QPainterPath p = closed({{4.5, 2.5}, {11.5, 2.5}, {15.5, 6.5}, {15.5, 17.5}, {4.5, 17.5}});
        p.addPath(polyline({{11.5, 2.5}, {11.5, 6.5}, {15.5, 6.5}}));
        p.addPath(polyline({{7.2, 10.2}, {12.8, 10.2}}));
        p.addPath(polyline({{7.2, 13.4}, {12.8, 13.4}}));
        d.insert(QStringLiteral("doc.text"), {p, {}});
    }
    {
        QPainterPath p;
        p.moveTo(10, 5.5);
        p.cubicTo(8, 4, 5, 3.8, 2.5, 4.5);
        p.lineTo(2.5, 15.5);
        p.cubicTo(5, 14.8, 8, 15, 10, 16.5);
        // Goes back to the top of the spine for the right page, whose x values mirror the left
        // page about x = 10: 8 and 12, 5 and 15, 2.5 and 17.5.
        p.moveTo(10, 5.5);
        p.cubicTo(12, 4, 15, 3.8, 17.5, 4.5);
        p.lineTo(17.5, 15.5);
        p.cubicTo(15, 14.8, 12, 15, 10, 16.5);
        p.addPath(polyline({{10, 5.5}, {10, 16.5}}));
        d.insert(QStringLiteral("book"), {p, {}});
    }
    {
        QPainterPath p;
        p.moveTo(12.6, 7.4);
        p.lineTo(12.6, 13.8);
        p.cubicTo(12.6, 17.2, 6.8, 17.2, 6.8, 13.8);
        p.lineTo(6.8, 5.6);
        p.cubicTo(6.8, 2.8, 11, 2.8, 11, 5.6);
        p.lineTo(11, 13.4);
        p.cubicTo(11, 14.9, 8.4, 14.9, 8.4, 13.4);
        p.lineTo(8.4, 7.4);
        // The clip is drawn upright and then turned. The calls act on a point in reverse order:
        // the grid's middle moves to the origin, the point turns by 40°, and the middle moves
        // back. Without the two translations the clip would swing about the corner (0, 0).
        QTransform tilt;
        tilt.translate(10, 10);
        tilt.rotate(40);
        tilt.translate(-10, -10);
        d.insert(QStringLiteral("paperclip"), {tilt.map(p), {}});
    }
    {
        QPainterPath p;
        p.addRoundedRect(QRectF(2, 6.5, 16, 8), 2, 2);
        p.addPath(polyline({{4.8, 10.5}, {9.5, 10.5}}));
        d.insert(QStringLiteral("externaldrive"), {p, circle({14.6, 10.5}, 1.1)});
    }
    {
        QPainterPath p = circle(middle, 2.6);
        // Eight teeth on a ring: each a short flat-topped bump between two notches.
        const int teeth = 8;
        for (int i = 0; i < teeth; ++i) {
            const double a = 360.0 / teeth * i;
            const QPointF from = polar(middle, 5.6, a - 13);
            i ? p.lineTo(from) : p.moveTo(from);
            p.lineTo(polar(middle, 7.9, a - 9));
            p.lineTo(polar(middle, 7.9, a + 9));
            p.lineTo(polar(middle, 5.6, a + 13));
            // Draws the floor up to where the next tooth begins. Tooth 0 has its points at -13,
            // -9, 9 and 13 degrees and ends at 45 − 13 = 32, the start of tooth 1, so the lineTo
            // that opens each later turn adds no length. The last turn ends at 347, which is -13
            // again.
            p.lineTo(polar(middle, 5.6, a + 360.0 / teeth - 13));
        }
        p.closeSubpath();
        d.insert(QStringLiteral("gearshape"), {p, {}});
    }
    {
        // The frame stays open from (11, 3.5) to (16.5, 9), because the pencil crosses that
        // corner.
        QPainterPath p = polyline({{11, 3.5},
                                   {5, 3.5},
                                   {3.5, 5},
                                   {3.5, 15},
                                   {5, 16.5},
                                   {15, 16.5},
                                   {16.5, 15},
                                   {16.5, 9}});
        p.addPath(closed({{8.6, 11.4}, {9.2, 9.1}, {15.6, 2.7}, {17.3, 4.4}, {10.9, 10.8}}));
        d.insert(QStringLiteral("square.and.pencil"), {p, {}});
    }
    {
        QPainterPath p;
        p.addRoundedRect(QRectF(2.5, 6.5, 11, 11), 2, 2);
        // Only the top and right edges of the rear sheet are drawn, 3 units above and 3.5 units to
        // the right of the front one, so it appears to lie behind.
        p.addPath(polyline({{6.5, 3.5}, {15.5, 3.5}, {17, 5}, {17, 13.5}}));
        d.insert(QStringLiteral("square.stack"), {p, {}});
    }
    {
        // Three points joined into a triangle, its last side dotted.
        const QPointF a(4, 15.5), b(10, 4.5), c(16, 15.5);
        QPainterPath lines = polyline({a, b, c});
        QPainterPath dots = circle(a, 2.1);
        dots.addPath(circle(b, 2.1));
        dots.addPath(circle(c, 2.1));
        // The polyline leaves the side from a to c open. The corner discs reach x = 6.1 and x =
        // 13.9, and the three small dots fit between them.
        for (double x : {7.6, 10.0, 12.4})
            dots.addPath(circle({x, 15.5}, 0.75));
        d.insert(QStringLiteral("point.3.connected.trianglepath.dotted"), {lines, dots});
    }
    // Marks shared with the navigation: the folder, tray, calendar, grid, archive box and the
    // counter-clockwise arrow are the marks of the folder, inbox, week, year, archive and
    // restart pages.
    d.insert(QStringLiteral("folder"), {NavigationMark{Page::folder}.path(grid), {}});
    d.insert(QStringLiteral("tray"), {NavigationMark{Page::inbox}.path(grid), {}});
    d.insert(QStringLiteral("calendar"), {NavigationMark{Page::week}.path(grid), {}});
    d.insert(QStringLiteral("square.grid.2x2"), {NavigationMark{Page::year}.path(grid), {}});
    d.insert(QStringLiteral("archivebox"), {NavigationMark{Page::archive}.path(grid), {}});
    d.insert(QStringLiteral("arrow.counterclockwise"),
             {NavigationMark{Page::restart}.path(grid), {}});
    return d;
}

} // namespace Symbols
