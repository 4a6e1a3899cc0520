// A wrapped lesson paragraph with a little extra line spacing.
#include "tutorial/LessonText.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

LessonText::LessonText(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LessonText::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

double LessonText::layOut(QTextLayout& layout, double width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    const QFontMetricsF metrics(font());
    double y = 0;
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        if (count++) y += lineGap;
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    return y;
}

int LessonText::heightForWidth(int width) const {
    if (m_text.isEmpty()) return 0;
    QTextLayout layout(m_text);
    return int(std::ceil(layOut(layout, width)));
}

QSize LessonText::sizeHint() const {
    const QFontMetricsF metrics(font());
    const int width = int(
        std::ceil(std::min(metrics.horizontalAdvance(m_text), 40 * metrics.averageCharWidth())));
    return {width, heightForWidth(std::max(width, 1))};
}

QSize LessonText::minimumSizeHint() const {
    return {int(std::ceil(QFontMetricsF(font()).averageCharWidth() * 4)), 0};
}

void LessonText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextLayout layout(m_text);
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}

void LessonText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
