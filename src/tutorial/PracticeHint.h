#pragma once
// The practice strip at the top of the reading pane: while a lesson's practice runs it names
// the mode, leads back to the tutorial or out of the sample, and shows one line of guidance
// that changes once the user has done what the lesson asked. Outside a practice it is hidden
// and takes no room.

#include "model/Model.h"

#include <QPointer>
#include <QWidget>

class Follower;
class PlainButton;
class QLabel;
struct Lesson;

class PracticeHint : public QWidget {
    Q_OBJECT
  public:
    explicit PracticeHint(Model* model, QWidget* parent = nullptr);

    static constexpr double backgroundOpacity = 0.06;

    /// Follows another active model (entering or leaving a practice model).
    void setModel(Model* model);
    Model* model() const { return m_model; }

    /// The lesson whose practice runs on the model: only in demo mode, found by its id.
    static const Lesson* running(const Model& model);
    /// The guidance line for the running lesson, the first of the rules in order that holds.
    static QString feedback(const Lesson& lesson, const Model& model);

    /// True while the strip is to be drawn.
    bool shown() const;

    QLabel* label() const { return m_label; }
    PlainButton* tutorialButton() const { return m_tutorial; }
    PlainButton* exitButton() const { return m_exit; }
    QLabel* guidance() const { return m_guidance; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void sync();

    QPointer<Model> m_model;
    Follower* m_follower;
    QMetaObject::Connection m_gone;
    QLabel* m_label;
    PlainButton* m_tutorial;
    PlainButton* m_exit;
    QLabel* m_guidance;
};
