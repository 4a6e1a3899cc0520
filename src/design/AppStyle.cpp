// The application's style over Fusion.
#include "design/AppStyle.h"

#include "design/Appearance.h"
#include "design/Color.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {

// Paints check boxes, pop-up frames and scroll bars itself and passes other controls on to Fusion
// through QProxyStyle. Both draw overrides ask the shared Appearance at paint time which values to
// use and take their colours from the static colour methods, so a switch of appearance needs a
// repaint but no new style. Each branch that paints saves the painter first and restores it before
// returning, which keeps its opacity, pen and brush out of the next control.
constexpr double kBoxRadius = 3;
constexpr double kHandleInset = 2;

bool dark() {
    return Appearance::shared().dark();
}

// Fills a triangle centred in `area`, twice `side` across its base and `side` deep. A 10 by 10
// area gives side 3, so a base of 6 and a depth of 3. The pen and brush stay changed afterwards;
// the caller has to save and restore the painter.
void drawArrow(QPainter* painter, const QRectF& area, Qt::ArrowType direction,
               const QColor& color) {
    const double side = std::min(area.width(), area.height()) * 0.3;
    const QPointF c = area.center();
    QPolygonF arrow;
    switch (direction) {
    case Qt::UpArrow:
        arrow << QPointF(c.x() - side, c.y() + side / 2) << QPointF(c.x() + side, c.y() + side / 2)
              << QPointF(c.x(), c.y() - side / 2);
        break;
    case Qt::DownArrow:
        arrow << QPointF(c.x() - side, c.y() - side / 2) << QPointF(c.x() + side, c.y() - side / 2)
              << QPointF(c.x(), c.y() + side / 2);
        break;
    case Qt::LeftArrow:
        arrow << QPointF(c.x() + side / 2, c.y() - side) << QPointF(c.x() + side / 2, c.y() + side)
              << QPointF(c.x() - side / 2, c.y());
        break;
    // Right arrows land here, and so would any direction without a case of its own.
    default:
        arrow << QPointF(c.x() - side / 2, c.y() - side) << QPointF(c.x() - side / 2, c.y() + side)
              << QPointF(c.x() + side / 2, c.y());
        break;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPolygon(arrow);
}

} // namespace

// The proxy takes ownership of the Fusion style it is given.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QColor AppStyle::edge(bool dark) {
    return Color::muted.resolve(dark);
}

QColor AppStyle::track(bool dark) {
    return Color::rail.resolve(dark);
}

QColor AppStyle::handle(bool dark) {
    return Color::muted.resolve(dark);
}

QColor AppStyle::ticked(bool dark) {
    return Color::greenInk.resolve(dark);
}

QColor AppStyle::tick(bool dark) {
    // The fill under the tick is dark green in the light appearance and pale green in the dark
    // one, so the tick goes the other way: white, then the dark paper colour.
    return dark ? Color::paper.resolve(true) : QColor(0xFF, 0xFF, 0xFF);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
    const bool off = !(option->state & State_Enabled);
    switch (element) {
    case PE_IndicatorCheckBox: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (off) painter->setOpacity(disabledOpacity);
        // A pen 1 wide straddles its path, so half a pixel of inset puts the line on whole pixels:
        // a 16 wide box is drawn from 0.5 to 15.5 and covers pixels 0 to 15.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        // A partly ticked box is filled like a ticked one; the two differ in the mark drawn below.
        const bool on = option->state & (State_On | State_NoChange);
        painter->setPen(QPen(on ? ticked(dark()) : edge(dark()), 1));
        painter->setBrush(on ? ticked(dark()) : option->palette.color(QPalette::Base));
        painter->drawRoundedRect(box, kBoxRadius, kBoxRadius);
        if (option->state & State_On) {
            const QRectF r = box.adjusted(box.width() * 0.22, box.height() * 0.25,
                                          -box.width() * 0.22, -box.height() * 0.25);
            QPainterPath mark;
            mark.moveTo(r.left(), r.center().y());
            // The elbow of the tick sits 38% along the bottom. For a box 15 wide the mark's area
            // is 8.4 wide, so the elbow is about 3.2 from its left.
            mark.lineTo(r.left() + r.width() * 0.38, r.bottom());
            mark.lineTo(r.right(), r.top());
            painter->setPen(QPen(tick(dark()), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(mark);
        } else if (option->state & State_NoChange) {
            painter->setPen(QPen(tick(dark()), 1.8, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(box.left() + 4, box.center().y()),
                              QPointF(box.right() - 4, box.center().y()));
        }
        painter->restore();
        // Returning rather than breaking keeps Fusion from drawing its own box over this one.
        return;
    }
    // A menu's frame is painted here in every case, a plain frame only when its widget is a pop-up
    // window. Other frames, and a plain frame with no widget given, break out to Fusion.
    case PE_FrameMenu:
    case PE_Frame:
        // A pop-up's frame: one line in the edge colour around it.
        if (element == PE_FrameMenu || (widget && widget->windowType() == Qt::Popup)) {
            painter->save();
            painter->setPen(QPen(edge(dark()), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Sliders carry a QStyleOptionSlider too, so a successful cast alone does not mean a scroll
    // bar.
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Set before the track is filled, so track, handle and arrows all fade together.
    if (!(option->state & State_Enabled)) painter->setOpacity(disabledOpacity);
    painter->fillRect(option->rect, track(dark()));
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRectF slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    // With nothing to scroll the track stays bare, though the arrows are still drawn.
    if (bar->maximum > bar->minimum && !slider.isEmpty()) {
        const QRectF shape =
            slider.adjusted(kHandleInset, kHandleInset, -kHandleInset, -kHandleInset);
        // Half the shorter side rounds the ends fully: a slider of 14 by 60 shrinks to 10 by 56
        // and gets radius 5.
        const double radius = std::min(shape.width(), shape.height()) / 2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(handle(dark()));
        painter->drawRoundedRect(shape, radius, radius);
    }
    const QRectF sub = subControlRect(control, option, SC_ScrollBarSubLine, widget);
    const QRectF add = subControlRect(control, option, SC_ScrollBarAddLine, widget);
    if (!sub.isEmpty())
        drawArrow(painter, sub, horizontal ? Qt::LeftArrow : Qt::UpArrow, handle(dark()));
    if (!add.isEmpty())
        drawArrow(painter, add, horizontal ? Qt::RightArrow : Qt::DownArrow, handle(dark()));
    painter->restore();
}
