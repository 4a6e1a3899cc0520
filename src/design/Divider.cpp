// A thin separating line in the colour of the controls' borders.
#include "design/Divider.h"

#include "design/Appearance.h"
#include "design/FormDesign.h"

#include <QPainter>

Divider::Divider(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    // The thickness is fixed at one pixel and the other direction expands, so a horizontal divider
    // in a 300-pixel column is laid out as 300 × 1.
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    // The colour is resolved on each paint, so a repaint is enough to follow a new appearance.
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

QSize Divider::sizeHint() const {
    return {1, 1};
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FormDesign::stroke.resolved());
}
