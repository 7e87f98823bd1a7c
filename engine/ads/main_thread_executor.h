// Work handed to the main thread from other threads (the ad networks' notifications), run at
// the first step of the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace lk {

class MainThreadExecutor {
public:
    using Work = std::function<void()>;

    // Any thread. Work from one thread runs in the order it was posted.
    void post(Work work);

    // Main thread only. Runs what was posted before the call, in order; work posted while it
    // runs waits for the next call, so a handler that posts again cannot stall the frame.
    // Returns how many pieces ran.
    std::size_t runPending();

    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Work> queue_;
};

}  // namespace lk
