// The mirror command driven through the module's binding as the
// dispatcher's routers drive it (a fresh object per call), with the drawing
// window on a recording surface: the selection by rectangle, the symmetry
// line by two points, by a line of the drawing and by parameter records,
// the preview, the right button, the commit as a move or a copy and its
// undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "shared/tests/command_surface_fixture.h"
#include "drawing/figure_command.h"
#include "drawing/mirror_command.h"
#include "platform/wnd.h"

namespace mirror_command_test {

namespace {

constexpr HWND kWindow = 0x5a18;
constexpr double kHalfPi = 1.5707963267949;

class MirrorCommandTest : public CommandSurfaceTest {
protected:
    MirrorCommandTest() : CommandSurfaceTest(kWindow, "/home/user/mirror.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetMirrorHooks();
        module = BindModule<CMirrorCommand>();
    }
    void TearDown() override {
        module.release();
        if (parameter_mode_) module.on_popup(562);
        ResetMirrorHooks();
        CommandSurfaceTest::TearDown();
    }

    // A line of the drawing given in window coordinates; its id.
    int32_t AddLine(double x1, double y1, double x2, double y2) {
        LINE l{};
        l.header.colour = 0x00ff00;
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
        CFigureCommand commit;
        return commit.AddLineToDrawing(&l);
    }
    void Move(int x, int y) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, 0, x, y);
    }
    void Click(int x, int y, unsigned flags = 0) {
        Move(x, y);
        module.on_mouse(WM_LBUTTONDOWN, flags, x, y);
    }
    // The selection rectangle between two window points.
    void Select(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        Click(x1, y1);
        Move(x2, y2);
        Click(x2, y2, flags);
    }
    void ParameterMode() {
        ASSERT_EQ(module.on_popup(562), 1);
        parameter_mode_ = true;
    }
    int Parameters(int code, double ax, double ay, double inclination, int length = 72) {
        DDE_BUF r{};
        r.length = length;
        r.command = 250;
        r.code = code;
        r.kind = 7;
        const double values[7] = {0, 0, 0, 0, ax, ay, inclination};
        std::memcpy(r.payload, values, sizeof values);
        return module.on_command(&r);
    }
    std::string Guide() {
        char text[200] = "";
        module.get_guide(text);
        return text;
    }

    static void ExpectEnds(const LINE& l, const DPT& a, const DPT& b, const char* what) {
        EXPECT_NEAR(l.x1, a.x, 1e-9) << what;
        EXPECT_NEAR(l.y1, a.y, 1e-9) << what;
        EXPECT_NEAR(l.x2, b.x, 1e-9) << what;
        EXPECT_NEAR(l.y2, b.y, 1e-9) << what;
    }

private:
    bool parameter_mode_ = false;
};

TEST_F(MirrorCommandTest, ContractAnswersAndGuides) {
    EXPECT_EQ(module.start(108), 0);
    EXPECT_EQ(module.start(251), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 251);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 10, 10), 0);
    EXPECT_EQ(module.on_popup(570), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");

    AddLine(100, 100, 150, 100);
    Select(90, 90, 160, 110);
    EXPECT_EQ(Guide(), "対称線の始点又は、対称線を指定してください");
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    EXPECT_EQ(module.on_command(&other), 0);
    other.code = CMirrorCommand::kExclusion;
    EXPECT_EQ(module.on_command(&other), 1);
    Click(300, 40);
    EXPECT_EQ(Guide(), "対称線の終点を指定してください");
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
}

