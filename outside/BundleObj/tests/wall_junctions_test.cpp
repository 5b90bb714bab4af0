// Walls fitted at their junctions on the real lists: the search for
// meeting ends, the fit of a pair over both sides with the guides and the
// renewal, and the merge's renewal of neighbours that lost contact.
#include "BundleObj/wall_junctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"

namespace wall_junctions_test {

namespace {

LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    return l;
}

DPT At(DPT c, double r, double angle) { return DPT{c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; }

struct Span {
    DPT p1, p2;
};

// A straight side along p→q: faces `half` either side (face_a on the left
// of the run), reaching `run_on` past both ends.
STRAIGHT_SIDE StraightSide(DPT p, DPT q, double half, double run_on) {
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    const double dx = (q.x - p.x) / len, dy = (q.y - p.y) / len;
    const DPT s{p.x - dx * run_on, p.y - dy * run_on}, e{q.x + dx * run_on, q.y + dy * run_on};
    const double nx = -dy * half, ny = dx * half;
    STRAIGHT_SIDE side{};
    side.lines[0] = Seg({s.x + nx, s.y + ny}, {e.x + nx, e.y + ny});
    side.lines[1] = Seg({s.x - nx, s.y - ny}, {e.x - nx, e.y - ny});
    side.lines[2] = Seg(DPT{side.lines[0].x1, side.lines[0].y1}, DPT{side.lines[1].x1, side.lines[1].y1});
    side.lines[3] = Seg(DPT{side.lines[0].x2, side.lines[0].y2}, DPT{side.lines[1].x2, side.lines[1].y2});
    return side;
}

// An arc side about c between radii r0 (face 0) and r1, from a0 to a1,
// reaching `run_on` (as a length on each arc) past both ends.
ARC_SIDE ArcSide(DPT c, double r0, double r1, double a0, double a1, double run_on) {
    ARC_SIDE side{};
    const double r[2] = {r0, r1};
    for (int k = 0; k < 2; ++k) {
        CIRL& f = side.faces[k];
        f.x = c.x, f.y = c.y, f.radius = r[k];
        f.start = a0 - run_on / r[k], f.end = a1 + run_on / r[k];
    }
    side.caps[0] = Seg(At(c, r0, side.faces[0].start), At(c, r1, side.faces[1].start));
    side.caps[1] = Seg(At(c, r0, side.faces[0].end), At(c, r1, side.faces[1].end));
    return side;
}

::testing::AssertionResult Near(DPT got, DPT want, const char* what) {
    if (std::fabs(got.x - want.x) <= 1e-6 && std::fabs(got.y - want.y) <= 1e-6) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " is (" << got.x << ", " << got.y << "), want (" << want.x << ", "
                                         << want.y << ")";
}

::testing::AssertionResult LineIs(const LINE& l, Span want, const char* what) {
    const DPT p1{l.x1, l.y1}, p2{l.x2, l.y2};
    ::testing::AssertionResult r = Near(p1, want.p1, what);
    if (!r) return r;
    return Near(p2, want.p2, what);
}

// Wall w's side s: faces as given, caps closing them.
::testing::AssertionResult StraightSideIs(long w, int s, Span face_a, Span face_b) {
    const STRAIGHT_SIDE side = CWallList::data[w].frame[s].straight;
    const Span want[4] = {face_a, face_b, {face_a.p1, face_b.p1}, {face_a.p2, face_b.p2}};
    const char* names[4] = {"face_a", "face_b", "cap_s", "cap_e"};
    for (int i = 0; i < 4; ++i) {
        ::testing::AssertionResult r = LineIs(side.lines[i], want[i], names[i]);
        if (!r) return r << " (wall " << w << ", side " << s << ")";
    }
    return ::testing::AssertionSuccess();
}

// The pair's crossing of the circles about c1 (radius r1) and c2 (r2)
// nearer `near`, worked out from the two distances.
DPT CirclesCross(DPT c1, double r1, DPT c2, double r2, DPT near) {
    const double dx = c2.x - c1.x, dy = c2.y - c1.y, d = std::hypot(dx, dy);
    const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d), h = std::sqrt(r1 * r1 - along * along);
    const DPT base{c1.x + dx * along / d, c1.y + dy * along / d};
    const DPT p{base.x - dy * h / d, base.y + dx * h / d}, q{base.x + dy * h / d, base.y - dx * h / d};
    return std::hypot(p.x - near.x, p.y - near.y) < std::hypot(q.x - near.x, q.y - near.y) ? p : q;
}

double AngleAbout(DPT c, DPT p) { return std::atan2(p.y - c.y, p.x - c.x); }

class WallJunctions : public ::testing::Test {
protected:
    void TearDown() override {
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CPillarList().FreeMemory();
    }
    // A straight wall along p→q (its guide), `t` thick, finishes `f` thick
    // running on `run_on` past the ends.
    static long Straight(DPT p, DPT q, double t, double f = 0, double run_on = 0) {
        B_WALL param{};
        param.start = p, param.end = q, param.thickness = t, param.offset = t / 2;
        FRAME1 frame{{StraightSide(p, q, t / 2, 0), StraightSide(p, q, t / 2 + f, run_on)}};
        EXPECT_EQ(CWallList().MakeWall(&param, &frame), 1);
        return CWallList::No - 1;
    }
    // An arc wall on the guide circle about c of radius r from a0 to a1,
    // centred on it; face 0 the inner arc.
    static long Arc(DPT c, double r, double a0, double a1, double t) {
        B_WALL param{};
        param.start = At(c, r, a0), param.end = At(c, r, a1), param.thickness = t, param.offset = t / 2;
        FRAME2 frame{{ArcSide(c, r - t / 2, r + t / 2, a0, a1, 0), ArcSide(c, r - t / 2, r + t / 2, a0, a1, 0)}};
        EXPECT_EQ(CWallList().MakeWall(&param, &frame), 1);
        return CWallList::No - 1;
    }
    static void Pillar(DPT lo, DPT hi) {
        B_PILLAR pillar{};
        std::strcpy(pillar.material, "SRC");
        LINE square[8] = {Seg(lo, {hi.x, lo.y}), Seg({hi.x, lo.y}, hi), Seg(hi, {lo.x, hi.y}), Seg({lo.x, hi.y}, lo)};
        for (int k = 0; k < 4; ++k) square[4 + k] = square[k];
        ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    }
    static DPT GuideStart(long w) { return CWallList::data[w].param.start; }
    static DPT GuideEnd(long w) { return CWallList::data[w].param.end; }
    // The record's figures rebuilt from its frame: the eight frame lines.
    static ::testing::AssertionResult FiguresFollowFrame(long w) {
        const WALL& wall = CWallList::data[w];
        const int count = wall.line_count;
        if (count != 8) return ::testing::AssertionFailure() << "wall " << w << " has " << count << " lines";
        for (int k = 0; k < 8; ++k) {
            const LINE frame_line = wall.frame[k / 4].straight.lines[k % 4];
            const LINE line = wall.lines[k];
            ::testing::AssertionResult r =
                LineIs(line, {{frame_line.x1, frame_line.y1}, {frame_line.x2, frame_line.y2}}, "line");
            if (!r) return r << " " << k << " of wall " << w;
        }
        return ::testing::AssertionSuccess();
    }
};

struct StraightCase {
    const char* name;
    DPT a_start, a_end;
    double a_thickness;
    DPT b_start, b_end;
    double b_thickness;
    long unite;  // the wall the junctions are resolved for
    Span a_face_a, a_face_b, b_face_a, b_face_b;
    int fitted;   // sides rewritten
    bool paired;  // a junction was found
};

// A runs to +x with face_a above; B runs to +y with face_a on its left.
const StraightCase kStraightCases[] = {
    {"L: one face pair cut, the other extended to the mitre", {90, 100}, {100, 100}, 2, {100, 100}, {100, 110}, 2, 1,
     {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}, 2, true},
    {"L resolved from the other wall", {90, 100}, {100, 100}, 2, {100, 100}, {100, 110}, 2, 0,
     {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}, 2, true},
    {"L of unequal thickness", {90, 100}, {100, 100}, 2, {100, 100}, {100, 110}, 4, 1,
     {{90, 101}, {98, 101}}, {{90, 99}, {102, 99}}, {{98, 101}, {98, 110}}, {{102, 99}, {102, 110}}, 2, true},
    {"L at the origin", {-10, 0}, {0, 0}, 2, {0, 0}, {0, 10}, 2, 0,
     {{-10, 1}, {-1, 1}}, {{-10, -1}, {1, -1}}, {{-1, 1}, {-1, 10}}, {{1, -1}, {1, 10}}, 2, true},
    {"one line: the walls run on unchanged", {90, 100}, {100, 100}, 2, {100, 100}, {110, 100}, 2, 1,
     {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}, {{100, 101}, {110, 101}}, {{100, 99}, {110, 99}}, 2, true},
    {"T: an end on another wall's middle is no junction", {90, 100}, {110, 100}, 2, {100, 100}, {100, 110}, 2, 1,
     {{90, 101}, {110, 101}}, {{90, 99}, {110, 99}}, {{99, 100}, {99, 110}}, {{101, 100}, {101, 110}}, 0, false},
    {"one line with a gap: the ends do not meet", {90, 100}, {96, 100}, 2, {102, 100}, {110, 100}, 2, 1,
     {{90, 101}, {96, 101}}, {{90, 99}, {96, 99}}, {{102, 101}, {110, 101}}, {{102, 99}, {110, 99}}, 0, false},
    {"parallel walls whose ends meet: faces that never cross are left, without a refusal", {0, 0}, {10, 0}, 2,
     {10, 0.05}, {20, 0.05}, 2, 1, {{0, 1}, {10, 1}}, {{0, -1}, {10, -1}}, {{10, 1.05}, {20, 1.05}},
     {{10, -0.95}, {20, -0.95}}, 0, true},
};

TEST_F(WallJunctions, StraightPairsMeetAtHandComputedCorners) {
    for (const StraightCase& c : kStraightCases) {
        SCOPED_TRACE(c.name);
        const long a = Straight(c.a_start, c.a_end, c.a_thickness);
        const long b = Straight(c.b_start, c.b_end, c.b_thickness);
        WallFitChanges changes;
        ASSERT_EQ(UniteWallJunctions(c.unite, &changes), 1);
        // Body and finish sides are alike here, so both meet alike.
        for (int s = 0; s < 2; ++s) {
            EXPECT_TRUE(StraightSideIs(a, s, c.a_face_a, c.a_face_b));
            EXPECT_TRUE(StraightSideIs(b, s, c.b_face_a, c.b_face_b));
        }
        EXPECT_EQ(changes.fitted_sides, c.fitted);
        EXPECT_EQ(changes.refused_sides, 0);
        if (c.paired) {
            EXPECT_EQ(changes.walls, (std::vector<long>{c.unite, 1 - c.unite}));
            EXPECT_TRUE(FiguresFollowFrame(a));
            EXPECT_TRUE(FiguresFollowFrame(b));
        } else {
            EXPECT_TRUE(changes.walls.empty());
        }
        // The guides end where the bodies' junction ends have their middle.
        EXPECT_TRUE(Near(GuideStart(a), c.a_start, "a's guide start"));
        EXPECT_TRUE(Near(GuideEnd(b), c.b_end, "b's guide end"));
        CWallList().FreeMemory();
    }
}

TEST_F(WallJunctions, UniteWallResolvesTheFinishSideToItsOwnMitre) {
    // Finishes 1 thick each side, running on 1 past the bodies' ends.
    const long a = Straight({90, 100}, {100, 100}, 2, 1, 1);
    const long b = Straight({100, 100}, {100, 110}, 2, 1, 1);
    ASSERT_EQ(CBundleObject().UniteWall(b), 1);
    EXPECT_TRUE(StraightSideIs(a, 0, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
    EXPECT_TRUE(StraightSideIs(b, 0, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}));
    EXPECT_TRUE(StraightSideIs(a, 1, {{89, 102}, {98, 102}}, {{89, 98}, {102, 98}}));
    EXPECT_TRUE(StraightSideIs(b, 1, {{98, 102}, {98, 111}}, {{102, 98}, {102, 111}}));
    EXPECT_TRUE(FiguresFollowFrame(a));
    EXPECT_TRUE(FiguresFollowFrame(b));
    EXPECT_TRUE(Near(GuideEnd(a), {100, 100}, "a's guide end"));
    EXPECT_TRUE(Near(GuideStart(b), {100, 100}, "b's guide start"));
    // A second resolution finds the corner made and changes nothing.
    ASSERT_EQ(CBundleObject().UniteWall(a), 1);
    EXPECT_TRUE(StraightSideIs(a, 1, {{89, 102}, {98, 102}}, {{89, 98}, {102, 98}}));
    EXPECT_TRUE(StraightSideIs(b, 0, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}));
}

TEST_F(WallJunctions, AWallLaidOffItsGuideKeepsItsGuideOnTheFace) {
    // A's guide runs along its lower face (寄り 0): the fit moves the body's
    // end, and the guide follows it along its own line.
    B_WALL param{};
    param.start = {90, 99}, param.end = {98, 99}, param.thickness = 2;
    FRAME1 frame{{StraightSide({90, 100}, {100, 100}, 1, 0), StraightSide({90, 100}, {100, 100}, 1, 0)}};
    ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    Straight({100, 100}, {100, 110}, 2);
    ASSERT_EQ(CBundleObject().UniteWall(1), 1);
    EXPECT_TRUE(StraightSideIs(0, 0, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
    EXPECT_TRUE(Near(GuideStart(0), {90, 99}, "guide start"));
    EXPECT_TRUE(Near(GuideEnd(0), {100, 99}, "guide end"));
}

TEST_F(WallJunctions, ASearchFindsEveryMeetingEndOnceInIndexOrder) {
    // Wall 0 among three walls that share both its ends, and one apart.
    Straight({0, 0}, {10, 0}, 2);
    Straight({10, 0}, {0, 0}, 2);
    Straight({0, 0}, {10, 0}, 4);
    Straight({50, 50}, {60, 50}, 2);
    Straight({10, 0}, {0, 0.05}, 2);  // the start within 0.08 of wall 0's end
    const std::vector<WallJunction> found = FindWallJunctions(0);
    const long walls[] = {1, 1, 2, 2, 4, 4};
    const DPT points[] = {{0, 0}, {10, 0}, {0, 0}, {10, 0}, {0, 0}, {10, 0}};
    ASSERT_EQ(found.size(), 6u);
    for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].wall, walls[k]) << k;
        EXPECT_TRUE(Near(found[k].point, points[k], "junction point")) << k;
    }
    EXPECT_TRUE(FindWallJunctions(3).empty());
    EXPECT_TRUE(FindWallJunctions(-1).empty());
    EXPECT_TRUE(FindWallJunctions(CWallList::No).empty());
}

