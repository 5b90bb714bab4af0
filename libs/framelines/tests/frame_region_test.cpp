// Questions about the region a closed frame bounds, against hand-computed
// answers for a 10 x 10 square.
#include "frame_fixture.h"

using namespace frame_test;

namespace {

// The fixture writes the frame straight into CFrameLine's static members, the figure arrays and
// their counts, so what a test changes there is state shared with the frame object it then asks.
class SquareFrame : public FrameTest {
protected:
    // The square (0,0)-(10,10) as one closed loop of four lines.
    void SetUp() override {
        // The base set-up runs first, so the square is laid over whatever state it leaves.
        FrameTest::SetUp();
        // Each side starts where the one before ends, counter-clockwise, and the last returns to
        // (0,0), which closes the loop.
        const LINE sides[4] = {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10),
                               Line(0, 10, 0, 0)};
        for (int i = 0; i < 4; ++i) CFrameLine::b_line[i] = sides[i];
        CFrameLine::Pt.lines = 4;
        CFrameLine::p_frm.loop_count = 1;
        // The mark of loop 1 equals the line count. The hole test below raises only Pt.lines and
        // leaves this mark and the loop count alone.
        CFrameLine::p_frm.line_marks[1] = 4;
    }
};

TEST_F(SquareFrame, PointsInsideOnAndOutside) {
    // Border points count as inside: (5,10) lies on the top side and (0,0) on a corner.
    const struct {
        DPT p;
        int inside;
    } cases[] = {{{5, 5}, 1}, {{5, 10}, 1}, {{0, 0}, 1}, {{15, 5}, 0}, {{5, -3}, 0}, {{9.9, 0.2}, 1}};
    for (const auto& c : cases) {
        DPT p = c.p;
        EXPECT_EQ(frame.InsideRegion(&p), c.inside) << p.x << ", " << p.y;
    }
    DPT a{2, 2}, b{8, 8}, c{8, 20};
    EXPECT_EQ(frame.EffectiveArea(&a, &b), 1);
    // One end within the region is not enough: b is inside, but c at y = 20 lies above the square.
    EXPECT_EQ(frame.EffectiveArea(&b, &c), 0);
}

TEST_F(SquareFrame, SquareWithAHoleLeavesTheHoleOutside) {
    const LINE hole[4] = {Line(3, 3, 7, 3), Line(7, 3, 7, 7), Line(7, 7, 3, 7), Line(3, 7, 3, 3)};
    // The hole runs counter-clockwise like the outer square, so direction cannot tell them apart.
    // Crossings can: going right from (5,5) meets x = 7 and x = 10, an even number, while from
    // (1.5,5) it meets 3, 7 and 10, an odd one.
    for (int i = 0; i < 4; ++i) CFrameLine::b_line[4 + i] = hole[i];
    CFrameLine::Pt.lines = 8;
    DPT in_hole{5, 5}, in_ring{1.5, 5};
    EXPECT_EQ(frame.InsideRegion(&in_hole), 0);
    EXPECT_EQ(frame.InsideRegion(&in_ring), 1);
}

TEST_F(SquareFrame, CrossingsOfALineComeFromItsFirstEnd) {
    DPT out[10]{};
    LINE forward = Line(-5, 5, 15, 5);
    // Zeroed to show that GetCrsPoint works out the length itself and writes it back: from x = -5
    // to x = 15 gives 20.
    forward.length = 0;
    ASSERT_EQ(frame.GetCrsPoint(&forward, out, 10), 2);
    EXPECT_TRUE(Near(out[0], 0, 5));
    EXPECT_TRUE(Near(out[1], 10, 5));
    EXPECT_DOUBLE_EQ(+forward.length, 20);

    LINE backward = Line(15, 5, -5, 5);
    ASSERT_EQ(frame.GetCrsPoint(&backward, out, 10), 2);
    EXPECT_TRUE(Near(out[0], 10, 5));
    EXPECT_TRUE(Near(out[1], 0, 5));

    // The line is 10 long. The left side is 5 from its first end and counts; the right side would
    // be 15 away and does not.
    LINE short_of_it = Line(-5, 5, 5, 5);
    EXPECT_EQ(frame.GetCrsPoint(&short_of_it, out, 10), 1) << "no farther than the line's length";

    // The line x + y = 20 meets the square only at (10,10) and never enters it, so that corner
    // gives nothing, unlike the corners the diagonal below passes through.
    LINE corner = Line(5, 15, 15, 5);
    EXPECT_EQ(frame.GetCrsPoint(&corner, out, 10), 0) << "a corner just touched";

    LINE diagonal = Line(-5, -5, 15, 15);
    ASSERT_EQ(frame.GetCrsPoint(&diagonal, out, 10), 2) << "each corner found on two sides, written once";
    EXPECT_TRUE(Near(out[0], 0, 0));
    EXPECT_TRUE(Near(out[1], 10, 10));

    // The last argument is the room in out; with none, the two crossings found above are not
    // reported.
    EXPECT_EQ(frame.GetCrsPoint(&forward, out, 0), 0);
}

