#pragma once
// Helpers of multi-line form fields: keeping a one-line value on one line, and a height that
// grows with the text between a least and a greatest number of lines.

class QPlainTextEdit;

/// Turns line breaks typed or pasted into `field` into spaces, keeping the cursor where it was.
/// Signals of the field are blocked while it is rewritten.
void keepOneLine(QPlainTextEdit* field);
/// Gives `field` the height of its wrapped text, from `minLines` to `maxLines` lines; more
/// lines scroll inside.
void fitLines(QPlainTextEdit* field, int minLines, int maxLines);