TEST_F(WallJunctions, HintsLieHalfwayFromTheWallsMiddleToTheJunction) {
    const long s = Straight({0, 0}, {20, 0}, 2);
    const long r = Arc({0, 0}, 100, 0, M_PI / 2, 2);
    EXPECT_TRUE(Near(WallJunctionHint(s, {20, 0}), {15, 1}, "straight hint"));
    EXPECT_TRUE(Near(WallJunctionHint(s, {0, 0}), {5, 1}, "straight hint at the start"));
    EXPECT_TRUE(Near(WallJunctionHint(r, {0, 100}), At({0, 0}, 99, 3 * M_PI / 8), "arc hint"));
    EXPECT_TRUE(Near(WallJunctionHint(r, {100, 0}), At({0, 0}, 99, M_PI / 8), "arc hint at the start"));
}

TEST_F(WallJunctions, AStraightWallMeetingAnArcWallEndIsMitredOnBothSides) {
    // The arc wall turns a quarter about the origin, radii 99 and 101; the
    // straight wall comes down the y axis onto its end at (0, 100).
    const double y_outer = std::sqrt(101.0 * 101 - 1), y_inner = std::sqrt(99.0 * 99 - 1);
    // Resolved from either wall (the arc wall first, or the straight one),
    // then once more from the other: one mitre.
    for (const bool arc_first : {false, true}) {
        CWallList().FreeMemory();
        const long r = Arc({0, 0}, 100, 0, M_PI / 2, 2);
        const long s = Straight({0, 120}, {0, 100}, 2);
        for (long unite : {arc_first ? r : s, arc_first ? s : r}) {
            SCOPED_TRACE(unite);
            ASSERT_EQ(CBundleObject().UniteWall(unite), 1);
            for (int side = 0; side < 2; ++side) {
                EXPECT_TRUE(StraightSideIs(s, side, {{1, 120}, {1, y_outer}}, {{-1, 120}, {-1, y_inner}}));
                const ARC_SIDE arc = CWallList::data[r].frame[side].arc;
                EXPECT_NEAR(arc.faces[0].start, 0, 1e-9);
                EXPECT_NEAR(arc.faces[1].start, 0, 1e-9);
                EXPECT_NEAR(arc.faces[0].end, std::atan2(y_inner, -1), 1e-9);
                EXPECT_NEAR(arc.faces[1].end, std::atan2(y_outer, 1), 1e-9);
                EXPECT_TRUE(LineIs(arc.caps[1], {{-1, y_inner}, {1, y_outer}}, "arc cap_e"));
            }
            EXPECT_TRUE(Near(GuideEnd(s), {0, (y_outer + y_inner) / 2}, "straight guide end"));
            const int arcs = CWallList::data[r].circle_count;
            EXPECT_EQ(arcs, 4);
        }
    }
}

