#pragma once
// Boxes inside a scrolled form take the mouse wheel only once they have the keyboard, so
// scrolling the form past a box never changes its value.

class QWidget;

/// Lets `box` (a combo box, a spin box) take wheel turns only while it has the keyboard focus;
/// before that a wheel turn over it scrolls what holds it. A click still focuses it.
void takeWheelOnlyWhenFocused(QWidget* box);
