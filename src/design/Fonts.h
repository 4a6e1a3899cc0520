#pragma once
// The fonts of the look: Noto Sans for the system font, Noto Serif where a serif is asked for.

#include <QFont>

// Lengths of the look are device-independent pixels; a font of `points` here has text of that
// many such pixels, whatever the screen's logical DPI, so text and layout scale together.

/// The system font at a size in points and a weight.
QFont systemFont(double points, QFont::Weight weight = QFont::Normal);
/// The serif font at a size in points and a weight.
QFont serifFont(double points, QFont::Weight weight = QFont::Normal);
/// The display font: the system font at `size` points, semibold. Callers pass scaled sizes.
QFont displayFont(double size);
/// The size in points of a font made by the functions above.
double fontPoints(const QFont& font);
