// A plain button: its label in the surrounding foreground.
#include "design/PlainButton.h"

#include "design/Symbols.h"

#include <QPainter>

namespace {
// Replaces the push button's own drawing with an optional symbol and a left-aligned text, both in
// the palette's button text colour. sizeHint() and paintEvent() count the same symbol side and
// spacing, so they must change together, or the text may be cut short at the button's natural
// size.
constexpr double kSymbolSpacing = 5;
}

PlainButton::PlainButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PlainButton::setSymbol(const QString& name) {
    if (name == m_symbol) return;
    m_symbol = name;
    updateGeometry();
    update();
}

QSize PlainButton::sizeHint() const {
    const QFontMetricsF fm(font());
    double width = fm.horizontalAdvance(text());
    // The spacing counts only between a symbol and a text; a symbol alone is just as wide as its
    // side.
    if (!m_symbol.isEmpty())
        width += Symbols::side(font()) + (text().isEmpty() ? 0 : kSymbolSpacing);
    const double height = std::max(fm.height(), m_symbol.isEmpty() ? 0 : Symbols::side(font()));
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize PlainButton::minimumSizeHint() const {
    return sizeHint();
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : disabledOpacity);
    const QColor color = palette().color(QPalette::ButtonText);
    const QRectF r = rect();
    double x = r.left();
    if (!m_symbol.isEmpty()) {
        const double side = Symbols::side(font());
        Symbols::paint(p, m_symbol, QRectF(x, r.center().y() - side / 2, side, side), color);
        x += side + kSymbolSpacing;
    }
    p.setPen(color);
    p.setFont(font());
    // The text gets what the symbol leaves, clamped at zero, and is elided to fit.
    const QRectF textRect(x, r.top(), std::max(0.0, r.right() - x), r.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textRect.width()));
}
