// The fade of a detail that belongs to one choice.
#include "design/EveningDetail.h"

#include "design/Accessibility.h"
#include "design/FormDesign.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

double EveningDetail::opacity(double visibility) {
    return std::clamp(2 * visibility - 1, 0.0, 1.0);
}

EveningDetail::EveningDetail(QWidget* content, bool visible)
    : QObject(content), m_content(content), m_effect(new QGraphicsOpacityEffect(content)),
      m_animation(new QVariantAnimation(this)), m_visibility(visible ? 1 : 0), m_shown(visible) {
    QSizePolicy policy = content->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    content->setSizePolicy(policy);
    content->setGraphicsEffect(m_effect);
    const Animation& selection = FormDesign::selection();
    m_animation->setDuration(selection.milliseconds());
    m_animation->setEasingCurve(selection.curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_visibility = value.toDouble();
        apply();
    });
    connect(m_animation, &QVariantAnimation::finished, this, &EveningDetail::settled);
    apply();
}

void EveningDetail::setShown(bool shown, bool animate) {
    if (shown == m_shown && !animating()) return;
    m_shown = shown;
    m_animation->stop();
    const double target = shown ? 1 : 0;
    if (animate && Accessibility::shared().animationsAllowed()) {
        m_animation->setStartValue(m_visibility);
        m_animation->setEndValue(target);
        m_animation->start();
        apply();
        return;
    }
    m_visibility = target;
    apply();
    emit settled();
}

bool EveningDetail::animating() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void EveningDetail::apply() {
    const double shownOpacity = opacity(m_visibility);
    m_effect->setOpacity(shownOpacity);
    // Drawn through the effect only while partly transparent; fully shown it costs nothing.
    m_effect->setEnabled(shownOpacity < 1);
    // The detail on its way out answers nothing from the moment the choice changes; once
    // transparent it leaves the screen and the accessibility tree, keeping its place.
    m_content->setEnabled(m_shown);
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, !m_shown);
    m_content->setVisible(shownOpacity > 0);
}
