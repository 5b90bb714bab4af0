// Straight walls (606) drawn through the whole program as a user draws
// them: the wall dialog's fields typed and 決定 pressed, the constraint
// bar's value typed and its buttons clicked, clicks in the drawing window.
// A chain of walls meets in mitred corners and ends with the right button;
// typed lengths and angles, the base-point offset and the end midpoint lay
// single walls. Each row is undone and redone twice against the records
// before and after it. Each case runs in a process of its own.
#include "walls_end_to_end.h"

namespace {

using walls_e2e::Records;

constexpr double kDegree = CWallCommand::kPi / 180;

bool SamePoint(const DPT& a, const DPT& b, double tolerance) {
    return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}
// The two lines join the same two points, in either direction.
bool SameSegment(const LINE& a, const LINE& b, double tolerance) {
    const DPT a1{a.x1, a.y1}, a2{a.x2, a.y2}, b1{b.x1, b.y1}, b2{b.x2, b.y2};
    return (SamePoint(a1, b1, tolerance) && SamePoint(a2, b2, tolerance)) ||
           (SamePoint(a1, b2, tolerance) && SamePoint(a2, b1, tolerance));
}
DPT Head(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT Tail(const LINE& l) { return DPT{l.x2, l.y2}; }

class WallsEndToEnd : public walls_e2e::WallFlow {
protected:
    // A square pillar about `centre`, `half` from it to its sides, shown.
    static void Pillar(const DPT& centre, double half) {
        B_PILLAR p{};
        std::strcpy(p.material, "RC");
        p.position = centre;
        p.size_x = p.size_y = 2 * half;
        std::vector<LINE> lines;
        for (double h : {half, half + 1}) {
            const double x0 = centre.x - h, x1 = centre.x + h, y0 = centre.y - h, y1 = centre.y + h;
            const double ends[4][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
            for (const auto& e : ends) {
                LINE l{};
                l.header.colour = 0x00ffff;
                l.header.line_kind = 1;
                l.x1 = e[0], l.y1 = e[1], l.x2 = e[2], l.y2 = e[3];
                lines.push_back(l);
            }
        }
        ASSERT_EQ(CPillarList().MakePillar(&p, lines.data()), 1);
        Shown();
    }
};

// 連続壁: four clicks lay three walls, each committed at its end click and
// the next begun there; every corner is a mitre the two walls share, on
// the body and on the finish. The right button abandons the fourth wall,
// ends the chain and renews the last wall; the next start begins a chain
// of its own.
TEST_F(WallsEndToEnd, AWallRunMeetsInMitredCornersAndEndsWithTheRightButton) {
    QWidget* drawing = StartDrawing("run");
    ASSERT_NE(drawing, nullptr);
    // A pillar on the third wall's way: renewed, that wall stands cut round it.
    Pillar(B(150, 10), 70);
    const Records before = Records::Now();

    Choose(CWallCommand::kCreate);
    DecideWall(true);
    const DPT corners[] = {B(-200, 120), B(-200, -100), B(150, -100), B(150, 120)};
    const double px[] = {-200, -200, 150, 150}, py[] = {120, -100, -100, 120};
    for (int k = 0; k < 4; ++k) {
        Click(drawing, px[k], py[k]);
        ASSERT_EQ(CWallList::No, k) << "each end click commits the wall it ends";
        ASSERT_EQ(Shared().wall_step, 3);
    }
    EXPECT_TRUE(WallConstraintBar().IsWindowVisible()) << "the bar stays while the chain runs";
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    for (int k = 0; k < 3; ++k) {
        const B_WALL p = CWallList::data[k].param;
        EXPECT_TRUE(SamePoint(p.start, corners[k], 1e-9)) << k;
        EXPECT_TRUE(SamePoint(p.end, corners[k + 1], 1e-9)) << k;
        const double shift = p.offset;
        EXPECT_DOUBLE_EQ(shift, 40) << "a wall of a chain lies centred";
    }
    // Each corner: the first wall's end cap is the second's start cap, a
    // line at 45° through the guide's corner reaching the outer corner of
    // the faces (half the body, or the body and its finish, out).
    for (int k = 0; k < 2; ++k) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << "corner " << k + 1 << ", side " << side);
            const LINE end = CWallList::data[k].frame[side].straight.lines[3];
            const LINE start = CWallList::data[k + 1].frame[side].straight.lines[2];
            EXPECT_TRUE(SameSegment(end, start, 1e-6));
            EXPECT_NEAR(std::fabs(end.x2 - end.x1), std::fabs(end.y2 - end.y1), 1e-6) << "a mitre of a right angle";
            const double reach = side == 0 ? 40 : 50;
            const DPT c = corners[k + 1];
            const bool outer = SamePoint(Head(end), c, reach * std::sqrt(2.0) + 1e-6) &&
                               SamePoint(Tail(end), c, reach * std::sqrt(2.0) + 1e-6);
            EXPECT_TRUE(outer);
            EXPECT_NEAR(std::hypot(end.x2 - end.x1, end.y2 - end.y1), 2 * reach * std::sqrt(2.0), 1e-6);
            // The faces run up to the mitre's ends.
            const LINE a0 = CWallList::data[k].frame[side].straight.lines[0];
            const LINE a1 = CWallList::data[k + 1].frame[side].straight.lines[0];
            EXPECT_TRUE(SamePoint(Tail(a0), Head(a1), 1e-6));
        }
    }
    const WALL last_drawn = CWallList::data[2];

