// A column of task rows reused by record identity.
#include "records/TaskRows.h"

#include "model/Follower.h"
#include "model/Model.h"
#include "records/TaskRow.h"

#include <QVBoxLayout>

TaskRows::TaskRows(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_layout(new QVBoxLayout(this)),
      m_follower(new Follower(this, [this] { syncRows(); })) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    setVisible(false);
    m_follower->follow(model,
                       {Model::Field::saving, Model::Field::focusPath, Model::Field::projects});
}

void TaskRows::setEntries(const QList<Entry>& entries) {
    // A row may be inside its own click handler here (a commit applied at once in the demo);
    // the helper deletes the rows that go only once that has returned.
    m_rows.sync(
        m_layout, entries, [this](const Entry& e) { return new TaskRow(m_model, e, m_size, this); },
        [](TaskRow* row, const Entry& e) { row->setEntry(e); });
    const QList<TaskRow*> rows = m_rows.rows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i]->setSeparator(i + 1 < rows.size());
    setVisible(!rows.isEmpty());
}

void TaskRows::setMetrics(const WorkspaceSize& size) {
    if (size == m_size) return;
    m_size = size;
    for (TaskRow* row : m_rows.rows())
        row->setMetrics(size);
}

void TaskRows::setSpacing(int spacing) {
    m_layout->setSpacing(spacing);
}

void TaskRows::syncRows() {
    for (TaskRow* row : m_rows.rows())
        row->sync();
}
