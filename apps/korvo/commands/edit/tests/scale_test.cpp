// The scale change driven through the module's binding on the recording
// surface: the factor stepped by the spin records from 1 (enlarging
// applies it, reducing its reciprocal), the preview, the commit over the
// selection's records as one undo step, and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "edit/scale_command.h"
#include "shared/tests/command_surface_fixture.h"
#include "platform/wnd.h"

namespace scale_test {

namespace {

constexpr HWND kWindow = 0x5a5a;

using Ends = std::array<double, 4>;

class ScaleTest : public CommandSurfaceTest {
protected:
    ScaleTest() : CommandSurfaceTest(kWindow, "/home/user/scale.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetScaleHooks();
        ScaleDialogHooks().show_dialog = [this](int command) { shown_for = command; };
        module = BindModule<CScaleCommand>();
    }
    void TearDown() override {
        module.release();
        ResetScaleHooks();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // Lines of the drawing in base coordinates (ids 101 on).
    void AddLines(const std::vector<Ends>& ends) {
        std::vector<LINE> lines;
        for (const Ends& e : ends) {
            LINE l = Ln(0, e[0], e[1], e[2], e[3]);
            l.header.id = 101 + static_cast<int32_t>(lines.size());
            l.header.colour = 0x00ff00;
            l.header.line_kind = 1;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    void Move(int x, int y) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, 0, x, y);
    }
    void Click(int x, int y) {
        Move(x, y);
        module.on_mouse(WM_LBUTTONDOWN, 0, x, y);
    }
    // The window over every line, then the base point at base (0, 0).
    void SelectAndBase() {
        Click(200, 80);
        Move(300, 160);
        Click(300, 160);
        Click(210, 148);  // base (0, 0.5)
    }
    int Spin(int code, double step) {
        DDE_BUF r = DialogRecord(shown_for, code, &step, sizeof step);
        r.kind = 8;
        return module.on_command(&r);
    }
    int Decide() { return Spin(CScaleCommand::kDecide, 1); }
    std::vector<Ends> BaseLines() {
        std::vector<Ends> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back({l.x1, l.y1, l.x2, l.y2});
        }
        return out;
    }
    // `lines` scaled by f about base (0, 0.5).
    static std::vector<Ends> Scaled(const std::vector<Ends>& lines, double f) {
        std::vector<Ends> out;
        for (const Ends& e : lines) {
            out.push_back({e[0] * f, 0.5 + (e[1] - 0.5) * f, e[2] * f, 0.5 + (e[3] - 0.5) * f});
        }
        return out;
    }
    static void ExpectLines(const std::vector<Ends>& got, const std::vector<Ends>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << what << " line " << i << " " << k;
        }
    }

    const std::vector<Ends> two{{10, 10, 40, 10}, {10, 20, 30, 40}};
    int shown_for = 0;
};

// The spin's records and the factor they reach; the commit applies the
// factor (enlarge) or its reciprocal (reduce) about the base point.
TEST_F(ScaleTest, TheSpinStepsTheFactorFromOne) {
    struct Row {
        int command;
        double step;
        std::vector<int> spins;
        float factor;
        double applied;
    };
    const int up = CScaleCommand::kUp, down = CScaleCommand::kDown;
    const Row rows[] = {
        {304, 1, {up}, 2, 2},
        {304, 1, {up, up}, 3, 3},
        {304, 1, {up, down}, 1, 1},
        {304, 1, {down}, 1, 1},  // from 1 one down gives 0, which becomes 1 again
        {304, 0.5, {up, up, up}, 2.5, 2.5},
        {305, 1, {up}, 2, 0.5},
        {305, 0.25, {up, up, down}, 1.25, 0.8},
    };
    for (const Row& row : rows) {
        AddLines(two);
        const auto before = BaseLines();
        ASSERT_EQ(module.start(row.command), 1);
        SelectAndBase();
        ASSERT_EQ(shown_for, row.command);
        EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
        for (int code : row.spins) ASSERT_EQ(Spin(code, row.step), 1);
        EXPECT_FLOAT_EQ(CScaleCommand::Factor(), row.factor) << row.command << " " << row.spins.size();
        ExpectLines(BaseLines(), before, "the preview leaves the drawing alone");
        ASSERT_EQ(Decide(), 1);
        ExpectLines(BaseLines(), Scaled(before, row.applied), "committed");
        EXPECT_EQ(Lines(), 2) << "the records are overwritten in place";
        EXPECT_EQ(CScaleCommand::Factor(), 0.0f);
        EXPECT_EQ(Guide(), "範囲指定を行ってください。");
        EXPECT_TRUE(surface.XorLeft().empty()) << "no base mark left";
    }
}

// One commit is one undo step: undone and redone twice.
TEST_F(ScaleTest, ACommitIsOneUndoStep) {
    AddLines(two);
    const auto before = BaseLines();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(304), 1);
    SelectAndBase();
    ASSERT_EQ(Spin(CScaleCommand::kUp, 1), 1);
    ASSERT_EQ(Decide(), 1);
    const auto doubled = Scaled(before, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        ExpectLines(BaseLines(), before, "undone");
        ASSERT_EQ(undo.Redo(), 1);
        ExpectLines(BaseLines(), doubled, "redone");
    }
}

