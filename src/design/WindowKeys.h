#pragma once
// The keys that close a window of its own (settings, About), as on any desktop window.

class QWidget;

/// Escape and Ctrl+W, pressed anywhere in the window of `content`, close that window.
void closeWindowOnKeys(QWidget* content);
