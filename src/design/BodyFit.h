#pragma once
// Whether a text field can take a record's text whole and stay quick to type in,
// and the beginning it shows, not to be edited, of a body that is too large for it.

#include <QString>

/// Characters of a body the text field keeps quick: it reads every line into its document.
inline constexpr qsizetype kEditableBody = 2'000'000;
/// Characters of one line the text field keeps quick: a line is laid out whole.
inline constexpr qsizetype kEditableLine = 30'000;

/// True when the text field can take `body` whole: neither too long nor with a too long line.
bool bodyEditable(const QString& body);

/// The first lines of `body` up to about `most` characters; a longer line is cut after a whole
/// character at `line` characters, and "…" stands where anything is left out.
QString bodyBeginning(const QString& body, qsizetype most = 100'000, qsizetype line = 10'000);
