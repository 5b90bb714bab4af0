// The double line command driven through its binding as the routers drive
// it, on a recording surface: the pair of lines mitred at the corners and
// square at the ends, committed with one undo step at the right button;
// typed lengths and angles, the horizontal/vertical mode, the midpoint
// picks, the base-point offset, discarding with Esc, the full block and a
// segment straight back along the previous one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "drawing/double_line_command.h"
#include "draw/draw.h"
#include "golden_image.h"
#include "platform/raster_surface.h"
#include "platform/window.h"

namespace double_line_test {

namespace {

constexpr double kPi = 3.1415926535898;
constexpr HWND kWindow = 0x5a1b;

struct Seg {
    double x1, y1, x2, y2;
};

class DoubleLineTest : public CommandSurfaceTest {
protected:
    DoubleLineTest() : CommandSurfaceTest(kWindow, "/home/user/double.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CZemInfo::b_mode.poly_angle_relative = 0;
        CPenSpec::hfig.colour = 0x0000ff;
        ResetDoubleLineDialogs();
        DoubleLineDialogs().show_dialog = [this] { ++dialog_shown; };
        DoubleLineDialogs().show_bar = [this](int show) { bar_shown = show; };
        DoubleLineDialogs().align = [this] { return aligning; };
        module = BindModule<CDoubleLineCommand>();
        ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
        ClearUiRecord();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetDoubleLineDialogs();
    }

    int Record(int code, double value = 0) {
        return SendRecord(CDoubleLineCommand::kCommand, code, &value, sizeof value);
    }
    int Width(double w) { return Record(CDoubleLineCommand::kWidthOk, w); }

    int32_t Placed() const { return CWorkList::data.pos.count[1]; }
    void ExpectStored(const std::vector<Seg>& want, const char* what) {
        ASSERT_EQ(Lines(), static_cast<int32_t>(want.size())) << what;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            const Seg& w = want[static_cast<size_t>(i)];
            EXPECT_NEAR(l.x1, w.x1, 1e-6) << what << " line " << i;
            EXPECT_NEAR(l.y1, w.y1, 1e-6) << what << " line " << i;
            EXPECT_NEAR(l.x2, w.x2, 1e-6) << what << " line " << i;
            EXPECT_NEAR(l.y2, w.y2, 1e-6) << what << " line " << i;
        }
    }

    int dialog_shown = 0;
    int bar_shown = -1;
    bool aligning = true;
};

TEST_F(DoubleLineTest, TwoSegmentsMeetAtMitredCornersEndSquareAndCommitWithOneUndoStep) {
    EXPECT_EQ(dialog_shown, 1);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepParameters);
    ASSERT_EQ(Width(20), 1);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepStart);
    MoveClick(100, 100);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepNext);
    EXPECT_EQ(bar_shown, 1);
    Move(250, 100);
    MoveClick(300, 100);
    EXPECT_EQ(Placed(), 2);
    Move(300, 250);
    MoveClick(300, 300);
    EXPECT_EQ(Placed(), 4);
    Move(450, 300);  // a candidate the right button abandons
    EXPECT_FALSE(surface.XorLeft().empty());
    EXPECT_EQ(Lines(), 0);  // nothing reaches the drawing before the right button

    const int steps = CUndoStack::UndoSteps();
    RightClick(450, 300);
    // Travel +x then down: the left lines lie above and to the right.
    const DPT s = B(100, 100), c = B(300, 100), e = B(300, 300);
    ExpectStored({{s.x, s.y + 10, c.x + 10, c.y + 10},
                  {s.x, s.y - 10, c.x - 10, c.y - 10},
                  {c.x + 10, c.y + 10, e.x + 10, e.y},
                  {c.x - 10, c.y - 10, e.x - 10, e.y}},
                 "L-turn");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    for (int32_t i = 0; i < Lines(); ++i) {
        const LINE l = StoredLine(i);
        EXPECT_NE(+l.header.id, 0);
        EXPECT_EQ(+l.header.colour, 0x0000ff);
        // The record carries its own length and direction.
        EXPECT_NEAR(l.length, std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-9);
        EXPECT_NEAR(l.angle, std::atan2(l.y2 - l.y1, l.x2 - l.x1), 1e-9);
    }
    EXPECT_TRUE(surface.XorLeft().empty());
    // The one undo step takes all four lines out and puts them back.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 4);
    // Ready for the next double line with the same width.
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepStart);
    EXPECT_DOUBLE_EQ(CDoubleLineCommand::Width(), 20);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(+CWorkList::data.mode, CDoubleLineCommand::kCommand);
}

