#pragma once
// The day page: the date line over one of three states of the viewed day, decided from the
// model alone: the closed day, the first-day form, or the working day.

#include "day/WorkingDay.h"
#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

class ClosedDay;
class Follower;
class FirstDay;
class Model;
class QLabel;
class QVBoxLayout;

class Today : public QWidget {
    Q_OBJECT
  public:
    enum class State { closed, working, firstDay };

    Today(Model* model, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size);
    /// Brings the page up to date with the model now (it also follows the model by itself,
    /// once per turn of the event loop).
    void sync();

    /// The state the model gives the viewed day.
    static State stateOf(const Model& model);

    State state() const { return m_state; }
    QLabel* dateLabel() const { return m_date; }
    QLabel* pauseWeek() const { return m_pause; }
    ClosedDay* closedDay() const { return m_closed; }
    FirstDay* firstDay() const { return m_first; }
    WorkingDay* workingDay() const { return m_working; }
    const DayPageState& pageState() const { return m_page; }
    const Follower* follower() const { return m_follower; }

  private:
    void replaceContent(State state);
    void applyMetrics();

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    DayPageState m_page;
    State m_state = State::working;
    QString m_key;
    /// The interface language the content was made in.
    QString m_language;
    bool m_built = false;
    Follower* m_follower;
    QVBoxLayout* m_layout;
    QLabel* m_date;
    QLabel* m_pause;
    QPointer<QWidget> m_content;
    ClosedDay* m_closed = nullptr;
    FirstDay* m_first = nullptr;
    WorkingDay* m_working = nullptr;
};
