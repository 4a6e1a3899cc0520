#pragma once
// The fade of a detail that belongs to one choice: a change from hidden to shown keeps it
// invisible for the first half and fades it in over the second, so two details that trade
// places cross-fade without overlapping.

#include <QObject>

class QGraphicsOpacityEffect;
class QVariantAnimation;
class QWidget;

class EveningDetail : public QObject {
    Q_OBJECT
  public:
    /// The content's opacity at `visibility` (0 hidden, 1 shown): 2 × visibility − 1 within 0...1.
    static double opacity(double visibility);

    /// Fades `content`, shown at once when `visible`. The content keeps its place in the layout
    /// while hidden.
    EveningDetail(QWidget* content, bool visible);

    /// 1 while shown, 0 while hidden, between while fading.
    double visibility() const { return m_visibility; }
    /// The state the detail is in or fading towards.
    bool shown() const { return m_shown; }
    /// Shows or hides the content, fading with the selection timing when `animate` and motion
    /// is allowed. Hidden, the content takes no clicks, no focus and is disabled.
    void setShown(bool shown, bool animate);
    bool animating() const;

  signals:
    /// A fade ended, or a change was applied at once.
    void settled();

  private:
    void apply();

    QWidget* m_content;
    QGraphicsOpacityEffect* m_effect;
    QVariantAnimation* m_animation;
    double m_visibility;
    bool m_shown;
};
