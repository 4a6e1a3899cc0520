// The evening outcome selector and its two options.
#include "panels/EveningChoice.h"

#include "design/Accessibility.h"
#include "design/Color.h"
#include "design/EveningDetail.h"
#include "design/FormDesign.h"
#include "design/KeyNames.h"
#include "design/PanelSizes.h"
#include "design/PressedFeedback.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Follower.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVariantAnimation>

// The button runs two separate effects: m_animation drives m_visibility, the strength of the
// selected mark, while m_feedback follows the press. Each change ends in update(), because
// paintEvent draws the whole button from these values.
ChoiceOption::ChoiceOption(bool value, const QString& title, QWidget* parent)
    : QAbstractButton(parent), m_value(value), m_animation(new QVariantAnimation(this)),
      m_feedback(new PressedFeedback(this)) {
    setText(title);
    setAccessibleName(title);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(PanelSizes::eveningChoiceWidth, PanelSizes::eveningChoiceHeight);
    setFont(FormDesign::label());
    const Animation& selection = FormDesign::selection();
    m_animation->setDuration(selection.milliseconds());
    m_animation->setEasingCurve(selection.curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_visibility = v.toDouble();
        update();
    });
    // One handler serves both signals, since isDown() already holds the new state when pressed or
    // released is emitted.
    const auto press = [this] {
        m_feedback->set(isDown(), Accessibility::shared().animationsAllowed());
        update();
    };
    connect(this, &QAbstractButton::pressed, this, press);
    connect(this, &QAbstractButton::released, this, press);
    connect(m_feedback, &PressedFeedback::settled, this, [this] { update(); });
}

// The checked state switches at once and only m_visibility fades. A fade starts from the current
// m_visibility, so one interrupted at 0.4 and reversed runs from 0.4 to 0 without a jump.
void ChoiceOption::setSelected(bool selected, bool animate) {
    const double target = selected ? 1 : 0;
    setChecked(selected);
    m_animation->stop();
    if (animate) {
        m_animation->setStartValue(m_visibility);
        m_animation->setEndValue(target);
        m_animation->start();
    } else {
        // With the animation stopped nothing else would move m_visibility, so it is set to its end
        // value here.
        m_visibility = target;
    }
    update();
}

double ChoiceOption::checkOpacity() const {
    return EveningDetail::opacity(m_visibility);
}

bool ChoiceOption::animating() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

QColor ChoiceOption::fillColor() const {
    return (selected() ? Color::mint : Color::paper).resolved();
}

// Increased contrast strengthens the colour of an unselected border only; a selected one stays
// greenInk and just gets wider through borderWidth().
QColor ChoiceOption::borderColor() const {
    if (selected()) return Color::greenInk.resolved();
    return Accessibility::shared().increasedContrast() ? Color::ink.opacity(0.65).resolved()
                                                       : FormDesign::stroke.resolved();
}

double ChoiceOption::borderWidth() const {
    return Accessibility::shared().increasedContrast() ? 1.5 : 1;
}

void ChoiceOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Applied before any drawing, so what it sets on the painter holds for everything below.
    m_feedback->apply(p, r);
    const QPainterPath shape = FormDesign::shape(r);
    p.fillPath(shape, fillColor());
    const double bw = borderWidth();
    p.setPen(QPen(borderColor(), bw));
    p.setBrush(Qt::NoBrush);
    // The outline is inset by half the pen so that the stroke is not cut off at the widget's edge:
    // a 1.5 pen is inset by 0.75 and covers 0 to 1.5.
    p.drawPath(FormDesign::shape(r.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2)));

    // The row: radio mark, 7 points, title; centred in the shape.
    const QColor fg = selected() ? Color::greenInk.resolved() : Color::ink.resolved();
    const QFontMetricsF fm(font());
    const double rowWidth = PanelSizes::eveningChoiceMark + 7 + fm.horizontalAdvance(text());
    // A row 100 wide in a button 160 wide starts at 80 - 50 = 30.
    const double x = r.center().x() - rowWidth / 2;
    const QRectF mark(x, r.center().y() - PanelSizes::eveningChoiceMark / 2,
                      PanelSizes::eveningChoiceMark, PanelSizes::eveningChoiceMark);
    const QColor ring = selected() ? Color::greenInk.resolved() : Color::secondary.resolved();
    p.setPen(QPen(ring, PanelSizes::eveningChoiceMarkBorder));
    p.drawEllipse(mark.adjusted(
        PanelSizes::eveningChoiceMarkBorder / 2, PanelSizes::eveningChoiceMarkBorder / 2,
        -PanelSizes::eveningChoiceMarkBorder / 2, -PanelSizes::eveningChoiceMarkBorder / 2));
    QColor fill = Color::greenInk.resolved();
    // The disc's alpha scales with m_visibility, so at 0 only the ring shows and at 0.5 the disc
    // has half its full alpha.
    fill.setAlphaF(float(fill.alphaF() * m_visibility));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(mark);
    if (checkOpacity() > 0) {
        p.save();
        // Multiplied into the painter's present opacity rather than replacing it, so an opacity
        // set earlier still counts.
        p.setOpacity(p.opacity() * checkOpacity());
        const QRectF check(mark.center().x() - PanelSizes::eveningChoiceCheck / 2,
                           mark.center().y() - PanelSizes::eveningChoiceCheck / 2,
                           PanelSizes::eveningChoiceCheck, PanelSizes::eveningChoiceCheck);
        Symbols::paint(p, QStringLiteral("checkmark"), check, Color::paper.resolved(), 1.6);
        p.restore();
    }
    p.setPen(fg);
    p.setFont(font());
    // The gap of 7 must match the one in rowWidth, or the row is no longer centred.
    p.drawText(QRectF(mark.right() + 7, r.top(), r.right() - mark.right() - 7, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        p.setPen(QPen(Color::greenInk.opacity(0.5).resolved(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(FormDesign::shape(r.adjusted(1, 1, -1, -1)));
    }
}

// Left always asks for false and Right for true, matching the layout order, so the choice does not
// wrap round. Up and Down are swallowed, because QAbstractButton would otherwise use them to move
// the focus without selecting.
void ChoiceOption::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        emit arrow(event->key() == Qt::Key_Right);
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) return;
    QAbstractButton::keyPressEvent(event);
}

void ChoiceOption::keyReleaseEvent(QKeyEvent* event) {
    // The base class emits clicked from inside this call when Space is released, so the flag is up
    // just while the click handler reads it through keyActivation().
    m_keyActivation = true;
    QAbstractButton::keyReleaseEvent(event);
    m_keyActivation = false;
}

EveningChoice::EveningChoice(bool alternative, QWidget* parent)
    : QWidget(parent), m_alternative(alternative) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_question = new QLabel(this);
    m_question->setFont(FormDesign::label());
    m_planned = new ChoiceOption(false, QString(), this);
    m_different = new ChoiceOption(true, QString(), this);
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followLanguage();
    // Gives the options their titles, which were created empty; the follower runs the same
    // function later.
    sync();
    row->addWidget(m_question);
    row->addStretch(1);
    row->addWidget(m_planned);
    row->addWidget(m_different);
    // A mouse click may fade the mark; a click made from the keyboard switches it at once.
    for (ChoiceOption* o : {m_planned, m_different}) {
        connect(o, &QAbstractButton::clicked, this,
                [this, o] { select(o->value(), !o->keyActivation()); });
        connect(o, &ChoiceOption::arrow, this, [this](bool value) { moveTo(value); });
    }
    // Qt::CTRL is the Command key on macOS, as in the tooltips set by sync(); change keys and
    // tooltips together. Unlike the arrows, these shortcuts leave the focus where it is.
    auto* first = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1), this);
    auto* second = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2), this);
    connect(first, &QShortcut::activated, this, [this] { select(false, false); });
    connect(second, &QShortcut::activated, this, [this] { select(true, false); });
    // The options are set directly because select() would return early: m_alternative already
    // holds this value.
    m_planned->setSelected(!alternative, false);
    m_different->setSelected(alternative, false);
}

void EveningChoice::sync() {
    m_question->setText(L("Как всё сложилось?"));
    m_planned->setText(L("Удалось"));
    // The accessible name is stored apart from the text, so it has to be renewed with each new
    // title.
    m_planned->setAccessibleName(m_planned->text());
    m_different->setText(L("Вышло иначе"));
    m_different->setAccessibleName(m_different->text());
    m_planned->setToolTip(keyNames(L("Удалось (⌥⌘1)")));
    m_different->setToolTip(keyNames(L("Вышло иначе (⌥⌘2)")));
    updateGeometry();
}

// Sets the choice from outside, with no fade and no signal. The early return also matters when a
// listener of alternativeChanged passes the same value back: the fade that select() has just
// started keeps running.
void EveningChoice::setAlternative(bool alternative) {
    if (alternative == m_alternative) return;
    m_alternative = alternative;
    m_planned->setSelected(!alternative, false);
    m_different->setSelected(alternative, false);
}

// Every user action ends here. Choosing the current value again emits nothing, and m_alternative
// and both options are updated before the signal, so listeners see the finished state.
void EveningChoice::select(bool value, bool animate) {
    if (value == m_alternative) return;
    const bool animated = animate && Accessibility::shared().animationsAllowed();
    m_alternative = value;
    m_planned->setSelected(!value, animated);
    m_different->setSelected(value, animated);
    emit alternativeChanged(value);
}

void EveningChoice::moveTo(bool value) {
    // The focus moves even when the value is already chosen, and before select(), so listeners run
    // with the focus in its new place.
    option(value)->setFocus(Qt::TabFocusReason);
    select(value, false);
}
