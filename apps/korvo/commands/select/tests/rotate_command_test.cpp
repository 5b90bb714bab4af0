// The rotate move and copy driven through the module's binding as the
// dispatcher's routers drive it, with the drawing window on a recording
// surface: the free turn and its axis lock, the series of free copies, the
// dialog's angle and count with their checks before any turn, the pen's
// attributes, the shifted centre, and the cancel that leaves no image.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "select/rotate_command.h"
#include "select/tests/selection_scene.h"

namespace rotate_command_test {

namespace {

constexpr HWND kWindow = 0x5e2d;
constexpr double kPi = 3.1415926535898;
using Ends = std::array<double, 4>;

class RotateCommandTest : public SelectionSceneTest {
protected:
    RotateCommandTest() : SelectionSceneTest(kWindow, "/home/user/rotate.zem") {}

    void SetUp() override {
        SelectionSceneTest::SetUp();
        ResetRotateHooks();
        RotateDialogHooks().show_dialog = [this](int command, const DPT& base) {
            shown_for = command;
            shown_base = base;
        };
        RotateDialogHooks().popup = [this](int, int, const RotatePopupState& state) {
            popup = state;
            ++menus;
            return 1;
        };
        module = BindModule<CRotateCommand>();
    }
    void TearDown() override {
        module.release();
        if (rotate_command::ParameterMode()) module.on_popup(562);
        ResetRotateHooks();
        SelectionSceneTest::TearDown();
    }

