#pragma once
// The feedback of a pressed control: it dims, and with motion allowed also shrinks a little.

#include <QObject>
#include <QRectF>

class QPainter;
class QVariantAnimation;
class QWidget;

/// Owned by the control it animates; the control tells it when the press starts and ends and
/// applies it to its painter. Values move to their targets with `FormDesign::press` when
/// animating, at once otherwise.
class PressedFeedback : public QObject {
    Q_OBJECT
  public:
    explicit PressedFeedback(QWidget* target);

    /// Scale while pressed with animation.
    static constexpr double pressedScale = 0.975;
    /// Opacity while pressed, animated or not.
    static constexpr double pressedOpacity = 0.82;

    /// The press started (`pressed` true) or ended; `animate` asks for the eased change and the
    /// scale, which only animated presses get.
    void set(bool pressed, bool animate);

    bool pressed() const { return m_pressed; }
    double scale() const { return m_scale; }
    double opacity() const { return m_opacity; }
    /// True while the values are still moving.
    bool moving() const;

    /// Scales the painter about the centre of `rect` and multiplies its opacity.
    void apply(QPainter& painter, const QRectF& rect) const;

  signals:
    /// The values reached their targets.
    void settled();

  private:
    void step(double progress);

    QWidget* m_target;
    QVariantAnimation* m_animation;
    bool m_pressed = false;
    double m_scale = 1;
    double m_opacity = 1;
    double m_fromScale = 1, m_fromOpacity = 1, m_toScale = 1, m_toOpacity = 1;
};
