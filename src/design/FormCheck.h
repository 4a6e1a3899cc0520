#pragma once
// The form kit's check box: a fixed 17-point box whose fill, border and tick show the value.

#include <QCheckBox>

class QVariantAnimation;

/// A check box in the form look. The box never changes size; on, it is filled in pine with a
/// white tick, off it is paper with a faint border. The label wraps and takes clicks too.
/// When the value changes on screen with animations allowed, the tick fades in or out with
/// `FormDesign::selection`; otherwise it shows its new opacity at once.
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
    /// The opacity of the tick: 1 on, 0 off, between while fading.
    double markOpacity() const { return m_markOpacity; }
    /// True while the tick is fading.
    bool markFading() const;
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
    void fadeMark(bool on);

    double m_markOpacity = 0;
    QVariantAnimation* m_markAnimation;
};
