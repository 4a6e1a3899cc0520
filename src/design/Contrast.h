#pragma once
// How far two colours stand apart, by the WCAG contrast formula, and the text colour that reads
// on a given fill.

#include "design/Color.h"

#include <QColor>

/// The contrast ratio of `foreground` drawn over `background` (1 to 21); a translucent
/// foreground counts as blended over the background.
double contrastRatio(const QColor& foreground, const QColor& background);
/// White or the dark paper, whichever reads better on `fill`, in each appearance.
Color readableOn(Color fill);
