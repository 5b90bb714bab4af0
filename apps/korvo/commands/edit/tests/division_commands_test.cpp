// The division commands driven through their bindings on a recording
// surface, on the pick fixture's drawing (rate 1: window = base x + 210,
// 148.5 - base y): the N-division join (263) on four snapped points, the
// parallel N-division (264) on two lines or two circles with its preview,
// the line N-division and point on line (301, 302) on a clicked segment.
// Each commit is one undo step, undone and redone twice; the refusals and
// the resets leave the drawing as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "edit/divide_join_command.h"
#include "edit/line_divide_command.h"
#include "edit/parallel_divide_command.h"
#include "edit/tests/corner_fixture.h"
#include "platform/raster_surface.h"
#include "platform/window.h"
#include "shared/tests/dispatched_window.h"

namespace division_commands_test {

namespace {

constexpr double kPi = 3.1415926535898;
constexpr HWND kWindow = 0x5d17;

// Since the last ClearWindowRequests: the window asked to be painted anew.
bool RepaintAsked() {
    for (const WindowRequest& q : WindowRequests()) {
        if (q.kind == WindowRequest::Kind::kInvalidate && q.window == kWindow && q.whole) return true;
    }
    return false;
}

bool SameSeg(const Seg& a, const Seg& b) {
    auto near = [](double u, double v) { return std::fabs(u - v) < 1e-6; };
    return (near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2)) ||
           (near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1));
}

class DivisionTest : public CornerTest {
protected:
    DivisionTest() : CornerTest(kWindow, "/home/user/division.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        ResetAllHooks();
        for (DivisionHooks* hooks : {&DivideJoinHooks(), &ParallelDivideHooks(), &LineDivideHooks()}) {
            hooks->show_dialog = [this](int id) { shown.push_back(id); };
            hooks->hide_dialog = [this] { ++hidden; };
        }
        CZemInfo::b_snap.end = 1;
        pen.colour = 0x00ff00;
        pen.layer = 3;
        pen.line_kind = 2;
        CPenSpec::hfig = pen;
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        ResetAllHooks();
    }
    static void ResetAllHooks() {
        ResetDivideJoinHooks();
        ResetParallelDivideHooks();
        ResetLineDivideHooks();
    }

    int Count(int command, int32_t n) { return SendRecord(command, 902, &n, sizeof n); }
    bool Has(const Seg& want) {
        for (const Seg& s : WindowLines()) {
            if (SameSeg(s, want)) return true;
        }
        return false;
    }
    // The lines from `from` on in window pixels.
    std::vector<Seg> LinesFrom(int32_t from) {
        const std::vector<Seg> all = WindowLines();
        return std::vector<Seg>(all.begin() + from, all.end());
    }
    // Undone and redone twice: `before` and `after` lines each time.
    void UndoRedoTwice(int32_t before, int32_t after) {
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(Lines(), before) << "round " << round;
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(Lines(), after) << "round " << round;
        }
    }

    H_FIG pen{};
    std::vector<int> shown;
    int hidden = 0;
};

// ---- N-division join ----

class DivideJoinTest : public DivisionTest {
protected:
    void SetUp() override {
        DivisionTest::SetUp();
        module = BindModule<CDivideJoinCommand>();
    }
};

TEST_F(DivideJoinTest, FourPointsGiveTheJoiningLinesInOneUndoStep) {
    ASSERT_EQ(module.start(CDivideJoinCommand::kCommand), 1);
    EXPECT_EQ(shown, std::vector<int>{263}) << "the count is asked for at the start";
    EXPECT_EQ(+CWorkList::data.mode, 263);
    // Two upright lines 100 apart, each 30 long.
    Draw({{100, 200, 100, 170}, {200, 200, 200, 170}});

    // No count yet: a beep, the dialog again, no point taken.
    MoveClick(100, 200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);

    ASSERT_EQ(Count(263, 3), 1);
    const int steps = CUndoStack::UndoSteps();
    const char* const guides[] = {"基準点１を指定してください。", "基準点２を指定してください。",
                                  "基準点３を指定してください。", "基準点４を指定してください。"};
    const POINT clicks[] = {{101, 199}, {99, 171}, {201, 201}, {200, 172}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Guide(), guides[i]);
        MoveClick(clicks[i].x, clicks[i].y);  // snapped to the line ends
    }
    ASSERT_EQ(Lines(), 4);
    EXPECT_TRUE(Has({100, 190, 200, 190}));
    EXPECT_TRUE(Has({100, 180, 200, 180}));
    for (int32_t i = 2; i < 4; ++i) {
        const LINE l = StoredLine(i);
        EXPECT_EQ(+l.header.colour, 0x00ff00) << "the current pen";
        EXPECT_EQ(+l.header.layer, 3);
        EXPECT_EQ(+l.header.line_kind, 2);
        EXPECT_GT(l.header.id, 102) << "a new id";
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);
    EXPECT_EQ(CDivideJoinCommand::Count(), 3) << "the count stays for the next set";
    EXPECT_EQ(Beeps(), 1);
    UndoRedoTwice(2, 4);
}