TEST_F(WallJunctions, TwoArcWallsMeetingAtRightAnglesAreMitred) {
    // A turns about the origin up to (0, 100); B about (100, 100) comes
    // down to the same point from above. Both 2 thick.
    const DPT o{0, 0}, q{100, 100};
    const long a = Arc(o, 100, 0, M_PI / 2, 2);
    const long b = Arc(q, 100, M_PI / 2, M_PI, 2);
    const DPT inner = CirclesCross(o, 101, q, 99, {1, 101});  // A's outer face meets B's inner one
    const DPT outer = CirclesCross(o, 99, q, 101, {-1, 99});
    // Resolved again from the other wall, the mitre stays where it is.
    for (long unite : {b, a}) {
        SCOPED_TRACE(unite);
        ASSERT_EQ(CBundleObject().UniteWall(unite), 1);
        for (int side = 0; side < 2; ++side) {
            const ARC_SIDE sa = CWallList::data[a].frame[side].arc;
            const ARC_SIDE sb = CWallList::data[b].frame[side].arc;
            EXPECT_NEAR(sa.faces[0].start, 0, 1e-9);
            EXPECT_NEAR(sa.faces[0].end, AngleAbout(o, outer), 1e-9);
            EXPECT_NEAR(sa.faces[1].end, AngleAbout(o, inner), 1e-9);
            EXPECT_NEAR(sb.faces[0].start, M_PI / 2, 1e-9);
            EXPECT_NEAR(sb.faces[0].end, AngleAbout(q, inner), 1e-9);
            EXPECT_NEAR(sb.faces[1].end, AngleAbout(q, outer), 1e-9);
            EXPECT_TRUE(LineIs(sa.caps[1], {outer, inner}, "a's cap_e"));
            EXPECT_TRUE(LineIs(sb.caps[1], {inner, outer}, "b's cap_e"));
        }
    }
}

