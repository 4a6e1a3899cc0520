#pragma once
// The evening's two-way control: "Удалось" (the day went as planned) or "Вышло иначе". It
// shows the host's value and reports the user's choice; ⌥⌘1 / ⌥⌘2 and the arrow keys choose
// too, without animation.

#include "design/PanelSizes.h"

#include <QAbstractButton>
#include <QWidget>

class Follower;
class PressedFeedback;
class QLabel;
class QVariantAnimation;

/// One option of the control: a radio mark and a title on a rounded shape.
class ChoiceOption : public QAbstractButton {
    Q_OBJECT
  public:
    ChoiceOption(bool value, const QString& title, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    bool selected() const { return isChecked(); }
    /// Shows the option selected or not, fading the mark when `animate`.
    void setSelected(bool selected, bool animate);
    /// How far the mark is drawn: 0 unselected, 1 selected, between while fading.
    double visibility() const { return m_visibility; }
    /// The check mark's opacity: max(0, min(1, 2 × visibility − 1)).
    double checkOpacity() const;
    bool animating() const;
    const PressedFeedback& feedback() const { return *m_feedback; }
    /// True while the activation in progress came from the keyboard.
    bool keyActivation() const { return m_keyActivation; }

    QColor fillColor() const;
    QColor borderColor() const;
    double borderWidth() const;

    QSize sizeHint() const override {
        return {PanelSizes::eveningChoiceWidth, PanelSizes::eveningChoiceHeight};
    }

  signals:
    /// An arrow key asked for the option of that value.
    void arrow(bool value);

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    bool m_value;
    double m_visibility = 0;
    bool m_keyActivation = false;
    QVariantAnimation* m_animation;
    PressedFeedback* m_feedback;
};

class EveningChoice : public QWidget {
    Q_OBJECT
  public:
    explicit EveningChoice(bool alternative = false, QWidget* parent = nullptr);

    bool alternative() const { return m_alternative; }
    /// The host's value changed; shown at once.
    void setAlternative(bool alternative);
    /// The user chose `value`: nothing when it is already chosen; else it is shown (animated
    /// when asked and motion is allowed) and reported.
    void select(bool value, bool animate);

    ChoiceOption* option(bool value) const { return value ? m_different : m_planned; }
    QLabel* question() const { return m_question; }

  signals:
    void alternativeChanged(bool alternative);

  private:
    void moveTo(bool value);
    /// Puts the texts in the interface language.
    void sync();

    bool m_alternative;
    Follower* m_follower = nullptr;
    QLabel* m_question;
    ChoiceOption* m_planned;
    ChoiceOption* m_different;
};
