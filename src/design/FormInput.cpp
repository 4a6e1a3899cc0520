// The form kit's text field.
#include "design/FormInput.h"

#include "design/Accessibility.h"
#include "design/FormDesign.h"
#include "design/ThemedPalette.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

/// Takes the field's own frame and background away, so only the shape shows.
void makePlain(QWidget* field) {
    // Each cast yields null for a widget of another type, so a field that is neither a line edit
    // nor a scroll area just gets the steps common to all.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->setFrame(false);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) {
        area->setFrameShape(QFrame::NoFrame);
        // A scroll area's content is drawn on its viewport, a separate widget with its own
        // background, which would cover the shape.
        area->viewport()->setAutoFillBackground(false);
    }
    field->setAutoFillBackground(false);
    // With a clear base the paper painted by FormInput::paintEvent() shows through the field.
    setThemedRole(field, QPalette::Base, Color::clear);
    setThemedRole(field, QPalette::PlaceholderText, Color::secondary);
    setForeground(field, Color::ink);
    setTint(field, Color::greenInk);
}

} // namespace

FormInput::FormInput(QWidget* field, const WorkspaceSize& size, QWidget* parent)
    : QWidget(parent), m_field(field), m_size(size) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(horizontalPadding), int(verticalPadding), int(horizontalPadding),
                               int(verticalPadding));
    layout->addWidget(field);
    setMinimumHeight(int(FormDesign::height));
    // Focus given to the wrapper goes on to the field, so callers can treat the input as the field
    // itself.
    setFocusProxy(field);
    makePlain(field);
    // Focus events go to the field, not to this wrapper; the filter is how the border learns that
    // it must be redrawn.
    field->installEventFilter(this);
    setSize(size);
}

void FormInput::setSize(const WorkspaceSize& size) {
    m_size = size;
    // m_field is a QPointer and turns null if the field is destroyed first, hence the checks here
    // and in the other methods.
    if (m_field) m_field->setFont(m_size.font(14));
}

bool FormInput::focused() const {
    return m_field && m_field->hasFocus();
}

QColor FormInput::borderColor() const {
    // Focus is tested first, so the accent shows even with increased contrast.
    if (focused()) return Color::greenInk.resolved();
    if (Accessibility::shared().increasedContrast()) return Color::secondary.resolved();
    return FormDesign::stroke.resolved();
}

double FormInput::borderWidth() const {
    return focused() ? 1.5 : 1.0;
}

void FormInput::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.fillPath(FormDesign::shape(r), Color::paper.resolved());
    const double w = borderWidth();
    p.setPen(QPen(borderColor(), w));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen width, 0.75 when focused and 0.5 otherwise, so the thicker line grows
    // inwards and isn't clipped at the widget's edge.
    p.drawPath(FormDesign::shape(r.adjusted(w / 2, w / 2, -w / 2, -w / 2)));
}

void FormInput::mousePressEvent(QMouseEvent* event) {
    if (m_field && event->button() == Qt::LeftButton &&
        FormDesign::shape(rect()).contains(event->position()))
        m_field->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

bool FormInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is only observed: the base class returns false, so the field still handles its own
    // focus change.
    return QWidget::eventFilter(watched, event);
}

FormInput* formInput(QWidget* field, const WorkspaceSize& size) {
    // Read before the FormInput is made, because adding the field to the input's layout gives it a
    // new parent.
    QWidget* parent = field->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    // Hold the field's slot in the layout while the field moves into the input.
    QWidget* placeholder = nullptr;
    if (layout) {
        placeholder = new QWidget(parent);
        // replaceWidget() hands back the old layout item, which the caller must free; deleting it
        // leaves the field itself alive.
        delete layout->replaceWidget(field, placeholder);
    }
    auto* input = new FormInput(field, size, parent);
    // Without a layout the input is only a child of the same parent, and its position is left to
    // the caller.
    if (placeholder) {
        delete layout->replaceWidget(placeholder, input);
        delete placeholder;
    }
    return input;
}