TEST_F(DivideJoinTest, CountsOfOneAndChangedCountsAndOppositeSegments) {
    ASSERT_EQ(module.start(263), 1);
    Draw({{100, 200, 100, 170}, {200, 200, 200, 170}});

    // One part: the points are used up, nothing is added, nothing recorded.
    ASSERT_EQ(Count(263, 1), 1);
    const int steps = CUndoStack::UndoSteps();
    for (POINT p : {POINT{100, 200}, POINT{100, 170}, POINT{200, 200}, POINT{200, 170}}) MoveClick(p.x, p.y);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);

    // A new count between the points counts for the lines made next.
    ASSERT_EQ(Count(263, 3), 1);
    MoveClick(100, 200);
    MoveClick(100, 170);
    ASSERT_EQ(Count(263, 2), 1);
    EXPECT_EQ(CDivideJoinCommand::Points(), 2) << "the points stay";
    // The second segment picked the other way round: the halves still meet.
    MoveClick(200, 170);
    MoveClick(200, 200);
    ASSERT_EQ(Lines(), 3);
    EXPECT_TRUE(Has({100, 185, 200, 185}));

    // Thirds of opposite segments cross.
    ASSERT_EQ(Count(263, 3), 1);
    for (POINT p : {POINT{100, 200}, POINT{100, 170}, POINT{200, 170}, POINT{200, 200}}) MoveClick(p.x, p.y);
    ASSERT_EQ(Lines(), 5);
    EXPECT_TRUE(Has({100, 190, 200, 180}));
    EXPECT_TRUE(Has({100, 180, 200, 190}));

    // The same segment twice joins each point to itself: a beep, nothing.
    for (POINT p : {POINT{100, 200}, POINT{100, 170}, POINT{100, 200}, POINT{100, 170}}) MoveClick(p.x, p.y);
    EXPECT_EQ(Lines(), 5);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);

    // Counts the dialog never sends are not taken.
    for (int32_t bad : {0, -3}) EXPECT_EQ(Count(263, bad), 0) << bad;
    EXPECT_EQ(CDivideJoinCommand::Count(), 3);
}

TEST_F(DivideJoinTest, ClicksOffEverySnapPointAreIgnoredAndResetsForgetThePoints) {
    ASSERT_EQ(module.start(263), 1);
    Draw({{100, 200, 100, 170}, {200, 200, 200, 170}});
    ASSERT_EQ(Count(263, 3), 1);
    MoveClick(600, 500);  // empty paper, nothing to snap to
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);
    EXPECT_EQ(Beeps(), 0);

    MoveClick(100, 200);
    MoveClick(100, 170);
    CRecordingSurface repaint{800, 600};
    CDC dc(&repaint);
    ASSERT_EQ(module.redraw(&dc), 1) << "the marks of the points come back after a repaint";
    EXPECT_FALSE(repaint.Log().empty());

    // "初期状態に戻す": the points and the count go, the dialog comes.
    const size_t shows = shown.size();
    ASSERT_EQ(module.on_popup(CDivideJoinCommand::kReset), 1);
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);
    EXPECT_EQ(CDivideJoinCommand::Count(), 0);
    EXPECT_EQ(shown.size(), shows + 1);
    EXPECT_EQ(module.redraw(&dc), 0);
    EXPECT_EQ(module.on_popup(590), 0);

    // Esc (the dialog's cancel) ends the command with the drawing as it was.
    ASSERT_EQ(Count(263, 3), 1);
    MoveClick(100, 200);
    ASSERT_EQ(SendRecord(263, CDivideJoinCommand::kRelease), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CDivideJoinCommand::Points(), 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(Lines(), 2);
}

