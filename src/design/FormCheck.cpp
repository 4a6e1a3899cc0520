// The form kit's check box.
#include "design/FormCheck.h"

#include "design/Color.h"
#include "design/FormDesign.h"
#include "design/Symbols.h"

#include <QPainter>

namespace {
constexpr double kBoxRadius = 5;
constexpr double kMarkPoints = 10;
constexpr double kMarkWeight = 1.4;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
} // namespace

FormCheck::FormCheck(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setFont(FormDesign::body());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRectF FormCheck::textRect(double width) const {
    const double left = boxSide + spacing;
    const QFontMetricsF fm(font());
    const QRectF bounds =
        fm.boundingRect(QRectF(0, 0, std::max(1.0, width - left), 1e6), kTextFlags, text());
    return QRectF(left, 0, bounds.width(), bounds.height());
}

QSize FormCheck::sizeHint() const {
    const QFontMetricsF fm(font());
    const double width = boxSide + spacing + fm.horizontalAdvance(text());
    const double height = std::max({minimumRowHeight, fm.height(), boxSide});
    return QSize(int(std::ceil(width)) + 1, int(std::ceil(height)));
}

QSize FormCheck::minimumSizeHint() const {
    return QSize(int(boxSide + spacing) + 1, int(minimumRowHeight));
}

int FormCheck::heightForWidth(int width) const {
    return int(std::ceil(std::max({minimumRowHeight, textRect(width).height(), boxSide})));
}

QRectF FormCheck::boxRect() const {
    return QRectF(0, (height() - boxSide) / 2, boxSide, boxSide);
}

QColor FormCheck::boxFill() const {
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
    edge.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius - 0.5, kBoxRadius - 0.5);
    p.setPen(QPen(boxBorder(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge);
    if (markOpacity() > 0) {
        const double side = kMarkPoints * 1.1;
        const QRectF mark(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        p.save();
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
    return rect().contains(pos);
}
