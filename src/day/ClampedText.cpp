// A wrapped text with a line limit, drawn with QTextLayout.
#include "day/ClampedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

// What layoutLines hands to both heightForWidth and paintEvent, so the measured height and the
// drawn lines come from the same breaks.
struct ClampedText::Lines {
    QStringList texts;
    qreal lineHeight = 0;
};

ClampedText::ClampedText(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedText::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    updateGeometry();
    update();
}

void ClampedText::setMaxLines(int lines) {
    if (lines == m_maxLines) return;
    m_maxLines = lines;
    updateGeometry();
    update();
}

// The line through the text changes no size, so a repaint is enough.
void ClampedText::setStruck(bool struck) {
    if (struck == m_struck) return;
    m_struck = struck;
    update();
}

// No explicit relayout here: setFont sends a FontChange event, and changeEvent answers it with
// updateGeometry.
void ClampedText::setTextFont(const QFont& font) {
    if (font == this->font()) return;
    setFont(font);
}

void ClampedText::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void ClampedText::setMeasure(int width) {
    if (width == m_measure) return;
    m_measure = width;
    updateGeometry();
}

void ClampedText::setClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// With a measure of 420, a width of 600 gives 420 and one of 300 stays 300. A measure of 0 sets no
// limit.
int ClampedText::textWidth(int width) const {
    return m_measure > 0 ? std::min(width, m_measure) : width;
}

ClampedText::Lines ClampedText::layoutLines(int width) const {
    Lines out;
    const QFontMetricsF metrics(font());
    out.lineHeight = metrics.lineSpacing();
    // At least 1, so a widget without width still lays out.
    const qreal avail = std::max(1, textWidth(width));
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(avail);
        // With a limit of 2 this holds once one line is stored. The rest is joined into a single
        // line by simplified(), line breaks included, and gets an ellipsis only if it is wider
        // than `avail`.
        if (m_maxLines > 0 && out.texts.size() == m_maxLines - 1) {
            // The last allowed line takes the rest of the text, cut with an ellipsis.
            const QString rest = m_text.mid(line.textStart());
            out.texts << metrics.elidedText(rest.simplified(), Qt::ElideRight, avail);
            break;
        }
        // The space at a wrap point would otherwise push centred text off the middle.
        out.texts << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Keeps the height at one line or more.
    if (out.texts.isEmpty()) out.texts << QString();
    return out;
}

int ClampedText::heightForWidth(int width) const {
    const Lines lines = layoutLines(width);
    return int(std::ceil(lines.texts.size() * lines.lineHeight));
}

QSize ClampedText::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounding up with two pixels to spare keeps a one-line text from wrapping through rounding
    // alone. A longer text is capped at the measure and grows in height instead.
    int w = int(std::ceil(metrics.horizontalAdvance(m_text))) + 2;
    if (m_measure > 0) w = std::min(w, m_measure);
    return {w, heightForWidth(w)};
}

QSize ClampedText::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    return {int(metrics.averageCharWidth() * 4), int(std::ceil(metrics.lineSpacing()))};
}

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Struck out on a copy: changing the widget's own font would send a FontChange and start a new
    // layout.
    QFont f = font();
    f.setStrikeOut(m_struck);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const Lines lines = layoutLines(width());
    const int w = textWidth(width());
    // Only centring moves the block: a width of 600 with a measure of 400 starts at 100. Other
    // alignments act inside a block that starts at 0.
    const qreal x0 = (m_alignment & Qt::AlignHCenter) ? (width() - w) / 2.0 : 0;
    qreal y = 0;
    for (const QString& line : lines.texts) {
        p.drawText(QRectF(x0, y, w, lines.lineHeight), int(m_alignment & Qt::AlignHorizontal_Mask),
                   line);
        y += lines.lineHeight;
    }
}

void ClampedText::mousePressEvent(QMouseEvent* event) {
    if (m_clickable && event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// A click needs both the press and the release inside the widget; dragging out before letting go
// cancels it. The flag is cleared first, so it never outlives its release.
void ClampedText::mouseReleaseEvent(QMouseEvent* event) {
    const bool was = m_pressed;
    m_pressed = false;
    if (m_clickable && was && rect().contains(event->position().toPoint())) {
        emit clicked();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ClampedText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}
