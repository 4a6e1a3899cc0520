#pragma once
// The inbox page: a capture field, the decisions for the oldest capture, and the other
// captures as task rows, fifty at a time.

#include "design/WorkspaceSize.h"
#include "storage/Date.h"
#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ClampedLabel;
class Follower;
class FormAction;
class FormInput;
class Model;
class PlainButton;
class QBoxLayout;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class Surface;
class TaskRows;

class InboxView : public QWidget {
    Q_OBJECT
  public:
    explicit InboxView(Model* m, QWidget* parent = nullptr);

    /// Captures shown at first after the oldest, and how many more "Дальше" adds.
    static constexpr int step = 50;

    void setMetrics(const WorkspaceSize& size);

    /// Saves the capture field as a new task without date and project. Does nothing while a
    /// commit writes or for a blank field; the field empties once the model took the record.
    void capture();
    /// The capture field's text, which the model keeps across pages.
    QString draft() const;

    // The decisions on the oldest capture; each does nothing once it has left the inbox.
    void edit();
    void today();
    /// Opens the date popover.
    void plan();
    /// Closes the popover and plans the capture for the chosen day.
    void schedule();
    void toNotes();
    void letGo();

    /// The day the popover plans for.
    const Date& date() const { return m_date; }
    void setDate(const Date& date);
    bool planning() const;
    int limit() const { return m_limit; }
    /// The capture the box offers decisions for.
    std::optional<Entry> first() const;

    QLineEdit* field() const { return m_field; }
    FormAction* captureButton() const { return m_capture; }
    QWidget* emptyState() const { return m_empty; }
    Surface* box() const { return m_box; }
    PlainButton* titleButton() const { return m_title; }
    ClampedLabel* bodyLabel() const { return m_body; }
    FormAction* todayButton() const { return m_today; }
    FormAction* planButton() const { return m_plan; }
    FormAction* notesButton() const { return m_notes; }
    FormAction* letGoButton() const { return m_letGo; }
    QWidget* popover() const { return m_popover; }
    QCalendarWidget* calendar() const { return m_calendar; }
    FormAction* scheduleButton() const { return m_schedule; }
    /// True while the decisions stand as a column.
    bool stacked() const;
    QLabel* heading() const { return m_heading; }
    TaskRows* rest() const { return m_rest; }
    FormAction* moreButton() const { return m_more; }

  private:
    void buildCapture(QVBoxLayout* column);
    void buildEmpty(QVBoxLayout* column);
    void buildBox(QVBoxLayout* column);
    void buildPopover();
    void sync();
    void syncCapture();
    void syncTexts();

    QPointer<Model> m_model;
    Follower* m_follower;
    WorkspaceSize m_size;
    Date m_date;
    int m_limit = step;
    QString m_firstID;

    QVBoxLayout* m_column;
    QLineEdit* m_field;
    FormInput* m_input;
    FormAction* m_capture;

    QWidget* m_empty;
    QLabel* m_emptyTitle;
    ClampedLabel* m_emptyText;

    Surface* m_box;
    QLabel* m_question;
    PlainButton* m_title;
    ClampedLabel* m_body;
    QBoxLayout* m_actions;
    FormAction* m_today;
    FormAction* m_plan;
    FormAction* m_notes;
    FormAction* m_letGo;

    QWidget* m_popover;
    QCalendarWidget* m_calendar;
    FormAction* m_schedule;

    QLabel* m_heading;
    TaskRows* m_rest;
    FormAction* m_more;
};
