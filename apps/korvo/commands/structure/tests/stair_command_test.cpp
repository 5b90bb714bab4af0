// The stairs module driven through its binding as the routers drive it, on
// the recording surface: its ids and guides, the three base points with
// their band and the dialog's values, the commit with its ids and undo
// step, the deletes by click and by window, the change of a picked stair,
// the menu and its items, and cancel leaving the list and screen as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "UndoStack/UndoStack.h"
#include "draw/draw.h"
#include "stairset/stairset.h"
#include "structure/stair_command.h"
#include "structure/stair_geometry.h"
#include "structure/tests/structure_fixture.h"

namespace {
using S = CStairCommand;

constexpr HWND kWindow = 0x5f31;

STAIR_HEAD Head(const char* kind, DPT pt1, DPT pt2, DPT third) {
    STAIR_HEAD head{};
    std::strcpy(head.kind, kind);
    DPT corners[4] = {pt1, pt2, {}, {}};
    StairFarEdge(pt1, pt2, third, &corners[2], &corners[3]);
    std::memcpy(head.corners, corners, sizeof corners);
    SetStairDefaults(&head);
    // Sizes that fit a rectangle of a few hundred units.
    head.tread = 30;
    head.steps1 = 5;
    head.steps2 = 5;
    head.width = 80;
    head.landing = 40;
    head.distance1 = 10;
    head.distance2 = 10;
    return head;
}

class StairCommandTest : public StructureSurfaceTest<CStairCommand> {
protected:
    StairCommandTest() : StructureSurfaceTest(kWindow, "/home/user/stairs.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        ResetStairHooks();
        StairCommandHooks& hooks = StairHooks();
        hooks.open_dialog = [this] { dialog.push_back("open"); };
        hooks.show_dialog = [this](int mode) { dialog.push_back(mode == 1 ? "show" : "hide"); };
        hooks.set_parameters = [this](const STAIR_HEAD& p) {
            dialog.push_back("parameters");
            handed = p;
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        StructureSurfaceTest::TearDown();
        ResetStairHooks();
    }

    // A stair stored as a commit stores it, in the module pen's header.
    static void Store(STAIR_HEAD head) {
        StairFigures built;
        H_FIG pen{};
        pen.colour = 0x0000ff;
        const bool straight = std::strcmp(head.kind, "直線") == 0;
        ASSERT_TRUE(straight ? BuildStraightStair(&head, 1.0, pen, &built) : BuildTurnBackStair(head, 1.0, pen, &built));
        STAIR s{};
        s.head = built.head;
        s.line_count = static_cast<int32_t>(built.lines.size());
        s.circle_count = static_cast<int32_t>(built.circles.size());
        s.lines = built.lines.data();
        s.circles = built.circles.empty() ? nullptr : built.circles.data();
        ASSERT_EQ(CStairList().MakeStair(&s), 1);
        CDrawData().GetDataFromList();
    }
    // The stair of the create flow below: near edge y = -250 from x = 0 to
    // 200, far edge y = 100. Its first tread lies at y = 90.
    static STAIR_HEAD Sample(const char* kind = "折り返し") { return Head(kind, {0, -250}, {200, -250}, {0, 100}); }

    void Decide(const STAIR_HEAD& p) { SendRecord(CStairCommand::kCreate, CStairCommand::kDecide, &p, sizeof p); }
    static int Steps() { return CUndoStack::UndoSteps(); }
    static int LineCount(int i) { return CStairList::data[i].line_count; }
    static std::string Kind(int i) { return CStairList::data[i].head.kind; }
    // Copy-mode lines drawn in the background's colour from (x1, y1) to
    // (x2, y2), either way round.
    bool ErasedLine(POINT a, POINT b) const { return LineDrawn(a, b, R2_COPYPEN, true); }
    // Lines from a to b drawn inverted: since the last clear of the
    // surface, a band taken off.
    bool InvertedLine(POINT a, POINT b) const { return LineDrawn(a, b, R2_NOT, false); }
    bool LineDrawn(POINT a, POINT b, int rop2, bool in_background) const {
        for (const auto& p : surface.Log()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.rop2 != rop2 || p.points.size() != 2) continue;
            if (in_background && p.colour != CDraw::BkColor) continue;
            const POINT s = p.points[0], e = p.points[1];
            if ((s.x == a.x && s.y == a.y && e.x == b.x && e.y == b.y) ||
                (s.x == b.x && s.y == b.y && e.x == a.x && e.y == a.y))
                return true;
        }
        return false;
    }
    // Whether the window was painted afresh (filled in the background's
    // colour, then the drawing painted).
    bool PaintedAfresh() const {
        for (const auto& p : surface.Log()) {
            if (p.kind == CRecordingSurface::Kind::FillRect && p.colour == CDraw::BkColor) return true;
        }
        return false;
    }
    // The three base points of the sample stair clicked.
    void ClickBasePoints() {
        ClickAt(0, -250);
        ClickAt(200, -250);
        ClickAt(0, 100);
    }