TEST_F(DoubleLineTest, ARepaintDrawsThePlacedPairsWithoutTheBandsJoin) {
    ASSERT_EQ(Width(20), 1);
    MoveClick(100, 100);
    MoveClick(300, 100);
    MoveClick(300, 300);
    Move(450, 300);  // the band mitres the last pair towards (450, 300)
    CRecordingSurface repaint{800, 600};
    CDC dc(&repaint);
    ASSERT_EQ(module.redraw(&dc), 1);
    std::vector<std::vector<POINT>> lines;
    for (const auto& p : repaint.Log()) {
        if (p.kind == CRecordingSurface::Kind::Polyline) lines.push_back(p.points);
    }
    ASSERT_EQ(lines.size(), 4u);
    // The first pair meets the second at the corner; the second ends square.
    const POINT want[4][2] = {{{100, 90}, {310, 90}}, {{100, 110}, {290, 110}},
                              {{310, 90}, {310, 300}}, {{290, 110}, {290, 300}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].front().x, want[i][0].x) << i;
        EXPECT_EQ(lines[i].front().y, want[i][0].y) << i;
        EXPECT_EQ(lines[i].back().x, want[i][1].x) << i;
        EXPECT_EQ(lines[i].back().y, want[i][1].y) << i;
    }
}

TEST_F(DoubleLineTest, RightClickOrEscapeBeforeTheEndCommitNothing) {
    ASSERT_EQ(Width(20), 1);
    MoveClick(100, 100);
    Move(200, 120);
    RightClick(200, 120);  // no segment yet
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepStart);
    EXPECT_DOUBLE_EQ(CDoubleLineCommand::Width(), 20);
    EXPECT_TRUE(surface.XorLeft().empty());

    const int steps = CUndoStack::UndoSteps();
    MoveClick(100, 100);
    MoveClick(200, 100);
    MoveClick(200, 200);
    Move(250, 250);
    ASSERT_EQ(Placed(), 4);
    ClearWindowRequests();
    ASSERT_EQ(Record(CDoubleLineCommand::kEscape), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    // The placed lines go by a paint of the window afresh, never painted
    // over in the background's colour, which would cut what they cross.
    int erased = 0;
    for (const auto& p : surface.Log()) erased += p.colour == CDraw::BkColor && p.points.size() == 2 ? 1 : 0;
    EXPECT_EQ(erased, 0);
    bool repaint = false;
    for (const WindowRequest& r : WindowRequests()) {
        repaint = repaint || (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow);
    }
    EXPECT_TRUE(repaint);
}

