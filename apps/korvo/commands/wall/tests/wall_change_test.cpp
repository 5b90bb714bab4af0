// A wall laid again beside its guide (608) or with new parameters (609)
// through the module's binding on the recording surface: the pick that
// takes the wall out, the band on the cursor's side, the commit that
// carries the opening and the fitting standing in it, the one undo step,
// and a change given up after the pick leaving the drawing and its
// history as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "draw/draw.h"
#include "platform/raster_surface.h"
#include "shared/command_shared.h"
#include "shared/figure_append.h"
#include "shared/tests/dispatched_window.h"
#include "wall/tests/wall_fixture.h"

namespace wall_change_test {

namespace {

constexpr double kEps = 1e-6;

// A packed field as a value the checks can bind.
template <typename T>
T V(T v) {
    return v;
}

LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

DPT BodyCentre(const WALL& w) {
    const LINE a = w.frame[0].straight.lines[0], b = w.frame[0].straight.lines[1];
    return DPT{(a.x1 + b.x2) / 2, (a.y1 + b.y2) / 2};
}

class WallChangeTest : public WallModuleTest {
protected:
    // The wall along (-100, 0)-(100, 0), 20 thick with its guide 5 from the
    // right face: the body spans y -5 to 15, finished 1 on both faces (a
    // band whose finish lay on its body would invert itself away).
    void StraightWallWithOpeningAndDoor() {
        // Drawn in a colour of their own, told apart from the background.
        Shared().wall_pen.colour = 0x00ffff;
        Shared().finish_pen.colour = 0x00ffff;
        AppendWall(DPT{-100, 0}, DPT{100, 0}, 20, 5, 1, 1);
        B_OPEN open{};
        open.sill = 1;
        open.width = 40;
        FRAME1 hole{};
        for (STRAIGHT_SIDE& side : hole.sides) {
            side.lines[0] = Seg(-20, 15, 20, 15);
            side.lines[1] = Seg(-20, -5, 20, -5);
            side.lines[2] = Seg(-20, 15, -20, -5);
            side.lines[3] = Seg(20, 15, 20, -5);
        }
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
        B_ARCOBJ door{};
        door.corners[0] = DPT{50, 15};
        door.corners[1] = DPT{70, 15};
        door.corners[2] = DPT{70, -5};
        door.corners[3] = DPT{50, -5};
        LINE leaf[1] = {Seg(50, 5, 70, 5)};
        ASSERT_EQ(CArcObjList().MakeArcObject(&door, 1, leaf, 0, nullptr), 1);
        CBundleObject().PackByWall(0);
        ClearUiRecord();
        surface.Clear();
    }

