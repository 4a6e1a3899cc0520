// A wrapping text limited to a number of lines, laid out from a bounded prefix of its text.
#include "design/ClampedLabel.h"

#include "design/ShownText.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

/// Widths whose lines a label keeps: a layout asks for a few while settling.
constexpr qsizetype kKeptWidths = 4;
/// Characters measured of a paragraph for the preferred width, far more than that width holds.
constexpr qsizetype kMeasured = 160;
/// How much longer than the first estimate the laid-out part may grow, for texts whose
/// characters are narrower than the estimate assumes (combining marks, thin letters).
constexpr qsizetype kMostGrowth = 64;

qint64 g_laidOut = 0;

/// Characters one line of `width` holds at most, for ordinary text in `metrics`.
qsizetype perLine(const QFontMetricsF& metrics, int width) {
    const double narrow = std::max(metrics.averageCharWidth() / 2, 1.0);
    return qsizetype(std::ceil(std::max(width, 1) / narrow)) + 8;
}

} // namespace

// Draws text broken into lines at the widget's current width, ending in an ellipsis when the line
// limit cuts it. Both the height calculation and the painting call lines(), so the space asked for
// matches what is drawn. Nothing is cached: each call lays the text out again from the current
// text, font and limit. Setters that can alter the size therefore call updateGeometry as well as
// update.
ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_maxLines(maxLines) {
    applyPolicy();
}

qint64 ClampedLabel::charactersLaidOut() {
    return g_laidOut;
}

void ClampedLabel::applyPolicy() {
    // One line is as high at every width; only wrapping text asks its layout for a height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_maxLines != 1);
    setSizePolicy(policy);
}

void ClampedLabel::forget() {
    m_laid.clear();
    updateGeometry();
    update();
}

void ClampedLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    forget();
}

void ClampedLabel::setMaxLines(int lines) {
    if (lines == m_maxLines) return;
    m_maxLines = lines;
    applyPolicy();
    forget();
}

void ClampedLabel::setLineGap(double gap) {
    if (gap == m_lineGap) return;
    m_lineGap = gap;
    updateGeometry();
    update();
}

void ClampedLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    // Alignment moves text within its line but changes neither breaks nor height, so a repaint is
    // enough.
    update();
}

QStringList ClampedLabel::lines(int width) const {
    if (m_text.isEmpty()) return {};
    if (m_laidFont != font()) {
        m_laid.clear();
        m_laidFont = font();
    }
    for (const Laid& laid : std::as_const(m_laid))
        if (laid.width == width) return laid.lines;

    // Only a prefix of the text is laid out: as much as the lines can hold, with room for the
    // words around the last line's end. A text of narrow characters takes a longer one.
    const QFontMetricsF metrics(font());
    const int most = m_maxLines > 0 ? m_maxLines : mostLines;
    const qsizetype line = perLine(metrics, width);
    const qsizetype first = (most + 2) * line;
    QStringList result;
    for (qsizetype prefix = first;; prefix *= 4) {
        const bool atCap = prefix >= first * kMostGrowth;
        bool needMore = false;
        result = layOut(width, prefix, atCap, &needMore);
        if (!needMore) break;
    }
    if (m_laid.size() == kKeptWidths) m_laid.removeFirst();
    m_laid.append({width, result});
    return result;
}

QStringList ClampedLabel::layOut(int width, qsizetype prefix, bool atCap, bool* needMore) const {
    const QFontMetricsF metrics(font());
    const double available = std::max(width, 1);
    const int most = m_maxLines > 0 ? m_maxLines : mostLines;
    const qsizetype line = perLine(metrics, width);
    const qsizetype end = characterCut(m_text, prefix);
    const bool cut = end < m_text.size();
    const QStringView part = QStringView(m_text).left(end);
    QStringList result;
    // Hard line breaks start new lines, as in a text view.
    for (qsizetype start = 0;;) {
        const qsizetype lineBreak = part.indexOf(QLatin1Char('\n'), start);
        const bool lastOfPart = lineBreak < 0;
        const QString paragraph =
            part.mid(start, (lastOfPart ? part.size() : lineBreak) - start).toString();
        // Text follows this paragraph: another paragraph, or the part of the text not laid out.
        const bool follows = !lastOfPart || cut;
        g_laidOut += paragraph.size();
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine textLine = layout.createLine();
            if (!textLine.isValid()) break;
            textLine.setLineWidth(available);
            const qsizetype lineEnd = textLine.textStart() + textLine.textLength();
            // Near the end of a cut paragraph the words after the part would change the breaks.
            const bool nearCut = lastOfPart && cut && lineEnd + line > paragraph.size();
            if (nearCut && !atCap) {
                *needMore = true;
                layout.endLayout();
                return result;
            }
            const bool last = result.size() + 1 == most || nearCut;
            const bool more = lineEnd < paragraph.size() || follows;
            if (last && more) {
                const QString rest = paragraph.mid(textLine.textStart(), 2 * line).simplified() +
                                     QStringLiteral("…");
                g_laidOut += rest.size();
                result << metrics.elidedText(rest, Qt::ElideRight, available);
                layout.endLayout();
                return result;
            }
            result << paragraph.mid(textLine.textStart(), textLine.textLength()).trimmed();
        }
        layout.endLayout();
        if (lastOfPart) return result;
        start = lineBreak + 1;
    }
}

int ClampedLabel::heightForWidth(int width) const {
    const int count = std::max<int>(int(lines(width).size()), m_text.isEmpty() ? 0 : 1);
    if (count == 0) return 0;
    // Gaps lie only between lines: three lines at spacing 17.5 with a gap of 2 need 52.5 + 4 =
    // 56.5, rounded up to 57.
    return int(std::ceil(count * QFontMetricsF(font()).lineSpacing() + (count - 1) * m_lineGap));
}

QSize ClampedLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    const double widest = 40 * metrics.averageCharWidth();
    const int most = m_maxLines > 0 ? m_maxLines : mostLines;
    // The paragraphs the lines could show, each measured no further than it can be wide.
    const QStringView part = QStringView(m_text).left(
        characterCut(m_text, (most + 2) * perLine(metrics, int(std::ceil(widest)))));
    double wide = 0;
    for (qsizetype start = 0; start <= part.size();) {
        qsizetype lineBreak = part.indexOf(QLatin1Char('\n'), start);
        if (lineBreak < 0) lineBreak = part.size();
        const QStringView paragraph = part.mid(start, std::min(lineBreak - start, kMeasured));
        g_laidOut += paragraph.size();
        wide = std::max(wide, metrics.horizontalAdvance(paragraph.toString()));
        start = lineBreak + 1;
    }
    const int width = int(std::ceil(std::min(wide, widest)));
    return {width, heightForWidth(std::max(width, 1))};
}

QSize ClampedLabel::minimumSizeHint() const {
    return {int(std::ceil(QFontMetricsF(font()).averageCharWidth() * 4)), 0};
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    double y = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()),
                         int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        // The same step as in heightForWidth, which keeps the last line inside the height it
        // reported.
        y += metrics.lineSpacing() + m_lineGap;
    }
}

void ClampedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) forget();
    QWidget::changeEvent(event);
}
