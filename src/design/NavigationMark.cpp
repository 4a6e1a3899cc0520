// The line drawings that mark the pages of the sidebar.
#include "design/NavigationMark.h"

#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Builds the mark of a page as a path on a 20 by 20 grid and scales it to the requested size.
// NavigationMark::path() takes the drawing from grid(), which picks it by page and composes it
// from Qt's shapes and three helpers: polyline() for joined strokes, segment() for single ones and
// polar() for points around the centre. polyline() reads its first point without a check, so its
// list must not be empty.
void polyline(QPainterPath& path, std::initializer_list<QPointF> points) {
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
}

void segment(QPainterPath& path, QPointF from, QPointF to) {
    polyline(path, {from, to});
}

// Measured from the grid's centre (10, 10); with y pointing down, polar(6.8, 90) is (10, 16.8),
// below the centre.
QPointF polar(double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {10 + radius * std::cos(a), 10 + radius * std::sin(a)};
}

QPainterPath grid(std::optional<Page> page) {
    QPainterPath p;
    if (!page) {
        // Each dot is 1.1 wide, so these left edges put the centres at 4, 10 and 16.
        for (double x : {3.45, 9.45, 15.45})
            p.addEllipse(QRectF(x, 9.45, 1.1, 1.1));
        return p;
    }
    switch (*page) {
    case Page::today:
        p.addEllipse(QRectF(6, 6, 8, 8));
        // Eight rays, 45 degrees apart, start 6.8 from the centre and so stay clear of the disc,
        // whose radius is 4.
        for (int i = 0; i < 8; ++i)
            segment(p, polar(6.8, 45.0 * i), polar(8.3, 45.0 * i));
        break;
    case Page::inbox:
        // The outline closes at its starting point (2, 10), then the same stroke goes on across
        // the inside to (18, 10).
        polyline(p, {{2, 10},
                     {5, 4},
                     {15, 4},
                     {18, 10},
                     {18, 15},
                     {17, 16},
                     {3, 16},
                     {2, 15},
                     {2, 10},
                     {7, 10},
                     {8.5, 12.5},
                     {11.5, 12.5},
                     {13, 10},
                     {18, 10}});
        break;
    case Page::week:
        p.addRoundedRect(QRectF(3, 4, 14, 13), 2.5, 2.5);
        segment(p, {3, 8}, {17, 8});
        segment(p, {6.5, 2.5}, {6.5, 5.5});
        segment(p, {13.5, 2.5}, {13.5, 5.5});
        break;
    case Page::season:
        polyline(p, {{2, 7}, {10, 3}, {18, 7}, {10, 11}, {2, 7}});
        polyline(p, {{2, 12}, {10, 16}, {18, 12}});
        break;
    case Page::year:
        for (QPointF at : {QPointF(3, 3), QPointF(11, 3), QPointF(3, 11), QPointF(11, 11)})
            p.addRoundedRect(QRectF(at, QSizeF(6, 6)), 1.5, 1.5);
        break;
    case Page::notes:
        p.addRoundedRect(QRectF(4, 2.5, 12, 15), 2, 2);
        segment(p, {7, 7}, {13, 7});
        segment(p, {7, 10.5}, {11, 10.5});
        break;
    case Page::review:
        polyline(p, {{3.5, 10}, {8, 14.5}, {16.5, 5.5}});
        break;
    case Page::archive:
        p.addRoundedRect(QRectF(2, 3.5, 16, 4), 1, 1);
        polyline(p, {{4, 7.5}, {4, 15}, {5, 16}, {15, 16}, {16, 15}, {16, 7.5}});
        segment(p, {8, 10.5}, {12, 10.5});
        break;
    case Page::projects:
    case Page::folder:
        polyline(p, {{2, 6},
                     {2, 15},
                     {3.5, 16.5},
                     {16.5, 16.5},
                     {18, 15},
                     {18, 6},
                     {10, 6},
                     {8, 4},
                     {3.5, 4},
                     {2, 5.5},
                     {2, 6}});
        break;
    case Page::settings:
        // The lines stop at the edges of the circles, here x = 5 and x = 9, so no stroke runs
        // through a knob.
        segment(p, {2, 6}, {5, 6});
        p.addEllipse(QRectF(5, 4, 4, 4));
        segment(p, {9, 6}, {18, 6});
        segment(p, {2, 14}, {11, 14});
        p.addEllipse(QRectF(11, 12, 4, 4));
        segment(p, {15, 14}, {18, 14});
        break;
    case Page::restart: {
        // Angles grow clockwise on screen (y points down); Qt's arcs grow the other way.
        const QRectF circle(3, 3, 14, 14);
        // The arc starts at the upper left, about (4.3, 6), next to the arrow's corner. The
        // negative sweep takes it 295 degrees clockwise and leaves a gap of 65 degrees on the
        // left.
        p.arcMoveTo(circle, 145);
        p.arcTo(circle, 145, -295);
        polyline(p, {{4.2, 2}, {4.2, 6}, {8.2, 6}});
        break;
    }
    case Page::focus:
        p.addEllipse(QRectF(2.5, 2.5, 15, 15));
        p.addEllipse(QRectF(7, 7, 6, 6));
        break;
    }
    return p;
}

} // namespace

QPainterPath NavigationMark::path(const QRectF& rect) const {
    // Width and height scale separately, so a rectangle that is not square stretches the mark; at
    // 30 by 30 the centre lands on (15, 15).
    return QTransform::fromScale(rect.width() / 20, rect.height() / 20).map(grid(page));
}
