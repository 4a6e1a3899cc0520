#pragma once
// A plain button: its label (an optional symbol and a text) in the surrounding foreground,
// without bezel or background.

#include <QPushButton>

class PlainButton : public QPushButton {
    Q_OBJECT
  public:
    explicit PlainButton(const QString& text, QWidget* parent = nullptr);

    /// A symbol shown before the text; empty for none.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& name);

    /// Disabled, the label is drawn at this opacity, like the form buttons.
    static constexpr double disabledOpacity = 0.45;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    QString m_symbol;
};
