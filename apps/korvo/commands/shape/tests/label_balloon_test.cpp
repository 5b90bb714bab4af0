// Labels and balloons driven through the module's binding as the routers
// drive them, on a recording surface: the leader's direction snap, the
// annotation committed as one element and one undo step, the text sizes of
// a balloon and of a scaled group, the steps and their guides, the refusals,
// the feedback taken off at Esc, and a leader of 250 clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "balloonset/balloonset.h"
#include "labelset/labelset.h"
#include "PenSpec/PenSpec.h"
#include "shape/label_balloon_command.h"
#include "shape/leader_entry.h"
#include "shared/tests/command_surface_fixture.h"

namespace label_balloon_test {

namespace {

constexpr HWND kWindow = 0x5b61;
constexpr double kPi = 3.1415926535898;
constexpr double kDeg = kPi / 180;

LABEL_PARAM Parameters(const char* text, double width = 3, double height = 3) {
    LABEL_PARAM p{};
    p.arrow_kind = 6;
    p.char_width = width;
    p.char_height = height;
    p.spacing = 0;
    p.arrow_size = 1;
    p.radius = 2.5;
    std::strncpy(p.text, text, sizeof p.text - 1);
    return p;
}

class LabelBalloonTest : public CommandSurfaceTest {
protected:
    LabelBalloonTest() : CommandSurfaceTest(kWindow, "/home/user/labels.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x0000ff;
        std::memset(&CPenSpec::_pen, 0, sizeof CPenSpec::_pen);
        saved_scale_ = CZemInfo::_tbl->group[0].scale_x;
        ResetLabelBalloonHooks();
        LabelBalloonDialogHooks().show = [this](int id) { shown.push_back(id); };
        LabelBalloonDialogHooks().hide = [this] { ++hidden; };
        LabelBalloonDialogHooks().popup = [this](int, int, int id) {
            popups.push_back(id);
            return 1;
        };
        module = BindModule<CLabelBalloonCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        ResetLabelBalloonHooks();
        CLabelList().FreeMemory();
        CBalloonList().FreeMemory();
        std::memset(&CPenSpec::_pen, 0, sizeof CPenSpec::_pen);
        CZemInfo::_tbl->group[0].scale_x = saved_scale_;
        CommandSurfaceTest::TearDown();
    }

    void StartWith(int id, const LABEL_PARAM& p) {
        ASSERT_EQ(module.start(id), 1);
        ASSERT_EQ(SendRecord(id, 902, &p, sizeof p), 1);
        ASSERT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepLeader);
    }
    // A leader through the window points, ended with the right button.
    void Leader(const std::vector<POINT>& points) {
        for (const POINT& p : points) MoveClick(p.x, p.y);
        RightClick(points.back().x, points.back().y);
    }

    std::vector<int> shown;
    std::vector<int> popups;
    int hidden = 0;

private:
    double saved_scale_ = 1;
};

// Directions near a multiple of the step snap to it within 5 degrees, each
// candidate tried as itself and then negated; others stay.
TEST(LeaderSnap, DirectionsSnapToWholeStepsWithinFiveDegrees) {
    struct Case {
        double degrees;
        double step;
        double expected;
    } cases[] = {
        {34, 15, 30},   {26, 15, 30},   {36, 15, 36},   {-177, 15, -180}, {177, 15, 180},
        {2, 15, 0},     {-47, 15, -45}, {64, 30, 60},   {20, 30, 20},     {-119, 30, -120},
        {95, 30, 90},   {100, 30, 100},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SnapLeaderAngle(c.degrees * kDeg, c.step * kDeg) / kDeg, c.expected, 1e-9)
            << c.degrees << " by " << c.step;
    }
}