TEST_F(DoubleLineTest, TypedLengthAndAngleGiveTheSegment) {
    ASSERT_EQ(Width(10), 1);
    MoveClick(100, 100);
    const DPT s = B(100, 100);

    // Length, then angle: placed at once, without a click.
    Move(300, 300);
    ASSERT_EQ(Record(CDoubleLineCommand::kLength, 50), 1);
    EXPECT_EQ(Placed(), 0);
    ASSERT_EQ(Record(CDoubleLineCommand::kAngle, kPi / 2), 1);
    ASSERT_EQ(Placed(), 2);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, s.x, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, s.y + 50, 1e-9);
    EXPECT_EQ(CDoubleLineCommand::Constraint(), 0);

    // Angle first: the end slides along that direction until the click.
    const DPT s2 = CDoubleLineCommand::StartPoint();
    ASSERT_EQ(Record(CDoubleLineCommand::kAngle, 0), 1);
    EXPECT_EQ(CDoubleLineCommand::Constraint(), 6);
    MoveClick(260, 40);  // off the direction: the foot on it is taken
    ASSERT_EQ(Placed(), 4);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, B(260, 40).x, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, s2.y, 1e-9);

    // Length first: the end keeps the length in the cursor's direction.
    const DPT s3 = CDoubleLineCommand::StartPoint();
    ASSERT_EQ(Record(CDoubleLineCommand::kLength, 30), 1);
    MoveClick(300, 200);
    ASSERT_EQ(Placed(), 6);
    const DPT e3 = CDoubleLineCommand::StartPoint();
    EXPECT_NEAR(std::hypot(e3.x - s3.x, e3.y - s3.y), 30, 1e-9);

    // Values that are no numbers are refused.
    EXPECT_EQ(Record(CDoubleLineCommand::kLength, std::nan("")), 0);
    EXPECT_EQ(Record(CDoubleLineCommand::kAngle, INFINITY), 0);
    EXPECT_EQ(CDoubleLineCommand::Constraint(), 0);
}

TEST_F(DoubleLineTest, RelativeAnglesCountFromTheLastSegmentButNotForTheFirst) {
    CZemInfo::b_mode.poly_angle_relative = 1;
    ASSERT_EQ(Width(10), 1);
    MoveClick(100, 100);
    const DPT s = B(100, 100);
    Record(CDoubleLineCommand::kLength, 40);
    Record(CDoubleLineCommand::kAngle, kPi / 2);  // absolute: straight up
    ASSERT_EQ(Placed(), 2);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, s.x, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, s.y + 40, 1e-9);
    // From the last direction turned back: π/2 + π + π/2 runs along +x.
    Record(CDoubleLineCommand::kLength, 40);
    Record(CDoubleLineCommand::kAngle, kPi / 2);
    ASSERT_EQ(Placed(), 4);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, s.x + 40, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, s.y + 40, 1e-9);
    CZemInfo::b_mode.poly_angle_relative = 0;
}

TEST_F(DoubleLineTest, HorizontalVerticalModeStraightensWithinFiveDegrees) {
    struct Case {
        const char* name;
        int dx, dy;
        bool aligning;
        bool straightened;
        bool moved = true;  // a move to the point went before the click
    };
    // 200 px out and 10 px off the axis is 2.9 degrees, 21 px off is 6.0.
    const Case cases[] = {
        {"3 degrees above, right", 200, -10, true, true}, {"3 degrees below, right", 200, 10, true, true},
        {"3 degrees above, left", -200, -10, true, true}, {"3 degrees below, left", -200, 10, true, true},
        {"6 degrees above", 200, -21, true, false},       {"3 degrees, mode off", 200, -10, false, false},
        {"3 degrees off vertical", 10, -200, true, true},
        {"30 degrees, clicked without a move", 200, -115, true, false, false},
        {"3 degrees, clicked without a move", 200, -10, true, true, false},
    };
    for (const Case& c : cases) {
        module.release();
        ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
        aligning = c.aligning;
        ASSERT_EQ(Width(10), 1);
        MoveClick(400, 300);
        const DPT s = CDoubleLineCommand::StartPoint();
        if (c.moved) Move(400 + c.dx, 300 + c.dy);
        Click(400 + c.dx, 300 + c.dy);
        ASSERT_EQ(Placed(), 2) << c.name;
        const DPT e = CDoubleLineCommand::StartPoint();
        const bool straight = c.dx == 10 ? e.x == s.x : e.y == s.y;
        EXPECT_EQ(straight, c.straightened) << c.name;
    }
}

