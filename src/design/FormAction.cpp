// The form kit's button.
#include "design/FormAction.h"

#include "design/Accessibility.h"
#include "design/PressedFeedback.h"
#include "design/Symbols.h"

#include <QFocusEvent>
#include <QPainter>

namespace {
constexpr double kPadding = 16;
constexpr double kSymbolSpacing = 6;
constexpr double kFocusRingWidth = 1.5;
} // namespace

FormAction::FormAction(const QString& text, FormDesign::Look look, QWidget* parent)
    : QPushButton(text, parent), m_look(look), m_feedback(new PressedFeedback(this)) {
    setFont(FormDesign::label());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Whether motion is allowed is asked at each press and release, so a change of that setting
    // applies without rebuilding the button.
    connect(this, &QAbstractButton::pressed, this,
            [this] { m_feedback->set(true, Accessibility::shared().animationsAllowed()); });
    connect(this, &QAbstractButton::released, this,
            [this] { m_feedback->set(false, Accessibility::shared().animationsAllowed()); });
}

void FormAction::setLook(FormDesign::Look look) {
    if (look == m_look) return;
    m_look = look;
    update();
}

void FormAction::setSymbol(const QString& name) {
    if (name == m_symbol) return;
    m_symbol = name;
    // The symbol adds to sizeHint(), so the layout has to ask again. setLook() only repaints,
    // since the look plays no part in the size.
    updateGeometry();
    update();
}

QColor FormAction::labelColor() const {
    return primary() ? QColor(Qt::white) : Color::ink.resolved();
}

QColor FormAction::fillColor() const {
    return (primary() ? Color::pine : Color::paper).resolved();
}

QColor FormAction::borderColor() const {
    // paintEvent() skips the stroke when the border's alpha is 0, so the primary look gets no
    // outline even with increased contrast.
    if (primary()) return Color::clear.resolved();
    if (Accessibility::shared().increasedContrast()) return Color::ink.opacity(0.65).resolved();
    return FormDesign::stroke.resolved();
}

QSize FormAction::sizeHint() const {
    const QFontMetricsF fm(font());
    double width = fm.horizontalAdvance(text()) + 2 * kPadding;
    // The gap is counted only between a symbol and a text, and paintEvent() uses the same
    // condition; the two must agree or the label would be elided or sit off centre.
    if (!m_symbol.isEmpty())
        width += Symbols::side(font()) + (text().isEmpty() ? 0 : kSymbolSpacing);
    const double height = std::max(FormDesign::height, fm.height());
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize FormAction::minimumSizeHint() const {
    // A layout that respects minimum sizes never squeezes the label; eliding in paintEvent() is
    // for a button forced narrower than this.
    return sizeHint();
}

void FormAction::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setOpacity(drawnOpacity());
    m_feedback->apply(p, r);

    const QPainterPath shape = FormDesign::shape(r);
    p.fillPath(shape, fillColor());
    const QColor border = borderColor();
    if (border.alpha() > 0) {
        QPen pen(border, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the half-pixel inset keeps the whole 1-pixel line
        // inside the widget. The focus ring below is inset by half its own width for the same
        // reason.
        p.drawPath(FormDesign::shape(r.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    if (m_keyboardFocus && hasFocus()) {
        const double inset = kFocusRingWidth / 2;
        p.setPen(QPen(Color::greenInk.resolved(), kFocusRingWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(FormDesign::shape(r.adjusted(inset, inset, -inset, -inset)));
    }

    // The label: symbol and text centred together.
    const QFontMetricsF fm(font());
    const double symbol = m_symbol.isEmpty() ? 0 : Symbols::side(font());
    const double spacing = m_symbol.isEmpty() || text().isEmpty() ? 0 : kSymbolSpacing;
    const double textWidth = fm.horizontalAdvance(text());
    const double available = r.width() - 2 * kPadding;
    // Capping at the available width keeps a long label from starting left of the padding. In a
    // button 132 wide, 100 is available: a 14 symbol, 6 gap and 40 text total 60 and start at x =
    // 36. With a text of 200 the total is capped at 100, the label starts at 16 and the text is
    // elided to 80.
    const double total = std::min(symbol + spacing + textWidth, available);
    double x = r.left() + kPadding + (available - total) / 2;
    const QColor color = labelColor();
    if (symbol > 0) {
        Symbols::paint(p, m_symbol, QRectF(x, r.center().y() - symbol / 2, symbol, symbol), color);
        x += symbol + spacing;
    }
    p.setPen(color);
    p.setFont(font());
    // The lower bound of 0 keeps the width from going negative in a button too narrow for its
    // padding and symbol.
    const QRectF textRect(x, r.top(), std::max(0.0, r.right() - kPadding - x), r.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(text(), Qt::ElideRight, textRect.width()));
}

bool FormAction::hitButton(const QPoint& pos) const {
    // Clicks in the corners outside the rounded shape don't count as hits.
    return FormDesign::shape(rect()).contains(QPointF(pos));
}

void FormAction::changeEvent(QEvent* event) {
    // A button disabled while held down drops its pressed look here, at once, instead of depending
    // on a released signal to clear it.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_feedback->pressed())
        m_feedback->set(false, false);
    QPushButton::changeEvent(event);
}

void FormAction::focusInEvent(QFocusEvent* event) {
    // The focus ring is for keyboard users: focus gained by a click, or for a reason other than
    // Tab or Backtab, leaves it off.
    m_keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(event);
}

void FormAction::focusOutEvent(QFocusEvent* event) {
    m_keyboardFocus = false;
    QPushButton::focusOutEvent(event);
}