// The moving point keeps the cursor's distance whatever the snap did, and
// the arrowhead follows only the first segment.
TEST(LeaderSnap, TheMovingPointKeepsTheCursorsDistance) {
    CLeader leader;
    leader.SetArrow(6, 1, H_FIG{});
    leader.Fix(DPT{0, 0});
    const double a = 34 * kDeg;
    leader.MoveTo(DPT{10 * std::cos(a), 10 * std::sin(a)}, 15 * kDeg);
    const DPT m = leader.Points().back();
    EXPECT_NEAR(std::hypot(m.x, m.y), 10, 1e-9);
    EXPECT_NEAR(std::atan2(m.y, m.x), 30 * kDeg, 1e-12);
    const ARROW first = leader.Arrow();
    EXPECT_GT(+first.line_count + first.point_count, 0) << "the arrowhead on the origin";
    EXPECT_DOUBLE_EQ(first.tip2.x, m.x);
    leader.Fix(DPT{});
    leader.MoveTo(DPT{20, -40}, 15 * kDeg);
    EXPECT_DOUBLE_EQ(leader.Arrow().tip2.x, m.x) << "later segments leave the arrowhead";
    EXPECT_EQ(leader.Fixed(), 2);
}

TEST_F(LabelBalloonTest, ALabelIsOneElementAndOneUndoStepWithItsLeaderArrowAndText) {
    StartWith(132, Parameters("ABC"));
    EXPECT_EQ(Guide(), "引き出し元の位置指定してください。");
    MoveClick(100, 100);
    EXPECT_EQ(Guide(), "引き出し先の位置指定してください。");
    MoveClick(140, 100);
    EXPECT_EQ(Guide(), "引き出し先の位置指定してください、位置指定が終わったら右ボタンを押して下さい。");
    MoveClick(160, 80);
    RightClick(160, 80);
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepText);
    EXPECT_EQ(Guide(), "文字位置を指定してください。");
    Move(170, 70);
    Click(170, 70);

    ASSERT_EQ(CLabelList::No, 1);
    const LABEL& l = CLabelList::data[0];
    ASSERT_EQ(+l.leader_count, 3);
    const DPT expected[3] = {B(100, 100), B(140, 100), B(160, 80)};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(l.leader_points[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(l.leader_points[k].y, expected[k].y, 1e-9) << k;
    }
    EXPECT_EQ(+l.leader_flag, 1);
    EXPECT_EQ(+l.arrow.kind1, 6);
    EXPECT_NEAR(l.arrow.tip1.x, expected[0].x, 1e-9) << "the head on the origin";
    EXPECT_STREQ(l.text.text, "ABC");
    EXPECT_DOUBLE_EQ(l.text.height, 3);
    // The text hangs from the click by its first corner, 3 cells long.
    EXPECT_NEAR(l.text.c1.x, B(170, 70).x, 1e-9);
    EXPECT_NEAR(l.text.c1.y, B(170, 70).y, 1e-9);
    EXPECT_NEAR(l.text.c2.x - l.text.c1.x, 9, 1e-9);
    EXPECT_NEAR(l.text.c1.y - l.text.c4.y, 3, 1e-9);
    EXPECT_EQ(+l.header.colour, 0x0000ff);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "no frame or band left";
    // Ready for the next leader with the same parameters.
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepLeader);
    EXPECT_EQ(Guide(), "引き出し元の位置指定してください。");
    EXPECT_EQ(Beeps(), 0);
}

