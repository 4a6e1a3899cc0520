#pragma once
// The page of the focus timer: a dark page with the task's title, a ring that empties as the
// time runs out, the time left and the timer's state, and the buttons to pause or resume,
// finish the task, leave the page (Esc) or stop the timer.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class Follower;

class ClampedLabel;
class FocusRing;
class FormAction;
class Model;
class PlainButton;
class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

class FocusView : public QWidget, public PageView {
    Q_OBJECT
  public:
    FocusView(Model* model, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size) override;
    void sync();
    /// Ends the focus and leaves the page.
    void end();

    /// The focused task as the snapshot holds it.
    std::optional<Entry> task() const;

    QLabel* header() const { return m_header; }
    ClampedLabel* title() const { return m_title; }
    FocusRing* ring() const { return m_ring; }
    FormAction* pauseButton() const { return m_pause; }
    FormAction* finishButton() const { return m_finish; }
    PlainButton* collapseButton() const { return m_collapse; }
    PlainButton* stopButton() const { return m_stop; }

  private:
    void togglePause();

    QPointer<Model> m_model;
    Follower* m_follower;
    WorkspaceSize m_size;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_layout;
    QLabel* m_header;
    ClampedLabel* m_title;
    FocusRing* m_ring;
    FormAction* m_pause;
    FormAction* m_finish;
    PlainButton* m_collapse;
    PlainButton* m_stop;
};

/// The ring of the focus page: a track, an arc for the share of time left, the time and the
/// timer's state in the middle.
class FocusRing : public QWidget {
    Q_OBJECT
  public:
    explicit FocusRing(QWidget* parent = nullptr);

    void setMetrics(double unit);
    /// Shows the share left (0 to 1), the time text and the state text.
    void display(double fraction, const QString& time, const QString& state);

    double fraction() const { return m_fraction; }
    double shownFraction() const { return m_shown; }
    QString time() const { return m_time; }
    QString state() const { return m_state; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double m_unit = 1;
    double m_fraction = 1;
    double m_shown = 1;
    QString m_time;
    QString m_state;
    class QVariantAnimation* m_animation;
};
