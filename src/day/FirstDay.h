#pragma once
// The form that opens a day not yet begun: one sentence of intention and one first task,
// written together with the day record in one commit. For a later day it saves a plan.

#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class Disclosure;
class FirstHint;
class FormAction;
class InboxPicker;
class Landscape;
class Model;
class MorningBridge;
class QLabel;
class QLineEdit;

class FirstDay : public QWidget {
    Q_OBJECT
  public:
    FirstDay(Model* model, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size);
    /// Shows the viewed day's drafts and brings every part up to date with the model.
    void sync();

    /// The drafts of the viewed day, "" when there is none.
    QString intention() const;
    QString first() const;
    /// Both drafts are blank.
    bool empty() const;
    /// The day record, the new task (if one is typed) and the capture (if one is given), in
    /// the order they are committed.
    QList<Entry> records(const std::optional<Entry>& capture = std::nullopt) const;
    /// Commits `records`; the drafts of the day go once they are written.
    void submit(const std::optional<Entry>& capture = std::nullopt);

    QLabel* label() const { return m_label; }
    FirstHint* hint() const { return m_hint; }
    MorningBridge* bridge() const { return m_bridge; }
    QLineEdit* intentionField() const { return m_intention; }
    QLineEdit* taskField() const { return m_task; }
    QLabel* taskHint() const { return m_taskHint; }
    FormAction* start() const { return m_start; }
    FormAction* pick() const { return m_pick; }
    InboxPicker* picker() const { return m_picker; }
    Disclosure* memory() const { return m_memory; }
    QLabel* memoryText() const { return m_memoryText; }

  private:
    void store(bool intention, const QString& text);

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    Landscape* m_header;
    QLabel* m_label;
    QLabel* m_title;
    MorningBridge* m_bridge;
    FirstHint* m_hint;
    QLabel* m_intentionLabel;
    QLineEdit* m_intention;
    QLabel* m_taskLabel;
    QLineEdit* m_task;
    QLabel* m_taskHint;
    FormAction* m_start;
    FormAction* m_pick;
    InboxPicker* m_picker;
    Disclosure* m_memory;
    QLabel* m_memoryText;
};
