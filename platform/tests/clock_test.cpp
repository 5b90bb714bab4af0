#include "platform/clock.h"
#include "platform/ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(TickCountTest, FollowsTheClockAcrossASleep) {
    const DWORD before = GetTickCount();
    Sleep(30);
    const DWORD elapsed = GetTickCount() - before;  // wraps like the callers' sums
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 10000u);
}

TEST(TickCountTest, CanBeFixedForATest) {
    {
        ScopedTickCount fixed(0xFFFFFFF0u);
        Sleep(5);
        EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
        SetTickCountForTesting(0);
        EXPECT_EQ(GetTickCount(), 0u);
    }
    const DWORD before = GetTickCount();
    Sleep(5);
    EXPECT_NE(GetTickCount(), before);
}

class IdsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetIdsForTesting(); }
    void TearDown() override { ResetIdsForTesting(); }
};

TEST_F(IdsTest, KeepsProposalsAboveTheLastAndMovesPastTheOthers) {
    struct Step {
        int32_t proposed;
        int32_t expected;
    } steps[] = {
        {-50, -50},  // the first proposal is taken whatever it is
        {100, 100},  // ahead of the last: kept
        {100, 101},  // handed out already
        {50, 102},   // behind the last
        {103, 103},  // exactly the next one
        {500, 500},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(NextId(step.proposed), step.expected) << "proposed " << step.proposed;
    }
}

// Two appends and an overwrite in the same millisecond, as the stores form
// their ids: tick + n + k for the k-th of the new figures when the store held
// n, and tick + i for the figure overwritten at index i.
TEST_F(IdsTest, StoreIdsOfOneMillisecondNeverCollide) {
    ScopedTickCount fixed(1000);
    std::set<int32_t> ids;
    const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()) + 0, 3);
    EXPECT_EQ(first, 1000);
    for (int32_t k = 0; k < 3; ++k) {
        ids.insert(first + k);
    }
    // A second kind of figure counts from 0 again.
    const int32_t circles = ReserveIds(static_cast<int32_t>(GetTickCount()) + 0, 2);
    EXPECT_EQ(circles, 1003);
    ids.insert(circles);
    ids.insert(circles + 1);
    for (int32_t i = 0; i < 3; ++i) {
        ids.insert(NextId(static_cast<int32_t>(GetTickCount()) + i));
    }
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(*ids.rbegin(), 1007);
}

TEST_F(IdsTest, EmptyReservationHandsOutNothing) {
    NextId(10);
    EXPECT_EQ(ReserveIds(5, 0), 11);
    EXPECT_EQ(ReserveIds(20, -3), 20);
    EXPECT_EQ(NextId(5), 11);
}

TEST_F(IdsTest, BlockThatWouldPassTheLargestIdStartsAtTheSmallest) {
    EXPECT_EQ(ReserveIds(INT32_MAX - 1, 2), INT32_MAX - 1);
    EXPECT_EQ(ReserveIds(INT32_MAX - 1, 3), INT32_MIN);
    EXPECT_EQ(NextId(INT32_MIN), INT32_MIN + 3);
}

TEST_F(IdsTest, ThreadsGetDistinctIds) {
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    std::vector<std::vector<int32_t>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&taken, t] {
            for (int i = 0; i < kEach; ++i) {
                taken[t].push_back(i % 2 == 0 ? NextId(7) : ReserveIds(7, 2));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<int32_t> all;
    size_t handedOut = 0;
    for (const auto& ids : taken) {
        for (size_t i = 0; i < ids.size(); ++i) {
            all.insert(ids[i]);
            ++handedOut;
            if (i % 2 == 1) {
                all.insert(ids[i] + 1);
                ++handedOut;
            }
        }
    }
    EXPECT_EQ(all.size(), handedOut);
}

}  // namespace
