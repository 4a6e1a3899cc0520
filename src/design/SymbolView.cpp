// A symbol image drawn in a palette colour.
#include "design/SymbolView.h"

#include "design/Symbols.h"

#include <QPainter>

#include <cmath>

// Paints a named symbol in a centred square of m_side. Name, colour and weight need only a
// repaint, while a new side also changes the size hint and so asks for a new layout.
SymbolView::SymbolView(const QString& name, Color color, double side, QWidget* parent)
    : QWidget(parent), m_name(name), m_color(color), m_side(side) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setName(const QString& name) {
    if (name == m_name) return;
    m_name = name;
    update();
}

void SymbolView::setColor(Color color) {
    m_color = color;
    update();
}

void SymbolView::setSide(double side) {
    if (side == m_side) return;
    m_side = side;
    updateGeometry();
    update();
}

// The weight scales the stroked lines only; filled areas and the size hint stay as they are.
void SymbolView::setWeight(double weight) {
    m_weight = weight;
    update();
}

QSize SymbolView::sizeHint() const {
    // Rounded up so that a fractional side still fits: 16.5 gives a 17 × 17 widget with the
    // drawing 0.25 in from each edge.
    const int side = int(std::ceil(m_side));
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - m_side) / 2, (height() - m_side) / 2, m_side, m_side);
    Symbols::paint(painter, m_name, box, m_color.resolved(), m_weight);
}
