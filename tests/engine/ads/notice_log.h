// A thread-safe record of ad notifications and the threads they arrived on.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lk::adstest {

class NoticeLog {
public:
    struct Entry {
        std::string what;
        std::thread::id thread;
    };

    void add(std::string what) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back({std::move(what), std::this_thread::get_id()});
    }
    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries()) out.push_back(e.what);
        return out;
    }
    // Whether every notification came from a thread other than `main`.
    bool noneOn(std::thread::id main) const {
        for (const Entry& e : entries()) {
            if (e.thread == main) return false;
        }
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace lk::adstest
