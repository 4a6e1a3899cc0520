// The fonts of the look, sized in device-independent pixels.
#include "design/Fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

/// The DPI Qt turns point sizes into pixels with.
double fontDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with one reporting no DPI, 96 keeps the divisions by this value valid.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0 ? dpi : 96.0;
}

QFont make(const QString& family, double points, QFont::Weight weight) {
    QFont font(family);
    font.setFamilies({family});
    // Cancels Qt's own conversion: at 96 DPI, 14 becomes 10.5 points, which Qt renders as 14
    // pixels.
    font.setPointSizeF(points * 72.0 / fontDpi());
    font.setWeight(weight);
    return font;
}

} // namespace

QFont systemFont(double points, QFont::Weight weight) {
    return make(QStringLiteral("Noto Sans"), points, weight);
}

QFont serifFont(double points, QFont::Weight weight) {
    return make(QStringLiteral("Noto Serif"), points, weight);
}

QFont displayFont(double size) {
    return systemFont(size, QFont::DemiBold);
}

double fontPoints(const QFont& font) {
    // A font sized in points reports a pixel size of -1 and takes the inverse conversion below:
    // 10.5 × 96 / 72 gives back 14.
    if (font.pixelSize() > 0) return font.pixelSize();
    return font.pointSizeF() * fontDpi() / 72.0;
}