// "決定" before any spin changes nothing and records nothing; so does a
// spin whose step is not a sound positive number, or whose factor would
// leave single precision, each with a beep.
TEST_F(ScaleTest, NothingChangesWithoutASoundSpin) {
    AddLines(two);
    const auto before = BaseLines();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(304), 1);
    SelectAndBase();
    ASSERT_EQ(Decide(), 1);
    ExpectLines(BaseLines(), before, "decide before a spin");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");

    const int beeps = Beeps();
    // 1 + 1e300 is no single-precision number.
    const double bad[] = {0, -1, std::nan(""), HUGE_VAL, 1e300};
    for (double step : bad) ASSERT_EQ(Spin(CScaleCommand::kUp, step), 1);
    EXPECT_EQ(Beeps(), beeps + 5);
    EXPECT_EQ(CScaleCommand::Factor(), 0.0f);
    ASSERT_EQ(module.cancel(), 1);
    ExpectLines(BaseLines(), before, "unchanged");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// "縮小" chosen after a preview keeps the preview; the next spin applies
// the reciprocal.
TEST_F(ScaleTest, TheMenusSwitchAppliesAtTheNextSpin) {
    AddLines(two);
    const auto before = BaseLines();
    ASSERT_EQ(module.start(304), 1);
    SelectAndBase();
    ASSERT_EQ(Spin(CScaleCommand::kUp, 1), 1);
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 304) << "the mode keeps the started id";
    ASSERT_EQ(Spin(CScaleCommand::kUp, 1), 1);
    ASSERT_EQ(Decide(), 1);
    ExpectLines(BaseLines(), Scaled(before, 1.0 / 3), "the reciprocal of 3");
}

// Exclusion drops figures from a selection at rest; a reset while its
// rectangle is half drawn ends it with the rectangle, and the right button
// drops the rectangle alone.
TEST_F(ScaleTest, ExclusionAndTheResetOfAHalfDrawnRectangle) {
    AddLines(two);
    ASSERT_EQ(module.start(304), 1);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。") << "no exclusion before a selection";
    SelectAndBase();
    ASSERT_EQ(Spin(CScaleCommand::kUp, 1), 1);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    // The sloping line alone: base (10, 20)-(30, 40) is window (220, 128.5)-(240, 108.5).
    Click(215, 100);
    Move(245, 133);
    Click(245, 133);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    // The removal paints over its band in the background's colour.
    const size_t painted_over = surface.XorLeft().size();
    Click(215, 100);
    Move(245, 133);
    module.on_mouse(WM_RBUTTONDOWN, 0, 245, 133);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。") << "the right button drops the rectangle";
    // Back to the smaller selection: a new base point starts from factor 1.
    ASSERT_EQ(module.on_popup(563), 1);
    Click(210, 148);
    EXPECT_EQ(CScaleCommand::Factor(), 0.0f) << "no older factor shown";
    ASSERT_EQ(Spin(CScaleCommand::kUp, 1), 1);
    EXPECT_FLOAT_EQ(CScaleCommand::Factor(), 2);
    ASSERT_EQ(module.on_popup(563), 1);
    Click(215, 100);
    Move(245, 133);
    ASSERT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。") << "the reset ends the exclusion";
    EXPECT_EQ(surface.XorLeft().size(), painted_over) << "no mark or band left";
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
}

TEST_F(ScaleTest, ContractAnswers) {
    EXPECT_EQ(module.start(306), 0);
    ASSERT_EQ(module.start(305), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 305);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 1, 1), 0);
    EXPECT_EQ(module.on_popup(590), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
}

}  // namespace

}  // namespace scale_test
