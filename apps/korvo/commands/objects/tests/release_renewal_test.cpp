// The walls and pillars left figureless in the drawing after a release,
// renewed by the walls, pillars and fittings the release took out.
#include "objects/release_renewal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "shared/tests/wall_frames.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace {

using release_renewal::RenewWallsAndPillars;

class ReleaseRenewalTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_obj_ = CWorkList::obj;
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        Clear();
    }
    void TearDown() override {
        CWorkList::obj = saved_obj_;
        Clear();
    }
    static void Clear() {
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        CArcObjList().FreeMemory();
    }
    static long Count(int kind) {
        return kind == kObjWall ? CWallList::No : kind == kObjPillar ? CPillarList::No : CArcObjList::No;
    }
    static const char* Record(int kind, long i) {
        return kind == kObjWall     ? reinterpret_cast<const char*>(&CWallList::data[i])
               : kind == kObjPillar ? reinterpret_cast<const char*>(&CPillarList::data[i])
                                    : reinterpret_cast<const char*>(&CArcObjList::data[i]);
    }
    // The last `n` elements of the kind's list taken out as a release takes
    // them: copied into block 1 of the work buffer, then deleted.
    void Release(int kind, long n) {
        const long count = Count(kind);
        ASSERT_GE(count, n);
        if (n == 0) return;
        std::vector<char>& held = held_[kind == kObjWall ? 0 : kind == kObjPillar ? 1 : 2];
        const size_t size = WorkObjRecordSize(kind);
        held.clear();
        for (long i = count - n; i < count; ++i) held.insert(held.end(), Record(kind, i), Record(kind, i) + size);
        CWorkList::obj.blk1[kind] = held.data();
        CWorkList::obj.num[kind] = static_cast<int32_t>(n);
        for (long i = count - 1; i >= count - n; --i) CWorkList::DeleteDrawingElement(kind, i);
    }
    // Every wall and pillar left loses its figures, as a release leaves
    // those whose cuts were made for what it took out.
    static void StripFigures() {
        for (int32_t i = 0; i < CWallList::No; ++i) CWallList::data[i].line_count = 0, CWallList::data[i].circle_count = 0;
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            CPillarList::data[i].line_count = 0, CPillarList::data[i].circle_count = 0;
        }
    }
    static std::vector<long> WithFigures(int kind) {
        std::vector<long> out;
        for (long i = 0; i < Count(kind); ++i) {
            const int32_t lines = kind == kObjWall ? CWallList::data[i].line_count : CPillarList::data[i].line_count;
            if (lines > 0) out.push_back(i);
        }
        return out;
    }

private:
    OBJ_LST saved_obj_{};
    std::vector<char> held_[3];
};

// One release: `drawing` lays what stays, `released` what the release
// takes, after it in each list; then the buffer holds the last walls,
// pillars and fittings of the counts given.
struct Case {
    const char* name;
    std::function<void()> drawing;
    std::function<void()> released;
    long walls, pillars, fittings;  // released of each kind
    bool strip;                     // the drawing's walls and pillars lose their figures
    std::vector<long> renewed_walls;
    std::vector<long> renewed_pillars;
};

void Wall(DPT s, DPT e, double h) { ASSERT_EQ(MakeStraightWall(s, e, h), 1); }
void Pillar(DPT p, double h) { ASSERT_EQ(MakeSquarePillar(p, h), 1); }

