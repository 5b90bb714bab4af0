// Removing the buffer's sources: the store's figures and the lists'
// elements at the rectangle whose ids block 1 holds, never a record that
// only looks the same, never one outside the rectangle.
#include "commit_fixture.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"

namespace {

class RemoveTest : public CommitFixture {
protected:
    // Store figures of a kind with the given ids, all at (x, 1).
    void StoreWithIds(int kind, const std::vector<std::pair<double, int32_t>>& placed) {
        std::vector<std::vector<char>> records;
        for (const auto& [x, id] : placed) {
            records.push_back(FigureAt(kind, x, 1));
            std::memcpy(records.back().data(), &id, sizeof id);
        }
        FillStore(kind, records);
    }
    std::vector<int32_t> StoreIds(int kind) {
        std::vector<int32_t> ids;
        std::vector<char> r(kWorkRecordSize[kind]);
        for (int32_t i = 0; i < CSingleList::data.pos.count[kind]; ++i) {
            commit.StoreGet(kind, i, r.data());
            ids.push_back(IdOf(r.data()));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(RemoveTest, EmptyBufferRemovesNothing) {
    StoreWithIds(1, {{2, 11}});
    EXPECT_EQ(commit.RemoveDataFromList(&lo, &hi), 0);
    EXPECT_EQ(commit.RemoveDataFromList(), 1);
    EXPECT_EQ(StoreIds(1), std::vector<int32_t>{11});
}

// Per kind: the store holds 11 (in block 1, at the rectangle), 12 (at the
// rectangle, not in block 1), 13 (in block 1, outside the rectangle), and
// 14, the id of a block-1 figure of another kind. Only 11 goes.
TEST_F(RemoveTest, StoreFiguresGoByIdAndPlace) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        commit.ClearBuffer();
        for (int k = 0; k < kWorkKinds; ++k) CSingleList::data.pos.count[k] = 0;
        StoreWithIds(kind, {{2, 11}, {3, 12}, {50, 13}, {4, 14}});
        std::vector<std::vector<char>> one{FigureAt(kind, 2, 1), FigureAt(kind, 50, 1)};
        const int32_t ids[] = {11, 13};
        for (int k = 0; k < 2; ++k) std::memcpy(one[k].data(), &ids[k], sizeof(int32_t));
        FillBuffer(kind, one, one);
        const int other = (kind + 1) % kWorkKinds;
        std::vector<char> twin = FigureAt(other, 4, 1);
        const int32_t fourteen = 14;
        std::memcpy(twin.data(), &fourteen, sizeof fourteen);
        FillBuffer(other, {twin}, {twin});
        ASSERT_EQ(commit.RemoveDataFromList(&lo, &hi), 1) << kind;
        EXPECT_EQ(StoreIds(kind), (std::vector<int32_t>{12, 13, 14})) << kind;
    }
}

TEST_F(RemoveTest, WhollyInsideVariantLeavesACrossingLine) {
    std::vector<std::vector<char>> lines;
    for (const LINE& l : {Line(0, 2, 2, 4, 4), Line(0, 5, 5, 15, 5)}) {
        lines.emplace_back(sizeof(LINE));
        std::memcpy(lines.back().data(), &l, sizeof l);
        const int32_t id = static_cast<int32_t>(20 + lines.size());
        std::memcpy(lines.back().data(), &id, sizeof id);
    }
    FillStore(1, lines);
    FillBuffer(1, lines, lines);
    ASSERT_EQ(commit.RemoveSngData2(&lo, &hi), 1);
    EXPECT_EQ(StoreIds(1), std::vector<int32_t>{22});
}

// The extent of block 1, grown by 0.001, finds a figure that lies on its
// edge; with the group turned by 90 degrees the extent is turned with it.
TEST_F(RemoveTest, ExtentOfBlockOneTurnedByItsGroup) {
    for (double angle : {0.0, M_PI / 2}) {
        CZemInfo::_tbl->group[0].angle = angle;
        commit.ClearBuffer();
        std::vector<std::vector<char>> lines;
        for (const LINE& l : {Line(0, 0, 0, 10, 0), Line(0, 10, 0, 10, 2), Line(0, 30, 30, 40, 40)}) {
            lines.emplace_back(sizeof(LINE));
            std::memcpy(lines.back().data(), &l, sizeof l);
            const int32_t id = static_cast<int32_t>(30 + lines.size());
            std::memcpy(lines.back().data(), &id, sizeof id);
        }
        FillStore(1, lines);
        FillBuffer(1, {lines[0], lines[1]}, {lines[0], lines[1]});
        EXPECT_EQ(commit.RemoveDataFromList(), 1);
        EXPECT_EQ(StoreIds(1), std::vector<int32_t>{33}) << angle;
    }
    CZemInfo::_tbl->group[0].angle = 0;
}

// Per kind: two committed elements alike in every figure but their ids;
// block 1 holds a copy of the second. Only the second goes, both for the
// touching and the wholly-inside variant.
TEST_F(RemoveTest, EveryElementKindGoesByItsOwnIdNeverItsTwin) {
    for (bool inside : {false, true}) {
        for (int kind : kTableKinds) {
            if (kind == kObjFrame) continue;  // one per drawing: no twin
            CommitTwins(kind);
            const int32_t first = IdentityOf(kind, 0);
            HoldDrawing(kind, {1});
            if (inside) {
                DPT far1{-1000, -1000}, far2{1000, 1000};  // holds a generated grid whole
                commit.RemoveObjData2(&far1, &far2);
            } else {
                commit.RemoveObjData(&lo, &hi);
            }
            ASSERT_EQ(workset_internal::ListOf(kind).count, 1) << kind << " inside " << inside;
            EXPECT_EQ(IdentityOf(kind, 0), first) << kind;
        }
    }
}

// Solid fills are matched by their own figures' ids like every hatching:
// one that merely crosses the rectangle stays.
TEST_F(RemoveTest, SolidHatchingGoesOnlyByItsIds) {
    Lists d;
    Add(d, kObjHatch, Line(0, 2, 2, 8, 8));
    Add(d, kObjHatch, Line(0, 5, 5, 15, 5));
    for (HATCH& h : d.hatchings) h.head.pattern = 125;
    FillBlocks(d);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ForgetBlockTwo();
    const int32_t crossing = IdentityOf(kObjHatch, 1);
    HoldDrawing(kObjHatch, {0});
    commit.RemoveObjData(&lo, &hi);
    ASSERT_EQ(+CHatchingList::No, 1);
    EXPECT_EQ(IdentityOf(kObjHatch, 0), crossing);
}

// A hatching of the same circle as the held one shares the circle's id in
// its boundary, but not its own figures: it stays, whichever of the two is
// held.
TEST_F(RemoveTest, AHatchingOfTheSameCircleAsTheHeldOneStays) {
    for (long held : {0L, 1L}) {
        CommitHatchingsOfOneCircle();
        const int32_t other = IdentityOf(kObjHatch, 1 - held);
        HoldDrawing(kObjHatch, {held});
        commit.RemoveObjData(&lo, &hi);
        ASSERT_EQ(+CHatchingList::No, 1) << held;
        EXPECT_EQ(IdentityOf(kObjHatch, 0), other) << held;
    }
}

TEST_F(RemoveTest, AnElementOutsideTheRectangleStays) {
    Lists d;
    Add(d, kObjSpline, Line(0, 50, 50, 60, 60));
    FillBlocks(d);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ForgetBlockTwo();
    HoldDrawing(kObjSpline, {0});
    commit.RemoveObjData(&lo, &hi);
    EXPECT_EQ(+CSplineList::No, 1);
}

}  // namespace

namespace {

// The same buffer committed twice within one tick gives two alike lines
// with different ids; block 1 then bears the second commit's ids, and the
// removal takes that line only.
TEST_F(RemoveTest, CommittedTwiceRemovalTakesOnlyItsOwnCopy) {
    const ScopedTickCount tick(90000);
    FillStore(1, {});
    FillBuffer(1, {FigureAt(1, 2, 2)}, {FigureAt(1, 2, 2)});
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    const std::vector<int32_t> both = StoreIds(1);
    ASSERT_EQ(both.size(), 2u);
    ASSERT_NE(both[0], both[1]);
    ASSERT_EQ(commit.RemoveDataFromList(&lo, &hi), 1);
    EXPECT_EQ(StoreIds(1), std::vector<int32_t>{both[0]});
}

}  // namespace

namespace {

// A removed store figure is drawn over in the background colour on the
// drawing window; one that stays is not drawn.
TEST_F(RemoveTest, RemovedFiguresAreErasedFromTheView) {
    listcommon::testing::ScopedWindowSurface window(4712);
    std::vector<std::vector<char>> lines{FigureAt(1, 2, 2), FigureAt(1, 3, 3)};
    const int32_t ids[] = {41, 42};
    for (int k = 0; k < 2; ++k) std::memcpy(lines[k].data(), &ids[k], sizeof(int32_t));
    FillStore(1, lines);
    FillBuffer(1, {lines[0]}, {lines[0]});
    window.surface.Clear();
    ASSERT_EQ(commit.RemoveSngData(&lo, &hi), 1);
    const auto& drawn = window.surface.Log();
    ASSERT_FALSE(drawn.empty());
    for (const auto& p : drawn) EXPECT_EQ(p.colour, CDraw::BkColor);
    EXPECT_EQ(StoreIds(1), std::vector<int32_t>{42});
}

}  // namespace

namespace {

// A spilled store (450 lines, 200 to the area) loses records scattered over
// pages and windows, near both ends: the records moved into the freed slots
// stand where the walk by index would put them, record by record. The
// removal takes the sources at the rectangle, the area erase every id block 1
// holds.
TEST_F(RemoveTest, DeletionsAcrossPagesAndWindowsKeepTheWalksOrder) {
    constexpr int32_t kCount = 450;
    const std::vector<int32_t> chosen{0, 1, 2, 99, 100, 150, 199, 200, 201, 250, 399, 400, 447, 448, 449};
    const int32_t away = 448;  // outside the rectangle
    struct SweepCase {
        const char* name;
        bool erase;
    };
    for (const SweepCase& c : {SweepCase{"removal", false}, SweepCase{"area erase", true}}) {
        commit.ClearBuffer();
        std::vector<std::vector<char>> store;
        std::vector<int32_t> order;
        for (int32_t i = 0; i < kCount; ++i) {
            store.push_back(FigureAt(1, i == away ? 50 : 1 + (i % 7), 1));
            const int32_t id = 1000 + i;
            std::memcpy(store.back().data(), &id, sizeof id);
            order.push_back(id);
        }
        FillStore(1, store);
        std::vector<std::vector<char>> one;
        for (int32_t i : chosen) one.push_back(store[static_cast<size_t>(i)]);
        FillBuffer(1, one, one);

        // The walk by index on a plain array.
        const auto goes = [&](int32_t id) {
            const int32_t i = id - 1000;
            return std::count(chosen.begin(), chosen.end(), i) != 0 && (c.erase || i != away);
        };
        for (size_t i = 0; i < order.size();) {
            if (!goes(order[i])) {
                ++i;
                continue;
            }
            order[i] = order.back();
            order.pop_back();
        }

        if (c.erase) {
            ASSERT_EQ(commit.RemoveInsideFig(&lo, &hi), 1);
        } else {
            ASSERT_EQ(commit.RemoveSngData(&lo, &hi), 1);
        }
        ASSERT_EQ(CSingleList::data.pos.count[1], static_cast<int32_t>(order.size())) << c.name;
        std::vector<int32_t> left;
        std::vector<char> r(kWorkRecordSize[1]);
        for (int32_t i = 0; i < CSingleList::data.pos.count[1]; ++i) {
            ASSERT_EQ(commit.StoreGet(1, i, r.data()), 1);
            left.push_back(IdOf(r.data()));
        }
        EXPECT_EQ(left, order) << c.name;
        EXPECT_EQ(CSingleList::PagingFailed(), 0) << c.name;
    }
}

}  // namespace
