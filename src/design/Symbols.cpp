// The symbol registry: lookup and painting in the shared line style.
#include "design/Symbols.h"

#include "design/Fonts.h"

#include <QHash>
#include <QPainter>

namespace Symbols {
// Looks symbols up by name and paints them at any size. Lookup, name list and painting read one
// table, which makeDrawings() fills on first use. pixmap() paints into a transparent image through
// paint(), and icon() is built from two such pixmaps.
QHash<QString, Drawing> makeDrawings();
}

namespace {
const QHash<QString, Symbols::Drawing>& registry() {
    // Built at the first lookup and kept, unchanged, until the program exits, so the pointers that
    // drawing() returns stay valid.
    static const QHash<QString, Symbols::Drawing> drawings = Symbols::makeDrawings();
    return drawings;
}
} // namespace

namespace Symbols {

const Drawing* drawing(const QString& name) {
    const auto& all = registry();
    const auto it = all.constFind(name);
    return it == all.constEnd() ? nullptr : &*it;
}

QStringList names() {
    // A QHash has no fixed key order; sorting gives callers the same list each time.
    QStringList all = registry().keys();
    all.sort();
    return all;
}

QPen linePen(const QColor& color, double width) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color,
           double weight) {
    const Drawing* d = drawing(name);
    if (!d || box.isEmpty()) return;
    const double s = std::min(box.width(), box.height());
    const QRectF square(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // Confines the pen, brush, hint and transform to this call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    // From here on, lengths are grid units. In a 40-pixel square the scale is 2, so the regular
    // line of 20 × 0.072 = 1.44 units comes out 2.88 pixels wide.
    painter.scale(s / 20, s / 20);
    if (!d->areas.isEmpty()) painter.fillPath(d->areas, color);
    if (!d->lines.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(linePen(color, 20 * lineFraction * weight));
        painter.drawPath(d->lines);
    }
    painter.restore();
}

double side(const QFont& font) {
    return fontPoints(font) * 1.1;
}

QPixmap pixmap(const QString& name, const QColor& color, double side, qreal devicePixelRatio) {
    // Rounded up and at least 1, so the pixmap is not null: 16.5 at ratio 1.5 is 24.75, giving 25
    // pixels.
    const int pixels = std::max(1, int(std::ceil(side * devicePixelRatio)));
    QPixmap pm(pixels, pixels);
    // Set before the painter opens, so that it works in device-independent units and the box below
    // can use `side` rather than `pixels`.
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    paint(painter, name, QRectF(0, 0, side, side), color);
    return pm;
}

QIcon icon(const QString& name, const QColor& color, double side) {
    QIcon result;
    result.addPixmap(pixmap(name, color, side, 1));
    result.addPixmap(pixmap(name, color, side, 2));
    return result;
}

} // namespace Symbols
