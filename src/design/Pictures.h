#pragma once
// The application's pictures ("Dawn", "Dusk"), drawn from SVG resources.

#include <QRectF>
#include <QString>

class QPainter;
class QSvgRenderer;

namespace Pictures {

/// The picture called `name`, or null when there is no such resource or it does not parse.
QSvgRenderer* named(const QString& name);
/// The picture's own size (its aspect ratio matters); empty for a missing picture.
QSizeF size(const QString& name);
/// Draws the picture stretched to `frame`; a missing picture draws nothing.
void draw(QPainter& painter, const QString& name, const QRectF& frame);
/// The frame that fills `area` with a picture of `size`, keeping its aspect ratio, centred.
QRectF fill(const QSizeF& size, const QRectF& area);

} // namespace Pictures