TEST_F(SquareFrame, RoomForTwoTakesBothCrossingsOfAFrameCircle) {
    // The sides stay in b_line, but a count of 0 takes them out of the frame, leaving the circle
    // alone.
    CFrameLine::Pt.lines = 0;
    CFrameLine::b_cirl[0] = Circle(0, 0, 5);
    CFrameLine::Pt.circles = 1;
    DPT out[2]{};
    LINE through = Line(-10, 0, 10, 0);
    ASSERT_EQ(frame.GetCrsPoint(&through, out, 2), 2);
    EXPECT_TRUE(Near(out[0], -5, 0));
    EXPECT_TRUE(Near(out[1], 5, 0));
}

TEST_F(SquareFrame, CrossingsOfACircleByAngle) {
    // The circle is centred on the corner, so its crossings at (12,10) and (10,12) fall beyond the
    // sides and only two remain.
    CIRL across_corner = Circle(10, 10, 2);
    DPT out[10]{};
    ASSERT_EQ(frame.GetCrsPoint(&across_corner, out, 10), 2);
    EXPECT_TRUE(Near(out[0], 8, 10)) << "the top side, at angle π";
    EXPECT_TRUE(Near(out[1], 10, 8)) << "the right side, at 3π/2";
}

TEST_F(SquareFrame, CirclesClippedToTheSquare) {
    CIRL arcs[10];
    // The array is both input and output: arcs[0] goes in as the circle and comes back as the part
    // kept. This one meets x = 10 at (10,7) and (10,3), and the end is expected as -π/2, not 3π/2.
    arcs[0] = Circle(10, 5, 2);
    ASSERT_EQ(frame.EffectiveFigure(arcs), 1);
    EXPECT_NEAR(arcs[0].start, kHalfTurn / 2, 1e-9) << "from the top crossing";
    EXPECT_NEAR(arcs[0].end, -kHalfTurn / 2, 1e-9) << "round the inside to the bottom one";
    // EXPECT_EQ takes its operands by reference; the unary plus hands it a temporary instead of
    // the record's field, which matters for a field that cannot be bound to a reference.
    EXPECT_EQ(+arcs[0].radius, 2);

    arcs[0] = Circle(5, 5, 1);
    ASSERT_EQ(frame.EffectiveFigure(arcs), 1);
    EXPECT_EQ(+arcs[0].start, 0) << "inside and crossing nothing: left whole";
    EXPECT_EQ(+arcs[0].end, kTurn);

    // This circle crosses nothing either, but its nearest point is x = 19, so no part is kept.
    arcs[0] = Circle(20, 5, 1);
    EXPECT_EQ(frame.EffectiveFigure(arcs), 0);
}

TEST_F(SquareFrame, ExtentTakesTheTopOfAnUpperArc) {
    // The upper half circle reaches y = 12 + 3 = 15 and spans x from 2 to 8, so only the top of
    // the extent comes from it; the other limits are the square's.
    CFrameLine::b_cirl[0] = Circle(5, 12, 3, 0, kHalfTurn);
    CFrameLine::No.circles = 1;
    ASSERT_EQ(frame.GetFrameExtent(), 1);
    EXPECT_TRUE(Near(frame.ext1, 0, 15));
    EXPECT_TRUE(Near(frame.ext2, 10, 0)) << "the arc's bottom would be its centre, not below";
}

