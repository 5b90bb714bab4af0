// Deleting walls (607) through the module's binding on the recording
// surface: the hover marks of the wall under the cursor, the delete by
// click and by window with the openings and fittings standing in the
// walls, the undo step, the neighbours renewed, and the crossing test the
// wall edits share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "draw/draw.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wall/tests/wall_fixture.h"
#include "wall/wall_command.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5c71;
constexpr double kHalfPi = 1.5707963267949;

LINE Seg(double x1, double y1, double x2, double y2, int layer = 0, int group = 0) {
    LINE l{};
    l.header.layer = static_cast<int16_t>(layer);
    l.header.group = static_cast<int16_t>(group);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// The body side (and an equal finish side) of a straight wall from p to q,
// `t` thick and centred on the guide: face_a on the left, face_b on the right.
FRAME1 StraightFrame(DPT p, DPT q, double t, int layer = 0, int group = 0) {
    const double a = std::atan2(q.y - p.y, q.x - p.x);
    const double nx = -std::sin(a) * t / 2, ny = std::cos(a) * t / 2;
    FRAME1 f{};
    for (STRAIGHT_SIDE& s : f.sides) {
        s.lines[0] = Seg(p.x + nx, p.y + ny, q.x + nx, q.y + ny, layer, group);
        s.lines[1] = Seg(p.x - nx, p.y - ny, q.x - nx, q.y - ny, layer, group);
        s.lines[2] = Seg(p.x + nx, p.y + ny, p.x - nx, p.y - ny, layer, group);
        s.lines[3] = Seg(q.x + nx, q.y + ny, q.x - nx, q.y - ny, layer, group);
    }
    return f;
}

// An arc side about c between radii r0 > r1 from angle a0 to a1.
FRAME2 ArcFrame(DPT c, double r0, double r1, double a0, double a1) {
    FRAME2 f{};
    for (ARC_SIDE& s : f.sides) {
        const double radii[2] = {r0, r1};
        for (int k = 0; k < 2; ++k) {
            s.faces[k].x = c.x, s.faces[k].y = c.y;
            s.faces[k].radius = radii[k];
            s.faces[k].start = a0, s.faces[k].end = a1;
        }
        const double angles[2] = {a0, a1};
        for (int k = 0; k < 2; ++k) {
            s.caps[k] = Seg(c.x + r0 * std::cos(angles[k]), c.y + r0 * std::sin(angles[k]),
                            c.x + r1 * std::cos(angles[k]), c.y + r1 * std::sin(angles[k]));
        }
    }
    return f;
}

GUIDE_SIDE SideOf(const FRAME1& f) {
    GUIDE_SIDE s{};
    s.straight = f.sides[0];
    return s;
}
GUIDE_SIDE SideOf(const FRAME2& f) {
    GUIDE_SIDE s{};
    s.arc = f.sides[0];
    return s;
}

class WallDeleteTest : public WallSurfaceTest {
protected:
    // The view unscrolled: a base point lies half a pixel off the pixel the
    // mouse stands on.
    WallDeleteTest() : WallSurfaceTest(kWindow, "/home/user/wall_delete.zem", 0) {}

    void SetUp() override {
        WallSurfaceTest::SetUp();
        Shared().hover_on = 0;
        Shared().hover_wall = 0;
        Start(CWallCommand::kDelete);
    }

    // A straight wall p-q, `t` thick, centred on its guide.
    static void AddWall(DPT p, DPT q, double t = 10, int layer = 0, int group = 0) {
        B_WALL param{};
        param.start = p;
        param.end = q;
        param.thickness = t;
        param.offset = t / 2;
        FRAME1 frame = StraightFrame(p, q, t, layer, group);
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    // A straight opening from x0 to x1 across a wall along y = 0, `t` thick.
    static void AddOpening(double x0, double x1, double t = 10) {
        B_OPEN param{};
        param.width = x1 - x0;
        param.sill = 1;
        FRAME1 frame = StraightFrame(DPT{x0, 0}, DPT{x1, 0}, t);
        ASSERT_EQ(COpenwallList().MakeOpenwall(&param, &frame), 1);
    }
    // A fitting whose outer rectangle spans x0..x1 and y -5..5.
    static void AddFitting(double x0, double x1) {
        B_ARCOBJ param{};
        param.corners[0] = DPT{x0, 5};
        param.corners[1] = DPT{x1, 5};
        param.corners[2] = DPT{x1, -5};
        param.corners[3] = DPT{x0, -5};
        LINE lines[2] = {Seg(x0, 5, x1, 5), Seg(x0, -5, x1, -5)};
        ASSERT_EQ(CArcObjList().MakeArcObject(&param, 2, lines, 0, nullptr), 1);
    }

    // Primitives drawn in the selection colour since the last look.
    size_t Marks() {
        size_t n = 0;
        for (size_t k = seen_; k < surface.Log().size(); ++k)
            n += surface.Log()[k].colour == CDraw::style.SelectionColour() ? 1 : 0;
        seen_ = surface.Log().size();
        return n;
    }
    size_t NewPrimitives() {
        const size_t n = surface.Log().size() - seen_;
        seen_ = surface.Log().size();
        return n;
    }
    static int BufferLines() { return CWorkList::data.pos.count[1]; }

    size_t seen_ = 0;
};

// ---- The crossing test ----

TEST(WallCrossingTest, BodySidesCrossWhenTheirLinesOrArcsMeet) {
    const FRAME1 a = StraightFrame(DPT{0, 0}, DPT{100, 0}, 10);
    const FRAME2 quarter = ArcFrame(DPT{0, 0}, 105, 95, 0, kHalfPi);
    const struct {
        const char* name;
        GUIDE_SIDE old;
        bool old_arc;
        GUIDE_SIDE other;
        bool other_arc;
        bool crossed;
    } cases[] = {
        {"end to end: the caps coincide", SideOf(a), false, SideOf(StraightFrame(DPT{100, 0}, DPT{200, 0}, 10)),
         false, true},
        {"an L: the faces cross", SideOf(a), false, SideOf(StraightFrame(DPT{95, -5}, DPT{95, 100}, 10)), false,
         true},
        {"a T onto the face", SideOf(a), false, SideOf(StraightFrame(DPT{50, 5}, DPT{50, 100}, 10)), false, true},
        {"in line with a gap", SideOf(a), false, SideOf(StraightFrame(DPT{101, 0}, DPT{200, 0}, 10)), false,
         false},
        {"parallel apart", SideOf(a), false, SideOf(StraightFrame(DPT{0, 20}, DPT{100, 20}, 10)), false, false},
        {"straight into an arc's face", SideOf(StraightFrame(DPT{90, 0}, DPT{200, 0}, 10)), false,
         SideOf(quarter), true, true},
        {"arc onto a straight wall", SideOf(quarter), true, SideOf(StraightFrame(DPT{90, 0}, DPT{200, 0}, 10)),
         false, true},
        {"arc far from a straight wall", SideOf(quarter), true,
         SideOf(StraightFrame(DPT{300, 0}, DPT{400, 0}, 10)), false, false},
        {"two arcs sharing a cap", SideOf(quarter), true,
         SideOf(ArcFrame(DPT{0, 0}, 105, 95, kHalfPi, 2 * kHalfPi)), true, true},
        {"concentric arcs apart", SideOf(quarter), true, SideOf(ArcFrame(DPT{0, 0}, 205, 195, 0, kHalfPi)), true,
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWallCommand::SidesCross(c.old, c.old_arc, c.other, c.other_arc), c.crossed) << c.name;
    }
}

// ---- Hover marks ----

TEST_F(WallDeleteTest, TheWallUnderTheCursorIsMarkedOnceAndTheMarkFollowsTheCursor) {
    AddWall(DPT{0, 0}, DPT{100, 0});
    AddWall(DPT{0, 50}, DPT{100, 50});
    const int lines0 = CWallList::data[0].line_count, lines1 = CWallList::data[1].line_count;
    ASSERT_GT(lines0, 0);
    NewPrimitives();

    MoveTo(30, 5);
    EXPECT_EQ(Marks(), static_cast<size_t>(lines0)) << "every line of the wall marked";
    EXPECT_EQ(BufferLines(), lines0) << "its copies wait in the buffer for the pick";
    EXPECT_EQ(Shared().hover_wall, 0);

    MoveTo(60, 5);
    MoveTo(80, -5);
    EXPECT_EQ(NewPrimitives(), 0u) << "a move along the same wall neither unmarks nor marks";

    MoveTo(30, 55);
    EXPECT_EQ(Marks(), static_cast<size_t>(lines1)) << "the new wall marked";
    EXPECT_EQ(Shared().hover_wall, 1);

    MoveTo(30, 25);
    const size_t drawn = surface.Log().size() - seen_;
    EXPECT_EQ(Marks(), 0u);
    EXPECT_EQ(drawn, static_cast<size_t>(lines1)) << "the wall drawn again in its own colour";
    EXPECT_EQ(Shared().hover_on, 0);
    EXPECT_EQ(BufferLines(), lines1) << "the copies stay until the next pick";
}

TEST_F(WallDeleteTest, AWallOnALockedLayerOrInAHiddenGroupIsNeitherMarkedNorPickedNorSelected) {
    AddWall(DPT{0, 0}, DPT{100, 0}, 10, /*layer*/ 2);
    AddWall(DPT{0, 50}, DPT{100, 50}, 10, 0, /*group*/ 2);
    NewPrimitives();
    MoveTo(30, 5);
    MoveTo(30, 55);
    EXPECT_EQ(Marks(), 0u);
    EXPECT_EQ(BufferLines(), 0);

    ClickAt(30, 5);
    EXPECT_EQ(CWallList::No, 2);
    EXPECT_EQ(Shared().rect_drag, 1) << "the click took nothing and opened the window";
    ClickAt(110, 70);
    EXPECT_EQ(CWallList::No, 2) << "the window over both selected neither";
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// A wall in a turned group is shown turned: the hover and the window find
// it where the screen shows it, not where its unturned numbers lie.
TEST_F(WallDeleteTest, AWallInATurnedGroupIsFoundWhereTheScreenShowsIt) {
    CZemInfo::_tbl->group[1].angle = kHalfPi;
    AddWall(DPT{0, 0}, DPT{100, 0}, 10, 0, /*group*/ 1);  // shown from (0, 0) up to (0, 100)
    MoveTo(60, 5);
    EXPECT_EQ(BufferLines(), 0);
    MoveTo(5, 50);
    EXPECT_EQ(BufferLines(), int32_t{CWallList::data[0].line_count});
    ClickAt(20, -20);
    ClickAt(80, 20);  // a window over where the unturned wall would lie
    EXPECT_EQ(CWallList::No, 1);
    ClickAt(-20, 20);
    ClickAt(20, 80);
    EXPECT_EQ(CWallList::No, 0);
    CZemInfo::_tbl->group[1].angle = 0;
}

// ---- Delete by click ----

TEST_F(WallDeleteTest, AClickDeletesTheWallWithWhatStandsInItAndOneUndoBringsAllBack) {
    AddWall(DPT{0, 0}, DPT{100, 0});
    AddWall(DPT{0, 200}, DPT{100, 200});
    AddOpening(40, 60);    // its middle in the wall
    AddOpening(95, 125);   // reaches into the wall, its middle outside
    AddFitting(10, 30);    // its centre in the wall
    AddFitting(10, 30);
    CArcObjList::data[1].param.corners[0].y = 205;  // its centre at (20, 100): in no wall
    MoveTo(20, 5);
    ASSERT_EQ(BufferLines(), int32_t{CWallList::data[0].line_count});

    ClickAt(20, 5);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_DOUBLE_EQ(double{CWallList::data[0].param.start.y}, 200);
    ASSERT_EQ(COpenwallList::No, 1);
    EXPECT_DOUBLE_EQ(double{COpenwallList::data[0].param.width}, 30) << "the opening whose middle lay outside stays";
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_DOUBLE_EQ(double{CArcObjList::data[0].param.corners[0].y}, 205);
    EXPECT_EQ(Shared().rect_drag, 0);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(BufferLines(), 0) << "the hover's copies are gone with their marks";
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 0) << "the step's room is released";
    EXPECT_EQ(Beeps(), 0);

    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CWallList::No, 2);
    EXPECT_EQ(COpenwallList::No, 2);
    EXPECT_EQ(CArcObjList::No, 2);
    ASSERT_EQ(CUndoStack().Redo(), 1);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(CArcObjList::No, 1);
}

TEST_F(WallDeleteTest, DeletingAWallRenewsTheWallsItsBodyTouchedAndNoOther) {
    AddWall(DPT{0, 0}, DPT{100, 0});
    AddWall(DPT{100, 0}, DPT{200, 0});  // end to end: the caps coincide
    AddWall(DPT{0, 100}, DPT{100, 100});
    const int full = CWallList::data[1].line_count;
    // Take a line out of both others: a renewal rebuilds a wall from its frame.
    for (long i : {1L, 2L}) {
        LINE first = CWallList::data[i].lines[0];
        ASSERT_EQ(CWallList().Remove(i, &first), 1);
        ASSERT_EQ(int32_t{CWallList::data[i].line_count}, full - 1);
    }
    ClickAt(50, 5);
    ASSERT_EQ(CWallList::No, 2);
    for (long i = 0; i < CWallList::No; ++i) {
        const double y = CWallList::data[i].param.start.y;
        EXPECT_EQ(int32_t{CWallList::data[i].line_count}, y == 0 ? full : full - 1) << "wall at y " << y;
    }
}

TEST_F(WallDeleteTest, AClickOnNothingOpensTheWindowWithoutAStep) {
    AddWall(DPT{0, 0}, DPT{100, 0});
    ClickAt(50, 50);
    EXPECT_EQ(Shared().rect_drag, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0) << "a click that removed nothing leaves the history alone";
    EXPECT_EQ(CWallList::No, 1);
    // A window that touches nothing ends it, still without a step.
    ClickAt(60, 60);
    EXPECT_EQ(Shared().rect_drag, 0);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CWallList::No, 1);
}

