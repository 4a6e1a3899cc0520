// A plain button made of other widgets.
#include "design/RowButton.h"

#include <QBoxLayout>

RowButton::RowButton(Qt::Orientation direction, QWidget* parent) : QAbstractButton(parent) {
    m_box = direction == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    m_box->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::TabFocus);
    // Buttons refuse to shrink below their size hint; a row of text may, and wraps instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
}

void RowButton::add(QWidget* child, int stretch, Qt::Alignment alignment) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->addWidget(child, stretch, alignment);
}

QSize RowButton::sizeHint() const {
    return m_box->totalSizeHint();
}

QSize RowButton::minimumSizeHint() const {
    return m_box->totalMinimumSize();
}

void RowButton::paintEvent(QPaintEvent*) {}
