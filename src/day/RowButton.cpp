// A button over a layout of widgets.
#include "day/RowButton.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>

// Turns a box layout of widgets into one button: size hints and height for width are asked of the
// layout, so wrapped text inside can make the button taller. Children passed to add() let mouse
// events through, and hitButton() then accepts the click anywhere in the rectangle. Painting adds
// nothing but a focus frame.
RowButton::RowButton(Qt::Orientation orientation, QWidget* parent)
    : QAbstractButton(parent),
      m_box(orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                          : new QVBoxLayout(this)) {
    m_box->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RowButton::add(QWidget* widget, int stretch, Qt::Alignment alignment) {
    // Without this a child that handles mouse events would keep the press and the button would not
    // click.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->addWidget(widget, stretch, alignment);
}

QSize RowButton::sizeHint() const {
    return m_box->sizeHint();
}
QSize RowButton::minimumSizeHint() const {
    return m_box->minimumSize();
}
bool RowButton::hasHeightForWidth() const {
    return m_box->hasHeightForWidth();
}
int RowButton::heightForWidth(int width) const {
    return m_box->totalHeightForWidth(width);
}

void RowButton::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}