// ---- Delete by window ----

TEST_F(WallDeleteTest, AWindowOverTwoWallsTakesThemWithTheirOpeningsAndFittingsInOneStep) {
    AddWall(DPT{0, 0}, DPT{100, 0});
    AddWall(DPT{0, 0}, DPT{0, 100});    // an L with the first
    AddWall(DPT{150, 0}, DPT{300, 0});  // only its start cap's end reaches into the window
    AddWall(DPT{0, 300}, DPT{100, 300});
    AddOpening(40, 60);
    AddFitting(10, 30);
    AddOpening(200, 220);  // in the third wall
    AddOpening(40, 60);
    COpenwallList::data[2].frame[0].straight.lines[0].y1 = 305;  // its middle in the fourth wall
    COpenwallList::data[2].frame[0].straight.lines[1].y2 = 295;

    ClickAt(-20, 150);  // no wall: the window opens
    ASSERT_EQ(Shared().rect_drag, 1);
    MoveTo(100, 120);
    ClickAt(150, -5);   // the corner on the third wall's start cap end
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_DOUBLE_EQ(double{CWallList::data[0].param.start.y}, 300);
    EXPECT_EQ(COpenwallList::No, 1) << "the opening of the wall left standing stays";
    EXPECT_EQ(CArcObjList::No, 0);
    EXPECT_EQ(Shared().rect_drag, 0);
    EXPECT_EQ(Shared().wall_step, 1);

    ASSERT_EQ(CUndoStack::UndoSteps(), 1) << "one step for all of it";
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CWallList::No, 4);
    EXPECT_EQ(COpenwallList::No, 3);
    EXPECT_EQ(CArcObjList::No, 1);
}

}  // namespace
