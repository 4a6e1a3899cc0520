#pragma once
// The linear progress view of the form look: a thin bar without text, filled in the accent.

class QProgressBar;
class QWidget;

/// A bar from 0 to `steps`, 6 points high, its fill in pine.
QProgressBar* linearProgress(int steps, QWidget* parent = nullptr);