TEST_F(WallJunctions, ArcWallsRunningOnAlongOneCircleAreRefusedAndKeptAsTheyAre) {
    const long a = Arc({0, 0}, 100, 0, M_PI / 2, 2);
    const long b = Arc({0, 0}, 100, M_PI / 2, M_PI, 2);
    WALL before_a, before_b;
    std::memcpy(&before_a, &CWallList::data[a], sizeof(WALL));
    std::memcpy(&before_b, &CWallList::data[b], sizeof(WALL));
    WallFitChanges changes;
    ASSERT_EQ(UniteWallJunctions(b, &changes), 1);
    EXPECT_EQ(changes.refused_sides, 2);  // an arc pair still tries its finish
    EXPECT_EQ(changes.fitted_sides, 0);
    EXPECT_EQ(std::memcmp(&before_a.frame, &CWallList::data[a].frame, sizeof before_a.frame), 0);
    EXPECT_EQ(std::memcmp(&before_b.frame, &CWallList::data[b].frame, sizeof before_b.frame), 0);
    EXPECT_TRUE(Near(GuideStart(b), {0, 100}, "b's guide start"));
}

TEST_F(WallJunctions, AWallMeetingNoneIsLeftByteForByte) {
    Straight({0, 0}, {10, 0}, 2);
    Straight({20, 0}, {30, 0}, 2);
    WALL before;
    std::memcpy(&before, &CWallList::data[1], sizeof(WALL));
    WallFitChanges changes;
    EXPECT_EQ(UniteWallJunctions(1, &changes), 1);
    EXPECT_EQ(std::memcmp(&before, &CWallList::data[1], sizeof(WALL)), 0);
    EXPECT_TRUE(changes.walls.empty());
    EXPECT_EQ(CBundleObject().UniteWall(-1), 0);
    EXPECT_EQ(CBundleObject().UniteWall(2), 0);
}