// ---- Parallel N-division ----

class ParallelDivideTest : public DivisionTest {
protected:
    void SetUp() override {
        DivisionTest::SetUp();
        module = BindModule<CParallelDivideCommand>();
    }
};

TEST_F(ParallelDivideTest, TwoLinesPreviewAndCommitTheLinesBetween) {
    ASSERT_EQ(module.start(CParallelDivideCommand::kCommand), 1);
    EXPECT_EQ(shown, std::vector<int>{264});
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    // 30 apart; the second one shorter and shifted, and a third line across.
    Draw({{100, 200, 300, 200}, {150, 170, 250, 170}, {400, 100, 400, 300}});
    ASSERT_EQ(Count(264, 3), 1);
    EXPECT_EQ(Guide(), "基準線１を選択してください。");
    const int steps = CUndoStack::UndoSteps();

    MoveClick(120, 200);
    EXPECT_EQ(Guide(), "基準線２を選択してください。");
    MoveClick(120, 200);  // the first line again takes nothing
    EXPECT_TRUE(CParallelDivideCommand::DividingLines().empty());

    // The preview follows the cursor from candidate to candidate and goes
    // when the cursor leaves them.
    Move(200, 170);
    EXPECT_EQ(CParallelDivideCommand::DividingLines().size(), 2u);
    Move(400, 250);
    ASSERT_EQ(CParallelDivideCommand::DividingLines().size(), 2u);
    EXPECT_DOUBLE_EQ(CParallelDivideCommand::DividingLines()[0].y1, CWorkList::data.line[0].y1)
        << "an upright second line moves the first sideways";
    Move(600, 500);
    EXPECT_TRUE(CParallelDivideCommand::DividingLines().empty());

    Move(200, 170);
    Click(200, 170);
    ASSERT_EQ(Lines(), 5);
    EXPECT_TRUE(Has({100, 190, 300, 190})) << "parallel to the first line and as long";
    EXPECT_TRUE(Has({100, 180, 300, 180}));
    const LINE made = StoredLine(3);
    EXPECT_EQ(+made.header.colour, 0x00ff00);
    EXPECT_EQ(+made.header.layer, 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Guide(), "基準線１を選択してください。") << "ready for the next pair";
    EXPECT_EQ(Beeps(), 0);
    UndoRedoTwice(3, 5);
}

TEST_F(ParallelDivideTest, TwoCirclesGiveConcentricCirclesAndKindsDoNotMix) {
    ASSERT_EQ(module.start(264), 1);
    Draw({{100, 400, 300, 400}}, {{500, 300, 40, 0, 0}, {500, 300, 10, 0, 0}});
    ASSERT_EQ(Count(264, 3), 1);
    // A line first, then a circle: refused, the line stays picked.
    MoveClick(200, 400);
    MoveClick(510, 300);
    EXPECT_EQ(StoredCircles(), 2);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    ASSERT_EQ(module.on_popup(CParallelDivideCommand::kReset), 1);

    MoveClick(540, 300);  // radius 40 first
    // A line while circles are picked is refused.
    MoveClick(200, 400);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(StoredCircles(), 2);
    MoveClick(510, 300);
    ASSERT_EQ(StoredCircles(), 4);
    const std::vector<Arc> circles = WindowCircles();
    for (int i = 2; i < 4; ++i) {
        EXPECT_NEAR(circles[i].x, 500, 1e-6);
        EXPECT_NEAR(circles[i].y, 300, 1e-6);
    }
    EXPECT_NEAR(circles[2].r, 20, 1e-6);
    EXPECT_NEAR(circles[3].r, 30, 1e-6);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(StoredCircles(), 2);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(StoredCircles(), 4);

}

