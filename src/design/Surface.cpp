// A card: content padded by 16 points on a rounded rectangle of one colour.
#include "design/Surface.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Paints a rounded rectangle behind a vertical layout that holds the content. The colour is
// resolved at each paint, and the setters only repaint. surface() wraps an existing widget by
// swapping a new card into its place and then moving the widget into the card.
Surface::Surface(Color color, double radius, QWidget* parent)
    : QWidget(parent), m_color(color), m_radius(radius) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(padding), int(padding), int(padding), int(padding));
    layout->setSpacing(0);
}

void Surface::setColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

void Surface::setRadius(double radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    update();
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(shape, m_color.resolved());
}

Surface* surface(QWidget* content, Color color, double radius) {
    // Read before the move, because adding the content to the card's layout makes the card its
    // parent.
    QWidget* parent = content->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    auto* card = new Surface(color, radius, parent);
    // replaceWidget hands the old layout item to the caller, so it is deleted here; the result is
    // null if the content was not found, which delete accepts.
    if (layout) delete layout->replaceWidget(content, card);
    card->layout()->addWidget(content);
    return card;
}