TEST_F(DoubleLineTest, MidpointPicksAndReleaseOfTheBar) {
    ASSERT_EQ(Width(10), 1);
    MoveClick(100, 100);
    // "中点(始点)" before any segment: the start moves to the midpoint.
    ASSERT_EQ(Record(CDoubleLineCommand::kMidStart), 1);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), CDoubleLineCommand::kMidStart);
    MoveClick(200, 100);
    EXPECT_EQ(Placed(), 0);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, B(150, 100).x, 1e-9);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), 0);
    MoveClick(150, 200);
    ASSERT_EQ(Placed(), 2);

    // After a segment it behaves as "中点(終点)": two clicks, the end between them.
    ASSERT_EQ(Record(CDoubleLineCommand::kMidStart), 1);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), CDoubleLineCommand::kMidEnd);
    // "解除" clears a typed length but keeps the pending pick.
    Record(CDoubleLineCommand::kLength, 5);
    ASSERT_EQ(Record(CDoubleLineCommand::kRelease), 1);
    EXPECT_EQ(CDoubleLineCommand::Constraint(), 0);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), CDoubleLineCommand::kMidEnd);
    MoveClick(300, 200);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepPairSecond);
    MoveClick(300, 300);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepNext);
    ASSERT_EQ(Placed(), 4);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, B(300, 250).x, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, B(300, 250).y, 1e-9);
}

TEST_F(DoubleLineTest, BasePointOffsetMovesTheStart) {
    ASSERT_EQ(Width(10), 1);
    MoveClick(100, 100);
    const DPT s = B(100, 100);
    // A typed angle during the offset moves S by d that way, absolutely.
    ASSERT_EQ(Record(CDoubleLineCommand::kOffset, 30), 1);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), CDoubleLineCommand::kOffset);
    Move(150, 150);  // the guide follows
    ASSERT_EQ(Record(CDoubleLineCommand::kAngle, kPi / 2), 1);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), 0);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, s.x, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, s.y + 30, 1e-9);
    EXPECT_EQ(CDoubleLineCommand::Constraint(), 0);
    EXPECT_TRUE(surface.XorLeft().empty());

    // By a click: the cursor's direction, straightened to the axis.
    const DPT s2 = CDoubleLineCommand::StartPoint();
    ASSERT_EQ(Record(CDoubleLineCommand::kOffset, 20), 1);
    Move(300, 75);  // 1.4 degrees above the horizontal through S
    Click(300, 75);
    EXPECT_EQ(CDoubleLineCommand::SubMode(), 0);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().x, s2.x + 20, 1e-9);
    EXPECT_NEAR(CDoubleLineCommand::StartPoint().y, s2.y, 1e-9);
    EXPECT_EQ(Placed(), 0);
}

TEST_F(DoubleLineTest, SegmentStraightBackJoinsAtTheSquareEnds) {
    ASSERT_EQ(Width(10), 1);
    MoveClick(100, 100);
    MoveClick(300, 100);
    Move(250, 130);  // a candidate that mitres the first pair elsewhere
    MoveClick(200, 100);
    RightClick(200, 100);
    const DPT s = B(100, 100), c = B(300, 100), e = B(200, 100);
    ExpectStored({{s.x, s.y + 5, c.x, c.y + 5},
                  {s.x, s.y - 5, c.x, c.y - 5},
                  {c.x, c.y - 5, e.x, e.y - 5},
                  {c.x, c.y + 5, e.x, e.y + 5}},
                 "straight back");
}