TEST_F(WallJunctions, JoinExtendsWallsToTheirMeetingAndRefusesWhatCannotMeet) {
    struct Case {
        const char* name;
        PairFitMode mode;
        DPT a0, a1, b0, b1, hint_a, hint_b;
        Span a_face_a, a_face_b, b_face_a, b_face_b;
        int refused;
    } cases[] = {
        {"one line with a gap: both meet in the middle of the span", PairFitMode::Join, {90, 100}, {96, 100},
         {102, 100}, {110, 100}, {93, 100}, {105, 100}, {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}},
         {{100, 101}, {110, 101}}, {{100, 99}, {110, 99}}, 0},
        {"T: extended to the other's axis, ends square", PairFitMode::Join, {90, 100}, {97, 100}, {100, 95},
         {100, 105}, {95, 101}, {99, 97}, {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}, {{99, 95}, {99, 105}},
         {{101, 95}, {101, 105}}, 0},
        {"parallel walls apart: refused", PairFitMode::Join, {0, 0}, {10, 0}, {0, 10}, {10, 10}, {5, 1}, {5, 11},
         {{0, 1}, {10, 1}}, {{0, -1}, {10, -1}}, {{0, 11}, {10, 11}}, {{0, 9}, {10, 9}}, 1},
        {"axes already touching: a join refuses", PairFitMode::Join, {90, 100}, {100, 100}, {100, 100},
         {100, 110}, {95, 101}, {99, 105}, {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}, {{99, 100}, {99, 110}},
         {{101, 100}, {101, 110}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long a = Straight(c.a0, c.a1, 2);
        const long b = Straight(c.b0, c.b1, 2);
        DPT ha = c.hint_a, hb = c.hint_b;
        WallFitChanges changes;
        ASSERT_EQ(FitWallPair(c.mode, a, b, &ha, &hb, &changes), 1);
        EXPECT_TRUE(StraightSideIs(a, 0, c.a_face_a, c.a_face_b));
        EXPECT_TRUE(StraightSideIs(b, 0, c.b_face_a, c.b_face_b));
        EXPECT_EQ(changes.refused_sides, c.refused);
        EXPECT_TRUE(FiguresFollowFrame(a));
        CWallList().FreeMemory();
    }
}

TEST_F(WallJunctions, ConcentricArcWallsAreRefusedByAJoin) {
    const long a = Arc({0, 0}, 100, 0, M_PI / 4, 2);
    const long b = Arc({0, 0}, 120, M_PI / 2, M_PI, 2);
    DPT ha = At({0, 0}, 99, 0.1), hb = At({0, 0}, 119, 2);
    WallFitChanges changes;
    ASSERT_EQ(FitWallPair(PairFitMode::Join, a, b, &ha, &hb, &changes), 1);
    EXPECT_EQ(changes.refused_sides, 2);
    const ARC_SIDE sa = CWallList::data[a].frame[0].arc;
    EXPECT_NEAR(sa.faces[0].end, M_PI / 4, 1e-12);
}

TEST_F(WallJunctions, MergeRenewsTheNeighboursThatLostContactAndNoOthers) {
    const long a = Straight({90, 100}, {110, 100}, 2);
    const long b = Straight({100, 90}, {100, 110}, 2);
    const long touching = Straight({106, 101}, {106, 120}, 2);  // stands on a's right half
    const long joined = Straight({80, 100}, {90, 100}, 2);      // runs on into a's kept end
    const long apart = Straight({200, 200}, {210, 200}, 2);
    Pillar({107, 97}, {109, 99});  // under a's right half
    Pillar({60, 60}, {62, 62});
    WALL before_a;
    std::memcpy(&before_a, &CWallList::data[a], sizeof(WALL));
    DPT ha{95, 100.5}, hb{100.5, 105};
    WallFitChanges changes;
    ASSERT_EQ(FitWallPair(PairFitMode::Merge, a, b, &ha, &hb, &changes), 1);
    EXPECT_TRUE(StraightSideIs(a, 0, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
    EXPECT_TRUE(StraightSideIs(b, 0, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}));
    EXPECT_TRUE(Near(ha, {95, 100}, "a's hint on its axis"));
    EXPECT_EQ(changes.walls, (std::vector<long>{a, b, touching}));
    EXPECT_EQ(changes.pillars, (std::vector<long>{0}));
    ASSERT_EQ(changes.walls_before.size(), 3u);
    EXPECT_EQ(std::memcmp(&changes.walls_before[0], &before_a, sizeof(WALL)), 0);
    EXPECT_TRUE(Near(GuideEnd(a), {100, 100}, "a's guide end"));
    (void)joined, (void)apart;
}

TEST_F(WallJunctions, UnitingEveryWallAtOnceFitsAsUnitingEachInTurn) {
    // A run of three walls round two corners, one reversed; an arc meeting
    // the run's end; two walls sharing both ends; a T; one apart at the
    // origin; one far beyond any drawing.
    const auto build = [this] {
        Straight({0, 0}, {100, 0}, 10, 2, 3);
        Straight({100, 100}, {100, 0}, 10, 2, 3);
        Straight({100, 100}, {-20, 100}, 6);
        Arc({-20, 50}, 50, M_PI / 2, M_PI, 6);
        Straight({300, 0}, {400, 0}, 4);
        Straight({400, 0}, {300, 0}, 8);
        Straight({50, 0}, {50, 60}, 4);
        Straight({-500, -500}, {-500, -400}, 2);
        Straight({1e13, 0}, {1e13 + 10, 0}, 2);
    };
    const auto snapshot = [] {
        std::vector<WALL> walls(CWallList::No);
        for (long w = 0; w < CWallList::No; ++w) std::memcpy(&walls[w], &CWallList::data[w], sizeof(WALL));
        return walls;
    };
    build();
    for (long w = 0; w < CWallList::No; ++w) ASSERT_EQ(CBundleObject().UniteWall(w), 1);
    const std::vector<WALL> one_by_one = snapshot();
    CWallList().FreeMemory();
    build();
    WallFitChanges changes;
    ASSERT_EQ(UniteEveryWall(&changes), 1);
    const std::vector<WALL> at_once = snapshot();
    ASSERT_EQ(at_once.size(), one_by_one.size());
    // The figures' ids differ from one build to the next; the geometry may not.
    const auto same_line = [](const LINE& a, const LINE& b) {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    };
    const auto same_arc = [](const CIRL& a, const CIRL& b) {
        return a.x == b.x && a.y == b.y && a.radius == b.radius && a.start == b.start && a.end == b.end;
    };
    for (size_t w = 0; w < at_once.size(); ++w) {
        EXPECT_EQ(std::memcmp(&at_once[w].param, &one_by_one[w].param, sizeof(B_WALL)), 0) << w;
        for (int side = 0; side < 2; ++side) {
            if (at_once[w].circle_count != 0) {
                const ARC_SIDE a = at_once[w].frame[side].arc, b = one_by_one[w].frame[side].arc;
                for (int k = 0; k < 2; ++k) {
                    EXPECT_TRUE(same_arc(a.faces[k], b.faces[k])) << w << " side " << side << " arc " << k;
                    EXPECT_TRUE(same_line(a.caps[k], b.caps[k])) << w << " side " << side << " cap " << k;
                }
            } else {
                const STRAIGHT_SIDE a = at_once[w].frame[side].straight, b = one_by_one[w].frame[side].straight;
                for (int k = 0; k < 4; ++k)
                    EXPECT_TRUE(same_line(a.lines[k], b.lines[k])) << w << " side " << side << " line " << k;
            }
        }
    }
    // The corners were made: the first corner is mitred.
    EXPECT_TRUE(StraightSideIs(0, 0, {{0, 5}, {95, 5}}, {{0, -5}, {105, -5}}));
    EXPECT_EQ(changes.walls.size(), 6u) << "the run, the arc and the pair sharing both ends";
}

TEST_F(WallJunctions, UnitingTheGivenWallsFitsOnlyTheirJunctionsInTheOrderGiven) {
    // A run of three walls: only wall 2 is given (with indexes outside the
    // list), so the corner of walls 0 and 1 stays square.
    Straight({0, 0}, {10, 0}, 2);
    Straight({10, 0}, {10, 10}, 2);
    Straight({10, 10}, {0, 10}, 2);
    WallFitChanges changes;
    ASSERT_EQ(UniteWalls({-1, 2, 7}, &changes), 1);
    EXPECT_EQ(changes.walls, (std::vector<long>{2, 1}));
    EXPECT_TRUE(StraightSideIs(0, 0, {{0, 1}, {10, 1}}, {{0, -1}, {10, -1}}));
    EXPECT_TRUE(StraightSideIs(1, 0, {{9, 0}, {9, 9}}, {{11, 0}, {11, 11}}));
    EXPECT_TRUE(StraightSideIs(2, 0, {{9, 9}, {0, 9}}, {{11, 11}, {0, 11}}));
    EXPECT_EQ(UniteWalls({}, &changes), 1);
}

TEST_F(WallJunctions, APairOfOneWallOrOutsideTheListIsRefusedUntouched) {
    const long a = Straight({0, 0}, {10, 0}, 2);
    const long r = Arc({0, 0}, 100, 0, 1, 2);
    DPT h0{1, 1}, h1{2, 2};
    WallFitChanges changes;
    EXPECT_EQ(FitWallPair(PairFitMode::Merge, a, a, &h0, &h1, &changes), 0);
    EXPECT_EQ(FitWallPair(PairFitMode::Merge, a, 2, &h0, &h1, &changes), 0);
    EXPECT_EQ(FitWallPair(PairFitMode::Merge, -1, a, &h0, &h1, &changes), 0);
    EXPECT_EQ(FitStraightWalls(PairFitMode::Join, a, r, &h0, &h1, &changes), 0);
    EXPECT_EQ(FitArcWalls(PairFitMode::Join, a, r, &h0, &h1, &changes), 0);
    EXPECT_TRUE(changes.walls.empty());
    EXPECT_TRUE(Near(h0, {1, 1}, "hint"));
}

}  // namespace

}  // namespace wall_junctions_test
