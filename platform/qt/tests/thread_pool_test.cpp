// Callers on different threads share the pool at the same time: a job left
// open on one thread does not hold back another thread's ParallelFor, and
// many callers opening and finishing small tasks at once each run every
// piece exactly once (a worker never touches a task its caller has left).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/thread_pool.h"

namespace {

constexpr auto kPoolPatience = std::chrono::seconds(10);

class ThreadPoolTest : public ::testing::Test {
protected:
    void TearDown() override { korvo_threads::SetThreadCount(0); }
};

// A latch a piece waits on for a while at most, so that a pool that serves
// one caller at a time fails the case instead of hanging it.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        opened_.notify_all();
    }
    bool WaitOpen() {
        std::unique_lock<std::mutex> hold(lock_);
        return opened_.wait_for(hold, kPoolPatience, [this] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = false;
};

size_t RunOnce(const std::vector<std::atomic<int>>& runs) {
    const auto once = [](const std::atomic<int>& r) { return r == 1; };
    return static_cast<size_t>(std::count_if(runs.begin(), runs.end(), once));
}

// Thread A's job holds workers in pieces that wait until every piece of
// thread B's ParallelFor has run: B's pieces must run while A's job is
// open, on whatever threads A's pieces leave.
TEST_F(ThreadPoolTest, AJobOnOneThreadAndAParallelForOnAnotherRunAtTheSameTime) {
    for (const int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        constexpr size_t kJobPieces = 3;
        std::vector<std::atomic<int>> job_runs(kJobPieces);
        std::vector<std::atomic<int>> for_runs(400);
        Gate job_started;
        Gate for_done;
        std::atomic<int> saw_for_done{0};
        auto a = std::async(std::launch::async, [&] {
            korvo_threads::Job job;
            job.Start(kJobPieces, [&](size_t i) {
                job_started.Open();
                if (for_done.WaitOpen()) ++saw_for_done;
                ++job_runs[i];
            });
            // The caller goes on (and finishes only once B is done), so
            // the job's first piece is on a worker.
            EXPECT_TRUE(job_started.WaitOpen());
            EXPECT_TRUE(for_done.WaitOpen());
            job.Finish();
        });
        auto b = std::async(std::launch::async, [&] {
            EXPECT_TRUE(job_started.WaitOpen());
            korvo_threads::ParallelFor(for_runs.size(), [&](size_t i) { ++for_runs[i]; });
            for_done.Open();
        });
        ASSERT_EQ(b.wait_for(kPoolPatience), std::future_status::ready) << "B's pieces waited for A's job";
        ASSERT_EQ(a.wait_for(kPoolPatience), std::future_status::ready);
        EXPECT_EQ(RunOnce(for_runs), for_runs.size());
        EXPECT_EQ(RunOnce(job_runs), kJobPieces);
        EXPECT_EQ(saw_for_done.load(), static_cast<int>(kJobPieces)) << "no piece of A timed out";
    }
}

// Four callers each open and finish many small tasks (ParallelFors, and a
// job now and then) for a while: every piece of every task runs exactly
// once. A task lives on its caller's stack: a worker that found it open and
// touched it after its caller returned shows under the address sanitizer.
TEST_F(ThreadPoolTest, ManyCallersRunningSmallTasksAtOnceRunEveryPieceOnce) {
    korvo_threads::SetThreadCount(4);
    constexpr int kCallers = 4;
    constexpr int kRounds = 5000;
    std::atomic<long> wrong{0};
    std::atomic<long> pieces{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int round = 0; round < kRounds; ++round) {
                const size_t n = static_cast<size_t>(1 + (round * 7 + c * 3) % 9);
                std::vector<std::atomic<int>> runs(n);
                if ((round + c) % 10 == 0) {
                    korvo_threads::Job job;
                    job.Start(n, [&](size_t i) { ++runs[i]; });
                    job.Finish();
                } else {
                    korvo_threads::ParallelFor(n, [&](size_t i) { ++runs[i]; });
                }
                wrong += static_cast<long>(n - RunOnce(runs));
                pieces += static_cast<long>(n);
            }
        });
    }
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(pieces.load(), kCallers * kRounds);
    // The pool serves one caller as before.
    std::vector<std::atomic<int>> runs(1000);
    korvo_threads::ParallelFor(runs.size(), [&](size_t i) { ++runs[i]; });
    EXPECT_EQ(RunOnce(runs), runs.size());
}

}  // namespace
