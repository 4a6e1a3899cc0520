#pragma once
// The goal of a project in the record editor: a choice among the goals of weeks, seasons and
// years, or a small form for a new goal that the editor makes when it saves the project.

#include "storage/Entry.h"
#include "storage/Snapshot.h"

#include <QPointer>
#include <QWidget>

class Follower;
class Model;
class PlainButton;
class QComboBox;
class QLabel;
class QLineEdit;

/// The four values the chooser edits; the editor owns them.
struct GoalChoice {
    QString selected;           ///< uid of the linked goal; empty for none
    QString title;              ///< title typed for a new goal
    Kind period = Kind::season; ///< period kind of a new goal
    bool creating = false;      ///< the new-goal form is shown instead of the list
};

class ProjectGoal : public QWidget {
    Q_OBJECT
  public:
    /// Edits `*choice`, which must outlive the chooser.
    ProjectGoal(Model* m, GoalChoice* choice, QWidget* parent = nullptr);

    QComboBox* picker() const { return m_picker; }
    QLabel* pickerLabel() const { return m_pickerLabel; }
    PlainButton* newButton() const { return m_new; }
    QLabel* hint() const { return m_hint; }
    QComboBox* periodPicker() const { return m_period; }
    PlainButton* cancelButton() const { return m_cancel; }
    QLineEdit* titleField() const { return m_title; }
    QLabel* note() const { return m_note; }
    QWidget* choosing() const { return m_choosing; }
    QWidget* creating() const { return m_creating; }

    void sync();

  signals:
    /// One of the four values changed.
    void edited();

  private:
    void syncTexts();
    void fillPicker();
    void fillPeriods();

    QPointer<Model> m_model;
    GoalChoice* m_choice;
    Follower* m_follower;
    QWidget* m_choosing;
    QLabel* m_pickerLabel;
    QComboBox* m_picker;
    PlainButton* m_new;
    QLabel* m_hint;
    QWidget* m_creating;
    QLabel* m_periodLabel;
    QComboBox* m_period;
    PlainButton* m_cancel;
    QLineEdit* m_title;
    QLabel* m_note;
};
