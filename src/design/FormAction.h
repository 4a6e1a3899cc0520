#pragma once
// The form kit's button: filled in pine for the main action, outlined on paper for the others.

#include "design/FormDesign.h"

#include <QPushButton>

class PressedFeedback;

/// A push button in the form look. Its label is the text, after an optional symbol. Disabled it
/// is drawn at 0.45 opacity; pressed it dims, and shrinks slightly when motion is allowed.
class FormAction : public QPushButton {
    Q_OBJECT
  public:
    explicit FormAction(const QString& text, FormDesign::Look look = FormDesign::secondary,
                        QWidget* parent = nullptr);

    FormDesign::Look look() const { return m_look; }
    void setLook(FormDesign::Look look);
    bool primary() const { return m_look == FormDesign::Look::primary; }

    /// A symbol shown before the text; empty for none.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& name);

    const PressedFeedback& feedback() const { return *m_feedback; }
    /// The opacity the whole button is drawn at, before the pressed feedback.
    double drawnOpacity() const { return isEnabled() ? 1.0 : disabledOpacity; }
    static constexpr double disabledOpacity = 0.45;

    /// The label colour, the fill and the border as drawn now.
    QColor labelColor() const;
    QColor fillColor() const;
    /// Clear for the primary look.
    QColor borderColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FormDesign::Look m_look;
    QString m_symbol;
    PressedFeedback* m_feedback;
    bool m_keyboardFocus = false;
};
