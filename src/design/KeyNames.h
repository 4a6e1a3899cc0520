#pragma once
// Shown texts name keys with ⌘ ⌥ ⇧; on other platforms these read as Ctrl, Alt and Shift. Also
// which key presses the text fields of forms take as their default action.

#include <QString>

class QKeyEvent;

/// The text with every run of ⌘ ⌥ ⇧ before a key written in the platform's key names
/// ("⌥⌘1" becomes "Ctrl+Alt+1" outside macOS); unchanged on macOS.
QString keyNames(const QString& text);
/// Return or Enter without Shift or Alt: a form's default action; with either, a new line.
bool isPlainReturn(const QKeyEvent* key);
