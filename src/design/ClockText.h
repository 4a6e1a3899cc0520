#pragma once
// The minutes-and-seconds text of a timer, shared by the toolbar's timer and the focus page.

#include <QString>

/// "%02d:%02d" of seconds / 60 and seconds % 60; minutes grow past two digits (10800 → 180:00).
QString clockText(qint64 seconds);
