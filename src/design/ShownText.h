#pragma once
// Record text as a label takes it: however long the text, a label is handed no more than it
// could ever show, cut after a whole character with an ellipsis where it is cut.

#include <QString>

/// Characters a label of record text is handed at most: far more than a window shows on one
/// line or a page's block of running text, so that ordinary texts reach the label whole.
inline constexpr qsizetype kShownCharacters = 4000;

/// The end of the last whole character (grapheme cluster) at or before `at`, found by looking
/// at a few characters around it, so that cutting a long text costs nothing of its length.
qsizetype characterCut(const QString& text, qsizetype at);

/// `text` whole when it has at most `most` characters, else its first whole characters up to
/// `most` and "…".
QString shownPart(const QString& text, qsizetype most = kShownCharacters);