    static void ExpectOpeningAt(double y, const char* what) {
        ASSERT_EQ(COpenwallList::No, 1) << what;
        const DPT ref = CWallCommand::OpeningReference(COpenwallList::data[0]);
        EXPECT_NEAR(ref.x, 0, kEps) << what;
        EXPECT_NEAR(ref.y, y, kEps) << what;
        const OPEN& o = COpenwallList::data[0];
        for (int s = 0; s < 2; ++s) EXPECT_NEAR(V(o.frame[s].straight.lines[0].y1), y + 10, kEps) << what;
        EXPECT_NEAR(V(o.lines[0].y1), y + 10, kEps) << what << ": its own lines move with its frame";
    }
    static void ExpectDoorAt(double y, const char* what) {
        ASSERT_EQ(CArcObjList::No, 1) << what;
        const ARCOBJ& f = CArcObjList::data[0];
        EXPECT_NEAR(CWallCommand::FittingReference(f).y, y, kEps) << what;
        EXPECT_NEAR(V(f.param.corners[3].y), y - 10, kEps) << what;
        EXPECT_NEAR(V(f.lines[0].y1), y, kEps) << what;
    }
    // No figure of the wall runs through the middle of the opening or the door.
    static void ExpectCutAt(double y, const char* what) {
        ASSERT_EQ(CWallList::No, 1);
        const WALL& w = CWallList::data[0];
        for (int k = 0; k < w.line_count; ++k) {
            const LINE l = w.lines[k];
            const double mx = (l.x1 + l.x2) / 2, my = (l.y1 + l.y2) / 2;
            const bool in_opening = std::fabs(mx) < 19 && std::fabs(my - y) < 11;
            const bool in_door = mx > 51 && mx < 69 && std::fabs(my - y) < 11;
            EXPECT_FALSE(in_opening || in_door) << what << ": line " << k << " at " << mx << ", " << my;
        }
    }
    static WALL Wall0() { return CWallList::data[0]; }
    // A line drawn as a step of its own, away from the walls: the step
    // before the pick, which the next undo must take back.
    static void LineAsAStep() {
        LINE line{};
        line.x1 = -300, line.y1 = -200, line.x2 = -250, line.y2 = -200;
        line.length = 50;
        line.header.line_kind = 1;
        line.header.id = CFigureAppend::NewLineId();
        LINE shown{};
        ASSERT_TRUE(CFigureAppend().Line(line, &shown));
        ASSERT_EQ(CUndoStack().RecordLine(1, &line), 1);
    }
    // The band's lines as the window shows them.
    static std::vector<LINE> BandShown(int from, int n) {
        std::vector<LINE> band;
        for (int k = from; k < from + n; ++k) band.push_back(command_shared::ToWindow(CWorkList::data.line[k]));
        return band;
    }
    // Whether a primitive drawn from log entry `from` on painted one of the
    // band's lines as a figure (not inverted, not in the background).
    bool PaintedOver(size_t from, const std::vector<LINE>& band) const {
        const auto& log = surface.Log();
        for (size_t i = from; i < log.size(); ++i) {
            const auto& p = log[i];
            if (p.rop2 == R2_NOT || p.colour == CDraw::BkColor || p.points.size() != 2) continue;
            for (const LINE& l : band) {
                const bool same = std::fabs(p.points[0].x - l.x1) <= 1 && std::fabs(p.points[0].y - l.y1) <= 1 &&
                                  std::fabs(p.points[1].x - l.x2) <= 1 && std::fabs(p.points[1].y - l.y2) <= 1;
                if (same) return true;
            }
        }
        return false;
    }
    static bool SameWall(const WALL& a, const WALL& b) {
        return std::memcmp(&a.param, &b.param, sizeof a.param) == 0 && a.line_count == b.line_count &&
               a.circle_count == b.circle_count &&
               std::memcmp(&a.frame[0].straight.lines[0].x1, &b.frame[0].straight.lines[0].x1, 32) == 0 &&
               std::memcmp(&a.frame[0].straight.lines[1].x1, &b.frame[0].straight.lines[1].x1, 32) == 0;
    }
};

// ---- 608 ----

TEST_F(WallChangeTest, RepositionLaysTheWallOnTheCursorsSideAndCarriesTheOpeningAndTheDoor) {
    StraightWallWithOpeningAndDoor();
    const WALL before = Wall0();
    Start(CWallCommand::kReposition);
    ClickAt(-60, 15);
    ASSERT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(CWallList::No, 0) << "the wall is out of the list from the pick";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(CArcObjList::No, 1);

    MoveTo(0, -60);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the band is shown";
    ClickAt(0, -60);
    EXPECT_EQ(Shared().wall_step, 1);
    ASSERT_EQ(CWallList::No, 1);
    // The body now spans y -15 to 5: its centre moved by (0, -10), and so
    // did the opening and the door, the wall cut open for them there.
    const DPT centre = BodyCentre(Wall0());
    EXPECT_NEAR(centre.x, 0, kEps);
    EXPECT_NEAR(centre.y, -5, kEps);
    ExpectOpeningAt(-5, "carried");
    ExpectDoorAt(-5, "carried");
    ExpectCutAt(-5, "carried");
    EXPECT_EQ(Shared().wall_taken, 0);

    // One step: its undo gives back the old wall with both where they were.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(BodyCentre(Wall0()).y, 5, kEps);
    const WALL after_undo = Wall0();
    EXPECT_EQ(std::memcmp(&after_undo.param, &before.param, sizeof before.param), 0);
    ExpectOpeningAt(5, "undone");
    ExpectDoorAt(5, "undone");
    ExpectCutAt(5, "undone");
}

TEST_F(WallChangeTest, RepositionPassesOverACentredWall) {
    AppendWall(DPT{-100, 0}, DPT{100, 0}, 20, 10);
    Start(CWallCommand::kReposition);
    ClickAt(-60, 10);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(Shared().wall_taken, 0);
}

// ---- 609 ----

TEST_F(WallChangeTest, ChangeLaysTheWallWithTheNewParametersAndCarriesWhatStoodInIt) {
    StraightWallWithOpeningAndDoor();
    Start(CWallCommand::kChange);
    ClickAt(-60, 15);
    ASSERT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_TRUE(CWallCommand::WallDialog().IsWindowVisible() != FALSE) << "the dialog holds the wall's values";
    EXPECT_DOUBLE_EQ(V(CWallCommand::WallDialog().Params().thickness), 20);

    // 30 thick with the guide 10 from a face; on the right of the guide the
    // body spans y -20 to 10, its centre 10 below the old one.
    B_WALL params = Shared().wall_param;
    params.thickness = 30;
    params.offset = 10;
    ASSERT_EQ(Decide(params), 1);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(0, -60);
    ClickAt(0, -60);
    EXPECT_EQ(Shared().wall_step, 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_DOUBLE_EQ(V(Wall0().param.thickness), 30);
    EXPECT_NEAR(BodyCentre(Wall0()).y, -5, kEps);
    ExpectOpeningAt(-5, "carried");
    ExpectDoorAt(-5, "carried");

    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_DOUBLE_EQ(V(Wall0().param.thickness), 20);
    ExpectOpeningAt(5, "undone");
    ExpectDoorAt(5, "undone");
}

// With the automatic side the wall is laid centred at the decide, and what
// stood in it follows there too.
TEST_F(WallChangeTest, ChangeWithTheAutomaticSideLaysTheWallAtOnceAndCarriesWhatStoodInIt) {
    StraightWallWithOpeningAndDoor();
    Start(CWallCommand::kChange);
    ClickAt(-60, 15);
    ASSERT_EQ(Shared().wall_step, 2);
    ASSERT_EQ(Decide(Shared().wall_param, 0, 1), 1);
    EXPECT_EQ(Shared().wall_step, 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(BodyCentre(Wall0()).y, 0, kEps);
    ExpectOpeningAt(0, "carried");
    ExpectDoorAt(0, "carried");
    ExpectCutAt(0, "carried");

    // Nothing is held any more: a cancel now puts nothing back.
    module.cancel();
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(BodyCentre(Wall0()).y, 5, kEps);
    ExpectOpeningAt(5, "undone");
    ExpectDoorAt(5, "undone");
}

// ---- Arc walls ----

class WallChangeArcTest : public WallChangeTest {
protected:
    // A quarter arc wall about the origin on the guide radius 100, 20
    // thick, its guide 5 from a face, finished 1 on both faces; an arc
    // opening between angles 0.5 and 0.7 and a straight one near its start.
    void ArcWallWithOpenings() {
        AppendArcWall(DPT{0, 0}, 100, 0, CWallCommand::kRightAngle, 20, 1);
        CWallList::data[0].param.offset = 5;
        B_OPEN open{};
        open.sill = 1;
        FRAME2 hole{};
        for (ARC_SIDE& side : hole.sides) {
            for (int k = 0; k < 2; ++k) {
                CIRL& c = side.faces[k];
                c.radius = k == 0 ? 110 : 90;
                c.start = 0.5;
                c.end = 0.7;
            }
            side.caps[0] = Seg(110 * std::cos(0.5), 110 * std::sin(0.5), 90 * std::cos(0.5), 90 * std::sin(0.5));
            side.caps[1] = Seg(110 * std::cos(0.7), 110 * std::sin(0.7), 90 * std::cos(0.7), 90 * std::sin(0.7));
        }
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
        FRAME1 straight{};
        for (STRAIGHT_SIDE& side : straight.sides) {
            side.lines[0] = Seg(95, 20, 105, 20);
            side.lines[1] = Seg(95, 10, 105, 10);
            side.lines[2] = Seg(95, 20, 95, 10);
            side.lines[3] = Seg(105, 20, 105, 10);
        }
        B_OPEN plain{};
        ASSERT_EQ(COpenwallList().MakeOpenwall(&plain, &straight), 1);
        CBundleObject().PackByWall(0);
        ClearUiRecord();
        surface.Clear();
    }
    void PickArcWall() {
        Start(CWallCommand::kReposition);
        ClickAt(110 * std::cos(0.2), 110 * std::sin(0.2));
        ASSERT_EQ(Shared().wall_step, 3);
    }
};

// The body lies on the cursor's side of the guide arc, `shift` on the far
// side: inside, 85 to 105; outside, 95 to 115; near the guide, centred.
TEST_F(WallChangeArcTest, RepositionLaysAnArcWallOnTheCursorsSideAndFitsItsArcOpening) {
    const struct {
        double cursor_radius;
        double inner, outer;
    } rows[] = {{50, 85, 105}, {160, 95, 115}, {95, 90, 110}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cursor_radius);
        ArcWallWithOpenings();
        const OPEN plain_before = COpenwallList::data[1];
        PickArcWall();
        const double a = 0.9;
        MoveTo(row.cursor_radius * std::cos(a), row.cursor_radius * std::sin(a));
        ClickAt(row.cursor_radius * std::cos(a), row.cursor_radius * std::sin(a));
        ASSERT_EQ(CWallList::No, 1);
        const WALL& w = CWallList::data[0];
        ASSERT_GT(V(w.circle_count), 0);
        EXPECT_NEAR(V(w.frame[0].arc.faces[0].radius), row.inner, kEps);
        EXPECT_NEAR(V(w.frame[0].arc.faces[1].radius), row.outer, kEps);
        EXPECT_NEAR(V(w.frame[0].arc.faces[0].end), CWallCommand::kRightAngle, kEps) << "the angles stay";

        EXPECT_NEAR(V(w.frame[1].arc.faces[0].radius), row.inner - 1, kEps) << "the finish stands out by 1";
        EXPECT_NEAR(V(w.frame[1].arc.faces[1].radius), row.outer + 1, kEps);

        // The arc opening takes the new radii of each side, its caps and
        // its own figures with them; the straight one stays as it was.
        ASSERT_EQ(COpenwallList::No, 2);
        const OPEN& o = COpenwallList::data[0];
        for (int s = 0; s < 2; ++s) {
            const double inner = row.inner - s, outer = row.outer + s;
            EXPECT_NEAR(V(o.frame[s].arc.faces[0].radius), inner, kEps) << s;
            EXPECT_NEAR(V(o.frame[s].arc.faces[1].radius), outer, kEps) << s;
            EXPECT_NEAR(V(o.frame[s].arc.caps[0].x1), inner * std::cos(0.5), kEps) << s;
            EXPECT_NEAR(V(o.frame[s].arc.caps[1].y2), outer * std::sin(0.7), kEps) << s;
            EXPECT_NEAR(V(o.circles[2 * s].radius), inner, kEps) << s;
            EXPECT_NEAR(V(o.lines[2 * s + 1].x1), inner * std::cos(0.7), kEps) << s;
        }
        EXPECT_EQ(std::memcmp(&COpenwallList::data[1].frame, &plain_before.frame, sizeof plain_before.frame), 0);

        ASSERT_EQ(CUndoStack().Undo(), 1);
        ASSERT_EQ(CWallList::No, 1);
        EXPECT_NEAR(V(CWallList::data[0].frame[0].arc.faces[0].radius), 110, kEps);
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// ---- Given up after the pick ----

TEST_F(WallChangeTest, AChangeGivenUpAfterThePickPutsTheWallBackAsItWas) {
    const struct {
        int id;
        bool decide;  // 609 past its dialog
        bool move;
        bool release;  // Esc, else the cancel before another command
    } rows[] = {
        {CWallCommand::kReposition, false, true, true},
        {CWallCommand::kReposition, false, false, false},
        {CWallCommand::kChange, false, false, true},
        {CWallCommand::kChange, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + (row.decide ? " decided" : "") + (row.move ? " moved" : "") +
                     (row.release ? " released" : " cancelled"));
        StraightWallWithOpeningAndDoor();
        const WALL before = Wall0();
        LineAsAStep();
        Start(row.id);
        ClickAt(-60, 15);
        ASSERT_EQ(CWallList::No, 0);
        ASSERT_EQ(CUndoStack::UndoSteps(), 2);
        if (row.decide) {
            ASSERT_EQ(Decide(Shared().wall_param), 1);
        }
        std::vector<LINE> band;
        if (row.move) {
            MoveTo(0, -60);
            MoveTo(0, -70);
            band = BandShown(0, 8);
        }
        const size_t drawn = surface.Log().size();
        if (row.release) {
            module.release();
        } else {
            module.cancel();
        }
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_FALSE(PaintedOver(drawn, band)) << "the band is taken off, not shown as a wall";
        ASSERT_EQ(CWallList::No, 1);
        EXPECT_TRUE(SameWall(Wall0(), before));
        ExpectOpeningAt(5, "kept");
        ExpectDoorAt(5, "kept");
        ExpectCutAt(5, "put back");
        EXPECT_EQ(Shared().wall_taken, 0);
        // The pick's step is withdrawn: the next undo takes the line back
        // and leaves the wall with what stands in it.
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(CUndoStack::RedoSteps(), 0);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(Lines(), 0);
        ASSERT_EQ(CWallList::No, 1);
        EXPECT_TRUE(SameWall(Wall0(), before));
        ExpectCutAt(5, "undone");
        EXPECT_EQ(COpenwallList::No, 1);
        EXPECT_EQ(CArcObjList::No, 1);
        EXPECT_EQ(CUndoStack::Broken(), 0);

        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// 609 at its dialog shows the picked wall's lines selected; given up there
// by Esc or by another command, on a fresh screen or on one drawn on since, the
// wall's lines are in their own colour again at once, none inverted, and
// the opening's jambs and the door lie over them as the drawing paints
// them, before any repaint.
TEST_F(WallChangeTest, AChangeGivenUpAtItsDialogLeavesTheWallAsTheDrawingPaintsIt) {
    CRasterSurface raster(dispatched_window::kWidth, dispatched_window::kHeight);
    SetWindowSurface(kWindow, &raster);
    struct Back {
        CRecordingSurface* surface;
        ~Back() { SetWindowSurface(kWindow, surface); }
    } back{&surface};
    const auto beside_opening = [](const QImage& image) { return image.copy(100, 100, 85, 100); };
    for (const bool move : {false, true}) {
        for (const bool release : {true, false}) {
            SCOPED_TRACE(std::string(move ? "moved, " : "") + (release ? "released" : "cancelled"));
            StraightWallWithOpeningAndDoor();
            dispatched_window::PaintDrawing(&raster);
            Start(CWallCommand::kChange);
            ClickAt(-60, 15);
            ASSERT_EQ(Shared().wall_step, 2);
            if (move) {
                MoveTo(0, -60);
                MoveTo(10, -50);
                // Something else was drawn on the screen since the pick (the
                // guide under the cursor): it no longer counts as fresh.
                CZemInfo::f_dsp.repainted = 0;
            }
            if (release) {
                module.release();
            } else {
                module.cancel();
            }
            ASSERT_EQ(CWallList::No, 1);
            EXPECT_TRUE(beside_opening(raster.Image()) == beside_opening(dispatched_window::FreshPaint()));
            EXPECT_TRUE(raster.Image() == dispatched_window::FreshPaint()) << "over the opening too";
            CWallList().FreeMemory();
            COpenwallList().FreeMemory();
            CArcObjList().FreeMemory();
            CUndoStack::FreeMemory(kWindow);
        }
    }
}

TEST_F(WallChangeArcTest, AnArcWallGivenUpAfterItsBandLeavesNothingOnTheScreen) {
    ArcWallWithOpenings();
    const WALL before = Wall0();
    LineAsAStep();
    PickArcWall();
    MoveTo(50, 50);
    MoveTo(10, 150);
    ASSERT_FALSE(surface.XorLeft().empty());
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
    ASSERT_EQ(CWallList::No, 1);
    const WALL back = Wall0();
    for (int q = 0; q < 2; ++q) {
        for (int k = 0; k < 2; ++k) {
            const CIRL a = back.frame[q].arc.faces[k], b = before.frame[q].arc.faces[k];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.radius == b.radius && a.start == b.start && a.end == b.end);
            EXPECT_EQ(std::memcmp(&back.frame[q].arc.caps[k].x1, &before.frame[q].arc.caps[k].x1, 32), 0);
        }
    }
    EXPECT_EQ(V(back.circle_count), V(before.circle_count));
    EXPECT_EQ(COpenwallList::No, 2);
    // Only the line's step is left.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CWallList::No, 1);
}

}  // namespace

}  // namespace wall_change_test