TEST_F(ParallelDivideTest, PairsWithNothingBetweenThemAndResets) {
    ASSERT_EQ(module.start(264), 1);
    // The second line passes through the first one's start.
    Draw({{100, 200, 300, 200}, {100, 200, 100, 100}, {100, 170, 300, 170}}, {{500, 300, 20, 0, 0}});
    MoveClick(200, 200);  // no count yet
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown.size(), 2u);
    ASSERT_EQ(Count(264, 4), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(200, 200);
    MoveClick(100, 150);
    EXPECT_EQ(Beeps(), 2) << "nothing to divide";
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);

    // One part: the pair is let go without a line.
    ASSERT_EQ(Count(264, 1), 1);
    MoveClick(200, 200);
    MoveClick(200, 170);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);

    // A new count during a preview: the old preview leaves first.
    ASSERT_EQ(Count(264, 3), 1);
    MoveClick(200, 200);
    Move(200, 170);
    ASSERT_EQ(CParallelDivideCommand::DividingLines().size(), 2u);
    ASSERT_EQ(module.on_popup(CParallelDivideCommand::kNewCount), 1);
    EXPECT_EQ(CParallelDivideCommand::Count(), 0);
    EXPECT_TRUE(CParallelDivideCommand::DividingLines().empty());
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1) << "the first line stays picked";
    ASSERT_EQ(Count(264, 2), 1);
    MoveClick(200, 170);
    EXPECT_TRUE(Has({100, 185, 300, 185}));

    // Reset and Esc.
    MoveClick(200, 200);
    ASSERT_EQ(module.on_popup(CParallelDivideCommand::kReset), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_EQ(CParallelDivideCommand::Count(), 2);
    MoveClick(200, 200);
    CRecordingSurface repaint{800, 600};
    CDC dc(&repaint);
    EXPECT_EQ(module.redraw(&dc), 1);
    ASSERT_EQ(SendRecord(264, CParallelDivideCommand::kRelease), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_EQ(module.redraw(&dc), 0);
}

// ---- Line N-division and point on line ----

class LineDivideTest : public DivisionTest {
protected:
    void SetUp() override {
        DivisionTest::SetUp();
        module = BindModule<CLineDivideCommand>();
        CZemInfo::b_mode.selection_colour = 0xff00ff;
    }
    // The segment clicked from `a` to `b` (snapped).
    void Segment(POINT a, POINT b) {
        MoveClick(a.x, a.y);
        MoveClick(b.x, b.y);
    }
    int Divide(int code, int16_t n, double length, double slope) {
        LINE_DIVIDE_REC r{};
        r.count = n;
        r.length = length;
        r.slope = slope;
        r.segment = CWorkList::data.line[0];
        return Send(code, &r, sizeof r);
    }
    int OnLine(int code, DPT base, double distance, double length, double slope) {
        POINT_ON_LINE_REC r{};
        r.base_x = base.x, r.base_y = base.y;
        r.distance = distance;
        r.length = length;
        r.slope = slope;
        r.segment = CWorkList::data.line[0];
        return Send(code, &r, sizeof r);
    }
    int Send(int code, const void* payload, size_t bytes) {
        DDE_BUF r = DialogRecord(CWorkList::data.mode, code, payload, bytes);
        r.kind = CLineDivideCommand::kRecordKind;
        return module.on_command(&r);
    }
    void TearDown() override {
        CZemInfo::b_mode.selection_colour = saved_colour_;
        DivisionTest::TearDown();
    }
    uint32_t saved_colour_ = CZemInfo::b_mode.selection_colour;
};

TEST_F(LineDivideTest, DivisionLinesAtTheSegmentsThirdsInOneUndoStep) {
    ASSERT_EQ(module.start(CLineDivideCommand::kDivide), 1);
    EXPECT_TRUE(shown.empty()) << "the dialog waits for the segment";
    Draw({{100, 200, 190, 200}});
    EXPECT_EQ(Guide(), "始点をクリックしてください。");
    MoveClick(101, 201);
    EXPECT_EQ(Guide(), "終点をクリックしてください。");
    MoveClick(189, 199);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepValues);
    EXPECT_EQ(shown, std::vector<int>{301});
    const LINE segment = CWorkList::data.line[0];
    EXPECT_NEAR(segment.length, 90, 1e-9);
    EXPECT_EQ(+segment.header.colour, 0x00ff00) << "the segment takes the current pen";

    // Previews replace each other and add nothing.
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(Divide(901, 2, 5, 0), 1);
    EXPECT_EQ(CLineDivideCommand::Previewed().size(), 1u);
    ASSERT_EQ(Divide(901, 4, 5, 0), 1);
    EXPECT_EQ(CLineDivideCommand::Previewed().size(), 3u);
    EXPECT_EQ(Lines(), 1);

    ASSERT_EQ(Divide(902, 3, 10, kPi / 2), 1);
    ASSERT_EQ(Lines(), 3) << "the segment itself is not added";
    EXPECT_TRUE(Has({130, 200, 130, 190}));
    EXPECT_TRUE(Has({160, 200, 160, 190}));
    EXPECT_EQ(+StoredLine(2).header.colour, 0x00ff00);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepStart);
    EXPECT_TRUE(CLineDivideCommand::Previewed().empty());
    UndoRedoTwice(1, 3);

    // Values without a segment do nothing.
    EXPECT_EQ(Divide(902, 3, 10, 0), 0);
    EXPECT_EQ(Lines(), 3);
}