    // Lines given in window coordinates, ids from 101, with no history.
    void Scene(const std::vector<Ends>& ends) {
        AddLines(ends);
        CUndoStack::FreeMemory(kWindow);
    }
    // The drawing's lines in window coordinates, each from its left (then
    // upper) end, sorted, rounded to 1e-6.
    std::vector<Ends> SortedLines() {
        std::vector<Ends> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            Ends e{l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2};
            for (double& v : e) v = std::round(v * 1e6) / 1e6 + 0.0;
            if (std::make_pair(e[2], e[3]) < std::make_pair(e[0], e[1])) e = {e[2], e[3], e[0], e[1]};
            out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Ends> Sorted(std::vector<Ends> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // A decide of the dialog: centre (window point), angle in degrees.
    int Decide(int code, double cx, double cy, double degrees, int32_t count) {
        ROTATE_PARAM p{};
        p.base = B(cx, cy);
        p.centre = p.base;
        p.count = count;
        p.angle = degrees / 180 * kPi;
        DDE_BUF r = DialogRecord(module_command, code, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    void ExpectUndoRedo(const std::vector<Ends>& before, const std::vector<Ends>& after, int steps) {
        EXPECT_EQ(CUndoStack::UndoSteps(), steps);
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            for (int s = 0; s < steps; ++s) ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(SortedLines(), before) << "undone " << round;
            for (int s = 0; s < steps; ++s) ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(SortedLines(), after) << "redone " << round;
        }
    }

    // A horizontal line from (100, 100) to (150, 100).
    const std::vector<Ends> one{{100, 100, 150, 100}};
    int module_command = 255;
    int shown_for = 0;
    DPT shown_base{};
    RotatePopupState popup{};
    int menus = 0;
};

TEST_F(RotateCommandTest, ContractAnswersAndGuides) {
    EXPECT_EQ(module.start(256), 0);
    ASSERT_EQ(module.start(254), 1);
    EXPECT_EQ(+CWorkList::data.mode, 254);
    EXPECT_EQ(module.on_mouse(514, 0, 1, 1), 0);
    EXPECT_EQ(module.on_popup(590), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    Scene(one);
    Select(90, 90, 160, 110);
    EXPECT_EQ(rotate_command::Step(), 3);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    Click(100, 100);
    EXPECT_EQ(Guide(), "マウスを移動して任意の位置で左ボタンを押してください。");
    module.on_mouse(516, 0, 100, 100);
    EXPECT_EQ(menus, 1) << "a pending free move opens the menu";
    EXPECT_EQ(popup.command, 254);
    EXPECT_FALSE(popup.empty);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(rotate_command::Step(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// The free move: the selection follows the cursor turned about the base
// point, locked to the axes within five pixels; the click turns it, the
// records keep their ids, one undo step.
TEST_F(RotateCommandTest, AFreeMoveTurnsByTheCursorsDirectionLockedNearTheAxes) {
    struct Case {
        int x, y;  // the last move and click, the base point being (100, 100)
        std::vector<Ends> after;
    };
    const Case cases[] = {
        {100, 40, {{100, 50, 100, 100}}},   // straight up: a quarter turn
        {103, 40, {{100, 50, 100, 100}}},   // three pixels off: locked
        {40, 104, {{50, 100, 100, 100}}},   // to the left: a half turn
        {150, 50, {{100, 100, 100 + 50 / std::sqrt(2.0), 100 - 50 / std::sqrt(2.0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Scene(one);
        ASSERT_EQ(module.start(254), 1);
        Select(90, 90, 160, 110);
        Click(100, 100);
        Move(c.x + 20, c.y + 20);
        Move(c.x, c.y);
        EXPECT_FALSE(surface.XorLeft().empty()) << "the turned image follows";
        module.on_mouse(513, 0, c.x, c.y);
        std::vector<Ends> want = c.after;
        for (Ends& e : want) {
            for (double& v : e) v = std::round(v * 1e6) / 1e6 + 0.0;
            if (std::make_pair(e[2], e[3]) < std::make_pair(e[0], e[1])) e = {e[2], e[3], e[0], e[1]};
        }
        EXPECT_EQ(SortedLines(), want);
        EXPECT_EQ(Lines(), 1) << "moved, not copied";
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(rotate_command::Step(), 1);
        ExpectUndoRedo(one, want, 1);
    }
}

// Free copies: each click adds a copy of the same selection about the same
// base point as its own step; the right button ends the series.
TEST_F(RotateCommandTest, FreeCopiesRepeatUntilTheRightButton) {
    Scene(one);
    ASSERT_EQ(module.start(255), 1);
    Select(90, 90, 160, 110);
    Click(100, 100);
    Move(100, 40);
    module.on_mouse(513, 0, 100, 40);
    EXPECT_EQ(rotate_command::Step(), 6);
    Move(40, 100);
    module.on_mouse(513, 0, 40, 100);
    Move(60, 60);
    module.on_mouse(516, 0, 60, 60);
    EXPECT_EQ(rotate_command::Step(), 1);
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    const std::vector<Ends> want = Sorted({{100, 100, 150, 100}, {100, 50, 100, 100}, {50, 100, 100, 100}});
    EXPECT_EQ(SortedLines(), want);
    ExpectUndoRedo(one, want, 2);
}

// The dialog's decide: copies at multiples of the angle, stopping before a
// full turn; a move turns once whatever the count; one undo step each.
TEST_F(RotateCommandTest, ParameterDecideMakesCopiesBeforeAFullTurnAsOneStep) {
    struct Case {
        int command;
        double degrees;
        int32_t count;
        std::vector<Ends> after;
        const char* what;
    };
    const Ends up{100, 50, 100, 100}, left{50, 100, 100, 100}, down{100, 100, 100, 150};
    const Case cases[] = {
        {255, 90, 10, {one[0], up, left, down}, "three copies: the fourth multiple is a full turn"},
        {255, 0, 3, {one[0], one[0], one[0], one[0]}, "three copies on top"},
        {255, -90, 2, {one[0], down, left}, "clockwise"},
        {255, 90, 0, {one[0], up}, "a count below 1 makes one"},
        {254, 90, 10, {up}, "a move turns once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(one);
        if (!rotate_command::ParameterMode()) module.on_popup(562);
        ASSERT_EQ(module.start(c.command), 1);
        module_command = c.command;
        Select(90, 90, 160, 110);
        Click(100, 100);
        EXPECT_EQ(shown_for, c.command);
        EXPECT_EQ(rotate_command::Step(), 4);
        EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
        ASSERT_EQ(Decide(901, 100, 100, c.degrees, c.count), 1);
        EXPECT_EQ(rotate_command::Step(), 1);
        const std::vector<Ends> want = Sorted(c.after);
        EXPECT_EQ(SortedLines(), want);
        if (c.command == 254) {
            EXPECT_EQ(Lines(), 1) << "moved, not copied";
        }
        ExpectUndoRedo(one, want, 1);
    }
}

// The count and the angle are checked before anything turns: a count
// above 1,000, a count the loop could not end, an angle that is not a
// number or a full turn are refused with a beep and change nothing; a tiny
// angle with the largest count ends after 1,000 copies.
TEST_F(RotateCommandTest, CountAndAngleAreCheckedBeforeTheLoop) {
    struct Case {
        double degrees;
        int32_t count;
        int copies;  // -1: refused
    };
    const Case cases[] = {
        {90, 1001, -1},
        {1e-9, std::numeric_limits<int32_t>::max(), -1},
        {std::numeric_limits<double>::quiet_NaN(), 3, -1},
        {std::numeric_limits<double>::infinity(), 3, -1},
        {360, 1, -1},
        {-400, 1, -1},
        {1e-9, 1000, 1000},
    };
    module.on_popup(562);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " x" + std::to_string(c.count));
        Scene(one);
        ASSERT_EQ(module.start(255), 1);
        Select(90, 90, 160, 110);
        Click(100, 100);
        const int beeps = Beeps();
        const int result = Decide(901, 100, 100, c.degrees, c.count);
        if (c.copies < 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Beeps(), beeps + 1);
            EXPECT_EQ(Lines(), 1);
            EXPECT_EQ(CUndoStack::UndoSteps(), 0);
            EXPECT_EQ(rotate_command::Step(), 4) << "the dialog's values can be mended";
            module.on_popup(563);
        } else {
            EXPECT_EQ(Lines(), 1 + c.copies);
            EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        }
    }
}

// "選択属性" gives every copy the pen's layer and colour and keeps its
// group; "対称点表示" moves the centre by the shifts (y subtracted).
TEST_F(RotateCommandTest, PenAttributesAndTheShiftedCentre) {
    module.on_popup(562);
    Scene(one);
    ASSERT_EQ(module.start(255), 1);
    Select(90, 90, 160, 110);
    Click(100, 100);
    ROTATE_PARAM p{};
    p.base = B(100, 100);
    p.move_x = 10;
    p.move_y = 10;
    p.centre = DPT{p.base.x + 10, p.base.y - 10};
    DDE_BUF r = DialogRecord(255, rotate_command::kShowCentre, &p, sizeof p);
    r.kind = 7;
    ASSERT_EQ(module.on_command(&r), 1);
    EXPECT_EQ(rotate_command::Step(), 4);

    CPenSpec::hfig.colour = 0x0000ff;
    CPenSpec::hfig.layer = 1;
    CPenSpec::hfig.group = 0;
    ASSERT_EQ(Decide(902, 110, 110, 180, 1), 1);
    ASSERT_EQ(Lines(), 2);
    const LINE copy = StoredLine(1);
    EXPECT_EQ(+copy.header.colour, 0x0000ff);
    EXPECT_EQ(+copy.header.layer, 1);
    EXPECT_EQ(+copy.header.group, 0);
    // Turned a half turn about (110, 110).
    EXPECT_NEAR(copy.x1 + 210, 120, 1e-9);
    EXPECT_NEAR(148.5 - copy.y1, 120, 1e-9);
    EXPECT_EQ(+StoredLine(0).header.colour, 0x00ff00);
}

// Cancel in every step leaves no band, image, mark or selection; the
// parameter mode survives a new start.
TEST_F(RotateCommandTest, CancelLeavesNothingAndTheParameterModeStays) {
    Scene(one);
    ASSERT_EQ(module.start(254), 1);
    Click(90, 90);
    Move(160, 110);
    module.cancel();
    EXPECT_TRUE(surface.XorLeft().empty()) << "band";
    Select(90, 90, 160, 110);
    Click(100, 100);
    Move(100, 40);
    module.cancel();
    EXPECT_TRUE(surface.XorLeft().empty()) << "free image";
    EXPECT_EQ(rotate_command::Step(), 1);
    EXPECT_EQ(pick.ExistData(), 0);
    EXPECT_EQ(SortedLines(), one);

    module.on_popup(562);
    ASSERT_EQ(module.start(255), 1);
    EXPECT_TRUE(rotate_command::ParameterMode());
    Select(90, 90, 160, 110);
    Click(100, 100);
    EXPECT_EQ(shown_for, 255);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace

}  // namespace rotate_command_test