TEST_F(ReleaseRenewalTest, RenewsWhatTheReleasedFramesCross) {
    // The drawing's wall along x from (0, 0) to (100, 0), 10 thick.
    const auto along_x = [] { Wall({0, 0}, {100, 0}, 5); };
    const std::vector<Case> cases = {
        {"a wall crossed by two released walls is renewed once", along_x,
         [] { Wall({30, -50}, {30, 50}, 5); Wall({70, -50}, {70, 50}, 5); }, 2, 0, 0, true, {0}, {}},
        {"a wall that still has figures is never renewed", along_x, [] { Wall({30, -50}, {30, 50}, 5); }, 1, 0, 0,
         false, {}, {}},
        {"a curved released wall renews nothing", along_x, [] { ASSERT_EQ(MakeArcWall({50, -60}, 60, 5, 45, 135), 1); },
         1, 0, 0, true, {}, {}},
        {"a round released pillar renews nothing", along_x, [] { ASSERT_EQ(MakeRoundPillar({100, 0}, 8), 1); }, 0, 1,
         0, true, {}, {}},
        {"an empty buffer renews nothing", along_x, [] {}, 0, 0, 0, true, {}, {}},
        {"a released wall apart renews nothing", along_x, [] { Wall({0, 100}, {100, 100}, 5); }, 1, 0, 0, true, {},
         {}},
        {"a released square pillar over the wall's end renews it", along_x, [] { Pillar({100, 0}, 8); }, 0, 1, 0,
         true, {0}, {}},
        {"a released fitting in the wall renews it", along_x, [] { ASSERT_EQ(MakeFitting(40, -5, 60, 5), 1); }, 0, 0,
         1, true, {0}, {}},
        {"walls are renewed in list order, those apart left",
         [] { Wall({0, 0}, {100, 0}, 5); Wall({0, 200}, {100, 200}, 5); Wall({0, 40}, {100, 40}, 5); },
         [] { Wall({50, -50}, {50, 50}, 5); }, 1, 0, 0, true, {0, 2}, {}},
        {"a pillar over a wall released together renews the wall and pillar they reach",
         [=] { along_x(); Pillar({118, 0}, 8); }, [] { Wall({100, -100}, {100, 0}, 5); Pillar({100, 0}, 12); }, 1, 1, 0,
         true, {0}, {0}},
        {"a pillar is renewed by a released wall", [] { Pillar({0, 0}, 8); }, [] { Wall({0, 0}, {100, 0}, 5); }, 1, 0,
         0, true, {}, {0}},
        {"a pillar is renewed once by two released pillars", [] { Pillar({0, 0}, 8); },
         [] { Pillar({10, 0}, 8); Pillar({-10, 0}, 8); }, 0, 2, 0, true, {}, {0}},
        // Fittings sit in walls: a pillar does not look at them.
        {"a released fitting over a pillar renews nothing", [] { Pillar({0, 0}, 8); },
         [] { ASSERT_EQ(MakeFitting(-5, -5, 5, 5), 1); }, 0, 0, 1, true, {}, {}},
        {"a pillar that still has figures is never renewed", [] { Pillar({0, 0}, 8); },
         [] { Pillar({10, 0}, 8); }, 0, 1, 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        c.drawing();
        const long drawn_walls = CWallList::No, drawn_pillars = CPillarList::No;
        c.released();
        Release(kObjWall, c.walls);
        Release(kObjPillar, c.pillars);
        Release(kObjArcObj, c.fittings);
        ASSERT_EQ(CWallList::No, drawn_walls);
        ASSERT_EQ(CPillarList::No, drawn_pillars);
        ASSERT_EQ(CArcObjList::No, 0);
        if (c.strip) StripFigures();
        const std::vector<long> had_walls = WithFigures(kObjWall), had_pillars = WithFigures(kObjPillar);

        const release_renewal::Renewed renewed = RenewWallsAndPillars();
        EXPECT_EQ(renewed.walls, c.renewed_walls);
        EXPECT_EQ(renewed.pillars, c.renewed_pillars);
        // A renewed wall is built again from its frame, so it has figures
        // again; the others are as they were. A pillar is only cut, so a
        // figureless one stays without.
        EXPECT_EQ(WithFigures(kObjWall), c.strip ? c.renewed_walls : had_walls);
        EXPECT_EQ(WithFigures(kObjPillar), had_pillars);
        EXPECT_EQ(CWallList::No, drawn_walls);
        EXPECT_EQ(CPillarList::No, drawn_pillars);
    }
}

// A buffer that counts records but holds none is read as empty.
TEST_F(ReleaseRenewalTest, CountWithoutRecordsIsEmpty) {
    Wall({0, 0}, {100, 0}, 5);
    StripFigures();
    CWorkList::obj.num[kObjWall] = 3;
    CWorkList::obj.num[kObjArcObj] = 2;
    const release_renewal::Renewed renewed = RenewWallsAndPillars();
    EXPECT_TRUE(renewed.walls.empty());
    EXPECT_TRUE(renewed.pillars.empty());
}

TEST(FittingFrame, JoinsTheCornersInOrderWithoutHeaders) {
    const DPT corners[4] = {{1, 2}, {5, 2}, {5, 7}, {1, 7}};
    const FRAME1 frame = release_renewal::FittingFrame(corners);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const LINE l = frame.sides[0].lines[k];
        const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        const DPT from = corners[k], to = corners[(k + 1) % 4];
        EXPECT_EQ(x1, from.x);
        EXPECT_EQ(y1, from.y);
        EXPECT_EQ(x2, to.x);
        EXPECT_EQ(y2, to.y);
        const H_FIG h = l.header;
        H_FIG zero;
        std::memset(&zero, 0, sizeof zero);
        EXPECT_EQ(std::memcmp(&h, &zero, sizeof h), 0);
    }
    // It crosses what its outline crosses: a wall through its middle.
    CBundleObject bundle;
    const FRAME1 wall = StraightWallFrame({0, 4}, {10, 4}, 1);
    EXPECT_NE(bundle.CrossedFrame(&frame, &wall), 0);
    const FRAME1 apart = StraightWallFrame({0, 40}, {10, 40}, 1);
    EXPECT_EQ(bundle.CrossedFrame(&frame, &apart), 0);
}

}  // namespace
