// A column of task rows reused by record identity.
#include "records/TaskRows.h"

#include "model/Follower.h"
#include "model/Model.h"
#include "records/TaskRow.h"

#include <QSet>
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
    QSet<QString> keep;
    for (const Entry& e : entries)
        keep.insert(e.id());
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (keep.contains(it.key())) {
            ++it;
            continue;
        }
        m_order.removeOne(it.value());
        m_layout->removeWidget(it.value());
        // The row may be inside its own click handler (a commit applied at once in the demo).
        it.value()->hide();
        it.value()->deleteLater();
        it = m_rows.erase(it);
    }
    QList<TaskRow*> order;
    order.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        TaskRow* row = m_rows.value(e.id());
        if (!row) {
            row = new TaskRow(m_model, e, m_size, this);
            m_rows.insert(e.id(), row);
        } else {
            row->setEntry(e);
        }
        row->setSeparator(i + 1 < entries.size());
        order.append(row);
    }
    // Put the rows in the list's order; a row already in place is left alone.
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (m_layout->indexOf(order[i]) != i) {
            m_layout->removeWidget(order[i]);
            m_layout->insertWidget(int(i), order[i]);
        }
        order[i]->show();
    }
    m_order = order;
    setVisible(!m_order.isEmpty());
}

void TaskRows::setMetrics(const WorkspaceSize& size) {
    if (size == m_size) return;
    m_size = size;
    for (TaskRow* row : m_order)
        row->setMetrics(size);
}

void TaskRows::setSpacing(int spacing) {
    m_layout->setSpacing(spacing);
}

void TaskRows::syncRows() {
    for (TaskRow* row : m_order)
        row->sync();
}
