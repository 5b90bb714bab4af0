// The selection move and copy driven through the module's binding as the
// dispatcher's routers drive it (a fresh object per call), with the drawing
// window on a recording surface: the window, the base point, the placement
// drag and its commit with one undo step, the copies, the dialog's
// parameters, the fixes and base-point changes of the menu, and every way
// a move can be given up after its drag started.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arcset/arcset.h"
#include "BundleObj/BundleObj.h"
#include "edit/select_move_command.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
#include "shared/tests/command_surface_fixture.h"
#include "platform/wnd.h"

namespace select_move_test {

namespace {

constexpr HWND kWindow = 0x5a58;
constexpr double kHalfPi = 1.5707963267949;

class SelectMoveTest : public CommandSurfaceTest {
protected:
    SelectMoveTest() : CommandSurfaceTest(kWindow, "/home/user/move.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetSelectMoveHooks();
        module = BindModule<CSelectMoveCommand>();
        saved_cancel_ = CUndoStack::CancelCommand;
        CUndoStack::CancelCommand = [] { BindModule<CSelectMoveCommand>().cancel(); };
    }
    void TearDown() override {
        module.release();
        if (parameter_mode_) module.on_popup(562);
        ResetSelectMoveHooks();
        CUndoStack::CancelCommand = saved_cancel_;
        CommandSurfaceTest::TearDown();
        // The beeps and boxes of a case are its own.
        ClearUiRecord();
    }

    // Lines of the drawing given in window coordinates (ids 101 on).
    void AddLines(const std::vector<std::array<double, 4>>& ends) {
        std::vector<LINE> lines;
        for (const auto& e : ends) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.id = 101 + static_cast<int32_t>(lines.size());
            l.header.colour = 0x00ff00;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    void Move(int x, int y, unsigned flags = 0) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, flags, x, y);
    }
    void Click(int x, int y, unsigned flags = 0) {
        Move(x, y);
        module.on_mouse(WM_LBUTTONDOWN, flags, x, y);
    }
    void Select(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        Click(x1, y1);
        Move(x2, y2);
        Click(x2, y2, flags);
    }
    void ParameterMode() {
        ASSERT_EQ(module.on_popup(562), 1);
        parameter_mode_ = true;
    }
    int Parameters(double angle, double xs, double ys, double ox = 0, double oy = 0, int code = 902) {
        MOVE_PARAM p{};
        p.angle = angle;
        p.x_scale = xs;
        p.y_scale = ys;
        p.x_offset = ox;
        p.y_offset = oy;
        DDE_BUF r = DialogRecord(258, code, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    // The drawing's lines as window coordinates, in store order.
    std::vector<std::array<double, 4>> WindowLines() {
        std::vector<std::array<double, 4>> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back({l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        return out;
    }
    static void ExpectLines(const std::vector<std::array<double, 4>>& got,
                            const std::vector<std::array<double, 4>>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << what << " line " << i << " " << k;
        }
    }

    const std::vector<std::array<double, 4>> three{{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 150, 160}};

private:
    bool parameter_mode_ = false;
    void (*saved_cancel_)() = nullptr;
};

TEST_F(SelectMoveTest, ContractAnswersAndGuides) {
    EXPECT_EQ(module.start(250), 0);
    ASSERT_EQ(module.start(259), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 259);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 10, 10), 0);
    EXPECT_EQ(module.on_popup(590), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    const int beeps = Beeps();
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Beeps(), beeps + 1) << "no exclusion before a selection";

    AddLines(three);
    Select(90, 90, 160, 170);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    EXPECT_EQ(module.on_popup(564), 1);
    Click(100, 100);
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Beeps(), beeps + 2) << "no exclusion while dragging";
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), beeps + 3) << "no switch while dragging";
    EXPECT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(Guide(), "マウスを移動し任意の位置で左ボタンを押してください。");
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
}

// A window dragged with Shift takes only what lies wholly inside; without,
// what it touches; over empty paper it stays at the first step.
TEST_F(SelectMoveTest, TheWindowTakesWhatItTouchesOrWithShiftWhatLiesInside) {
    AddLines(three);
    ASSERT_EQ(module.start(258), 1);
    Select(300, 300, 350, 350);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    Select(90, 90, 130, 170);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 3);
    ASSERT_EQ(module.cancel(), 1);
    Select(90, 90, 155, 150, 4);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 2) << "the sloping line reaches beyond";
}

