// The repairs around removed walls, pillars, openings and fittings: which
// neighbours each removed shape renews, by the crossing of their outlines
// or by the points it leaves inside them, under the range delete's rules
// (which the object delete's window shares) and under those of the object
// delete's click, which differ around pillars, openings and fittings.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arcset/arcset.h"
#include "delete/element_renewal.h"
#include "shared/tests/wall_frames.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "UndoStack/UndoStack.h"
#include "shared/tests/command_surface_fixture.h"
#include "wallset/wallset.h"

namespace element_renewal_test {

namespace {

constexpr HWND kWindow = 0x5d4b;
constexpr double kDegree = 3.1415926535898 / 180;

// The shapes of the cases, laid through their lists in base coordinates.
void StraightWall(DPT s, DPT e, double h) { ASSERT_EQ(MakeStraightWall(s, e, h), 1); }
void ArcWall(DPT centre, double r, double h, double a0, double a1) { ASSERT_EQ(MakeArcWall(centre, r, h, a0, a1), 1); }
void SquarePillar(DPT p, double h) { ASSERT_EQ(MakeSquarePillar(p, h), 1); }
void RoundPillar(DPT p, double r) { ASSERT_EQ(MakeRoundPillar(p, r), 1); }
void StraightOpening(DPT c, double w, double h) { ASSERT_EQ(MakeStraightOpening(c, w, h), 1); }
void ArcOpening(DPT centre, double r, double h, double a0, double a1) {
    ASSERT_EQ(MakeArcOpening(centre, r, h, a0, a1), 1);
}
// A fitting drawn as the rectangle of its four corners, from the first
// (x1, y1) to the third (x2, y2).
void Fitting(double x1, double y1, double x2, double y2) { ASSERT_EQ(MakeFitting(x1, y1, x2, y2), 1); }

enum class Rules { kRange, kWindow, kClick };
const char* NameOf(Rules r) {
    return r == Rules::kRange ? "range delete" : r == Rules::kWindow ? "object window" : "object click";
}

class ElementRenewalTest : public CommandSurfaceTest {
protected:
    ElementRenewalTest() : CommandSurfaceTest(kWindow, "/home/user/renewal.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        saved_obj_ = CWorkList::obj;
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
    }
    void TearDown() override {
        CWorkList::obj = saved_obj_;
        Clear();
        CommandSurfaceTest::TearDown();
    }
    static void Clear() {
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
    }

