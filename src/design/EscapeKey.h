#pragma once
// Escape as the key that leaves a panel, a page or a window, except while one of its pop-ups
// (a drop-down list, a calendar, a completer, a context menu) is open: then Escape closes only
// the pop-up, and whatever was typed stays.

#include <QKeySequence>

#include <functional>

class QShortcut;
class QWidget;

/// A shortcut for Escape on `owner` in `context` that runs `action` unless a pop-up is open.
QShortcut* escapeShortcut(QWidget* owner, Qt::ShortcutContext context,
                          std::function<void()> action);

/// Closes the open pop-up, if any; true when there was one.
bool closeOpenPopup();
/// True while the Escape key being handled was pressed with a pop-up open (which may already
/// have closed on it), once `watchPopupEscapes` runs.
bool escapeMeantForPopup();
/// Starts noting, for every Escape key, whether a pop-up was open when it came.
void watchPopupEscapes();