// The balloon's text is sized from the circle alone: a text of n characters
// has square cells of side sqrt(4 r^2 / (n^2 + 1)).
TEST_F(LabelBalloonTest, ABalloonsTextCellsFollowTheCircleAndTheCharacterCount) {
    const struct {
        const char* text;
        double side;
    } cases[] = {{"A", 2.5 * std::sqrt(2.0)}, {"ABC", 5 / std::sqrt(10.0)}};
    for (const auto& c : cases) {
        StartWith(133, Parameters(c.text));
        Leader({{100, 100}, {130, 130}});
        Move(200, 150);
        Click(200, 150);
        ASSERT_GE(CBalloonList::No, 1);
        const BALLOON& b = CBalloonList::data[CBalloonList::No - 1];
        EXPECT_NEAR(b.text.width, c.side, 1e-9) << c.text;
        EXPECT_NEAR(b.text.height, c.side, 1e-9) << c.text;
        EXPECT_DOUBLE_EQ(b.circle.radius, 2.5);
        EXPECT_NEAR(b.circle.x, B(200, 150).x, 1e-9) << "the circle about the click";
        EXPECT_NEAR(b.circle.y, B(200, 150).y, 1e-9);
        // The text's frame is centred on the circle.
        EXPECT_NEAR((b.text.c1.x + b.text.c3.x) / 2, b.circle.x, 1e-9);
        EXPECT_NEAR((b.text.c1.y + b.text.c3.y) / 2, b.circle.y, 1e-9);
        module.release();
    }
    EXPECT_EQ(CBalloonList::No, 2);
}

// Sizes on paper are divided by the group's scale; a click in the text step
// before any move places the text at the cursor.
TEST_F(LabelBalloonTest, SizesAreDividedByTheGroupsScaleAndAClickWithoutAMovePlacesAtTheCursor) {
    CZemInfo::_tbl->group[0].scale_x = 2;
    LABEL_PARAM p = Parameters("AB");
    p.spacing = 1;
    p.arrow_size = 4;
    StartWith(132, p);
    Leader({{100, 100}, {150, 100}});
    Click(220, 60);
    ASSERT_EQ(CLabelList::No, 1);
    const LABEL& l = CLabelList::data[0];
    EXPECT_DOUBLE_EQ(l.text.height, 1.5);
    EXPECT_DOUBLE_EQ(l.text.width, 1.5);
    EXPECT_DOUBLE_EQ(l.text.spacing, 0.5);
    EXPECT_DOUBLE_EQ(l.arrow.size, 2);
    EXPECT_NEAR(l.text.c1.x, B(220, 60).x, 1e-9);
    EXPECT_NEAR(l.text.c1.y, B(220, 60).y, 1e-9);
}

// Vertical writing: the frame runs down the screen from the click, as deep
// as a character is wide; a balloon's frame is centred on the click.
TEST_F(LabelBalloonTest, FramesOfHorizontalAndVerticalText) {
    S_WORD t{};
    t.width = 2;
    t.height = 3;
    t.spacing = 0.5;
    std::strcpy(t.text, "AB");
    // Horizontal: 2 cells of 2 and one gap of 0.5, 3 deep, below the click.
    S_WORD h = FrameTextAt(t, 100, 50, 0, false);
    const DPT hc[4] = {B(100, 50), B(104.5, 50), B(104.5, 53), B(100, 53)};
    t.header.flags = 0x10;
    // Vertical: cells of 3 down the screen, 2 deep to the left.
    S_WORD v = FrameTextAt(t, 100, 50, 0, false);
    const DPT vc[4] = {B(100, 50), B(100, 56.5), B(98, 56.5), B(98, 50)};
    S_WORD vb = FrameTextAt(t, 100, 50, 0, true);
    const DPT vbc[4] = {B(101, 46.75), B(101, 53.25), B(99, 53.25), B(99, 46.75)};
    const struct {
        const S_WORD* text;
        const DPT* corners;
    } cases[] = {{&h, hc}, {&v, vc}, {&vb, vbc}};
    for (const auto& c : cases) {
        const DPT got[4] = {c.text->c1, c.text->c2, c.text->c3, c.text->c4};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got[k].x, c.corners[k].x, 1e-9) << k;
            EXPECT_NEAR(got[k].y, c.corners[k].y, 1e-9) << k;
        }
        EXPECT_NEAR(c.text->angle, 0, 1e-12);
    }
}

