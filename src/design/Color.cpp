// Colours of the look: resolving fixed and themed colours for the appearance in effect.
#include "design/Color.h"

#include "design/Appearance.h"

QColor Color::rgb(int value, double opacity) {
    const int red = std::clamp(value >> 16, 0, 255);
    QColor c(red, (value >> 8) & 0xFF, value & 0xFF);
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QColor Color::resolve(bool dark) const {
    return rgb(dark ? m_dark : m_light, m_opacity);
}

QColor Color::resolved() const {
    return resolve(Appearance::shared().dark());
}
