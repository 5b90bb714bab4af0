// The take by rectangle and the erase of what it took over a store kind
// spilled across several units (200 records each): the take reads the kind
// in pieces and fills block 1 in the store's order, the erase plays the walk
// by index and writes the moved records back in one go.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "commit_fixture.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "platform/thread_pool.h"

namespace {

constexpr int32_t kRecords = 450;

// A figure at x (line from x to x + 1, text two wide) along y = 1 to 2.
template <typename R>
R At(int group, double x, int layer);
template <>
LINE At<LINE>(int group, double x, int layer) {
    return Ln(group, x, 1, x + 1, 1, layer);
}
template <>
S_WORD At<S_WORD>(int group, double x, int layer) {
    return Tx(group, x, 1, 2, 1, layer);
}
template <typename R>
double Width() {
    return std::is_same_v<R, LINE> ? 1 : 2;
}

class StoreReader : public CommitWork {
public:
    using CSingleList::ReadRuns;
};

template <typename R>
class SpilledStoreTest : public CommitFixture {
protected:
    static constexpr int kKind = KindNo<R>();

    void TearDown() override {
        CZemInfo::_tbl->group[kTurnedGroup].angle = 0;
        korvo_threads::SetThreadCount(0);
        CommitFixture::TearDown();
    }

    static int32_t IdAt(const R& r) { return r.header.id; }

    // Every record of the kind by index (through the spill file) and as a
    // reader that only reads gets them (the units kept in memory): the two
    // must agree.
    std::vector<int32_t> StoreIds() {
        std::vector<int32_t> by_index;
        R r;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kKind]; ++i) {
            EXPECT_EQ(commit.StoreGet(kKind, i, &r), 1);
            by_index.push_back(IdAt(r));
        }
        std::vector<int32_t> read;
        StoreReader reader;
        EXPECT_EQ(reader.ReadRuns(kKind, [&](const char* bytes, int32_t n, bool) {
            for (int32_t k = 0; k < n; ++k) read.push_back(IdOf(bytes + static_cast<size_t>(k) * sizeof(R)));
        }), 1);
        EXPECT_EQ(read, by_index);
        return by_index;
    }

    static constexpr int kTurnedGroup = 3;
};

using Kinds = ::testing::Types<LINE, S_WORD>;
TYPED_TEST_SUITE(SpilledStoreTest, Kinds);

// Scattered over every unit: figures of the taken group at and away from
// the rectangle, of another group, on a locked layer. Block 1 gets those
// the take chooses in the store's order, each twin with its store index,
// on one thread and on several alike; a turned group is tested turned.
TYPED_TEST(SpilledStoreTest, ATakeKeepsTheStoresOrderAndIndices) {
    using R = TypeParam;
    struct Case {
        const char* name;
        int group;
        double angle;
        DPT lo;
        DPT hi;
        int threads;
    };
    const double quarter = std::acos(0.0);
    const Case cases[] = {
        {"one thread", 0, 0, {0, 0}, {10, 10}, 1},
        {"four threads", 0, 0, {0, 0}, {10, 10}, 4},
        {"a quarter turn, four threads", this->kTurnedGroup, quarter, {-3, 0}, {0, 10}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korvo_threads::SetThreadCount(c.threads);
        CZemInfo::_tbl->group[this->kTurnedGroup].angle = c.angle;
        std::vector<R> store;
        std::vector<R> chosen;
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < kRecords; ++i) {
            const double x = (i * 7) % 40 - 5 + 0.5;
            const int group = i % 13 == 0 ? this->kOtherGroup : c.group;
            const int layer = i % 17 == 0 ? this->kLockedLayer : 0;
            R r = At<R>(group, x, layer);
            r.header.id = 1000 + i;
            store.push_back(r);
            if (group == c.group && layer == 0 && x + Width<R>() > 0 && x < 10) {
                chosen.push_back(r);
                indices.push_back(i);
            }
        }
        ASSERT_GT(indices.back(), 400);
        this->pick.Store(store);
        this->take.ClearBuffer();
        DPT lo = c.lo, hi = c.hi;
        if constexpr (std::is_same_v<R, LINE>) {
            ASSERT_EQ(this->pick.GetSngFigure(c.group, &lo, &hi), 1);
        } else {
            ASSERT_EQ(this->pick.GetSngWord(c.group, &lo, &hi), 1);
        }
        std::vector<std::vector<char>> one, two;
        ASSERT_TRUE(this->ReadAll(this->kKind, &one, &two));
        ASSERT_EQ(one.size(), chosen.size());
        for (size_t k = 0; k < chosen.size(); ++k) {
            EXPECT_EQ(std::memcmp(one[k].data(), &chosen[k], sizeof(R)), 0) << k;
            EXPECT_EQ(IdOf(two[k].data()), indices[k]) << k;
        }
    }
}

// The store holds one id three times (at 3, 260 and 449) and block 1 holds
// it twice, beside records from the start, the unit edges and the end: the
// erase takes each id as often as block 1 holds it, in the order of the
// walk by index on a plain array, draws what it took over in the
// background colour, and leaves the spill file and the kept units alike.
TYPED_TEST(SpilledStoreTest, AnEraseTakesEachHeldIdOnceInTheWalksOrder) {
    using R = TypeParam;
    constexpr int32_t kTwice = 7777;
    const std::vector<int32_t> chosen{0, 2, 99, 100, 199, 200, 201, 300, 399, 400, 447, 448};
    std::vector<R> store;
    std::vector<int32_t> order;
    for (int32_t i = 0; i < kRecords; ++i) {
        R r = At<R>(0, 1 + i % 7, 0);
        r.header.id = i == 3 || i == 260 || i == 449 ? kTwice : 1000 + i;
        store.push_back(r);
        order.push_back(int32_t{r.header.id});
    }
    std::vector<R> held;
    for (int32_t i : chosen) held.push_back(store[static_cast<size_t>(i)]);
    held.push_back(store[3]);
    held.push_back(store[3]);
    CSingleList::ClearPagingFailed();
    this->pick.Store(store);
    this->take.ClearBuffer();
    this->Hold(held);

    std::multiset<int32_t> left;
    for (const R& r : held) left.insert(int32_t{r.header.id});
    for (size_t i = 0; i < order.size();) {
        const auto found = left.find(order[i]);
        if (found == left.end()) {
            ++i;
            continue;
        }
        left.erase(found);
        order[i] = order.back();
        order.pop_back();
    }

    listcommon::testing::ScopedWindowSurface window(4712);
    if constexpr (std::is_same_v<R, LINE>) {
        ASSERT_EQ(this->take.RemoveInsideFig(&this->lo, &this->hi), 1);
    } else {
        ASSERT_EQ(this->take.RemoveInsideWord(&this->lo, &this->hi), 1);
    }
    EXPECT_EQ(this->StoreIds(), order);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    const auto& drawn = window.surface.Log();
    ASSERT_FALSE(drawn.empty());
    for (const auto& p : drawn) EXPECT_EQ(p.colour, CDraw::BkColor);
}

}  // namespace
