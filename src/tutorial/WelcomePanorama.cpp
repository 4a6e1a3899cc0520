// The welcome panorama.
#include "tutorial/WelcomePanorama.h"

#include "design/Appearance.h"
#include "design/Color.h"
#include "design/Pictures.h"
#include "design/WelcomeSize.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace {
// Paints the panorama in layers: the picture, a left-to-right wash over it and, while the entrance
// is switched on, a glow and then a veil on top. The setters only store a value and request a
// repaint, so paintEvent derives the whole image from the current size, the appearance and the two
// progress values. Picture and glow take their place from the same frame, which is computed anew
// on each call and so follows a resize.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}
} // namespace

WelcomePanorama::WelcomePanorama(QWidget* parent) : QWidget(parent) {
    // A switch of the appearance repaints every widget: nothing to follow here.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor WelcomePanorama::background(bool night) {
    return Color::welcomeGround.resolve(night);
}
QColor WelcomePanorama::introText(bool night) {
    return Color::welcomeText.resolve(night);
}
QColor WelcomePanorama::base(bool night) {
    return Color::welcomeBase.resolve(night);
}
QColor WelcomePanorama::glowColor(bool night) {
    return Color::welcomeGlow.resolve(night);
}

bool WelcomePanorama::night() const {
    return Appearance::shared().dark();
}

QRectF WelcomePanorama::pictureFrame() const {
    return WelcomeSize::panorama(QSizeF(size()), night());
}

QPointF WelcomePanorama::glowCentre() const {
    const QRectF frame = pictureFrame();
    const QPointF light = WelcomeSize::lightPoint(night());
    // The light point is a fraction of the picture's frame, not of the widget. With a frame
    // starting at x = -100 and 800 wide, a light x of 0.25 lands at -100 + 200 = 100.
    return {frame.x() + light.x() * frame.width(), frame.y() + light.y() * frame.height()};
}

void WelcomePanorama::setEntrance(bool drawn) {
    if (drawn == m_entrance) return;
    m_entrance = drawn;
    update();
}

void WelcomePanorama::setGlow(double progress) {
    m_glow = progress;
    update();
}

void WelcomePanorama::setVeil(double progress) {
    m_veil = progress;
    update();
}

void WelcomePanorama::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool dark = night();
    const QRectF all = rect();
    p.setClipRect(all);
    // A missing picture draws nothing; the wash, glow and veil still do.
    Pictures::draw(p, dark ? QStringLiteral("Dusk") : QStringLiteral("Dawn"), pictureFrame());

    const QColor tone = base(dark);
    // The gradient runs along x only. The tint peaks at 46% of the width and is gone from 72% on,
    // leaving the right part of the picture untinted.
    QLinearGradient wash(all.topLeft(), all.topRight());
    wash.setColorAt(0, withAlpha(tone, 0.24));
    wash.setColorAt(0.46, withAlpha(tone, 0.76));
    wash.setColorAt(0.72, withAlpha(tone, 0));
    p.fillRect(all, wash);

    if (!m_entrance) return;
    const double w = all.width();
    const double h = all.height();
    // The smaller limit wins: 1000 by 400 gives min(430, 368) = 368. The glow then grows from 17%
    // of that, about 63, to the full 368 while it fades out.
    const double r = std::min(0.43 * w, 0.92 * h);
    const double scale = 0.17 + (1 - 0.17) * m_glow;
    const double radius = r * scale;
    if (radius > 0 && m_glow < 1) {
        const QPointF centre = glowCentre();
        const QColor light = glowColor(dark);
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, withAlpha(light, 0.72));
        glow.setColorAt(0.5, withAlpha(light, 0.24));
        glow.setColorAt(1, withAlpha(light, 0));
        p.setOpacity(1 - m_glow);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, radius, radius);
        p.setOpacity(1);
    }
    // Opacity multiplies the gradient's own alpha: at progress 0 the top right corner is covered
    // by 0.88 * 0.38, about a third. At 1 the fill is skipped.
    const double veil = 0.88 * (1 - m_veil);
    if (veil > 0) {
        QLinearGradient cover(all.bottomLeft(), all.topRight());
        cover.setColorAt(0, tone);
        cover.setColorAt(0.5, withAlpha(tone, 0.92));
        cover.setColorAt(1, withAlpha(tone, 0.38));
        p.setOpacity(veil);
        p.fillRect(all, cover);
    }
}
