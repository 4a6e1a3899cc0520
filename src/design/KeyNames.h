#pragma once
// Shown texts name keys with ⌘ ⌥ ⇧; on other platforms these read as Ctrl, Alt and Shift.

#include <QString>

/// The text with every run of ⌘ ⌥ ⇧ before a key written in the platform's key names
/// ("⌥⌘1" becomes "Ctrl+Alt+1" outside macOS); unchanged on macOS.
QString keyNames(const QString& text);
