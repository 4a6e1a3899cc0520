// A symbol and a title side by side.
#include "design/SymbolLabel.h"

#include "design/Symbols.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Paints a symbol and a one-line title directly, without child widgets, in the palette's
// window-text colour. The size hints and the painting both derive the symbol's side from the font,
// so the title starts at side + spacing in either. A new title or font therefore asks for a new
// layout.
SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_text(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SymbolLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    updateGeometry();
    update();
}

void SymbolLabel::setSymbol(const QString& symbol) {
    if (symbol == m_symbol) return;
    m_symbol = symbol;
    // The symbol's square depends on the font alone, so a repaint is enough.
    update();
}

QSize SymbolLabel::sizeHint() const {
    const QFontMetricsF fm(font());
    const double side = Symbols::side(font());
    const double w = side + spacing + fm.horizontalAdvance(m_text);
    // One pixel beyond the rounding keeps small differences in measuring from eliding a title at
    // its hinted width: 14.3 + 6 + 40.2 = 60.5 gives 62.
    return {int(std::ceil(w)) + 1, int(std::ceil(std::max(fm.height(), side)))};
}

QSize SymbolLabel::minimumSizeHint() const {
    const QSize hint = sizeHint();
    // Room for the symbol and the gap only; the title gives way first and is elided.
    return {int(std::ceil(Symbols::side(font()) + spacing)), hint.height()};
}

void SymbolLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette().color(QPalette::WindowText);
    const double side = Symbols::side(font());
    const QRectF r = rect();
    Symbols::paint(p, m_symbol, QRectF(0, r.center().y() - side / 2, side, side), colour);
    const double x = side + spacing;
    // In a widget narrower than the symbol and gap, the text width stops at 0 instead of going
    // negative.
    const QRectF textRect(x, 0, std::max(0.0, r.width() - x), r.height());
    p.setPen(colour);
    p.setFont(font());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, textRect.width()));
}

void SymbolLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}
