// Counts the activities held and lets quitting wait for the last one.
#include "platform/ProcessActivity.h"

#include <condition_variable>
#include <mutex>

namespace {
std::mutex s_lock;
std::condition_variable s_ended;
int s_held = 0;
} // namespace

ProcessActivity::ProcessActivity(const QString& reason) : m_reason(reason) {
    std::lock_guard lock(s_lock);
    ++s_held;
}

ProcessActivity::~ProcessActivity() {
    {
        std::lock_guard lock(s_lock);
        --s_held;
    }
    s_ended.notify_all();
}

int ProcessActivity::held() {
    std::lock_guard lock(s_lock);
    return s_held;
}

void ProcessActivity::waitForAll() {
    std::unique_lock lock(s_lock);
    s_ended.wait(lock, [] { return s_held == 0; });
}
