// The icon button.
#include "design/Glyph.h"

#include "design/PlainButton.h"
#include "design/PlainToolTip.h"
#include "design/Symbols.h"

#include <QPainter>

Glyph::Glyph(const QString& name, const QString& title, std::function<void()> action,
             QWidget* parent)
    : QAbstractButton(parent), m_name(name), m_action(std::move(action)) {
    setFixedSize(frameWidth, frameHeight);
    setTitle(title);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a glyph made without an action ignores clicks.
        if (m_action) m_action();
    });
}

void Glyph::setName(const QString& name) {
    if (name == m_name) return;
    // A repaint is enough because the frame has a fixed size whatever the symbol.
    m_name = name;
    update();
}

void Glyph::setTitle(const QString& title) {
    m_title = title;
    // Tooltip and accessible name are set together here, so a later change of title can't leave
    // them different.
    setToolTip(plainToolTip(title));
    setAccessibleName(title);
}

void Glyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1.0 : PlainButton::disabledOpacity);
    const double side = Symbols::side(font());
    const QRectF r = rect();
    // The symbol is centred by its font-dependent side; a larger font enlarges it but not the 24 ×
    // 25 frame.
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    Symbols::paint(p, m_name, box, palette().color(QPalette::ButtonText));
}
