#pragma once
// The threads a scan reads the parts of its folders with, and the count of a folder's parts
// still being read.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// The parts of a scan, for the files that make one.
namespace scan {

/// How many threads read the parts of a scan at most.
inline constexpr int kScanReaders = 8;

/// Eight threads at most that run the parts of a scan in the order they are handed over,
/// started as parts come. Parts not yet begun when they go are dropped.
class Readers {
  public:
    Readers() = default;
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;
    ~Readers() {
        {
            std::lock_guard guard(m_lock);
            m_stop = true;
            m_parts.clear();
        }
        m_wake.notify_all();
    }

    void add(std::function<void()> part) {
        {
            std::lock_guard guard(m_lock);
            m_parts.push_back(std::move(part));
        }
        if (m_threads.size() < size_t(kScanReaders)) {
            try {
                m_threads.emplace_back([this] { run(); });
            } catch (const std::system_error&) {
                // The threads there are will read it; with none, the scan fails here rather
                // than wait for a part no one reads.
                if (m_threads.empty()) throw;
            }
        }
        m_wake.notify_one();
    }

  private:
    void run() {
        for (;;) {
            std::function<void()> part;
            {
                std::unique_lock guard(m_lock);
                m_wake.wait(guard, [this] { return m_stop || !m_parts.empty(); });
                if (m_stop) return;
                part = std::move(m_parts.front());
                m_parts.pop_front();
            }
            part();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_parts;
    bool m_stop = false;
    std::vector<std::jthread> m_threads; ///< last, so that they are joined first
};

/// Counts the parts of a folder still being read.
class Pending {
  public:
    void add() {
        const std::lock_guard guard(m_lock);
        ++m_count;
    }
    void done() {
        {
            const std::lock_guard guard(m_lock);
            --m_count;
        }
        m_zero.notify_all();
    }
    void wait() {
        std::unique_lock guard(m_lock);
        m_zero.wait(guard, [this] { return m_count == 0; });
    }

  private:
    std::mutex m_lock;
    std::condition_variable m_zero;
    int m_count = 0;
};

} // namespace scan
