// Helpers of multi-line form fields.
#include "design/TextFit.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

// Adjusts a plain-text field to its current content, keeping no state in between. keepOneLine()
// turns line breaks into blanks, and fitLines() fixes the height from an estimate of the wrapped
// lines.
void keepOneLine(QPlainTextEdit* field) {
    const QString text = field->toPlainText();
    if (!text.contains(u'\n') && !text.contains(u'\r') &&
        !text.contains(QChar::ParagraphSeparator) && !text.contains(QChar::LineSeparator))
        return;
    const int position = field->textCursor().position();
    QString flat = text;
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator),
                          QChar(QChar::LineSeparator)})
        flat.replace(c, u' ');
    // Holds back the field's own signals, so a textChanged handler that calls this function is not
    // entered again by the replacement.
    const QSignalBlocker block(field);
    field->setPlainText(flat);
    QTextCursor cursor = field->textCursor();
    // setPlainText resets the cursor. Breaks are replaced one for one, so the old position still
    // fits: in "a\nb", position 2 stays before the "b".
    cursor.setPosition(std::min(position, int(flat.size())));
    field->setTextCursor(cursor);
}

void fitLines(QPlainTextEdit* field, int minLines, int maxLines) {
    const QFontMetricsF fm(field->font());
    const int width = std::max(1, field->viewport()->width());
    // No more of a line is measured than the most lines could hold, and no line once they are
    // full: a long text costs what the field shows.
    const qsizetype most =
        qsizetype(std::ceil(maxLines * width / std::max(fm.averageCharWidth() / 2, 1.0))) + 8;
    int lines = 0;
    for (QTextBlock block = field->document()->begin(); block.isValid() && lines < maxLines;
         block = block.next()) {
        const double advance = fm.horizontalAdvance(block.text().left(most));
        lines += std::max(1, int(std::ceil(advance / width)));
    }
    lines = std::clamp(lines, minLines, maxLines);
    const int margins = int(field->document()->documentMargin() * 2);
    field->setFixedHeight(int(std::ceil(lines * fm.lineSpacing())) + margins);
}
