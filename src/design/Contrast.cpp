// The WCAG contrast of two colours.
#include "design/Contrast.h"

#include <cmath>

namespace {

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

} // namespace

double contrastRatio(const QColor& foreground, const QColor& background) {
    const double a = luminance(over(foreground, background));
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Color readableOn(Color fill) {
    constexpr int white = 0xFFFFFF;
    const int darkPaper = Color::paper.dark();
    const auto pick = [&](bool dark) {
        const QColor shown = fill.resolve(dark);
        return contrastRatio(Color::rgb(white), shown) >=
                       contrastRatio(Color::rgb(darkPaper), shown)
                   ? white
                   : darkPaper;
    };
    return Color::themed(pick(false), pick(true));
}