// A move takes the sources out as its drag starts and adds the placed
// figures to the same step: one undo brings the sources back and takes the
// moved ones away, a redo moves them again.
TEST_F(SelectMoveTest, AMoveIsOneUndoStep) {
    AddLines(three);
    const auto before = WindowLines();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(258), 1);
    Select(90, 90, 160, 170);
    Click(100, 100);  // on a line end: the base point
    EXPECT_EQ(Lines(), 0) << "the selection left the drawing";
    Move(200, 150);
    Move(220, 130);
    Click(220, 130);
    auto moved = before;
    for (auto& l : moved) {
        l[0] += 120;
        l[2] += 120;
        l[1] += 30;
        l[3] += 30;
    }
    ExpectLines(WindowLines(), moved, "moved");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_TRUE(surface.XorLeft().empty()) << "no drag image left";

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ExpectLines(WindowLines(), before, "undone");
    ASSERT_EQ(undo.Redo(), 1);
    ExpectLines(WindowLines(), moved, "redone");
}

// Every click of a copy places one more, each its own undo step, the
// selection as it was picked.
TEST_F(SelectMoveTest, ACopyPlacesAtEveryClickEachItsOwnStep) {
    AddLines({{100, 100, 150, 100}});
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(259), 1);
    Select(90, 90, 160, 110);
    Click(100, 100);
    for (int k = 1; k <= 3; ++k) {
        Move(100, 100 + 20 * k);
        Click(100, 100 + 20 * k);
        ASSERT_EQ(Lines(), 1 + k);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + k);
    }
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
    ExpectLines(WindowLines(), {{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 150, 140}, {100, 160, 150, 160}},
                "copies");
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1) << "the undo first resets the copy";
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
}

// A move given up after its drag started, in every way the user can: the
// selection is back where it was, no step is left in the history, and the
// screen holds no drag image.
TEST_F(SelectMoveTest, AMoveGivenUpPutsTheSelectionBackAndLeavesNoStep) {
    struct Way {
        const char* name;
        std::function<void()> give_up;
    };
    const Way ways[] = {
        {"Esc", [this] { module.release(); }},
        {"the menu's reset", [this] { module.on_popup(563); }},
        {"the right button without a menu", [this] { module.on_mouse(WM_RBUTTONDOWN, 0, 230, 140); }},
        {"another command", [this] { module.cancel(); }},
        {"the reset record", [this] { SendRecord(258, CSelectMoveCommand::kReset); }},
        {"undo", [] { ASSERT_EQ(CUndoStack().Undo(), 1); }},
    };
    AddLines(three);
    const auto before = WindowLines();
    // An earlier step of the history, which giving up must not touch.
    ASSERT_EQ(module.start(259), 1);
    Select(90, 90, 160, 110);
    Click(100, 100);
    Click(100, 300);
    ASSERT_EQ(module.cancel(), 1);
    const int steps = CUndoStack::UndoSteps();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_EQ(module.start(258), 1);
        Select(90, 90, 160, 170);
        Click(100, 100);
        ASSERT_EQ(Lines(), 1);
        Move(200, 150);
        way.give_up();
        EXPECT_EQ(CUndoStack::UndoSteps(), steps);
        ASSERT_EQ(Lines(), 4);
        // The three come back (with new ids) after the copy placed before.
        const auto now = WindowLines();
        ExpectLines({now.begin() + 1, now.end()}, before, "back in place");
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    }
    // The history is whole: one undo takes the earlier copy away.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 3);
}

// A base point picked again during a move (a fix 300 click beside every
// line) records and removes nothing more: one undo gives the lines back
// once.
TEST_F(SelectMoveTest, ABasePointPickedAgainDuringAMoveRecordsNothingMore) {
    AddLines(three);
    const auto before = WindowLines();
    ASSERT_EQ(module.start(258), 1);
    Select(90, 90, 160, 170);
    Click(100, 100);
    ASSERT_EQ(module.on_popup(573), 1);
    EXPECT_EQ(Guide(), "基準位置を指定してください。");
    Click(400, 400);  // no line there: a new base point
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(module.on_popup(573), 1);  // the fix off again
    Move(450, 420);
    Click(450, 420);
    ASSERT_EQ(Lines(), 3);
    ExpectLines(WindowLines(), {{150, 120, 200, 120}, {150, 140, 200, 140}, {150, 160, 200, 180}}, "moved");
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ExpectLines(WindowLines(), before, "undone once");
}

