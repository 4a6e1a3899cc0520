// The strip that shows the program is working.
#include "design/BusyStrip.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {
/// The rail under the segment, as a share of the highlight's opacity.
constexpr double kRailOpacity = 0.2;
} // namespace

BusyStrip::BusyStrip(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 0);
    setTextVisible(false);
    m_run = new QVariantAnimation(this);
    m_run->setStartValue(0.0);
    m_run->setEndValue(1.0);
    m_run->setDuration(cycleMilliseconds);
    m_run->setLoopCount(-1);
    connect(m_run, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toDouble();
        update();
    });
}

bool BusyStrip::running() const {
    return m_run->state() == QAbstractAnimation::Running;
}

void BusyStrip::showEvent(QShowEvent* event) {
    QProgressBar::showEvent(event);
    m_phase = 0;
    m_run->start();
}

void BusyStrip::hideEvent(QHideEvent* event) {
    QProgressBar::hideEvent(event);
    m_run->stop();
}

void BusyStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor rail = highlight;
    rail.setAlphaF(highlight.alphaF() * kRailOpacity);
    painter.fillRect(rect(), rail);
    // The segment comes in from before the leading edge and leaves past the trailing one.
    const double segment = width() * segmentShare;
    const double left = m_phase * (width() + segment) - segment;
    QRectF run(left, 0, segment, height());
    if (layoutDirection() == Qt::RightToLeft) run.moveLeft(width() - run.right());
    painter.fillRect(run.intersected(QRectF(rect())), highlight);
}
