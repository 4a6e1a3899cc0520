// Cutting record text to what a label can show.
#include "design/ShownText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
/// Characters either side of a cut looked at to find where a character ends.
constexpr qsizetype kClusterWindow = 32;
} // namespace

qsizetype characterCut(const QString& text, qsizetype at) {
    if (at >= text.size()) return text.size();
    if (at <= 0) return 0;
    const qsizetype start = std::max<qsizetype>(0, at - kClusterWindow);
    const qsizetype end = std::min(text.size(), at + kClusterWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                               QStringView(text).mid(start, end - start));
    finder.setPosition(at - start);
    if (finder.isAtBoundary()) return at;
    const qsizetype previous = finder.toPreviousBoundary();
    if (previous > 0 || start == 0) return start + std::max<qsizetype>(previous, 0);
    // A cluster longer than the window: at least never split a surrogate pair.
    return text[at].isLowSurrogate() ? at - 1 : at;
}

QString shownPart(const QString& text, qsizetype most) {
    if (text.size() <= most) return text;
    return text.left(characterCut(text, most)) + QStringLiteral("…");
}
