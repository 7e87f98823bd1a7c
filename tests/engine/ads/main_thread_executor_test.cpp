// The main-thread executor: work from any thread, run on the main thread in posting order.
#include "engine/ads/main_thread_executor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace lk {
namespace {

TEST(MainThreadExecutor, PostsFromManyThreadsRunOnTheMainThreadInOrderPerThread) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 300;
    MainThreadExecutor executor;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Written only by the work, which runs on the main thread.
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                executor.post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // The main thread drains while the posters are still at work, as frames would.
    std::size_t ran = 0;
    while (ran < static_cast<std::size_t>(kThreads * kPerThread)) ran += executor.runPending();
    for (std::thread& poster : posters) poster.join();

    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(executor.pendingCount(), 0u);
}

TEST(MainThreadExecutor, WorkPostedWhileRunningWaitsForTheNextRun) {
    MainThreadExecutor executor;
    std::vector<int> order;
    executor.post([&] {
        order.push_back(1);
        executor.post([&] { order.push_back(3); });
    });
    executor.post([&] { order.push_back(2); });

    EXPECT_EQ(executor.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(executor.runPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace lk