TEST_F(LineDivideTest, PointOnLineFromEitherEnd) {
    ASSERT_EQ(module.start(CLineDivideCommand::kPointOnLine), 1);
    Draw({{100, 200, 190, 200}});
    Segment({100, 200}, {190, 200});
    ASSERT_EQ(shown, std::vector<int>{302});
    const LINE segment = CWorkList::data.line[0];
    const DPT start{segment.x1, segment.y1}, end{segment.x2, segment.y2};

    ASSERT_EQ(OnLine(901, start, 20, 10, 90), 1);
    ASSERT_EQ(CLineDivideCommand::Previewed().size(), 1u);
    ASSERT_EQ(OnLine(902, start, -20, 10, 90), 1) << "a negative distance counts from the same end";
    ASSERT_EQ(Lines(), 2);
    EXPECT_TRUE(Has({120, 200, 120, 210})) << "slope 90 counts clockwise: downwards";
    UndoRedoTwice(1, 2);

    Segment({100, 200}, {190, 200});
    ASSERT_EQ(OnLine(942, end, 20, 10, 90), 1);
    ASSERT_EQ(OnLine(902, end, 20, 10, 90), 1);
    ASSERT_EQ(Lines(), 3);
    EXPECT_TRUE(Has({170, 200, 170, 210}));
}

// The marks lie over the segment and the previews, which the module paints
// in the selection colour: the window shows each mark whole over them, as
// a repaint shows it, for the ends of a division and for the start of a
// point-on-line preview. A second preview takes the first off by the
// repaint it asks for, not by painting over the drawing's line under it.
// Esc leaves the drawing alone.
TEST_F(LineDivideTest, TheMarksLieOverTheSegmentAndItsPreviewsAsARepaintShowsThem) {
    CRasterSurface raster(800, 600);
    SetWindowSurface(kWindow, &raster);
    for (const int id : {301, 302}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(module.start(id), 1);
        Draw({{100, 200, 190, 200}});
        dispatched_window::PaintDrawing(&raster);
        const QImage fresh = raster.Image();
        Segment({100, 200}, {190, 200});
        const auto paint_if_asked = [&] {
            if (!RepaintAsked()) return;
            dispatched_window::PaintDrawing(&raster);
            CDC dc(&raster);
            module.redraw(&dc);
        };
        const DPT start{CWorkList::data.line[0].x1, CWorkList::data.line[0].y1};
        for (int k = 0; k < 2; ++k) {
            ClearWindowRequests();
            if (id == 301) {
                ASSERT_EQ(Divide(901, static_cast<int16_t>(3 - k), 10 + 10 * k, 0), 1);
            } else {
                ASSERT_EQ(OnLine(901, start, 30 + 10 * k, 20, 0), 1);
            }
            paint_if_asked();
        }
        const QImage shown = raster.Image();
        ASSERT_FALSE(shown == fresh);
        dispatched_window::PaintDrawing(&raster);
        {
            CDC dc(&raster);
            EXPECT_EQ(module.redraw(&dc), 1);
        }
        EXPECT_TRUE(raster.Image() == shown) << "the repaint";
        ASSERT_EQ(module.release(), 1);
        // The segment leaves by a repaint of the window.
        dispatched_window::PaintDrawing(&raster);
        {
            CDC dc(&raster);
            module.redraw(&dc);
        }
        EXPECT_TRUE(raster.Image() == fresh) << "Esc";
    }
    SetWindowSurface(kWindow, &surface);
}

