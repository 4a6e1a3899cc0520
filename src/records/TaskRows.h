#pragma once
// A column of task rows for any list of task records, one row per record identified by its
// path, with a divider under every row but the last. Rows are kept and updated, not rebuilt,
// while their record stays in the list; an empty list takes no room.

#include "design/RowsById.h"
#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class Follower;
class Model;
class QVBoxLayout;
class TaskRow;

class TaskRows : public QWidget {
    Q_OBJECT
  public:
    TaskRows(Model* model, QWidget* parent = nullptr);

    /// Shows exactly these records, in this order.
    void setEntries(const QList<Entry>& entries);
    void setMetrics(const WorkspaceSize& size);
    /// Space between rows; the day page stacks them 1 point apart.
    void setSpacing(int spacing);

    QList<TaskRow*> rows() const { return m_rows.rows(); }
    TaskRow* row(const QString& id) const { return m_rows.value(id); }
    const Follower* follower() const { return m_follower; }

  private:
    void syncRows();

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    QVBoxLayout* m_layout;
    RowsById<TaskRow> m_rows;
    Follower* m_follower;
};