    std::vector<std::string> dialog;
    STAIR_HEAD handed{};
    int beeps = 0;
};

TEST_F(StairCommandTest, TakesItsThreeIdsAndGuidesEachStep) {
    for (int id : {651, 655, 0}) EXPECT_EQ(module.start(id), 0) << id;
    struct Case {
        int id;
        int step;
        const char* guide;
    };
    const Case cases[] = {
        {652, S::kBasePoint1, "基準点１を指定してください。"},
        {652, S::kBasePoint2, "基準点２を指定してください。"},
        {652, S::kBasePoint3, "基準点３を指定してください。"},
        {652, S::kCreateParameters, "パラメータを入力し「決定」ボタンを押してください。"},
        {653, S::kWindowFirst, "削除する階段を選択してください。"},
        {653, S::kWindowSecond, "削除する階段を選択してください。"},
        {654, S::kPickStair, "変更する階段を選択してください。"},
        {654, S::kChangeParameters, "パラメータを入力し「決定」ボタンを押してください。"},
    };
    for (const Case& c : cases) {
        dialog.clear();
        Start(c.id);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(CStairCommand::st_step, CStairCommand::kFirstStep);
        EXPECT_EQ(CStairCommand::st_index, -1);
        EXPECT_EQ(dialog, std::vector<std::string>{"open"}) << "made, not shown";
        CStairCommand::st_step = c.step;
        EXPECT_EQ(Guide(), c.guide) << c.id << " step " << c.step;
    }
}

TEST_F(StairCommandTest, ThreeBasePointsSpanTheRectangleAndTheDialogGetsItsDefaults) {
    Start(652);
    ClickAt(0, -250);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint2);
    EXPECT_EQ(CZemInfo::ms.state, 1);
    // Within five pixels of the first point's row the second lies on it.
    MoveTo(120, -247);
    ClickAt(200, -246);
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint3);
    DPT c[4];
    std::memcpy(c, CStairCommand::st_param.corners, sizeof c);
    EXPECT_NEAR(c[1].x, 200, 0.5);
    EXPECT_NEAR(c[1].y, c[0].y, 1e-9);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the near edge's band taken off by inverting it again";
    EXPECT_FALSE(ErasedLine(W(0, -250), W(200, -250))) << "not painted over, which cut what it crossed";

    MoveTo(50, 60);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the rectangle follows the cursor";
    ClickAt(30, 100);
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
    std::memcpy(c, CStairCommand::st_param.corners, sizeof c);
    EXPECT_NEAR(c[3].x, c[0].x, 1e-9) << "the far edge over pt1";
    EXPECT_NEAR(c[3].y, 100, 0.5);
    EXPECT_NEAR(c[2].x, c[1].x, 1e-9);
    EXPECT_EQ(dialog, (std::vector<std::string>{"open", "show", "parameters"}));
    EXPECT_NEAR(+handed.width, 0.45 * 200, 0.5);
    EXPECT_NEAR(+handed.landing, 35, 0.1);
    EXPECT_NEAR(+handed.distance1, 3.5, 0.01);
    EXPECT_NEAR(+handed.distance2, 3.5, 0.01);
    EXPECT_EQ(+handed.steps1, 10);
    EXPECT_EQ(+handed.steps2, 10);
    EXPECT_EQ(+handed.tread, 250);
    EXPECT_EQ(+handed.area, 1);
    EXPECT_EQ(+handed.arrow, 1);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」ボタンを押してください。");
    // Clicks wait for the dialog.
    ClickAt(300, 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairCommandTest, ASecondPointWithinFivePixelsOfTheFirstsRowOrColumnLiesOnIt) {
    const struct {
        double dx, dy;  // the second click from the first, in pixels
        bool on_row, on_column;
    } cases[] = {
        {200, 4, true, false}, {200, -5, true, false}, {200, 6, false, false},
        {5, 150, false, true},  {-6, 150, false, false}, {3, -4, true, true},
    };
    for (const auto& c : cases) {
        Start(652);
        ClickAt(0, -250);
        ClickAt(c.dx, -250 + c.dy);
        if (c.on_row && c.on_column) {
            EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint2) << "on the first point itself: refused";
            continue;
        }
        ASSERT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint3) << c.dx << " " << c.dy;
        DPT corners[4];
        std::memcpy(corners, CStairCommand::st_param.corners, sizeof corners);
        EXPECT_EQ(corners[1].y == corners[0].y, c.on_row) << c.dx << " " << c.dy;
        EXPECT_EQ(corners[1].x == corners[0].x, c.on_column) << c.dx << " " << c.dy;
    }
}

