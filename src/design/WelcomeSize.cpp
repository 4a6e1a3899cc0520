// The welcome screen's metrics.
#include "design/WelcomeSize.h"

#include <algorithm>

// Derives the welcome layout from the window size: the margin fixes the span, and the columns are
// cut from that. At width 740 the margin is 36 and the span 668; in very wide windows the span
// stops at 1640.
double WelcomeSize::margin() const {
    return std::max((width - 1640) / 2, std::min(std::max((width - 680) / 2, 36.0), 0.079 * width));
}

double WelcomeSize::span() const {
    return std::max(width - 2 * margin(), 1.0);
}

double WelcomeSize::gap() const {
    return std::clamp(0.039 * height - 32 * std::max(unit - 1, 0.0), 12.0, 46.0);
}

double WelcomeSize::title() const {
    return std::clamp(std::min(0.055 * height, 0.038 * width), 29.0, 48.0) * (0.4 * unit + 0.6);
}

double WelcomeSize::measure() const {
    return std::min({std::max(0.49 * width, 415.0), 720 * unit, span()});
}

double WelcomeSize::columnGap() const {
    return std::min(0.046 * span(), 64.0);
}

double WelcomeSize::columnWidth() const {
    return (span() - 2 * columnGap()) / 3;
}

bool WelcomeSize::stacked() const {
    return columnWidth() < 142 * unit;
}

QPointF WelcomeSize::lightPoint(bool night) {
    return {night ? 0.773 : 0.711, 0.28};
}

QRectF WelcomeSize::panorama(QSizeF size, bool night) {
    const double w = size.width();
    const double h = size.height();
    const double m = std::max(w, 3 * h);
    const double k = lightPoint(night).x();
    // Aims the light at 73 % (at night 71 %) of the container's width; the shift is then limited
    // so no side is left uncovered. 740 × 640 by day gives m = 1920 and x ≈ -825, within -1180 to
    // 0.
    const double e = (night ? 0.71 : 0.73) * w - k * m;
    const double x = std::max(w - m, e);
    return QRectF(std::min(x, 0.0), (h - m / 3) * 0.28, m, m / 3);
}
