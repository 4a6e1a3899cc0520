#pragma once
// Indexing a first scan while it reads: each kind folder's rows are indexed on a thread of their
// own as soon as the folder is in, and joined into the whole in the order the folders came.

#include "storage/TaskIndexJoin.h"

#include <QList>

#include <future>
#include <thread>
#include <vector>

class IndexAsRead {
  public:
    IndexAsRead() = default;
    IndexAsRead(const IndexAsRead&) = delete;
    IndexAsRead& operator=(const IndexAsRead&) = delete;

    /// Begins indexing the rows of one folder.
    void add(QList<Entry>&& rows);
    /// How many rows were handed over, in every folder.
    qsizetype rows() const { return m_rows; }
    /// Waits for every folder, and gives the index of all their rows; rethrows what failed in
    /// any of them.
    TaskIndex take();

  private:
    TaskIndexJoin m_join;
    std::shared_future<void> m_last; ///< ready once the latest folder is joined
    qsizetype m_rows = 0;
    std::vector<std::jthread> m_threads; ///< last, so that they are joined first
};
