// A wrapping text limited to a number of lines.
#include "design/ClampedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Draws text broken into lines at the widget's current width, ending in an ellipsis when the line
// limit cuts it. Both the height calculation and the painting call lines(), so the space asked for
// matches what is drawn. Nothing is cached: each call lays the text out again from the current
// text, font and limit. Setters that can alter the size therefore call updateGeometry as well as
// update.
ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_maxLines(maxLines) {
    applyPolicy();
}

void ClampedLabel::applyPolicy() {
    // One line is as high at every width; only wrapping text asks its layout for a height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_maxLines != 1);
    setSizePolicy(policy);
}

void ClampedLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    updateGeometry();
    update();
}

void ClampedLabel::setMaxLines(int lines) {
    if (lines == m_maxLines) return;
    m_maxLines = lines;
    // Crossing a limit of 1 switches height-for-width on or off, so the policy is set before the
    // layout is asked to measure again.
    applyPolicy();
    updateGeometry();
    update();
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
    QStringList result;
    if (m_text.isEmpty()) return result;
    const QFontMetricsF metrics(font());
    const double available = std::max(width, 1);
    // Hard line breaks start new lines, as in a text view.
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        // An empty paragraph still yields one empty line, so "a\n\nb" takes three lines.
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // This call does the breaking; the line's start and length below are meaningful only
            // after it.
            line.setLineWidth(available);
            // With a limit of 2 and one line collected, this is the last; a limit of 0 never makes
            // a line last.
            const bool last = m_maxLines > 0 && result.size() + 1 == m_maxLines;
            const bool more = line.textStart() + line.textLength() < paragraph.size() ||
                              p + 1 < paragraphs.size();
            if (last && more) {
                // Takes the whole remainder of the paragraph, not just this line, so the cut can
                // fall mid-word at the edge. The added ellipsis marks dropped paragraphs even when
                // the remainder fits: "One\nTwo" limited to one line gives "One…".
                const QString rest =
                    paragraph.mid(line.textStart()).simplified() + QStringLiteral("…");
                result << metrics.elidedText(rest, Qt::ElideRight, available);
                layout.endLayout();
                return result;
            }
            result << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return result;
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
    double widest = 0;
    for (const QString& paragraph : m_text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    // Long text asks for at most 40 average characters, 280 pixels at an average of 7, and gets
    // its height from wrapping there.
    const int width = int(std::ceil(std::min(widest, 40 * metrics.averageCharWidth())));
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
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
