#pragma once
// Joining the indexes of rows indexed apart (the kind folders of a first scan, each as soon as
// it is read) into the index of them all.

#include "storage/IndexOrder.h"
#include "storage/TaskIndex.h"

#include <QHash>
#include <QList>

#include <vector>

/// Takes the indexes of rows that share no path, one after another, into one index: what
/// indexing all the rows at once gives, but for the order of `all` and of each day's tasks in
/// `dated`, which follow the order the parts came in.
class TaskIndexJoin {
  public:
    /// Joins the lists of `part` into the whole.
    void add(TaskIndex&& part);
    /// The index of every part added; the join starts again empty.
    TaskIndex take();

    /// A sorted list being joined, with each record's place in its order.
    struct Joining {
        QList<Entry> list;
        std::vector<IndexPlace> places;
    };

  private:
    TaskIndex m_out; ///< the lists without an order so far
    Joining m_captures;
    Joining m_promises;
    Joining m_projects;
    Joining m_notes;
    Joining m_archived;
    QHash<QString, Joining> m_goals;
};
