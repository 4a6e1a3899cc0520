// What of a record's body the editor's text field takes.
#include "design/BodyFit.h"

#include "design/ShownText.h"

// Decides whether a body fits the text field and builds the shortened text for one that does not,
// both by walking it line by line.
bool bodyEditable(const QString& body) {
    if (body.size() > kEditableBody) return false;
    for (qsizetype start = 0; start < body.size();) {
        qsizetype end = body.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = body.size();
        if (end - start > kEditableLine) return false;
        start = end + 1;
    }
    return true;
}

QString bodyBeginning(const QString& body, qsizetype most, qsizetype line) {
    QString shown;
    qsizetype start = 0;
    while (start < body.size() && shown.size() < most) {
        qsizetype end = body.indexOf(QLatin1Char('\n'), start);
        const bool last = end < 0;
        if (last) end = body.size();
        // One character past the limit is enough to show that the line is too long, without
        // copying a huge line whole.
        const QString whole = body.mid(start, std::min(end - start, line + 1));
        shown += shownPart(whole, line);
        if (!last) shown += QLatin1Char('\n');
        start = end + 1;
    }
    if (start < body.size()) shown += QStringLiteral("…");
    return shown;
}