TEST_F(MirrorCommandTest, TwoPointAxisCopiesWithAStraightenedPreview) {
    AddLine(100, 100, 150, 100);
    ASSERT_EQ(module.start(251), 1);
    Select(90, 90, 160, 110);
    ASSERT_EQ(Guide(), "対称線の始点又は、対称線を指定してください");
    const int steps = CUndoStack::UndoSteps();

    Click(300, 40);  // no line and nothing to snap to: the first point
    Move(360, 200);
    Move(303, 220);  // within 5 pixels: a vertical axis through x = 300
    // Every move took its previous image off: one line and the mirrored copy remain inverted.
    EXPECT_FALSE(surface.XorLeft().empty());
    Click(303, 220);

    ASSERT_EQ(Lines(), 2);
    ExpectEnds(StoredLine(0), B(100, 100), B(150, 100), "original");
    ExpectEnds(StoredLine(1), B(500, 100), B(450, 100), "copy");
    EXPECT_NE(StoredLine(1).header.id, StoredLine(0).header.id);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");  // ready for the next selection
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 251);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(MirrorCommandTest, ALineOfTheDrawingMirrorsAtOnceAndAMoveReplacesTheSelection) {
    AddLine(100, 100, 150, 130);
    AddLine(300, 20, 300, 280);  // the symmetry line, outside the selection
    ASSERT_EQ(module.start(251), 1);
    ASSERT_EQ(module.on_popup(560), 1);  // the copy turned into a move before the selection
    Select(90, 90, 160, 140);
    const int steps = CUndoStack::UndoSteps();
    Move(300, 150);  // the candidate line is offered
    Click(300, 150);

    ASSERT_EQ(Lines(), 2);
    ExpectEnds(StoredLine(0), B(500, 100), B(450, 130), "moved in place");
    ExpectEnds(StoredLine(1), B(300, 20), B(300, 280), "axis untouched");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(Lines(), 2);
    int originals = 0;
    for (int32_t i = 0; i < Lines(); ++i) {
        const LINE l = StoredLine(i);
        if (std::fabs(l.x1 - B(100, 100).x) < 1e-9 && std::fabs(l.y2 - B(150, 130).y) < 1e-9) ++originals;
    }
    EXPECT_EQ(originals, 1);
}

TEST_F(MirrorCommandTest, RightButtonStepsBack) {
    AddLine(100, 100, 150, 100);
    ASSERT_EQ(module.start(250), 1);
    // During the selection rectangle: the first corner is dropped.
    Click(90, 90);
    Move(160, 110);
    RightClick(160, 110);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);

    // During the preview: back to the axis's first point, the selection kept
    // and the preview off the screen.
    Select(90, 90, 160, 110);
    const size_t shown = surface.XorLeft().size();
    Click(300, 40);
    Move(360, 200);
    RightClick(360, 200);
    EXPECT_EQ(Guide(), "対称線の始点又は、対称線を指定してください");
    EXPECT_EQ(surface.XorLeft().size(), shown);
    Click(300, 40);
    Move(300, 200);
    Click(300, 200);
    ExpectEnds(StoredLine(0), B(500, 100), B(450, 100), "moved after the step back");

    // With no rubber band and no menu to show, the command resets.
    AddLine(100, 100, 150, 100);
    Select(90, 90, 160, 110);
    EXPECT_EQ(Guide(), "対称線の始点又は、対称線を指定してください");
    RightClick(200, 200);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 250);
}

TEST_F(MirrorCommandTest, ParameterRecordsCommitAboutTheGivenAxis) {
    AddLine(100, 100, 150, 100);
    ParameterMode();
    ASSERT_EQ(module.start(251), 1);
    int shown_for = 0;
    DPT shown_base{};
    MirrorDialogHooks().show_dialog = [&](int command, const DPT& base) {
        shown_for = command;
        shown_base = base;
    };
    // Codes 901/902 without a selection only reset the step.
    EXPECT_EQ(Parameters(CMirrorCommand::kSameAttributes, 0, 0, kHalfPi), 1);
    EXPECT_EQ(Lines(), 1);

    Select(90, 90, 160, 110);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    Click(120, 200);
    EXPECT_EQ(shown_for, 251);
    EXPECT_NEAR(shown_base.x, B(120, 200).x, 1e-9);
    EXPECT_NEAR(shown_base.y, B(120, 200).y, 1e-9);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");

    // Records that are cut short or carry no number change nothing.
    const DPT axis = B(300, 0);
    EXPECT_EQ(Parameters(CMirrorCommand::kPenAttributes, axis.x, axis.y, kHalfPi, 60), 0);
    EXPECT_EQ(Parameters(CMirrorCommand::kPenAttributes, std::numeric_limits<double>::quiet_NaN(), axis.y,
                         kHalfPi),
              0);
    EXPECT_EQ(Parameters(CMirrorCommand::kShowAxis, axis.x, axis.y, kHalfPi), 1);
    CPenSpec::hfig.colour = 0x0000ff;
    EXPECT_EQ(Parameters(CMirrorCommand::kPenAttributes, axis.x, axis.y, kHalfPi), 1);
    ASSERT_EQ(Lines(), 2);
    const LINE copy = StoredLine(1);
    ExpectEnds(copy, B(500, 100), B(450, 100), "copy");
    EXPECT_EQ(static_cast<int>(copy.header.colour), 0x0000ff);  // 902: the pen's attributes

    // Parameter mode outlives the run of the command.
    ASSERT_EQ(module.release(), 1);
    ASSERT_EQ(module.start(250), 1);
    Select(90, 90, 160, 110);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
}

}  // namespace

}  // namespace mirror_command_test
