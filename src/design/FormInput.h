#pragma once
// The form kit's text field: a plain field on a paper shape with a border that shows focus.

#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

/// Wraps a field-like widget (a line edit, a text edit): draws the shape behind it, pads it by
/// 12 and 8, and gives it the focus on a click anywhere on the shape, padding included.
class FormInput : public QWidget {
    Q_OBJECT
  public:
    explicit FormInput(QWidget* field, const WorkspaceSize& size = {}, QWidget* parent = nullptr);

    QWidget* field() const { return m_field; }
    /// Sets the metrics the field's font follows: `WorkspaceSize::font(14)`.
    void setSize(const WorkspaceSize& size);
    const WorkspaceSize& size() const { return m_size; }

    /// True while the field has the keyboard focus.
    bool focused() const;
    /// The border as drawn now: 1.5 points of accent while focused, else 1 point.
    QColor borderColor() const;
    double borderWidth() const;

    static constexpr double horizontalPadding = 12;
    static constexpr double verticalPadding = 8;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> m_field;
    WorkspaceSize m_size;
};

/// Puts `field` into a new `FormInput` that takes its place in its parent's layout, if any.
FormInput* formInput(QWidget* field, const WorkspaceSize& size = {});