// The dialog's parameters: a turn and an offset about the base point, and
// unequal scales that turn circles into polylines; a move given up after
// that gives back the circle.
TEST_F(SelectMoveTest, ParametersTurnScaleAndShiftThePlacement) {
    AddLines({{100, 100, 150, 100}});
    ParameterMode();
    ASSERT_EQ(module.start(258), 1);
    int shown_for = 0;
    SelectMoveDialogHooks().show_dialog = [&](int command) { shown_for = command; };
    EXPECT_EQ(Parameters(0, 1, 1), 0) << "nothing to apply before a base point";

    Select(90, 90, 160, 110);
    Click(100, 100);
    EXPECT_EQ(shown_for, 258);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    EXPECT_EQ(Lines(), 1) << "nothing leaves the drawing before the parameters";
    EXPECT_EQ(Parameters(0, 0, 1), 0) << "a scale of 0 is refused";
    EXPECT_EQ(Parameters(std::nan(""), 1, 1), 0);
    // A quarter turn, twice as long, 10 to the right of the base point (base y up).
    ASSERT_EQ(Parameters(kHalfPi, 2, 2, 10, 0), 1);
    EXPECT_EQ(Lines(), 0);
    Move(300, 200);
    Click(300, 200);
    ASSERT_EQ(Lines(), 1);
    // The base point (100, 100) less the offset lands on the click; the line
    // runs up the window from there, the offset turned and scaled with it.
    ExpectLines(WindowLines(), {{300, 180, 300, 80}}, "turned, scaled, shifted");

    // Unequal scales on a circle: a polyline; given up, the circle is back.
    ASSERT_EQ(module.release(), 1);
    pick.Store(std::vector<CIRL>{Ci(0, B(400, 300).x, B(400, 300).y, 20)});
    pick.GetDataFromList();
    ASSERT_EQ(module.start(258), 1);
    Select(370, 270, 430, 330);
    Click(400, 300);
    ASSERT_EQ(Parameters(0, 2, 1), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    EXPECT_EQ(+CWorkList::obj.num[kObjPoly], 1);
    EXPECT_EQ(+CSingleList::data.pos.count[2], 0) << "the circle left the drawing";
    Move(420, 300);
    ASSERT_EQ(module.release(), 1);
    ASSERT_EQ(+CSingleList::data.pos.count[2], 1);
    struct Probe : CDrawData {
        using CSingleList::GetCircle;
    } probe;
    CIRL c{};
    ASSERT_EQ(probe.GetCircle(0, &c), 1);
    EXPECT_NEAR(c.radius, 20, 1e-9);

    // Parameter mode outlives the command.
    ASSERT_EQ(module.start(259), 1);
    Select(90, 80, 350, 190);
    Click(300, 180);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
}

// The menu's changes of the drag: fix 100 keeps the placement on the
// vertical through the fixed point; the middle cell of the base-point grid
// puts the selection's box centre under the cursor; a line end picked on
// the copy becomes the point under the cursor.
TEST_F(SelectMoveTest, FixesAndBasePointChangesOfTheMenu) {
    AddLines({{100, 100, 150, 100}, {100, 120, 150, 120}});
    ASSERT_EQ(module.start(259), 1);
    Select(90, 90, 160, 130);
    Click(100, 100);
    ASSERT_EQ(module.on_popup(571), 1);
    Click(300, 50);  // the fixed point
    Move(200, 250);
    Click(200, 250);  // placed with the fixed point's x
    ExpectLines({WindowLines()[2]}, {{300, 250, 350, 250}}, "fix 100");
    ASSERT_EQ(module.on_popup(571), 1);  // off again

    int beeps = Beeps();
    EXPECT_EQ(module.on_popup(568), 1);
    EXPECT_EQ(Beeps(), beeps + 1) << "no grid without its dialog";
    SelectMoveDialogHooks().ask_base = [](int* cell) {
        *cell = 4;
        return true;
    };
    ASSERT_EQ(module.on_popup(568), 1);
    Move(400, 400);
    Click(400, 400);
    ExpectLines({WindowLines()[4]}, {{375, 390, 425, 390}}, "box centre under the cursor");

    ASSERT_EQ(module.on_popup(569), 1);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    Click(425, 390);  // the copy's first line's second end
    Move(500, 500);
    Click(500, 500);
    ExpectLines({WindowLines()[6]}, {{450, 500, 500, 500}}, "the picked end under the cursor");
}

// A window around one fitting alone is refused with a beep until the
// fitting placement is in the program; a fitting with a line beside it is
// an ordinary selection.
TEST_F(SelectMoveTest, AFittingAloneIsRefusedAndWithALineIsSelected) {
    CArcObjList fittings;
    B_ARCOBJ param{};
    LINE sides[4];
    const double corners[5][2] = {{300, 300}, {340, 300}, {340, 320}, {300, 320}, {300, 300}};
    for (int k = 0; k < 4; ++k) {
        const DPT a = B(corners[k][0], corners[k][1]);
        const DPT b = B(corners[k + 1][0], corners[k + 1][1]);
        sides[k] = Ln(0, a.x, a.y, b.x, b.y);
        param.corners[k] = a;
    }
    ASSERT_EQ(fittings.MakeArcObject(&param, 4, sides, 0, nullptr), 1);
    pick.GetDataFromList();
    ASSERT_EQ(module.start(258), 1);
    const int beeps = Beeps();
    Select(290, 290, 350, 330);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_EQ(+CWorkList::obj.num[kObjArcObj], 0);

    AddLines({{360, 300, 380, 300}});
    Select(290, 290, 390, 330);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    EXPECT_EQ(+CWorkList::obj.num[kObjArcObj], 1);
    EXPECT_EQ(Beeps(), beeps + 1);
    module.cancel();
    fittings.FreeMemory();
    pick.GetDataFromList();
}

// A pillar standing in a wall: as a move's drag starts the wall is renewed
// without it (its cut closes); the move given up brings the pillar back and
// the wall is cut again.
TEST_F(SelectMoveTest, TheWallAroundAMovedPillarIsRenewedAsTheDragStarts) {
    auto seg = [](double x1, double y1, double x2, double y2) { return Ln(0, x1, y1, x2, y2); };
    B_WALL wall{};
    FRAME1 frame{};
    for (STRAIGHT_SIDE& side : frame.sides) {
        side.lines[0] = seg(0, -5, 100, -5);
        side.lines[1] = seg(0, 5, 100, 5);
        side.lines[2] = seg(0, -5, 0, 5);
        side.lines[3] = seg(100, -5, 100, 5);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    B_PILLAR pillar{};
    std::strcpy(pillar.material, "SRC");
    LINE square[8] = {seg(10, -5, 20, -5), seg(20, -5, 20, 5), seg(20, 5, 10, 5), seg(10, 5, 10, -5)};
    for (int k = 0; k < 4; ++k) square[4 + k] = square[k];
    ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    auto faces = [] {
        double sum = 0;
        const WALL& w = CWallList::data[0];
        for (int i = 0; i < w.line_count; ++i) {
            const LINE& l = w.lines[i];
            if (std::fabs(l.y1 - l.y2) < 1e-9) sum += std::fabs(l.x2 - l.x1);
        }
        return sum;
    };
    CBundleObject().RenewWall(0);
    const double cut = faces();
    pick.GetDataFromList();

    ASSERT_EQ(module.start(258), 1);
    Select(215, 140, 235, 157, 4);  // the pillar wholly inside, the wall not
    ASSERT_EQ(+CWorkList::obj.num[kObjPillar], 1);
    ASSERT_EQ(+CWorkList::obj.num[kObjWall], 0);
    Click(225, 148);
    EXPECT_EQ(+CPillarList::No, 0);
    EXPECT_GT(faces(), cut) << "the wall closed where the pillar stood";
    Move(300, 200);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CPillarList::No, 1);
    EXPECT_NEAR(faces(), cut, 1e-6) << "cut again round the pillar put back";
    CWallList().FreeMemory();
    CPillarList().FreeMemory();
    pick.GetDataFromList();
}

}  // namespace

}  // namespace select_move_test
