// The layout metrics every page reads.
#include "design/WorkspaceSize.h"

#include "design/Fonts.h"

#include <algorithm>

// Turns the window size and text-size step into page lengths. The step is clamped before 14 is
// added, so unit() stays between 12/14 and 19/14. canvas() caps the width, gutter() and side() are
// bounded shares of it, and wide() decides whether primary() gives up room for the side column.
int WorkspaceSize::points(int step) {
    return std::clamp(step, steps.lower, steps.upper) + 14;
}

double WorkspaceSize::unit() const {
    return points(zoom) / 14.0;
}

double WorkspaceSize::sectionGap() const {
    return 16 * unit();
}

double WorkspaceSize::canvas() const {
    return std::min(width, 1880.0);
}

double WorkspaceSize::gutter() const {
    return std::clamp(0.03 * canvas(), 18.0, 56.0);
}

double WorkspaceSize::side() const {
    return std::min(std::max(288 * std::max(unit(), 1.0), 0.28 * canvas()), 488.0);
}

// The right-hand side equals what primary() returns in the wide case, so the two formulas must
// change together. At width 1280 and step 0 it is 1280 - 153.6 - 358.4 - 1 = 767, above 536, so
// the side column fits.
bool WorkspaceSize::wide() const {
    return std::max(490 * unit(), 536.0) <= canvas() - 4 * gutter() - side() - 1;
}

double WorkspaceSize::primary() const {
    const double column = canvas() - 2 * gutter();
    return wide() ? column - (side() + 2 * gutter() + 1) : column;
}

double WorkspaceSize::hero() const {
    return std::max(std::min({0.075 * canvas() + 88, 0.21 * height, 228.0}), 124 * unit());
}

double WorkspaceSize::textMeasure() const {
    const double p = primary();
    return std::min(std::max(std::min(0.46 * p + 170, p - 48), 310.0), 530 * unit());
}

double WorkspaceSize::rowHeight() const {
    return std::clamp((canvas() - 1100) / 110, 0.0, 7.0) + std::max(40 * unit(), 38.0);
}

bool WorkspaceSize::compact() const {
    return primary() < 680 * unit();
}

double WorkspaceSize::fontSize(double size) const {
    return std::max(unit() * size, 11.0);
}

QFont WorkspaceSize::font(double size, QFont::Weight weight) const {
    return systemFont(fontSize(size), weight);
}
