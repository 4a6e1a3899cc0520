// Tooltips that show a record's text as written, even when it looks like markup.
#include "design/PlainToolTip.h"

#include "design/ShownText.h"

#include <QTextDocument>

QString plainToolTip(const QString& whole) {
    // A tooltip is laid out whole when it shows: never more than a label would show.
    const QString text = shownPart(whole);
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}
