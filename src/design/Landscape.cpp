// The illustrated header.
#include "design/Landscape.h"

#include "design/Accessibility.h"
#include "design/Animation.h"
#include "design/Appearance.h"
#include "design/Color.h"
#include "design/Pictures.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVariantAnimation>

namespace {

// Paints a rounded band from a day and a night picture, a horizontal wash and a content widget on
// top. One number, m_fade, runs from 0 (day) to 1 (night) and decides the blend of the pictures,
// the wash and the content's colour. setNight() and changes of the shared appearance lead to
// sync(), which animates towards the new value or applies it at once through setFade(). Sizing is
// separate: contentHeight() measures the content both for heightForWidth() and for placeContent().
// Rendered pictures are kept as pixmaps until the band's pixel size or their names change.
constexpr int kDayWash = 0xF7EFDC;
constexpr int kNightWash = 0x102326;
constexpr int kDayText = 0x202D29;
constexpr int kNightText = 0xFFFFFF;

QColor mix(int from, int to, double t) {
    const QColor a = Color::rgb(from), b = Color::rgb(to);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

/// Every pixel the rounded rectangle filling `size` touches, so that the mask cuts child
/// widgets at the corners but leaves the band's own antialiased edge whole. Built row by row
/// in the corners only, which keeps it cheap on every resize.
QRegion roundedRegion(QSize size, double radius) {
    QRegion region(QRect(QPoint(0, 0), size));
    // The path clamps its radii to half the sides in the same way.
    const double rx = std::min(radius, size.width() / 2.0);
    const double ry = std::min(radius, size.height() / 2.0);
    // An empty side gives a zero radius, which the row loop would divide by.
    if (rx <= 0 || ry <= 0) return region;
    const int w = size.width(), h = size.height();
    for (int y = 0; y < int(std::ceil(ry)); ++y) {
        // Within a row the arc comes closest to the side at the row's edge nearer the middle.
        const double dy = std::max(0.0, ry - (y + 1)) / ry;
        // With a radius of 16, row 0 has dy = 15/16 and cuts 10 pixels, row 1 has dy = 14/16 and
        // cuts 8. Rounding down keeps a pixel the arc only partly covers.
        const int cut = int(std::floor(rx * (1 - std::sqrt(1 - dy * dy))));
        // Cuts shrink towards the middle, so the first row without one ends the work: row 10 for a
        // radius of 16.
        if (cut <= 0) break;
        for (const QRect notch : {QRect(0, y, cut, 1), QRect(w - cut, y, cut, 1),
                                  QRect(0, h - 1 - y, cut, 1), QRect(w - cut, h - 1 - y, cut, 1)})
            region -= notch;
    }
    return region;
}

} // namespace

Landscape::Landscape(bool night, double height, bool flexible, QWidget* parent)
    : QWidget(parent), m_night(night), m_height(height), m_flexible(flexible),
      m_animation(new QVariantAnimation(this)) {
    const Animation fade = Animation::easeInOut(fadeSeconds);
    m_animation->setDuration(fade.milliseconds());
    m_animation->setEasingCurve(fade.curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setFade(v.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, &Landscape::fadeFinished);
    connect(&Appearance::shared(), &Appearance::changed, this, &Landscape::sync);
    // Set directly, so a new band starts in its final look without a cross-fade or a signal.
    m_fade = dark() ? 1 : 0;
    applySizing();
}

void Landscape::setContent(QWidget* content) {
    if (content == m_content) return;
    if (m_content) m_content->deleteLater();
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        m_content->show();
    }
    // Gives the new content the colour of the current look, even in the middle of a cross-fade.
    setFade(m_fade);
    placeContent();
    updateGeometry();
}

void Landscape::setNight(bool night) {
    if (night == m_night) return;
    m_night = night;
    sync();
}

void Landscape::setBandHeight(double height) {
    if (height == m_height) return;
    m_height = height;
    applySizing();
}

void Landscape::setFlexible(bool flexible) {
    if (flexible == m_flexible) return;
    m_flexible = flexible;
    applySizing();
}

void Landscape::setPictureNames(const QString& day, const QString& night) {
    m_dayName = day;
    m_nightName = night;
    // picture() checks a cached pixmap by its size alone, so one drawn under the old name would
    // stay in use if it were not dropped here.
    m_dayPixmap = QPixmap();
    m_nightPixmap = QPixmap();
    update();
}

bool Landscape::dark() const {
    return m_night || Appearance::shared().dark();
}

bool Landscape::fading() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

QColor Landscape::washColor() const {
    return mix(kDayWash, kNightWash, m_fade);
}

QColor Landscape::contentColor() const {
    return mix(kDayText, kNightText, m_fade);
}

void Landscape::sync() {
    const double target = dark() ? 1 : 0;
    // Both tests are needed: just after a fade starts, m_fade can still equal the old end while
    // the animation is already heading for the other one.
    if (target == m_fade && !fading()) return;
    // Stopping early does not emit finished(), so a fade turned round midway reports only its
    // final end. The new run starts from the current m_fade, say 0.4, and so does not jump.
    m_animation->stop();
    if (Accessibility::shared().animationsAllowed() && isVisible()) {
        m_animation->setStartValue(m_fade);
        m_animation->setEndValue(target);
        m_animation->start();
        return;
    }
    setFade(target);
    emit fadeFinished();
}

void Landscape::setFade(double fade) {
    m_fade = fade;
    if (m_content) {
        const QColor c = contentColor();
        QPalette p = m_content->palette();
        // This runs on each animation step, so the palette is set only when needed. The mask test
        // catches a colour that matches merely by inheritance and would follow a later change of
        // the parent's palette.
        if (p.color(QPalette::WindowText) != c ||
            !(p.resolveMask() & (1ULL << QPalette::WindowText))) {
            for (QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                p.setColor(role, c);
            m_content->setPalette(p);
        }
    }
    update();
}

void Landscape::applySizing() {
    QSizePolicy policy(QSizePolicy::Preferred,
                       m_flexible ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_flexible);
    setSizePolicy(policy);
    setMinimumHeight(int(std::ceil(m_height)));
    // A flexible band needs the upper limit lifted again, since an earlier fixed sizing may have
    // left one.
    setMaximumHeight(m_flexible ? QWIDGETSIZE_MAX : int(std::ceil(m_height)));
    updateGeometry();
}

double Landscape::contentHeight(double width) const {
    if (!m_content) return 0;
    const int inner = std::max(0, int(width - 2 * horizontalPadding));
    const int natural = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner)
                                                       : m_content->sizeHint().height();
    return std::max({natural, m_content->minimumSizeHint().height(), m_content->minimumHeight()});
}

int Landscape::heightForWidth(int width) const {
    const double needed = contentHeight(width) + 2 * verticalPadding;
    // At a band height of 156, content 150 high needs 150 + 28 = 178: a flexible band grows to
    // that, a fixed one stays at 156.
    return int(std::ceil(m_flexible ? std::max(m_height, needed) : m_height));
}

QSize Landscape::sizeHint() const {
    const int width = m_content ? m_content->sizeHint().width() + int(2 * horizontalPadding) : 0;
    return {width, heightForWidth(std::max(width, this->width()))};
}

QSize Landscape::minimumSizeHint() const {
    return {0, int(std::ceil(m_height))};
}

void Landscape::placeContent() {
    if (!m_content) return;
    // Centred vertically; content taller than a fixed band overflows both edges and is cut.
    const double w = std::max(0.0, width() - 2 * horizontalPadding);
    const double h = contentHeight(width());
    // In a band 156 high, content of 100 starts at 14 + (128 - 100) / 2 = 28; content of 200
    // starts at -22 and overflows by 22 at both edges.
    const double y = verticalPadding + (height() - 2 * verticalPadding - h) / 2;
    m_content->setGeometry(
        QRect(int(horizontalPadding), int(std::floor(y)), int(w), int(std::ceil(h))));
}

void Landscape::resizeEvent(QResizeEvent* event) {
    // picture() would notice the new size by itself, but only for the picture being painted; this
    // also frees the other one.
    m_dayPixmap = QPixmap();
    m_nightPixmap = QPixmap();
    // The mask clips the content too; painting clips again with antialiasing.
    setMask(roundedRegion(size(), radius));
    placeContent();
    QWidget::resizeEvent(event);
}

bool Landscape::event(QEvent* event) {
    // The band has no layout of its own, so it must answer a change in the content's size hint
    // itself.
    if (event->type() == QEvent::LayoutRequest) {
        placeContent();
        updateGeometry();
    }
    return QWidget::event(event);
}

const QPixmap& Landscape::picture(const QString& name, QPixmap& cache) {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (!cache.isNull() && cache.size() == pixels) return cache;
    cache = QPixmap();
    const QSizeF own = Pictures::size(name);
    if (own.isEmpty() || pixels.isEmpty()) return cache;
    cache = QPixmap(pixels);
    cache.setDevicePixelRatio(dpr);
    cache.fill(Qt::transparent);
    QPainter p(&cache);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pixmap carries the device pixel ratio, so drawing uses logical units: at a ratio of 2, a
    // 300 by 156 area fills 600 by 312 pixels.
    const QRectF area(QPointF(0, 0), QSizeF(size()));
    p.setClipRect(area);
    Pictures::draw(p, name, Pictures::fill(own, area));
    return cache;
}

void Landscape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath band;
    band.addRoundedRect(r, radius, radius);
    p.setClipPath(band);

    // The picture: the outgoing one below, the incoming one fading in over it.
    const QPixmap& day = m_fade < 1 ? picture(m_dayName, m_dayPixmap) : m_dayPixmap;
    const QPixmap& night = m_fade > 0 ? picture(m_nightName, m_nightPixmap) : m_nightPixmap;
    if (m_fade < 1 && !day.isNull()) p.drawPixmap(QPointF(0, 0), day);
    if (m_fade > 0 && !night.isNull()) {
        p.setOpacity(m_fade);
        p.drawPixmap(QPointF(0, 0), night);
        p.setOpacity(1);
    }

    const QColor wash = washColor();
    QLinearGradient gradient(r.topLeft(), r.topRight());
    gradient.setColorAt(0, withAlpha(wash, 0.35));
    gradient.setColorAt(0.58, withAlpha(wash, 0.72));
    // The wash is strongest at 58% of the width, not at the left edge, and is gone from 91% on,
    // where the picture shows unwashed.
    gradient.setColorAt(0.91, withAlpha(wash, 0));
    p.fillRect(r, gradient);
}
