// The form kit's check box.
#include "design/FormCheck.h"

#include "design/Accessibility.h"
#include "design/Color.h"
#include "design/FormDesign.h"
#include "design/Symbols.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr double kBoxRadius = 5;
constexpr double kMarkPoints = 10;
constexpr double kMarkWeight = 1.4;
// Shared by textRect(), which measures, and paintEvent(), which draws. Different flags would break
// the lines differently and make the computed height wrong.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
} // namespace

FormCheck::FormCheck(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), m_markAnimation(new QVariantAnimation(this)) {
    const Animation& fade = FormDesign::selection();
    m_markAnimation->setDuration(fade.milliseconds());
    m_markAnimation->setEasingCurve(fade.curve);
    // The animation drives only the tick's opacity; each step stores the value that paintEvent()
    // reads and asks for a repaint.
    connect(m_markAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_markOpacity = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &FormCheck::fadeMark);
    setFont(FormDesign::body());
    // At least one row high and as high as the wrapped label needs: a fixed vertical policy
    // would hold a layout to the one-line height and cut the lines below it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRectF FormCheck::textRect(double width) const {
    const double left = boxSide + spacing;
    const QFontMetricsF fm(font());
    // The height of 1e6 leaves the wrapped text unbounded downwards. At a width of 200 the text
    // gets 200 - 26 = 174; a widget narrower than the box and gap still measures with a width of
    // 1.
    const QRectF bounds =
        fm.boundingRect(QRectF(0, 0, std::max(1.0, width - left), 1e6), kTextFlags, text());
    return QRectF(left, 0, bounds.width(), bounds.height());
}

QSize FormCheck::sizeHint() const {
    const QFontMetricsF fm(font());
    const double width = boxSide + spacing + fm.horizontalAdvance(text());
    const double height = std::max({minimumRowHeight, fm.height(), boxSide});
    // Asks for the label on one line. The extra pixel is slack against rounding, which could
    // otherwise wrap the last word: an advance of 80.3 gives 106.3, rounded up to 107, plus 1.
    return QSize(int(std::ceil(width)) + 1, int(std::ceil(height)));
}

QSize FormCheck::minimumSizeHint() const {
    // Only the box and its gap are required, 27 × 22, so a layout may narrow the label and let it
    // wrap; heightForWidth() then supplies the height.
    return QSize(int(boxSide + spacing) + 1, int(minimumRowHeight));
}

int FormCheck::heightForWidth(int width) const {
    return int(std::ceil(std::max({minimumRowHeight, textRect(width).height(), boxSide})));
}

QRectF FormCheck::boxRect() const {
    return QRectF(0, (height() - boxSide) / 2, boxSide, boxSide);
}

bool FormCheck::markFading() const {
    return m_markAnimation->state() == QAbstractAnimation::Running;
}

void FormCheck::fadeMark(bool on) {
    const double target = on ? 1.0 : 0.0;
    // Stopping leaves m_markOpacity where the fade had got to, and a new fade starts from there.
    // Unticking at 0.6 therefore runs from 0.6 to 0 without a jump.
    m_markAnimation->stop();
    // A box that is not on screen shows its value at once, so it never fades in when shown.
    if (Accessibility::shared().animationsAllowed() && isVisible()) {
        m_markAnimation->setStartValue(m_markOpacity);
        m_markAnimation->setEndValue(target);
        m_markAnimation->start();
        return;
    }
    m_markOpacity = target;
    update();
}

QColor FormCheck::boxFill() const {
    // Follows the value itself, as boxBorder() does, so fill and border switch at once while only
    // the tick fades.
    return (isChecked() ? Color::pine : Color::paper).resolved();
}

QColor FormCheck::boxBorder() const {
    return (isChecked() ? Color::pine : Color::ink.opacity(0.42)).resolved();
}

void FormCheck::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : disabledOpacity);

    const QRectF box = boxRect();
    QPainterPath shape;
    shape.addRoundedRect(box, kBoxRadius, kBoxRadius);
    p.fillPath(shape, boxFill());
    QPainterPath edge;
    // Inset by half the pen width, with the radius reduced to match, so the border stays inside
    // the box and its corners run parallel to the fill's.
    edge.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius - 0.5, kBoxRadius - 0.5);
    p.setPen(QPen(boxBorder(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge);
    if (markOpacity() > 0) {
        // Gives a square of 11, centred in the 17 box with 3 left on each side.
        const double side = kMarkPoints * 1.1;
        const QRectF mark(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        p.save();
        // Multiplied so that both effects hold: a half-faded tick in a disabled box is drawn at
        // 0.5 × 0.5 = 0.25. The save and restore around it keep the fade off the label.
        p.setOpacity(p.opacity() * markOpacity());
        Symbols::paint(p, QStringLiteral("checkmark"), mark, Qt::white, kMarkWeight);
        p.restore();
    }

    const double left = boxSide + spacing;
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(left, 0, width() - left, height()), kTextFlags, text());
}

bool FormCheck::hitButton(const QPoint& pos) const {
    // The whole widget takes clicks, including blank space beside a short label.
    return rect().contains(pos);
}
