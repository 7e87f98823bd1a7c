// The main thread's queue of posted work.
#include "engine/ads/main_thread_executor.h"

#include <utility>

namespace lk {

void MainThreadExecutor::post(Work work) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
}

std::size_t MainThreadExecutor::runPending() {
    std::vector<Work> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    // The lock is not held while work runs: work may post more.
    for (Work& work : batch) work();
    return batch.size();
}

std::size_t MainThreadExecutor::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace lk