TEST_F(StairCommandTest, ASecondPointOnTheFirstBeepsAndIsNotTaken) {
    Start(652);
    ClickAt(0, -250);
    ClickAt(0, -250);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint2);
    // Within the alignment of both row and column it is the first point too.
    ClickAt(3, -248);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint2);
    ClickAt(200, -250);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint3);
}

TEST_F(StairCommandTest, TheDecideStoresTheStairWithIdsAsOneUndoStep) {
    struct Case {
        const char* kind;
        uint8_t area, arrow;
        int lines, circles;
    };
    const Case cases[] = {
        {"折り返し", 1, 1, 4 + 4 + 5 + 5 + 5, 1},
        {"折り返し", 0, 0, 4 + 5 + 5, 0},
        {"直線", 1, 1, 4 + 5 + 3, 1},
        {"直線", 0, 1, 5 + 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " area " + std::to_string(c.area) + " arrow " + std::to_string(c.arrow));
        Start(652);
        ClickBasePoints();
        ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
        const int before = Steps();
        STAIR_HEAD p = Head(c.kind, {0, -250}, {200, -250}, {0, 100});
        std::memcpy(p.corners, CStairCommand::st_param.corners, sizeof p.corners);
        p.area = c.area;
        p.arrow = c.arrow;
        surface.Clear();
        Decide(p);
        ASSERT_EQ(+CStairList::No, 1);
        const STAIR& s = CStairList::data[0];
        EXPECT_EQ(+s.line_count, c.lines);
        EXPECT_EQ(+s.circle_count, c.circles);
        for (int k = 0; k < s.line_count; ++k) {
            EXPECT_NE(+s.lines[k].header.id, 0) << k;
            EXPECT_EQ(+s.lines[k].header.flag, 19) << k;
        }
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint1);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_TRUE(PaintedAfresh()) << "shown at once as a paint of the drawing shows it";
        EXPECT_TRUE(InvertedLine(W(0, 100), W(0, -250))) << "the rectangle goes, inverted again";
        EXPECT_FALSE(ErasedLine(W(0, 100), W(0, -250))) << "not painted over, which cut what it crossed";
        // Undone and done again, twice.
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(+CStairList::No, 0) << round;
            ASSERT_EQ(undo.Redo(), 1);
            ASSERT_EQ(+CStairList::No, 1) << round;
            EXPECT_EQ(LineCount(0), c.lines) << round;
        }
        CStairList().FreeMemory();
    }
}

TEST_F(StairCommandTest, AStairWithoutStepsOrOfAnotherKindIsNotMade) {
    struct Case {
        const char* kind;
        int16_t steps1, steps2;
    };
    const Case cases[] = {{"直線", 0, 5}, {"折り返し", 5, 0}, {"折り返し", -3, 5}, {"螺旋", 5, 5}};
    for (const Case& c : cases) {
        Start(652);
        ClickBasePoints();
        STAIR_HEAD p = Sample(c.kind);
        std::memcpy(p.corners, CStairCommand::st_param.corners, sizeof p.corners);
        p.steps1 = c.steps1;
        p.steps2 = c.steps2;
        const int before = Steps();
        Decide(p);
        EXPECT_EQ(+CStairList::No, 0) << c.kind << c.steps1 << c.steps2;
        EXPECT_EQ(Steps(), before);
        EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint1) << "back to the first point";
        EXPECT_TRUE(surface.XorLeft().empty()) << "the rectangle goes, inverted again";
        EXPECT_FALSE(ErasedLine(W(0, 100), W(0, -250))) << "not painted over, which cut what it crossed";
    }
}