    // The last element of the kind's list taken out as a removal takes it:
    // kept in block 1 of the work buffer, then deleted from its list.
    void Remove(int kind) {
        const long n = kind == kObjWall     ? CWallList::No
                       : kind == kObjPillar ? CPillarList::No
                       : kind == kObjOpen   ? COpenwallList::No
                                            : CArcObjList::No;
        ASSERT_GT(n, 0);
        const char* record = kind == kObjWall     ? reinterpret_cast<const char*>(&CWallList::data[n - 1])
                             : kind == kObjPillar ? reinterpret_cast<const char*>(&CPillarList::data[n - 1])
                             : kind == kObjOpen   ? reinterpret_cast<const char*>(&COpenwallList::data[n - 1])
                                                  : reinterpret_cast<const char*>(&CArcObjList::data[n - 1]);
        removed_.assign(record, record + WorkObjRecordSize(kind));
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        CWorkList::obj.blk1[kind] = removed_.data();
        CWorkList::obj.num[kind] = 1;
        CWorkList::DeleteDrawingElement(kind, n - 1);
    }
    // The last `n` elements of the kind's list, in list order, taken out
    // together as one removal.
    void RemoveLast(int kind, long n) {
        const long count = kind == kObjWall ? CWallList::No : CPillarList::No;
        ASSERT_TRUE(kind == kObjWall || kind == kObjPillar);
        ASSERT_GE(count, n);
        const size_t size = WorkObjRecordSize(kind);
        removed_.clear();
        for (long i = count - n; i < count; ++i) {
            const char* record = kind == kObjWall ? reinterpret_cast<const char*>(&CWallList::data[i])
                                                  : reinterpret_cast<const char*>(&CPillarList::data[i]);
            removed_.insert(removed_.end(), record, record + size);
        }
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        CWorkList::obj.blk1[kind] = removed_.data();
        CWorkList::obj.num[kind] = static_cast<int32_t>(n);
        for (long i = count - 1; i >= count - n; --i) CWorkList::DeleteDrawingElement(kind, i);
    }
    // Every wall left loses its figures: a renewal builds them again from
    // its frame.
    static void MarkWalls() {
        for (int32_t i = 0; i < CWallList::No; ++i) CWallList::data[i].line_count = 0;
    }
    static std::vector<int> RenewedWalls() {
        std::vector<int> out;
        for (int32_t i = 0; i < CWallList::No; ++i) {
            if (CWallList::data[i].line_count > 0) out.push_back(i);
        }
        return out;
    }
    // The repairs under `rules`; the number of renewals and releases.
    int Repair(Rules rules, element_renewal::Changes* changes = nullptr) {
        switch (rules) {
            case Rules::kRange: {
                CDrawData module;
                return element_renewal::RenewAroundRemoved(module, changes) + Released();
            }
            case Rules::kWindow: return element_renewal::RepairAroundRemovedObjects(false, changes);
            case Rules::kClick: return element_renewal::RepairAroundRemovedObjects(true, changes);
        }
        return -1;
    }
    static int Released() {
        int n = 0;
        for (int32_t i = 0; i < COpenwallList::No; ++i) n += COpenwallList::data[i].param.sill == 0 ? 1 : 0;
        return n;
    }

private:
    OBJ_LST saved_obj_{};
    std::vector<char> removed_;
};

// What one removed shape renews of one or two neighbours. `lay` lays the
// neighbours first and the removed element last in its list.
struct Case {
    const char* name;
    int removed;  // its kind
    std::function<void()> lay;
    int range;                     // renewals and releases, range rules
    std::vector<int> range_walls;  // the walls among them
    int click;
    std::vector<int> click_walls;
};

const std::vector<Case>& Cases() {
    // A straight wall along x from (0, 0) to (100, 0), 10 thick; an arc
    // wall about (0, 0) of radius 50, 10 thick, over the first quadrant.
    const auto straight_w = [] { StraightWall({0, 0}, {100, 0}, 5); };
    const auto arc_w = [] { ArcWall({0, 0}, 50, 5, 0, 90); };
    static const std::vector<Case> cases = {
        // A removed straight wall.
        {"straight wall, square pillar over its end", kObjWall, [=] { SquarePillar({100, 0}, 8); straight_w(); },
         1, {}, 1, {}},
        {"straight wall, square pillar apart", kObjWall, [=] { SquarePillar({200, 0}, 5); straight_w(); }, 0, {}, 0, {}},
        {"straight wall, round pillar over its end", kObjWall, [=] { RoundPillar({100, 0}, 8); straight_w(); }, 1, {},
         1, {}},
        {"straight wall, straight wall across it", kObjWall,
         [=] { StraightWall({50, -50}, {50, 50}, 5); straight_w(); }, 1, {0}, 1, {0}},
        {"straight wall, arc wall reaching into it", kObjWall,
         [=] { ArcWall({50, -60}, 60, 5, 45, 135); straight_w(); }, 1, {0}, 1, {0}},
        {"straight wall, wall apart", kObjWall, [=] { StraightWall({0, 100}, {100, 100}, 5); straight_w(); }, 0, {}, 0,
         {}},
        // A removed arc wall.
        {"arc wall, square pillar over its first cap", kObjWall, [=] { SquarePillar({50, 0}, 8); arc_w(); }, 1, {}, 1,
         {}},
        {"arc wall, round pillar touching only its outer arc", kObjWall,
         [=] { RoundPillar({55 * std::cos(45 * kDegree), 55 * std::sin(45 * kDegree)}, 3); arc_w(); }, 1, {}, 1, {}},
        {"arc wall, round pillar inside its ring", kObjWall,
         [=] { RoundPillar({50 * std::cos(45 * kDegree), 50 * std::sin(45 * kDegree)}, 2); arc_w(); }, 0, {}, 0, {}},
        {"arc wall, straight wall across its arcs", kObjWall, [=] { StraightWall({30, 20}, {30, 80}, 3); arc_w(); }, 1,
         {0}, 1, {0}},
        {"arc wall, arc wall crossing it", kObjWall, [=] { ArcWall({100, 0}, 50, 5, 90, 180); arc_w(); }, 1, {0}, 1,
         {0}},
        // A removed square pillar.
        {"square pillar, straight wall ending in it", kObjPillar,
         [] { StraightWall({0, 0}, {95, 0}, 5); SquarePillar({100, 0}, 8); }, 1, {0}, 1, {0}},
        {"square pillar, arc wall reaching into it", kObjPillar,
         [] { ArcWall({100, -60}, 60, 5, 45, 135); SquarePillar({100, 0}, 8); }, 1, {0}, 1, {0}},
        {"square pillar, square pillar overlapping", kObjPillar,
         [] { SquarePillar({110, 0}, 8); SquarePillar({100, 0}, 8); }, 1, {}, 1, {}},
        {"square pillar, round pillar overlapping", kObjPillar,
         [] { RoundPillar({110, 0}, 5); SquarePillar({100, 0}, 8); }, 1, {}, 1, {}},
        // A removed round pillar.
        {"round pillar, straight wall ending in it", kObjPillar,
         [] { StraightWall({0, 0}, {97, 0}, 5); RoundPillar({100, 0}, 8); }, 1, {0}, 1, {0}},
        {"round pillar, arc wall reaching into it", kObjPillar,
         [] { ArcWall({100, -60}, 60, 5, 45, 135); RoundPillar({100, 0}, 8); }, 1, {0}, 1, {0}},
        {"round pillar, square pillar overlapping", kObjPillar,
         [] { SquarePillar({110, 0}, 5); RoundPillar({100, 0}, 8); }, 1, {}, 1, {}},
        {"round pillar, round pillar overlapping", kObjPillar,
         [] { RoundPillar({110, 0}, 5); RoundPillar({100, 0}, 8); }, 1, {}, 1, {}},
        {"round pillar, wall apart", kObjPillar, [] { StraightWall({0, 50}, {100, 50}, 5); RoundPillar({100, 0}, 8); },
         0, {}, 0, {}},
        // A removed opening: the walls of its shape that hold its points.
        {"straight opening, straight wall holding it", kObjOpen,
         [] { StraightWall({0, 0}, {100, 0}, 10); StraightOpening({50, 0}, 10, 5); }, 1, {0}, 1, {0}},
        {"straight opening, two straight walls holding it: the click renews the first", kObjOpen,
         [] {
             StraightWall({0, 0}, {100, 0}, 10);
             StraightWall({0, 0}, {100, 0}, 10);
             StraightOpening({50, 0}, 10, 5);
         },
         2, {0, 1}, 1, {0}},
        {"straight opening in an arc wall's ring", kObjOpen,
         [=] { arc_w(); StraightOpening({50 * std::cos(45 * kDegree), 50 * std::sin(45 * kDegree)}, 2, 1); }, 0, {}, 0,
         {}},
        {"arc opening, arc wall holding it", kObjOpen, [=] { arc_w(); ArcOpening({0, 0}, 50, 3, 30, 60); }, 1, {0}, 1,
         {0}},
        {"arc opening, two arc walls holding it: the click renews the first", kObjOpen,
         [=] {
             arc_w();
             arc_w();
             ArcOpening({0, 0}, 50, 3, 30, 60);
         },
         2, {0, 1}, 1, {0}},
        {"arc opening inside a straight wall", kObjOpen,
         [] { StraightWall({0, 40}, {80, 40}, 30); ArcOpening({0, 0}, 50, 3, 30, 60); }, 0, {}, 0, {}},
        // A removed fitting: the walls holding the middle of its corners.
        {"fitting, wall holding its middle", kObjArcObj,
         [] { StraightWall({0, 0}, {100, 0}, 20); Fitting(40, 10, 60, -10); }, 1, {0}, 1, {0}},
        {"fitting, two walls holding its middle: the click renews both", kObjArcObj,
         [] {
             StraightWall({0, 0}, {100, 0}, 20);
             StraightWall({0, 0}, {100, 0}, 20);
             Fitting(40, 10, 60, -10);
         },
         1, {0}, 2, {0, 1}},
        {"fitting, wall beside its middle", kObjArcObj,
         [] { StraightWall({0, 30}, {100, 30}, 10); Fitting(40, 10, 60, -10); }, 0, {}, 0, {}},
        // A removed wall lets its openings go; the count takes each once.
        {"straight wall, its opening released", kObjWall,
         [] { StraightOpening({50, 0}, 10, 5); StraightWall({0, 0}, {100, 0}, 10); }, 1, {}, 1, {}},
        {"arc wall, its arc opening released", kObjWall, [=] { ArcOpening({0, 0}, 50, 3, 30, 60); arc_w(); }, 1, {}, 1,
         {}},
        // Several neighbours of one removed element: each renewed once.
        {"straight wall, a square pillar over its end and a wall across it", kObjWall,
         [=] {
             SquarePillar({100, 0}, 8);
             StraightWall({50, -50}, {50, 50}, 5);
             straight_w();
         },
         2, {0}, 2, {0}},
        {"square pillar, a straight and an arc wall in it and a pillar overlapping", kObjPillar,
         [] {
             StraightWall({0, 0}, {95, 0}, 5);
             ArcWall({100, -60}, 60, 5, 45, 135);
             SquarePillar({110, 0}, 8);
             SquarePillar({100, 0}, 8);
         },
         3, {0, 1}, 3, {0, 1}},
        {"round pillar, a straight and an arc wall in it and a pillar overlapping", kObjPillar,
         [] {
             StraightWall({0, 0}, {97, 0}, 5);
             ArcWall({100, -60}, 60, 5, 45, 135);
             RoundPillar({110, 0}, 5);
             RoundPillar({100, 0}, 8);
         },
         3, {0, 1}, 3, {0, 1}},
    };
    return cases;
}

TEST_F(ElementRenewalTest, EachRemovedShapeRenewsTheNeighboursItTouches) {
    for (const Case& c : Cases()) {
        for (Rules rules : {Rules::kRange, Rules::kWindow, Rules::kClick}) {
            SCOPED_TRACE(std::string(c.name) + ", " + NameOf(rules));
            Clear();
            c.lay();
            Remove(c.removed);
            MarkWalls();
            const bool click = rules == Rules::kClick;
            EXPECT_EQ(Repair(rules), click ? c.click : c.range);
            EXPECT_EQ(RenewedWalls(), click ? c.click_walls : c.range_walls);
        }
    }
}

// A wall running into a removed pillar runs on to its point before it is
// renewed, body and finish outline both: always under the range's rules,
// only into a square pillar under the click's.
TEST_F(ElementRenewalTest, AWallRunsOnIntoARemovedPillar) {
    struct Row {
        const char* name;
        bool round;
        Rules rules;
        double end_x;  // where the wall's reference line ends afterwards
    };
    for (const Row& r : {Row{"square, range", false, Rules::kRange, 100}, Row{"square, window", false, Rules::kWindow, 100},
                         Row{"square, click", false, Rules::kClick, 100}, Row{"round, range", true, Rules::kRange, 100},
                         Row{"round, window", true, Rules::kWindow, 100}, Row{"round, click", true, Rules::kClick, 97}}) {
        SCOPED_TRACE(r.name);
        Clear();
        StraightWall({0, 0}, {97, 0}, 5);
        StraightWall({0, 50}, {97, 50}, 5);  // ends beside the pillar
        if (r.round) {
            RoundPillar({100, 0}, 8);
        } else {
            SquarePillar({100, 0}, 8);
        }
        Remove(kObjPillar);
        MarkWalls();
        EXPECT_EQ(Repair(r.rules), 1);
        ASSERT_EQ(+CWallList::No, 2);
        const DPT end = CWallList::data[0].param.end;
        EXPECT_NEAR(end.x, r.end_x, 1e-9);
        EXPECT_NEAR(end.y, 0, 1e-9);
        EXPECT_GT(+CWallList::data[0].line_count, 0) << "renewed";
        const DPT other = CWallList::data[1].param.end;
        EXPECT_NEAR(other.x, 97, 1e-9) << "a wall the pillar did not touch keeps its ends";
        EXPECT_EQ(+CWallList::data[1].line_count, 0) << "and is not renewed";
        if (r.end_x == 100) {
            // The frame follows the reference line to the pillar's point.
            const LINE face = CWallList::data[0].frame[0].straight.lines[0];
            EXPECT_NEAR(std::fmax(face.x1, face.x2), 100, 1e-9);
            // Its finish outline with it: no figure of the wall still ends
            // where the wall ended, nor stands across it there.
            const WALL& w = CWallList::data[0];
            EXPECT_EQ(+w.line_count, 8);
            for (int32_t k = 0; k < w.line_count; ++k) {
                const double far = std::fmax(w.lines[k].x1, w.lines[k].x2);
                EXPECT_TRUE(std::fabs(far - 100) < 1e-9 || std::fabs(far) < 1e-9) << "line " << k << " ends at " << far;
            }
        }
    }
}

// An arc wall reaching into a removed pillar, square or round, is renewed
// as it is: it is never run on to the pillar's point, under any rules.
TEST_F(ElementRenewalTest, AnArcWallIntoARemovedPillarIsOnlyRenewed) {
    for (const bool round : {false, true}) {
        for (Rules rules : {Rules::kRange, Rules::kWindow, Rules::kClick}) {
            SCOPED_TRACE(std::string(round ? "round, " : "square, ") + NameOf(rules));
            Clear();
            ArcWall({100, -60}, 60, 5, 45, 135);
            if (round) {
                RoundPillar({100, 0}, 8);
            } else {
                SquarePillar({100, 0}, 8);
            }
            const WALL before = CWallList::data[0];
            Remove(kObjPillar);
            MarkWalls();
            EXPECT_EQ(Repair(rules), 1);
            ASSERT_EQ(+CWallList::No, 1);
            const WALL& after = CWallList::data[0];
            EXPECT_GT(+after.line_count, 0) << "renewed";
            EXPECT_EQ(std::memcmp(&after.param, &before.param, sizeof before.param), 0) << "its ends kept";
            EXPECT_EQ(std::memcmp(&after.frame, &before.frame, sizeof before.frame), 0) << "its frame kept";
        }
    }
}

// The openings a removed wall held are let go: hidden and cut down to the
// figures of their own outline, whatever the wall's shape; an opening of
// another wall stays as it was.
TEST_F(ElementRenewalTest, ARemovedWallLetsItsOpeningsGo) {
    struct Row {
        const char* name;
        bool arc_wall;
        bool arc_opening;
        int32_t lines, circles;  // the opening's afterwards
    };
    const double diagonal = 50 * std::cos(45 * kDegree);
    for (const Row& r : {Row{"straight in straight", false, false, 4, 0}, Row{"arc in arc", true, true, 2, 2},
                         Row{"arc in straight", false, true, 2, 2}, Row{"straight in arc", true, false, 4, 0}}) {
        for (Rules rules : {Rules::kRange, Rules::kWindow, Rules::kClick}) {
            SCOPED_TRACE(std::string(r.name) + ", " + NameOf(rules));
            Clear();
            // Each opening's centre in the middle of its wall: (50, 0) in
            // the straight wall, on the arc wall's mean arc at 45 degrees.
            if (r.arc_opening && r.arc_wall) {
                ArcOpening({0, 0}, 50, 3, 30, 60);
            } else if (r.arc_opening) {
                ArcOpening({50, -50}, 50, 3, 60, 120);
            } else if (r.arc_wall) {
                StraightOpening({diagonal, diagonal}, 4, 2);
            } else {
                StraightOpening({50, 0}, 10, 5);
            }
            StraightOpening({50, 200}, 10, 5);  // in no wall
            const int32_t kept_lines = COpenwallList::data[1].line_count;
            ASSERT_GT(+COpenwallList::data[0].line_count, r.lines) << "the opening holds more than its outline";
            if (r.arc_wall) {
                ArcWall({0, 0}, 50, 5, 0, 90);
            } else {
                StraightWall({0, 0}, {100, 0}, 10);
            }
            Remove(kObjWall);
            EXPECT_EQ(Repair(rules), 1);
            const OPEN& o = COpenwallList::data[0];
            EXPECT_EQ(+o.param.sill, 0);
            EXPECT_EQ(+o.line_count, r.lines);
            EXPECT_EQ(+o.circle_count, r.circles);
            EXPECT_EQ(+COpenwallList::data[1].param.sill, 1);
            EXPECT_EQ(+COpenwallList::data[1].line_count, kept_lines);
        }
    }
}

// What the repairs changed in place comes back with an undo: the opening
// a removed wall let go is shown again with all its figures, the wall run
// on into a removed pillar ends where it ended; a redo lets go and runs on
// again. Each is undone and redone twice.
TEST_F(ElementRenewalTest, AnUndoGivesTheLetGoOpeningsAndTheRunOnWallsBack) {
    // An opening's sill flag and its line and circle counts.
    using Opening = std::array<int32_t, 3>;
    const auto opening = [] {
        EXPECT_EQ(+COpenwallList::No, 1);
        if (COpenwallList::No != 1) return Opening{-1, -1, -1};
        const OPEN& o = COpenwallList::data[0];
        return Opening{o.param.sill, o.line_count, o.circle_count};
    };
    // The first wall's reference line's far end.
    const auto wall_end = [] { return CWallList::No > 0 ? CWallList::data[0].param.end.x : -1.0; };
    struct Row {
        const char* name;
        bool pillar;  // a pillar removed, else a wall holding an opening
        Rules rules;
    };
    for (const Row& r : {Row{"wall, range", false, Rules::kRange}, Row{"wall, window", false, Rules::kWindow},
                         Row{"wall, click", false, Rules::kClick}, Row{"pillar, range", true, Rules::kRange},
                         Row{"pillar, window", true, Rules::kWindow}, Row{"pillar, click", true, Rules::kClick}}) {
        SCOPED_TRACE(r.name);
        Clear();
        CUndoStack().FreeMemory();
        if (r.pillar) {
            StraightWall({0, 0}, {97, 0}, 5);
            SquarePillar({100, 0}, 8);
        } else {
            StraightOpening({50, 0}, 10, 5);
            StraightWall({0, 0}, {100, 0}, 10);
        }
        const Opening shown = r.pillar ? Opening{} : opening();
        const double end = wall_end();
        Remove(r.pillar ? kObjPillar : kObjWall);
        element_renewal::Changes changes;
        ASSERT_EQ(Repair(r.rules, &changes), 1);
        ASSERT_EQ(element_renewal::RecordRemoval(changes), 1);
        const Opening let_go = r.pillar ? Opening{} : opening();
        const double run_on = wall_end();
        ASSERT_EQ(let_go[0], 0);
        if (r.pillar) {
            ASSERT_NE(run_on, end);
        }
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(CUndoStack().Undo(), 1);
            if (r.pillar) {
                EXPECT_EQ(+CPillarList::No, 1);
                EXPECT_DOUBLE_EQ(wall_end(), end);
            } else {
                EXPECT_EQ(+CWallList::No, 1);
                EXPECT_EQ(opening(), shown);
            }
            ASSERT_EQ(CUndoStack().Redo(), 1);
            if (r.pillar) {
                EXPECT_EQ(+CPillarList::No, 0);
                EXPECT_DOUBLE_EQ(wall_end(), run_on);
            } else {
                EXPECT_EQ(+CWallList::No, 0);
                EXPECT_EQ(opening(), let_go);
            }
        }
        CUndoStack().FreeMemory();
    }
}

// Many walls left and several removed together: each removed element
// renews the neighbours its outline touches, however far the others lie
// along one axis while close along the other, a neighbour once for every
// removed element that touches it, and a wall run on into one removed
// pillar by its new outline.
TEST_F(ElementRenewalTest, SeveralRemovedElementsAmongManyWalls) {
    // Walls that only spread the drawing: short ones in a lattice far above.
    const auto lattice = [] {
        for (int k = 0; k < 100; ++k) {
            const double x = k % 10 * 20.0, y = 1000 + k / 10 * 20.0;
            StraightWall({x, y}, {x + 10, y}, 2);
        }
    };
    struct Row {
        const char* name;
        std::function<void()> lay;  // the walls left first, the removed last
        int kind;
        long removed;
        int renewals;
        std::vector<int> walls;
    };
    const std::vector<Row> rows = {
        {"a row far apart in x, the removed wall crossing the middle one", [&] {
             for (double x : {0.0, 1000.0, 2000.0}) StraightWall({x, 0}, {x + 10, 0}, 2);
             lattice();
             StraightWall({1005, -20}, {1005, 20}, 2);
         },
         kObjWall, 1, 1, {1}},
        {"a column far apart in y, the removed wall crossing the top one", [&] {
             for (double y : {-3000.0, -2000.0, 0.0}) StraightWall({0, y}, {0, y + 10}, 2);
             lattice();
             StraightWall({-20, 5}, {20, 5}, 2);
         },
         kObjWall, 1, 1, {2}},
        {"one long wall crossed by ten removed walls", [&] {
             StraightWall({0, 0}, {2000, 0}, 2);
             lattice();
             for (int k = 0; k < 10; ++k) StraightWall({100.0 + 150 * k, -20}, {100.0 + 150 * k, 20}, 2);
         },
         kObjWall, 10, 10, {0}},
        {"one short wall crossed by three removed walls among many", [&] {
             StraightWall({0, 0}, {30, 0}, 2);
             lattice();
             for (double x : {5.0, 15.0, 25.0}) StraightWall({x, -20}, {x, 20}, 2);
         },
         kObjWall, 3, 3, {0}},
        {"a wall run on into one removed pillar reaches the next", [&] {
             StraightWall({0, 0}, {105, 0}, 5);
             lattice();
             SquarePillar({110, 0}, 8);
             SquarePillar({108.5, 0}, 2);  // beyond the wall's first end
         },
         kObjPillar, 2, 2, {0}},
    };
    for (const Row& r : rows) {
        for (Rules rules : {Rules::kRange, Rules::kWindow, Rules::kClick}) {
            SCOPED_TRACE(std::string(r.name) + ", " + NameOf(rules));
            Clear();
            r.lay();
            RemoveLast(r.kind, r.removed);
            MarkWalls();
            EXPECT_EQ(Repair(rules), r.renewals);
            EXPECT_EQ(RenewedWalls(), r.walls);
        }
    }
}

// Nothing removed that the renewal looks at: nothing renewed, and the
// range delete neither rebuilds nor repaints.
TEST_F(ElementRenewalTest, ARemovalOfOtherElementsRenewsNothing) {
    StraightWall({0, 0}, {100, 0}, 5);
    SquarePillar({100, 0}, 8);
    MarkWalls();
    const int32_t shown = CDisplayList::data.count[1];
    surface.Clear();
    for (Rules rules : {Rules::kRange, Rules::kWindow, Rules::kClick}) EXPECT_EQ(Repair(rules), 0) << NameOf(rules);
    EXPECT_EQ(RenewedWalls(), std::vector<int>{});
    EXPECT_EQ(CDisplayList::data.count[1], shown);
    EXPECT_TRUE(surface.Log().empty());
}

}  // namespace

}  // namespace element_renewal_test
