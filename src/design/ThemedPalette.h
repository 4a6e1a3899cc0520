#pragma once
// Palette roles of a widget bound to themed colours, re-resolved when the appearance switches.

#include "design/Color.h"

#include <QPalette>

class QWidget;

// Qt widgets inherit palette roles from their parents, so a colour set on a container reaches
// every child that sets none of its own. The foreground of the look is the WindowText, Text and
// ButtonText roles together.

/// Sets the foreground (text and symbols) of `widget` and the children that inherit it.
void setForeground(QWidget* widget, Color color);
/// Sets the foreground of `widget` to the foreground it inherits at `opacity` (a secondary
/// level of the surrounding foreground), following changes of the parent's foreground.
void setInheritedForeground(QWidget* widget, double opacity);
/// Draws the texts of `widget` faded while it is disabled, whatever foreground it has or
/// inherits, for controls (date and time fields) that draw their text with the palette alone.
void setDimmedWhenDisabled(QWidget* widget);
/// Sets the tint (selection and caret accent, links) of `widget` and its children, and the
/// selected text's colour that reads on it.
void setTint(QWidget* widget, Color color);
/// Binds one palette role of `widget` to a colour.
void setThemedRole(QWidget* widget, QPalette::ColorRole role, Color color);
