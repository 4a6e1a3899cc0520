#pragma once
// The panel that opens when a fourth main task is asked for: which of the three to replace.

#include "design/RowsById.h"
#include "storage/Entry.h"

#include <QHash>
#include <QWidget>

class FormAction;
class Follower;
class Model;
class QLabel;
class QVBoxLayout;

class LimitChooser : public QWidget {
    Q_OBJECT
  public:
    /// `task` is the task the user tried to make a main task.
    LimitChooser(Model* m, const Entry& task, QWidget* parent = nullptr);

    /// The main tasks of the task's day, in the order the index keeps them.
    QList<Entry> mainTasks() const;
    /// The button of the main task with that id, if listed.
    FormAction* replaceButton(const QString& id) const { return m_rows.value(id); }
    QStringList listedIDs() const;
    FormAction* keepButton() const { return m_keep; }

    /// Replaces `listed` as a main task by the task of the panel, in one commit.
    void replace(const Entry& listed);

  private:
    void sync();
    /// Every fixed text again, in the interface language now in effect.
    void syncTexts();
    FormAction* makeRow(const Entry& task);

    Model* m_model;
    Follower* m_follower = nullptr;
    Entry m_task;
    QLabel* m_title;
    QLabel* m_line;
    QVBoxLayout* m_list;
    RowsById<FormAction> m_rows;
    QHash<QString, Entry> m_listed;
    FormAction* m_keep;
};
