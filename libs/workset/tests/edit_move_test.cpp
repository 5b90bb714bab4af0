// Moving a block: every position of every single figure and element kind
// shifted, everything else and the other block as they were.
#include <sys/stat.h>

#include "edit_fixture.h"
#include "records/figure_shift.h"
#include "workset/element_walk.h"

namespace {

using edit_test::Laid;

class EditMoveTest : public WorkFixture {
protected:
    int Move(int block, double dx, double dy) {
        return block == 1 ? work.MoveList1(dx, dy) : work.MoveList2(dx, dy);
    }
};

constexpr double kDx = 3.5;
constexpr double kDy = -7.25;

TEST_F(EditMoveTest, EveryElementKindMovesItsPositionsOnly) {
    for (const edit_test::Case& c : edit_test::Cases()) {
        for (int block = 1; block <= 2; ++block) {
            Laid laid(work, c, block);
            ASSERT_EQ(Move(block, kDx, kDy), 1);
            laid.Expect([](DPT p, double f) { return DPT{p.x + f * kDx, p.y + f * kDy}; });
        }
    }
}

// The walk asked for a body's frames in every block (the copies of an
// array, each a new body) moves them in block 2 as well; the block's own
// move above leaves them, and both move the body's own figures.
TEST_F(EditMoveTest, BodyFramesMoveInBlockTwoOnlyWhenTheWalkAsksForThem) {
    for (const edit_test::Case& c : edit_test::Cases()) {
        if (c.kind != kObjKutai) continue;
        for (int block = 1; block <= 2; ++block) {
            Laid laid(work, c, block);
            struct : FigureShift {
                void Survey(DPT& p, double factor) const { (*this)(p), (void)factor; }
            } shift;
            shift.dx = kDx;
            shift.dy = kDy;
            workset_edit::Positions(c.kind, laid.Record(block), block, shift, workset_edit::kBodyFramesAlways);
            laid.ExpectEveryArray([](DPT p, double) { return DPT{p.x + kDx, p.y + kDy}; });
        }
    }
}

// Counts at and around a page and beyond the window (spilled): each record
// of the block moved once, its other bytes and the other block unchanged.
TEST_F(EditMoveTest, SingleFiguresMoveOnceAcrossPagesAndSpill) {
    for (const long n : {1L, 100L, 101L, 250L}) {
        for (int block = 1; block <= 2; ++block) {
            work.ClearBuffer();
            for (int kind = 0; kind < kWorkKinds; ++kind) ASSERT_GE(Build(kind, n), 0);
            ASSERT_EQ(Move(block, kDx, kDy), 1);
            for (int kind = 0; kind < kWorkKinds; ++kind) {
                std::vector<std::vector<char>> got[2];
                ASSERT_TRUE(ReadAll(kind, &got[0], &got[1]));
                ASSERT_EQ(got[block - 1].size(), static_cast<size_t>(n));
                for (long j = 0; j < n; ++j) {
                    std::vector<char> want = Record(kind, j, block);
                    for (int x : edit_test::kSingle[kind].xs) {
                        DPT p;
                        std::memcpy(&p, want.data() + x, sizeof p);
                        p.x += kDx;
                        p.y += kDy;
                        std::memcpy(want.data() + x, &p, sizeof p);
                    }
                    ASSERT_EQ(got[block - 1][j], want) << kWorkKindName[kind] << " " << n << " record " << j;
                    ASSERT_EQ(got[2 - block][j], Record(kind, j, 3 - block)) << kWorkKindName[kind] << " " << j;
                }
            }
        }
    }
}

// A spill file that cannot be opened stops the move with a failure, before
// anything changed: the elements are not moved either.
TEST_F(EditMoveTest, UnreadableSpillFileFailsVisibly) {
    ASSERT_EQ(Build(0, 250), 1);
    const edit_test::Case c{"steel", kObjSteel, {57}, {}, {}, {}, {}};
    Laid laid(work, c, 2);
    DeleteFile(SpillFile(0).c_str());
    ASSERT_EQ(mkdir(SpillFile(0).c_str(), 0700), 0);  // a folder in the file's place
    EXPECT_EQ(work.MoveList2(kDx, kDy), TestWork::kPagingFailed);
    rmdir(SpillFile(0).c_str());
    laid.Expect([](DPT p, double) { return p; });
}

}  // namespace
