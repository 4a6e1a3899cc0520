#pragma once
// The form kit's check box: a fixed 17-point box whose fill, border and tick show the value.

#include <QCheckBox>

/// A check box in the form look. The box never changes size; on, it is filled in pine with a
/// white tick, off it is paper with a faint border. The label wraps and takes clicks too.
class FormCheck : public QCheckBox {
    Q_OBJECT
  public:
    explicit FormCheck(const QString& text, QWidget* parent = nullptr);

    static constexpr double boxSide = 17;
    static constexpr double spacing = 9;
    static constexpr double minimumRowHeight = 22;
    static constexpr double disabledOpacity = 0.5;

    /// Where the box is drawn.
    QRectF boxRect() const;
    /// The opacity of the tick: 1 on, 0 off.
    double markOpacity() const { return isChecked() ? 1.0 : 0.0; }
    QColor boxFill() const;
    QColor boxBorder() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QRectF textRect(double width) const;
};