TEST_F(SquareFrame, PolylineMadeTheFrame) {
    DPT open_vertices[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // The record only points to the vertices, so the array must outlive it. Four vertices give
    // three sides, and the side from (0,20) back to (0,0) makes the fourth.
    POLY open{{}, 4, open_vertices};
    DPT p{10, 10}, q{30, 10};
    EXPECT_EQ(frame.InsideRegion(&p, &open), 1);
    EXPECT_EQ(CFrameLine::Pt.lines, 4) << "the closing side added";
    EXPECT_EQ(frame.InsideRegion(&q, &open), 0);

    DPT closed_vertices[5] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    POLY closed{{}, 5, closed_vertices};
    EXPECT_EQ(frame.InsideRegion(&p, &closed), 1);
    EXPECT_EQ(CFrameLine::Pt.lines, 4) << "the last vertex repeats the first: no closing side";

    // The count decides, not the array behind it: two vertices bound no region.
    POLY two{{}, 2, open_vertices};
    EXPECT_EQ(frame.InsideRegion(&p, &two), 0);
}

TEST_F(SquareFrame, PolylineOfMoreSidesThanTheFrameHoldsIsRefused) {
    std::vector<DPT> ring;
    // The ring does not repeat its first vertex, so the closing side brings n vertices to n sides,
    // one more than fits.
    const int n = CFrameLine::kMaxFigures + 1;
    for (int i = 0; i < n; ++i) {
        const double a = kTurn * i / n;
        ring.push_back(DPT{100 * std::cos(a), 100 * std::sin(a)});
    }
    POLY big{{}, n, ring.data()};
    // (0,0) is also a corner of the square still in the frame, which would answer 1, so the 0
    // expected here comes from the refusal.
    DPT centre{0, 0};
    EXPECT_EQ(frame.InsideRegion(&centre, &big), 0);
    EXPECT_EQ(CFrameLine::Pt.lines, 4) << "the frame as it was";

    // Shrinking a vector does not move its elements, so the pointer in big stays valid and only
    // its count needs changing. The closing side spans the dropped vertex.
    ring.resize(CFrameLine::kMaxFigures);
    big.count = CFrameLine::kMaxFigures;
    EXPECT_EQ(frame.InsideRegion(&centre, &big), 1);
    EXPECT_EQ(CFrameLine::Pt.lines, CFrameLine::kMaxFigures);
}

TEST_F(SquareFrame, SearchPositionAsksForAClosedLoop) {
    // Set by hand because the fixture writes the figures directly. After Clear the answer is -1,
    // which keeps "no closed loop" apart from 0 for a point outside.
    CFrameLine::f_closed = 1;
    EXPECT_EQ(frame.SearchPosition(At(5, 5)), 1);
    EXPECT_EQ(frame.SearchPosition(At(5, 30)), 0);
    frame.Clear();
    EXPECT_EQ(frame.SearchPosition(At(5, 5)), -1);
}

// Test lines through the point that only touch a circle of the frame, or
// pass a hair from an arc's end, leave the answer as it was.
TEST_F(FrameTest, CirclesTouchedByTheTestLinesLeaveTheAnswer) {
    // Clears before writing, so no case builds on the one before, and sets only figures and
    // counts, no loop marks.
    const auto set_loops = [this](const std::vector<LINE>& lines, const std::vector<CIRL>& circles) {
        frame.Clear();
        for (size_t i = 0; i < lines.size(); ++i) CFrameLine::b_line[i] = lines[i];
        for (size_t i = 0; i < circles.size(); ++i) CFrameLine::b_cirl[i] = circles[i];
        CFrameLine::Pt.lines = static_cast<int32_t>(lines.size());
        CFrameLine::Pt.circles = static_cast<int32_t>(circles.size());
    };
    const std::vector<LINE> square_with_hole = {
        Line(0, 0, 100, 0),  Line(100, 0, 100, 100), Line(100, 100, 0, 100), Line(0, 100, 0, 0),
        Line(15, 15, 35, 15), Line(35, 15, 35, 35),  Line(35, 35, 15, 35),   Line(15, 35, 15, 15)};
    // Two sides only: the gap from (50,0) to (0,50) is closed by the arc added in the loop below.
    const std::vector<LINE> quarter_sides = {Line(0, 0, 50, 0), Line(0, 50, 0, 0)};
    // The points sit where a crossing count could slip. For (90,25) the horizontal line y = 25
    // touches the round hole at (70,25), and one crossing counted there would turn inside into
    // outside; for (80.09,95) the vertical line passes 0.09 beside the circle's start at (80,35).
    const struct {
        const char* what;
        bool quarter;  // else the square with its two holes
        DPT p;
        int inside;
    } cases[] = {
        {"below the round hole, on its tangent", false, {90, 25}, 1},
        {"above it, a hair right of its start", false, {80.09, 95}, 1},
        {"beside it, on its tangent", false, {70, 50}, 1},
        {"in the round hole", false, {75, 35}, 0},
        {"in the square hole", false, {25, 25}, 0},
        {"in the ring", false, {5, 5}, 1},
        {"just under the round hole", false, {70, 24.9}, 1},
        {"in the quarter disc", true, {20, 20}, 1},
        {"beyond its arc", true, {40, 40}, 0},
        {"a hair right of the arc's start", true, {50.05, 10}, 0},
        {"a hair above the arc's end", true, {10, 50.05}, 0},
        {"just inside the arc's start", true, {49.9, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.quarter) {
            set_loops(quarter_sides, {Circle(0, 0, 50, 0, kHalfTurn / 2)});
        } else {
            set_loops(square_with_hole, {Circle(70, 35, 10)});
        }
        DPT p = c.p;
        EXPECT_EQ(frame.InsideRegion(&p), c.inside);
    }
}

}  // namespace
