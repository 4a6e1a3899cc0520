#pragma once
// The symbol images of the interface, drawn in code: one registry from name to drawing.

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QStringList>

class QFont;
class QPainter;

// Code names a symbol with a string literal on the same line as the call that takes it
// (`Glyph`, `Symbols::…`, `setSymbol`), so the test that every name has a drawing finds it.

namespace Symbols {

/// The line of every symbol and navigation mark, as a fraction of the drawing's side: 1.44 of
/// the 20 grid units. Increased contrast draws navigation marks with the heavier line.
inline constexpr double lineFraction = 0.072;
inline constexpr double contrastLineFraction = 0.096;

/// A symbol on a 20 × 20 grid: lines stroked in the shared line style, and filled areas.
struct Drawing {
    QPainterPath lines;
    QPainterPath areas;
};

/// The drawing of `name`, or null when there is none.
const Drawing* drawing(const QString& name);
/// Every name with a drawing.
QStringList names();

/// The pen of the shared line style: round caps and joins, miter limit 10, no dashes.
QPen linePen(const QColor& color, double width);

/// Paints `name` in `color` on the largest square centred in `box`; `weight` thickens the line
/// (1 regular, more for bold). An unknown name paints nothing.
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color,
           double weight = 1.0);
/// The side of a symbol shown beside text in `font`.
double side(const QFont& font);
/// The symbol as a pixmap of `side` × `side` device-independent pixels.
QPixmap pixmap(const QString& name, const QColor& color, double side, qreal devicePixelRatio = 2);
/// The symbol as an icon (for menus and tool buttons).
QIcon icon(const QString& name, const QColor& color, double side = 16);

} // namespace Symbols
