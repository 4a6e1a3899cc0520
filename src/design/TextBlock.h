#pragma once
// Labels for the day page's running text: plain text (a record's text is never read as
// markup), wrapped onto as many lines as it needs, optionally selectable.

class QLabel;
class QWidget;

/// A wrapped plain-text label.
QLabel* textBlock(QWidget* parent, bool selectable = false);