    MoveTo(drawing, 0, 60);
    RightClick(drawing, 0, 60);
    EXPECT_EQ(CWallList::No, 3) << "the wall in progress is abandoned";
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(Shared().chain_count, 1) << "the next start click begins a new chain";
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    const WALL renewed = CWallList::data[2];
    EXPECT_EQ(std::memcmp(&renewed.frame, &last_drawn.frame, sizeof renewed.frame), 0)
        << "the renewal keeps the wall's frame";
    const int renewed_lines = renewed.line_count, drawn_lines = last_drawn.line_count;
    EXPECT_GT(renewed_lines, 8) << "its faces cut round the pillar";
    EXPECT_EQ(renewed_lines, drawn_lines);
    // What the window shows is what a repaint of the lists shows: the band
    // is gone and the walls stand as renewed.
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    EXPECT_EQ(korvo_testing::DifferingPixels(shown, CQtWindowLayer::WindowPixels(LiveWindow())), 0);

    // The next chain: its first wall is committed alone, square at both
    // ends, and the old chain's last stays as it was.
    Click(drawing, 0, 40);
    Click(drawing, 80, 40);
    ASSERT_EQ(CWallList::No, 4);
    EXPECT_EQ(Shared().chain_count, 2);
    EXPECT_EQ(std::memcmp(&CWallList::data[2].frame, &renewed.frame, sizeof renewed.frame), 0);
    const LINE cap = CWallList::data[3].frame[0].straight.lines[2];
    EXPECT_NEAR(cap.x1, cap.x2, 1e-9) << "a square start";
    RightClick(drawing, 80, 0);
    Esc(drawing);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    const Records after = Records::Now();
    UndoRedoTwice(drawing, 4, before, after);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// Single centred walls by typed values: 寸法 1000 then 角度 30 fix the end
// and commit the wall at once; ｵﾌｾｯﾄ 500 then a click straight above the
// start moves the start 500 up; 中点(終点) ends a wall at the midpoint of
// the next two clicks.
TEST_F(WallsEndToEnd, TypedLengthAndAngleTheBaseOffsetAndTheEndMidpointLayWalls) {
    QWidget* drawing = StartDrawing("typed");
    ASSERT_NE(drawing, nullptr);
    const Records before = Records::Now();
    Choose(CWallCommand::kCreate);
    DecideWall(false);

    Click(drawing, -300, -150);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, -200, -100);
    Bar("1000", CConstraintBar::kLengthButton);
    EXPECT_EQ(CWallList::No, 0) << "the direction still follows the cursor";
    EXPECT_EQ(Shared().bar_state, 3);
    Bar("30", CConstraintBar::kAngleButton);
    ASSERT_EQ(CWallList::No, 1) << "length and angle fix the end; a centred wall is committed at once";
    const B_WALL typed = CWallList::data[0].param;
    const DPT s = B(-300, -150);
    EXPECT_TRUE(SamePoint(typed.start, s, 1e-9));
    EXPECT_NEAR(typed.end.x, s.x + 1000 * std::cos(30 * kDegree), 1e-3);
    EXPECT_NEAR(typed.end.y, s.y + 1000 * std::sin(30 * kDegree), 1e-3);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_FALSE(WallConstraintBar().IsWindowVisible()) << "a single wall's bar goes with its commit";

    Click(drawing, 0, -150);
    ASSERT_EQ(Shared().wall_step, 3);
    Bar("500", CConstraintBar::kOffsetButton);
    EXPECT_EQ(Shared().bar_mode, CWallCommand::kBarOffset);
    MoveTo(drawing, 1, 0);
    Click(drawing, 1, 0);  // nearly straight above: the horizontal/vertical mode straightens it
    EXPECT_EQ(Shared().bar_mode, 0);
    EXPECT_TRUE(SamePoint(Shared().wall_param.start, DPT{B(0, -150).x, B(0, -150).y + 500}, 1e-9));
    Click(drawing, 200, -150 + 500 / u_);
    ASSERT_EQ(CWallList::No, 2);
    const B_WALL offset = CWallList::data[1].param;
    EXPECT_TRUE(SamePoint(offset.start, DPT{B(0, -150).x, B(0, -150).y + 500}, 1e-9));
    EXPECT_NEAR(offset.end.y, offset.start.y, 1e-9);

    Click(drawing, -300, 100);
    Bar(nullptr, CConstraintBar::kMidEndButton);
    EXPECT_EQ(Shared().bar_mode, CWallCommand::kBarMidEnd);
    Click(drawing, -100, 150);
    EXPECT_EQ(CWallList::No, 2) << "the first point of the midpoint";
    EXPECT_EQ(Shared().wall_step, 4);
    Click(drawing, 100, 150);
    ASSERT_EQ(CWallList::No, 3);
    const B_WALL mid = CWallList::data[2].param;
    EXPECT_TRUE(SamePoint(mid.end, B(0, 150), 1e-9)) << "between the two clicks";
    EXPECT_TRUE(SamePoint(mid.start, B(-300, 100), 1e-9));
    EXPECT_EQ(Shared().bar_mode, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);

    Esc(drawing);
    const Records after = Records::Now();
    UndoRedoTwice(drawing, 3, before, after);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