// Undone and redone twice, the drawing is each time as it was saved before.
TEST_F(LabelBalloonTest, LabelsAndBalloonsAreUndoneAndRedoneTwice) {
    StartWith(132, Parameters("L1"));
    Leader({{100, 100}, {140, 120}, {160, 120}});
    MoveClick(170, 130);
    const LABEL after_label = CLabelList::data[0];  // its points are the list's: copied apart
    const std::vector<DPT> after_points(after_label.leader_points, after_label.leader_points + 3);
    module.release();
    StartWith(133, Parameters("7"));
    Leader({{200, 100}, {240, 60}});
    MoveClick(260, 60);
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CBalloonList::No, 0) << round;
        EXPECT_EQ(CLabelList::No, 1) << round;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CLabelList::No, 0) << round;
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CLabelList::No, 1) << round;
        ASSERT_EQ(CBalloonList::No, 1) << round;
        const LABEL& l = CLabelList::data[0];
        ASSERT_EQ(+l.leader_count, +after_label.leader_count);
        for (int k = 0; k < l.leader_count; ++k) {
            EXPECT_EQ(+l.leader_points[k].x, +after_points[k].x);
            EXPECT_EQ(+l.leader_points[k].y, +after_points[k].y);
        }
        EXPECT_EQ(std::memcmp(&l.text.c1, &after_label.text.c1, 4 * sizeof(DPT)), 0);
        EXPECT_STREQ(l.text.text, "L1");
        EXPECT_STREQ(CBalloonList::data[0].text.text, "7");
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

// The array of leader points grows with the clicks: 250 points, and nothing
// is written past what the leader holds.
TEST_F(LabelBalloonTest, ALeaderOfTwoHundredAndFiftyClicksIsKeptWhole) {
    StartWith(132, Parameters("X"));
    std::vector<POINT> points;
    for (int k = 0; k < 250; ++k) points.push_back(POINT{20 + 2 * k, 100 + (k % 2) * 2});  // 45-degree zigzag
    Leader(points);
    EXPECT_EQ(CLabelBalloonCommand::LeaderPoints(), 250);
    MoveClick(300, 300);
    ASSERT_EQ(CLabelList::No, 1);
    ASSERT_EQ(+CLabelList::data[0].leader_count, 250);
    EXPECT_NEAR(CLabelList::data[0].leader_points[249].x, B(518, 102).x, 1e-9);
    EXPECT_NEAR(CLabelList::data[0].leader_points[249].y, B(518, 102).y, 1e-9);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(LabelBalloonTest, RefusalsAndResets) {
    ASSERT_EQ(module.start(132), 1);
    ASSERT_EQ(shown, std::vector<int>{132});
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」ボタンを押してください。");
    // A click before the parameters beeps and shows the dialog again.
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(CLabelBalloonCommand::LeaderPoints(), 0);
    // Parameters that do not hold are refused by the module too.
    LABEL_PARAM bad = Parameters("");
    EXPECT_EQ(SendRecord(132, 902, &bad, sizeof bad), 1);
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepParameters);
    EXPECT_EQ(Beeps(), 2);

    const LABEL_PARAM p = Parameters("OK");
    ASSERT_EQ(SendRecord(132, 902, &p, sizeof p), 1);
    // The right button with no point opens the menu.
    RightClick(100, 100);
    EXPECT_EQ(popups, std::vector<int>{132});
    MoveClick(100, 100);
    // Changing the parameters is refused while a leader is entered.
    EXPECT_EQ(module.on_popup(CLabelBalloonCommand::kChangeParameters), 1);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(CLabelBalloonCommand::LeaderPoints(), 1);
    // The right button with the origin alone resets, keeping the parameters.
    Move(130, 100);
    RightClick(130, 100);
    EXPECT_EQ(CLabelBalloonCommand::LeaderPoints(), 0);
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepLeader);
    EXPECT_TRUE(surface.XorLeft().empty());
    // Switching to balloons from the menu clears the parameters.
    EXPECT_EQ(module.on_popup(CLabelBalloonCommand::kBalloonItem), 1);
    EXPECT_EQ(CLabelBalloonCommand::Command(), 133);
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepParameters);
    EXPECT_EQ(shown.back(), 133);
    EXPECT_EQ(CLabelList::No + CBalloonList::No, 0);
}