TEST_F(StairCommandTest, AClickDeletesTheStairUnderItAndAClickOnNothingOpensAWindow) {
    Store(Sample());
    Store(Sample("直線"));
    ASSERT_EQ(+CStairList::No, 2);
    Start(653);
    // The straight stair's first tread at y = 90 lies over the turn-back
    // stair's area outline only at its ends: the middle is the straight one's.
    MoveTo(100, 90);
    EXPECT_EQ(CStairCommand::st_index, 1) << "marked under the cursor";
    ClickAt(100, 90);
    ASSERT_EQ(+CStairList::No, 1);
    EXPECT_EQ(Kind(0), "折り返し");
    EXPECT_EQ(Steps(), 1);
    {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(+CStairList::No, 2);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(+CStairList::No, 1);
    }
    // A click on nothing opens the window; a window over nothing removes
    // nothing and records nothing.
    ClickAt(400, 50);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kWindowSecond);
    EXPECT_EQ(CStairCommand::st_window.open, 1);
    MoveTo(450, 0);
    ClickAt(450, 0);
    EXPECT_EQ(CStairCommand::st_window.open, 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kWindowFirst);
    EXPECT_EQ(+CStairList::No, 1);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(StairCommandTest, AWindowDeletesEveryStairItTouchesAsOneStep) {
    Store(Sample());
    Store(Head("直線", {300, -250}, {400, -250}, {300, 0}));
    Store(Head("直線", {-200, -250}, {-100, -250}, {-200, 0}));
    Start(653);
    ClickAt(-20, 130);
    // The second corner's click lands on the second stair: it closes the
    // window, it does not delete that stair alone.
    MoveTo(350, -100);
    ClickAt(350, -100);
    ASSERT_EQ(+CStairList::No, 1);
    EXPECT_NEAR(+CStairList::data[0].head.corners[0].x, -200, 1e-9);
    EXPECT_EQ(Steps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(+CStairList::No, 3);
}

TEST_F(StairCommandTest, TheRightButtonClosesAnOpenWindowElseShowsTheMenu) {
    Store(Sample());
    Start(653);
    ClickAt(400, 50);
    MoveTo(450, 0);
    RightClickAt(450, 0);
    EXPECT_EQ(CStairCommand::st_window.open, 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kWindowFirst);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(+CStairList::No, 1);

    for (int id : {652, 653, 654}) {
        Start(id);
        RightClickAt(450, 0);
        ASSERT_EQ(popups.size(), 1u) << id;
        EXPECT_EQ(popups[0].menu, 155u);
        EXPECT_EQ(popups[0].checked_position, 2 + id - 652);
        EXPECT_TRUE(popups[0].greyed.empty());
    }
}

TEST_F(StairCommandTest, MenuItemsCancelSwitchAndStartTheInterruptTools) {
    Start(652);
    ClickAt(0, -250);
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint1);
    EXPECT_EQ(module.on_popup(561), 1) << "the running command";
    EXPECT_EQ(CStairCommand::st_cmd, 652);
    ClickAt(0, -250);
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint2) << "the running command goes on";
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(CStairCommand::st_cmd, 654);
    EXPECT_EQ(CWorkList::data.mode, 654);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kPickStair);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(CStairCommand::st_cmd, 653);
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(568), 0);
    EXPECT_EQ(module.on_popup(570), 0);
}

