// The feedback of a pressed control.
#include "design/PressedFeedback.h"

#include "design/FormDesign.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

// Eases a control's scale and opacity between their normal and pressed values. The animation
// itself only runs from 0 to 1: set() stores where both values start and end, and step() mixes
// them by that progress and requests a repaint, in which the control uses apply().
PressedFeedback::PressedFeedback(QWidget* target)
    : QObject(target), m_target(target), m_animation(new QVariantAnimation(this)) {
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { step(v.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        step(1);
        emit settled();
    });
}

void PressedFeedback::set(bool pressed, bool animate) {
    m_pressed = pressed;
    m_animation->stop();
    // Starting from the current values lets a release in the middle of a press turn back without a
    // jump.
    m_fromScale = m_scale;
    m_fromOpacity = m_opacity;
    m_toScale = pressed && animate ? pressedScale : 1.0;
    m_toOpacity = pressed ? pressedOpacity : 1.0;
    if (!animate) {
        step(1);
        emit settled();
        return;
    }
    const Animation& press = FormDesign::press();
    m_animation->setDuration(press.milliseconds());
    m_animation->setEasingCurve(press.curve);
    m_animation->start();
}

bool PressedFeedback::moving() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void PressedFeedback::step(double progress) {
    m_scale = m_fromScale + (m_toScale - m_fromScale) * progress;
    m_opacity = m_fromOpacity + (m_toOpacity - m_fromOpacity) * progress;
    m_target->update();
}

void PressedFeedback::apply(QPainter& painter, const QRectF& rect) const {
    // Multiplying keeps an opacity the painter already has: 0.5 becomes 0.41 when fully pressed.
    painter.setOpacity(painter.opacity() * m_opacity);
    if (m_scale == 1.0) return;
    const QPointF c = rect.center();
    // Moving the centre to the origin and back keeps it in place while scaling.
    painter.translate(c);
    painter.scale(m_scale, m_scale);
    painter.translate(-c);
}