// Esc in every step takes every feedback off and ends the command, also
// when a repaint came in between (nothing is then taken off twice); the
// right button in the text step resets and keeps the command.
TEST_F(LabelBalloonTest, EveryFeedbackLeavesTheScreenAtEscAndAtAReset) {
    for (int step = 1; step <= 3; ++step) {
        for (bool repaint : {false, true}) {
            StartWith(133, Parameters("ESC"));
            MoveClick(100, 100);
            Move(120, 110);
            if (step >= 2) MoveClick(140, 110);
            if (step == 3) {
                RightClick(140, 110);
                Move(200, 200);
            }
            if (repaint) {
                surface.Clear();
                CZemInfo::f_dsp.repainted = 1;
                Move(step == 3 ? 210 : 150, 190);
                EXPECT_FALSE(surface.XorLeft().empty()) << step;
            }
            ASSERT_EQ(module.release(), 1);
            EXPECT_TRUE(surface.XorLeft().empty()) << step << repaint;
            EXPECT_EQ(+CWorkList::data.mode, 0) << step;
            EXPECT_EQ(+CZemInfo::ms.state, 0) << step;
            EXPECT_EQ(CBalloonList::No, 0) << step;
            surface.Clear();
        }
    }
    StartWith(132, Parameters("R"));
    Leader({{100, 100}, {150, 120}});
    Move(200, 200);
    RightClick(200, 200);
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepLeader);
    EXPECT_EQ(CLabelList::No, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// The pen hook: the command's own pen from the pen table while it runs,
// the pen bar's changes taken in, the user's pen given back at the end.
TEST_F(LabelBalloonTest, ThePenHookDrawsWithTheAssignedPenAndGivesTheUsersPenBack) {
    // Without a pen assigned to the command the user's pen stays.
    CPenSpec::hfig.colour = 0x0000ff;
    EXPECT_EQ(CPenSpec().SetPen("注釈記入"), 0);
    ASSERT_EQ(module.start(132), 1);
    EXPECT_EQ(+CLabelBalloonCommand::PenAttributes().colour, 0x0000ff);
    ASSERT_EQ(module.release(), 1);

    CPenSpec::_pen.count = 2;
    std::strcpy(reinterpret_cast<char*>(CPenSpec::_pen.pen[1].dialog_data), "注釈記入");
    CPenSpec::_pen.pen[1].layer_index = 1;
    CPenSpec::_pen.pen[1].line_kind = 4;
    CPenSpec::_pen.pen[1].line_width = 3;
    CPenSpec::_pen.pen[1].colour = 0x00ff00;
    CPenSpec::hfig.layer = 0;
    CPenSpec::hfig.colour = 0x0000ff;
    const H_FIG user = CPenSpec::hfig;
    ASSERT_EQ(module.start(132), 1);
    H_FIG pen = CLabelBalloonCommand::PenAttributes();
    EXPECT_EQ(+pen.colour, 0x00ff00);
    EXPECT_EQ(+pen.line_kind, 4);
    EXPECT_EQ(+pen.line_width, 3);
    EXPECT_EQ(+pen.layer, 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00ff00) << "the assigned pen is current";
    // A colour chosen in the pen bar is taken in.
    CPenSpec::hfig.colour = 0x123456;
    ASSERT_EQ(module.sync_pen(6), 1);
    EXPECT_EQ(+CLabelBalloonCommand::PenAttributes().colour, 0x123456);
    // Esc gives back the pen of the last change.
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    // Without the command running, -1 changes nothing.
    CPenSpec::hfig = user;
    ASSERT_EQ(module.sync_pen(-1), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, +user.colour);
}

}  // namespace

}  // namespace label_balloon_test