TEST_F(StairCommandTest, AChangeKeepsTheBasePointsAndIsUndoneAsOneStep) {
    Store(Sample());
    Start(654);
    // A click on nothing picks nothing and shows nothing.
    ClickAt(450, 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kPickStair);
    EXPECT_EQ(dialog, std::vector<std::string>{"open"});
    // The second tread of the first flight, which runs along pt1's side.
    ClickAt(20, -110);
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kChangeParameters);
    EXPECT_EQ(dialog, (std::vector<std::string>{"open", "show", "parameters"}));
    EXPECT_EQ(std::string(handed.kind), "折り返し");
    EXPECT_EQ(+handed.steps1, 5);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」ボタンを押してください。");

    STAIR_HEAD p = handed;
    std::strcpy(p.kind, "直線");
    p.steps1 = 7;
    // The dialog names 652 for every command: the module goes by its own.
    Decide(p);
    ASSERT_EQ(+CStairList::No, 1);
    EXPECT_EQ(Kind(0), "直線");
    EXPECT_EQ(LineCount(0), 4 + 7 + 3);
    const STAIR_HEAD& h = CStairList::data[0].head;
    const DPT c0 = h.corners[0], c2 = h.corners[2];
    EXPECT_NEAR(c0.x, 0, 1e-9);
    EXPECT_NEAR(c0.y, -250, 1e-9);
    EXPECT_NEAR(c2.x, 200, 1e-9);
    EXPECT_NEAR(c2.y, 100, 1e-9);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kPickStair);
    EXPECT_EQ(Steps(), 1) << "the removal and the new stair in one step";
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(+CStairList::No, 1);
    EXPECT_EQ(Kind(0), "折り返し");
    EXPECT_EQ(LineCount(0), 4 + 4 + 5 + 5 + 5);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Kind(0), "直線");
}

TEST_F(StairCommandTest, ADecideAfterAClickOnNothingChangesNothing) {
    Store(Sample());
    Start(654);
    ClickAt(20, -110);
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kChangeParameters);
    ClickAt(450, 0);  // the copy goes
    STAIR_HEAD p = handed;
    std::strcpy(p.kind, "直線");
    Decide(p);
    EXPECT_EQ(Kind(0), "折り返し");
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kChangeParameters) << "a click on a stair picks again";
}

TEST_F(StairCommandTest, TheChangeFindsThePickedStairWhereverTheListMovedIt) {
    Store(Head("直線", {300, -250}, {400, -250}, {300, 0}));
    Store(Sample());
    Start(654);
    ClickAt(20, -110);
    ASSERT_EQ(CStairCommand::st_index, 1);
    // The first stair goes meanwhile: the picked one moves into its slot.
    CStairList().Delete(0);
    STAIR_HEAD p = handed;
    std::strcpy(p.kind, "直線");
    Decide(p);
    ASSERT_EQ(+CStairList::No, 1);
    EXPECT_EQ(Kind(0), "直線");
    EXPECT_NEAR(+CStairList::data[0].head.corners[0].x, 0, 1e-9);
    // A picked stair that is gone is changed nowhere.
    Store(Sample());
    ClickAt(20, -110);
    ASSERT_EQ(CStairCommand::st_picked, 1);
    CStairList().FreeMemory();
    Decide(p);
    EXPECT_EQ(+CStairList::No, 0);
}

TEST_F(StairCommandTest, CancelAndReleaseLeaveTheListAndTheScreenAsBefore) {
    Store(Sample());
    // Step 3 of 652: the rectangle's band goes.
    Start(652);
    ClickAt(300, -250);
    ClickAt(500, -250);
    MoveTo(300, 0);
    surface.Clear();
    dialog.clear();
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(dialog, std::vector<std::string>{"hide"});
    EXPECT_TRUE(InvertedLine(W(300, -250), W(500, -250))) << "the band taken off by inverting it again";
    EXPECT_TRUE(InvertedLine(W(500, 0), W(300, 0)));
    EXPECT_FALSE(ErasedLine(W(300, -250), W(500, -250)));
    EXPECT_FALSE(ErasedLine(W(500, 0), W(300, 0)));
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);

    // 653 with its window open: the window goes with the cancel, and the
    // next move drags nothing.
    Start(653);
    ClickAt(400, 50);
    MoveTo(450, 0);
    EXPECT_EQ(SendRecord(652, 10), 1);
    EXPECT_EQ(CStairCommand::st_window.open, 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kWindowFirst);
    surface.Clear();
    MoveTo(470, -20);
    for (const auto& p : surface.Log()) EXPECT_NE(p.kind, CRecordingSurface::Kind::Polygon);

    // 654 with a stair picked: its selection goes, the stair stays.
    Start(654);
    ClickAt(20, -110);
    ASSERT_EQ(CStairCommand::st_picked, 1);
    EXPECT_EQ(module.cancel(), 1);
    EXPECT_EQ(CStairCommand::st_picked, 0);
    EXPECT_EQ(CStairCommand::st_step, CStairCommand::kPickStair);
    EXPECT_EQ(+CStairList::No, 1);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(SendRecord(652, 948), 1);
    EXPECT_EQ(SendRecord(652, 949), 0);
}