TEST_F(LineDivideTest, ClicksAfterTheSegmentStartANewOneAndResetsLeaveNothing) {
    ASSERT_EQ(module.start(301), 1);
    Draw({{100, 200, 190, 200}, {100, 300, 100, 250}});
    MoveClick(100, 200);
    // The end on the start: a beep, still waiting for the end.
    MoveClick(100, 200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepEnd);
    MoveClick(190, 200);
    ASSERT_EQ(Divide(901, 3, 10, 0), 1);

    // A third click starts the next segment: the preview goes.
    MoveClick(100, 300);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepEnd);
    EXPECT_TRUE(CLineDivideCommand::Previewed().empty());
    MoveClick(100, 250);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepValues);
    EXPECT_NEAR(CWorkList::data.line[0].angle, kPi / 2, 1e-12) << "an upright segment";
    ASSERT_EQ(Divide(902, 2, 10, 0), 1);
    EXPECT_TRUE(Has({100, 275, 110, 275}));

    // The right button resets: no points, no preview, the dialog hidden.
    Segment({100, 200}, {190, 200});
    ASSERT_EQ(Divide(901, 3, 10, 0), 1);
    const int hides = hidden;
    RightClick(300, 300);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepStart);
    EXPECT_TRUE(CLineDivideCommand::Previewed().empty());
    EXPECT_EQ(+CWorkList::data.pos.count[0], 0);
    EXPECT_EQ(hidden, hides + 1);
    CRecordingSurface repaint{800, 600};
    CDC dc(&repaint);
    EXPECT_EQ(module.redraw(&dc), 0);

    // Esc ends the command.
    MoveClick(100, 200);
    EXPECT_EQ(module.redraw(&dc), 1);
    ASSERT_EQ(SendRecord(301, CLineDivideCommand::kRelease), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CLineDivideCommand::Step(), CLineDivideCommand::kStepStart);
    EXPECT_EQ(Lines(), 3);
}

}  // namespace

namespace {

// Whatever a division command inverted on the window (point marks,
// previews) is gone after its commit and after Esc.
TEST_F(DivisionTest, NoInvertedFeedbackStaysAfterACommitOrEsc) {
    struct Case {
        const char* name;
        ModuleBinding module;
        int command;
        std::function<void()> steps;
        bool commits;
    };
    auto count = [this](int command) { return [this, command] { ASSERT_EQ(Count(command, 3), 1); }; };
    const std::vector<Case> cases = {
        {"263, two points marked", BindModule<CDivideJoinCommand>(), 263,
         [&] {
             count(263)();
             MoveClick(100, 200);
             MoveClick(100, 170);
         },
         false},
        {"263, committed", BindModule<CDivideJoinCommand>(), 263,
         [&] {
             count(263)();
             for (POINT p : {POINT{100, 200}, POINT{100, 170}, POINT{200, 200}, POINT{200, 170}}) MoveClick(p.x, p.y);
         },
         true},
        {"264, a candidate previewed", BindModule<CParallelDivideCommand>(), 264,
         [&] {
             count(264)();
             MoveClick(300, 300);
             Move(300, 270);
         },
         false},
        {"264, committed from the preview", BindModule<CParallelDivideCommand>(), 264,
         [&] {
             count(264)();
             MoveClick(300, 300);
             MoveClick(300, 270);
         },
         true},
        {"302, base point switched and a line previewed", BindModule<CLineDivideCommand>(), 302,
         [&] {
             MoveClick(100, 200);
             MoveClick(100, 170);
             POINT_ON_LINE_REC r{};
             r.segment = CWorkList::data.line[0];
             r.base_x = r.segment.x2, r.base_y = r.segment.y2;
             r.distance = 10, r.length = 5, r.slope = 30;
             for (int code : {942, 901}) {
                 DDE_BUF record = DialogRecord(302, code, &r, sizeof r);
                 record.kind = CLineDivideCommand::kRecordKind;
                 ASSERT_EQ(module.on_command(&record), 1);
             }
         },
         false},
    };
    Draw({{100, 200, 100, 170}, {200, 200, 200, 170}, {250, 300, 400, 300}, {250, 270, 400, 270}});
    for (const Case& c : cases) {
        module = c.module;
        surface.Clear();
        ASSERT_EQ(module.start(c.command), 1) << c.name;
        c.steps();
        EXPECT_FALSE(surface.Log().empty()) << c.name;
        // Marks and previews invert: they are on the window until taken off.
        EXPECT_EQ(surface.XorLeft().empty(), c.commits) << c.name;
        ASSERT_EQ(module.release(), 1) << c.name;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.name << ": after Esc";
        EXPECT_EQ(+CWorkList::data.mode, 0) << c.name;
        EXPECT_EQ(CZemInfo::ms.state, 0) << c.name;
    }
}

}  // namespace

}  // namespace division_commands_test
