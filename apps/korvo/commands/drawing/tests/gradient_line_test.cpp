// The gradient-line command driven through its binding on a recording
// surface: the direction rule of the legs, three clicks or typed lengths
// making the line from the first to the third point as one undo step, the
// legs never kept, the refusals, the dialog's showing and hiding, and what
// a repaint, the right button and the dialog's cancel leave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/gradient_line_command.h"
#include "shared/tests/command_surface_fixture.h"

namespace gradient_line_test {

namespace {

constexpr HWND kWindow = 0x5a49;

class GradientLineTest : public CommandSurfaceTest {
protected:
    GradientLineTest() : CommandSurfaceTest(kWindow, "/home/user/gradient.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ClearUiRecord();  // the cases count the beeps from their own start
        CPenSpec::hfig.colour = 0x00ff00;
        CPenSpec::hfig.layer = 4;
        CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
        ResetGradientLineHooks();
        GradientLineCommandHooks().create = [this] { shows.push_back(-1); };
        GradientLineCommandHooks().show = [this](int mode) { shows.push_back(mode); };
        module = BindModule<CGradientLineCommand>();
        ASSERT_EQ(module.start(131), 1);
        EXPECT_EQ(shows, std::vector<int>{-1}) << "made hidden at the start";
        shows.clear();
    }
    void TearDown() override {
        module.release();
        ResetGradientLineHooks();
        CommandSurfaceTest::TearDown();
    }
    int Length(double length) { return SendRecord(131, 902, &length, sizeof length); }
    // The last line made, in base coordinates.
    LINE Made() { return StoredLine(Lines() - 1); }

    std::vector<int> shows;
};

TEST(GradientLegTest, ALegIsVerticalFrom45DegreesOnAndHorizontalBelow) {
    const DPT a{100, 100};
    const struct {
        double x, y;    // the cursor
        bool vertical;
    } cases[] = {
        {150, 120, false}, {150, 80, false},  {50, 130, false},
        {150, 150, false},  // exactly on a diagonal: horizontal
        {50, 50, false},    {120, 150, true}, {80, 40, true},
        {100, 160, true},   // straight below
        {100, 100, true},   // on the point itself: no direction, vertical
    };
    for (const auto& c : cases) {
        const DPT end = CGradientLineCommand::LegEnd(a, DPT{c.x, c.y});
        if (c.vertical) {
            EXPECT_EQ(end.x, a.x) << c.x << "," << c.y;
            EXPECT_EQ(end.y, c.y) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(end.x, c.x) << c.x << "," << c.y;
            EXPECT_EQ(end.y, a.y) << c.x << "," << c.y;
        }
    }
}

TEST_F(GradientLineTest, ThreeClicksMakeTheLineFromTheFirstToTheThirdPoint) {
    EXPECT_EQ(Guide(), "基準点１を指定して下さい。");
    MoveClick(100, 300);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint2);
    EXPECT_EQ(Guide(), "基準点２を指定して下さい。");
    Move(180, 280);
    Move(200, 310);  // leg 1 horizontal
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "only the last band";
    Click(200, 310);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint3);
    EXPECT_EQ(Guide(), "基準点３を指定して下さい。");
    Move(205, 250);  // leg 2 vertical
    // A repaint: leg 1 drawn again, the band afresh with the next move.
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1) << "leg 1 drawn again";
    }
    EXPECT_EQ(surface.Log().size(), 1u);
    Move(205, 250);
    // Leg 1 and the band, both inverted, so that taking them off gives back
    // what they cross.
    EXPECT_EQ(surface.XorLeft().size(), 2u);
    const int steps = CUndoStack::UndoSteps();
    Click(205, 250);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint1);
    EXPECT_EQ(shows, (std::vector<int>{1, 1, 0}));
    ASSERT_EQ(Lines(), 1) << "the legs are not kept";
    const LINE l = Made();
    EXPECT_NEAR(l.x1, B(100, 300).x, 1e-9);
    EXPECT_NEAR(l.y1, B(100, 300).y, 1e-9);
    EXPECT_NEAR(l.x2, B(200, 250).x, 1e-9);
    EXPECT_NEAR(l.y2, B(200, 250).y, 1e-9);
    EXPECT_EQ(+l.header.colour, 0x00ff00);
    EXPECT_EQ(+l.header.layer, 4);
    EXPECT_NE(+l.header.id, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(GradientLineTest, TypedLengthsKeepTheBandsDirection) {
    const struct {
        const char* what;
        POINT band2, band3;  // where the cursor was for each leg (none: no move)
        bool move2, move3;
        double l2, l3;
        double dx, dy;       // the line, base coordinates from point 1
    } cases[] = {
        {"30 to the right, then 10 up", {260, 150}, {240, 100}, true, true, 30, 10, 30, 10},
        {"left, then down", {150, 150}, {180, 250}, true, true, 30, 10, -30, -10},
        {"no move before typing: along +x", {0, 0}, {0, 0}, false, false, 30, 10, 40, 0},
        {"a negative length counts by its size", {260, 150}, {240, 100}, true, true, -30, 10, 30, 10},
    };
    for (const auto& c : cases) {
        const int32_t lines = Lines();
        MoveClick(210, 148);
        const DPT p1 = CGradientLineCommand::Point(0);
        if (c.move2) Move(c.band2.x, c.band2.y);
        ASSERT_EQ(Length(c.l2), 1) << c.what;
        EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint3) << c.what;
        if (c.move3) Move(c.band3.x, c.band3.y);
        ASSERT_EQ(Length(c.l3), 1) << c.what;
        EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint1) << c.what;
        ASSERT_EQ(Lines(), lines + 1) << c.what;
        const LINE l = Made();
        EXPECT_NEAR(l.x1, p1.x, 1e-9) << c.what;
        EXPECT_NEAR(l.y1, p1.y, 1e-9) << c.what;
        EXPECT_NEAR(l.x2 - l.x1, c.dx, 1e-9) << c.what;
        EXPECT_NEAR(l.y2 - l.y1, c.dy, 1e-9) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
    }
    // Before a first point a length changes nothing.
    EXPECT_EQ(Length(5), 1);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint1);
}

TEST_F(GradientLineTest, ALineWithoutLengthOrALengthThatIsNoneIsRefused) {
    MoveClick(100, 100);
    MoveClick(100, 100);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint3) << "waits for another third point";
    for (double bad : {0.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(Length(bad), 1);
        EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint3);
    }
    EXPECT_EQ(Beeps(), 4);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(SendRecord(131, 914), 1);
    EXPECT_EQ(SendRecord(131, 901), 0);
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(module.on_popup(566), 0);
}

TEST_F(GradientLineTest, TheRightButtonResetsAndTheDialogsCancelEndsTheCommand) {
    MoveClick(100, 300);
    Move(200, 310);
    Click(200, 310);
    Move(205, 250);
    RightClick(205, 250);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint1);
    EXPECT_EQ(shows.back(), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(+CWorkList::data.mode, 131);
    MoveClick(100, 300);
    Move(150, 200);
    EXPECT_EQ(SendRecord(131, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Lines(), 0);
}

}  // namespace

}  // namespace gradient_line_test