TEST_F(StairCommandTest, EachClickTakesTheCursorsCrossOffWithIt) {
    Start(652);
    const DPT points[] = {{0, -250}, {200, -250}, {0, 100}};
    for (const DPT& p : points) {
        MoveTo(p.x + 30, p.y + 30);
        ClickAt(p.x, p.y);
        EXPECT_FALSE(SignLeftAt(p.x, p.y)) << p.x << ", " << p.y;
    }
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
    // The right button takes it off too, and Esc leaves none at the points.
    MoveTo(100, 0);
    ASSERT_TRUE(SignLeftAt(100, 0)) << "the cross follows the cursor";
    RightClickAt(100, 0);
    EXPECT_FALSE(SignLeftAt(100, 0));
    EXPECT_EQ(module.release(), 1);
    for (const DPT& p : points) EXPECT_FALSE(SignLeftAt(p.x, p.y)) << p.x << ", " << p.y;
}

TEST_F(StairCommandTest, TheStairUnderTheCursorIsMarkedAndItsMarkTakenOffWhenTheCursorLeaves) {
    Store(Sample());
    Start(653);
    // Copy-mode lines of the hover: in the selection's colour or in the
    // stair's own.
    auto lines = [this](bool own) {
        int n = 0;
        for (const auto& p : surface.Log()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.rop2 != R2_COPYPEN) continue;
            if ((p.colour == 0x0000ff) == own) ++n;
        }
        return n;
    };
    const int figures = LineCount(0);
    surface.Clear();
    MoveTo(20, -110);
    EXPECT_EQ(CStairCommand::st_index, 0);
    EXPECT_GE(lines(false), figures) << "marked";
    surface.Clear();
    MoveTo(30, -110);
    EXPECT_EQ(lines(false) + lines(true), 0) << "still on the same stair: nothing drawn again";
    MoveTo(450, 0);
    EXPECT_EQ(CStairCommand::st_index, -1);
    EXPECT_GE(lines(true), figures) << "the mark taken off";
    // The change command marks in its first step only.
    Start(654);
    ClickAt(20, -110);
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kChangeParameters);
    surface.Clear();
    MoveTo(450, 0);
    EXPECT_EQ(lines(true), 0) << "the picked stair stays selected";
}

TEST_F(StairCommandTest, ThePenFollowsThePenBarWhileTheCommandRunsAndIsGivenBack) {
    H_FIG user{};
    user.colour = 0x123456;
    user.line_kind = 2;
    user.line_width = 3;
    CPenSpec::hfig = user;
    Start(652);
    EXPECT_EQ(+CStairCommand::st_pen.attributes.colour, 0x123456) << "no pen of the table is assigned to stairs";
    // Esc with the pen bar untouched gives the user's pen back.
    CPenSpec::hfig.colour = 0x654321;
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    EXPECT_EQ(+CPenSpec::hfig.line_width, 3);

    // A colour picked in the pen bar: the colour alone follows, and the end
    // gives back the pen bar as the user left it.
    Start(652);
    CPenSpec::hfig.colour = 0x00ff00;
    CPenSpec::hfig.line_width = 5;
    EXPECT_EQ(module.sync_pen(6), 1);
    EXPECT_EQ(+CStairCommand::st_pen.attributes.colour, 0x00ff00);
    EXPECT_EQ(+CStairCommand::st_pen.attributes.line_width, 3);
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00ff00);
    EXPECT_EQ(+CPenSpec::hfig.line_width, 5);

    // Another module's mode is left alone.
    CWorkList::data.mode = 606;
    CPenSpec::hfig = user;
    EXPECT_EQ(module.sync_pen(-1), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    CWorkList::data.mode = 0;
}

TEST_F(StairCommandTest, ARepaintShowsTheRectangleAwaitingTheDialogAndThePickedStair) {
    Store(Sample());
    Start(652);
    ClickBasePoints();
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    int sides = 0;
    for (const auto& p : surface.Log()) sides += p.kind == CRecordingSurface::Kind::Polyline ? 1 : 0;
    EXPECT_EQ(sides, 4);
    Start(654);
    ClickAt(20, -110);
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_GE(static_cast<int>(surface.Log().size()), LineCount(0)) << "the selection drawn again";
}

}  // namespace