TEST_F(DoubleLineTest, TheFiftyFirstSegmentIsRefusedWithABeep) {
    ASSERT_EQ(Width(2), 1);
    MoveClick(100, 300);
    for (int k = 0; k < CDoubleLineCommand::kMaxSegments; ++k) {
        Record(CDoubleLineCommand::kLength, 3);
        Record(CDoubleLineCommand::kAngle, k % 2 == 0 ? 0 : kPi / 2);
    }
    ASSERT_EQ(Placed(), 100);
    EXPECT_EQ(Beeps(), 0);
    const DPT last = CDoubleLineCommand::StartPoint();
    Move(500, 100);
    Click(500, 100);
    Record(CDoubleLineCommand::kLength, 3);
    Record(CDoubleLineCommand::kAngle, 0);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Placed(), 100);
    EXPECT_EQ(CDoubleLineCommand::StartPoint().x, last.x);
    // Block 2 stayed untouched until the commit.
    RightClick(500, 100);
    EXPECT_EQ(Lines(), 100);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(DoubleLineTest, WidthDialogStepsAndGuides) {
    EXPECT_EQ(Guide(), "パラメータを入力し、「決定」ボタンを押してください。");
    Click(100, 100);  // kStepParameters: the dialog again
    EXPECT_EQ(dialog_shown, 2);
    EXPECT_EQ(Width(0), 0);
    EXPECT_EQ(Width(-5), 0);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepParameters);
    ASSERT_EQ(Width(15), 1);
    EXPECT_EQ(Guide(), "始点を指定してください。");
    MoveClick(100, 100);
    EXPECT_EQ(Guide(), "終点を指定してください。");
    Record(CDoubleLineCommand::kOffset, 5);
    EXPECT_EQ(Guide(), "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。");
    Record(CDoubleLineCommand::kRelease);
    Record(CDoubleLineCommand::kMidStart);
    EXPECT_EQ(Guide(), "左クリックで２点目を指定して下さい。");
    MoveClick(200, 100);
    MoveClick(200, 200);
    Record(CDoubleLineCommand::kMidEnd);
    EXPECT_EQ(Guide(), "左クリックで１点目を指定して下さい。");
    MoveClick(250, 200);
    EXPECT_EQ(Guide(), "左クリックで２点目を指定して下さい。");
    EXPECT_EQ(module.start(108), 0);
}

// A double line of three segments drawn with the bands shown and taken off
// on the way, on the raster surface painted as the window paints: only the
// committed pair of polylines stays, mitred at its corners and square at
// its ends. The golden image lies in tests/golden (its README tells how to
// make it anew).
TEST_F(DoubleLineTest, ThreeSegmentsMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    // A repaint the command asks for is carried out after the event, as the
    // window's next paint would: the drawing, then the command's redraw.
    bool asked = false;
    SetWindowRequestHook([&asked](const WindowRequest& r) {
        if (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow) asked = true;
    });
    const auto paint_if_asked = [&] {
        if (!asked) return;
        asked = false;
        CClientDC dc(kWindow);
        CBrush white(RGB(255, 255, 255));
        const RECT all{0, 0, raster.Width(), raster.Height()};
        dc.FillRect(&all, &white);
        CDrawData().Redraw(&dc);
        module.redraw(&dc);
    };
    ASSERT_EQ(Width(24), 1);
    // The golden is of a drawing without paper: a paper name another case
    // of this process left in the table would add its border to the paint.
    ASSERT_NE(CZemInfo::_tbl, nullptr);
    char paper = CZemInfo::_tbl->head.drawing.paper[0];
    CZemInfo::_tbl->head.drawing.paper[0] = '\0';
    struct PaperBack {
        char kept;
        ~PaperBack() { CZemInfo::_tbl->head.drawing.paper[0] = kept; }
    } paper_back{paper};
    // The window as a paint shows it before the first click.
    asked = true;
    paint_if_asked();
    MoveClick(40, 250);
    const POINT steps[][2] = {{{120, 200}, {200, 250}}, {{260, 150}, {260, 60}}, {{300, 100}, {380, 90}}};
    for (const auto& step : steps) {
        Move(step[0].x, step[0].y);
        MoveClick(step[1].x, step[1].y);
        paint_if_asked();
    }
    Move(390, 200);
    RightClick(390, 200);
    paint_if_asked();
    SetWindowRequestHook(nullptr);
    ASSERT_EQ(Lines(), 6);
    SetWindowSurface(kWindow, &surface);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/double_line.png")));
}

}  // namespace

}  // namespace double_line_test
