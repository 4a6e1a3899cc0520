// Indexing each folder of a first scan on a thread of its own while the later folders are read.
#include "storage/IndexAsRead.h"

#include <exception>
#include <memory>
#include <system_error>

namespace {
// Threads each folder is indexed by: more would take the processor from the readers.
constexpr size_t kPartsPerFolder = 1;
} // namespace

void IndexAsRead::add(QList<Entry>&& rows) {
    m_rows += rows.size();
    const auto given = std::make_shared<QList<Entry>>(std::move(rows));
    const auto joined = std::make_shared<std::promise<void>>();
    const std::shared_future<void> before = m_last;
    m_last = joined->get_future().share();
    const auto job = [this, given, joined, before] {
        try {
            TaskIndex part(*given, kPartsPerFolder);
            // In the order the folders came: a folder before this one that failed fails it too.
            if (before.valid()) before.get();
            m_join.add(std::move(part));
            joined->set_value();
        } catch (...) {
            joined->set_exception(std::current_exception());
        }
    };
    try {
        m_threads.emplace_back(job);
    } catch (const std::system_error&) {
        job();
    }
}

TaskIndex IndexAsRead::take() {
    if (m_last.valid()) m_last.get();
    m_threads.clear();
    return m_join.take();
}
