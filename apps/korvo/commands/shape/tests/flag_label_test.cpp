// Flag labels driven through the module's binding on a recording surface:
// the block a flag label is stored as (its figures, the fill of a filled
// arrowhead, the dot of a filled dot, its head), one and two texts, the
// texts laid along the last segment on the cursor's side reading left to
// right, the 30-degree snap, a leader of 250 clicks, undo and redo, and the
// feedback taken off at Esc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "objset/objset.h"
#include "PenSpec/PenSpec.h"
#include "shape/flag_label_command.h"
#include "shared/command_shared.h"
#include "shared/tests/command_surface_fixture.h"

namespace flag_label_test {

namespace {

constexpr HWND kWindow = 0x5b62;
constexpr double kPi = 3.1415926535898;

FLAG_PARAM Parameters(uint8_t arrow, const char* text1, const char* text2 = "") {
    FLAG_PARAM p{};
    p.arrow_kind = arrow;
    p.char_width = 2;
    p.char_height = 3;
    p.arrow_size = 2;
    std::strncpy(p.text1, text1, sizeof p.text1 - 1);
    std::strncpy(p.text2, text2, sizeof p.text2 - 1);
    return p;
}

class FlagLabelTest : public CommandSurfaceTest {
protected:
    FlagLabelTest() : CommandSurfaceTest(kWindow, "/home/user/flags.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x0000ff;
        ResetFlagLabelHooks();
        FlagLabelDialogHooks().show = [this] { ++shown; };
        module = BindModule<CFlagLabelCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        ResetFlagLabelHooks();
        CObjectList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }
    void StartWith(const FLAG_PARAM& p) {
        ASSERT_EQ(module.start(1043), 1);
        ASSERT_EQ(SendRecord(1043, 902, &p, sizeof p), 1);
        ASSERT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepLeader);
    }
    void Leader(const std::vector<POINT>& points) {
        for (const POINT& p : points) MoveClick(p.x, p.y);
        RightClick(points.back().x, points.back().y);
    }
    static const OBJECT& LastBlock() { return CObjectList::data[CObjectList::No - 1]; }

    int shown = 0;
};

// The block holds the leader's segments, then the arrowhead's figures, and
// the texts; a filled arrowhead is filled by one solid hatching of three
// points, a filled dot gives its dot twice, an open arrowhead or none
// nothing more.
TEST_F(FlagLabelTest, TheBlockOfEachArrowKind) {
    const struct {
        uint8_t kind;
        int hatchings;
        int extra_points;
    } cases[] = {{6, 1, 0}, {7, 0, 1}, {9, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        StartWith(Parameters(c.kind, "F1"));
        const std::vector<POINT> leader{{100, 150}, {150, 100}, {220, 100}};
        Leader(leader);
        EXPECT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepText1);
        MoveClick(180, 90);
        EXPECT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepParameters) << "one text: committed at its click";
        const int blocks = CObjectList::No;
        ASSERT_GE(blocks, 1);
        const OBJECT& o = LastBlock();
        EXPECT_EQ(+o.counts.hatch_count, c.hatchings) << +c.kind;
        EXPECT_EQ(+o.counts.text_count, 1);
        ASSERT_GE(+o.counts.line_count, 2);
        EXPECT_NEAR(o.lines[0].x1, B(100, 150).x, 1e-9);
        EXPECT_NEAR(o.lines[1].x2, B(220, 100).x, 1e-9);
        if (c.kind == 0) {
            EXPECT_EQ(+o.counts.line_count + o.counts.point_count + o.counts.circle_count, 2);
        }
        if (c.extra_points == 1) {
            ASSERT_GE(+o.counts.point_count, 2);
            EXPECT_EQ(+o.points[o.counts.point_count - 1].x, +o.points[0].x);
        }
        if (c.hatchings == 1) {
            const HATCH& h = o.hatchings[0];
            EXPECT_EQ(+h.head.pattern, 125);
            EXPECT_EQ(+h.point_count, 3);
            EXPECT_EQ(+h.line_count, 3);
        }
        // An unnamed block placed as it is, about the centre of its extent.
        EXPECT_EQ(+o.head.name[0], 0);
        EXPECT_EQ(+o.head.group, -1);
        EXPECT_EQ(+o.head.colour, -1);
        EXPECT_EQ(+o.head.x_scale, 1.0);
        EXPECT_EQ(+o.head.y_scale, 1.0);
        EXPECT_TRUE(surface.XorLeft().empty());
        module.release();
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    EXPECT_EQ(Beeps(), 0);
}

// Two texts: text 1 on one side of the last segment, text 2 on the other,
// each reading from left to right also on a segment drawn right to left.
TEST_F(FlagLabelTest, TwoTextsOnBothSidesOfASegmentDrawnRightToLeft) {
    // The texts keep the drawing's distance off the line.
    const double saved_offset = CZemInfo::b_mode.dim_text_offset;
    CZemInfo::b_mode.dim_text_offset = 0.5;
    StartWith(Parameters(9, "UP", "DOWN"));
    Leader({{300, 200}, {260, 120}, {150, 120}});
    EXPECT_EQ(CFlagLabelCommand::Texts(), 2);
    Move(200, 100);  // above the segment
    Click(200, 100);
    EXPECT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepText2);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し、左クリックでテキスト２を配置して下さい。");
    Move(190, 140);  // below it
    Click(190, 140);
    ASSERT_EQ(CObjectList::No, 1);
    const OBJECT& o = LastBlock();
    ASSERT_EQ(+o.counts.text_count, 2);
    const S_WORD& up = o.texts[0];
    const S_WORD& down = o.texts[1];
    EXPECT_STREQ(up.text, "UP");
    EXPECT_STREQ(down.text, "DOWN");
    // The first segment snapped to 120 degrees; the last runs at its end's height.
    const double line_y = o.lines[1].y1;
    EXPECT_NEAR(o.lines[1].y2, line_y, 1e-9);
    for (const S_WORD* t : {&up, &down}) {
        EXPECT_NEAR(t->angle, 0, 1e-9) << t->text;
        EXPECT_GT(+t->c2.x, +t->c1.x) << t->text << " reads left to right";
    }
    EXPECT_NEAR(std::min(+up.c1.y, +up.c3.y), line_y + 0.5, 1e-9) << "text 1 above the line";
    EXPECT_NEAR(std::max(+down.c1.y, +down.c3.y), line_y - 0.5, 1e-9) << "text 2 below it";
    // Each slid along the line to the foot of its click.
    EXPECT_NEAR((up.c1.x + up.c3.x) / 2, B(200, 0).x, 1e-9);
    EXPECT_NEAR((down.c1.x + down.c3.x) / 2, B(190, 0).x, 1e-9);
    CZemInfo::b_mode.dim_text_offset = saved_offset;
}

// 30-degree steps: 4 degrees off 60 snaps to 60, 20 stays 20.
TEST_F(FlagLabelTest, TheLeaderSnapsInStepsOfThirtyDegrees) {
    StartWith(Parameters(0, "S"));
    const struct {
        double degrees;
        double expected;
    } cases[] = {{64, 60}, {20, 20}};
    for (const auto& c : cases) {
        const double a = c.degrees * kPi / 180;
        MoveClick(100, 200);
        Move(100 + static_cast<int>(std::lround(100 * std::cos(a))), 200 - static_cast<int>(std::lround(100 * std::sin(a))));
        MoveClick(100 + static_cast<int>(std::lround(100 * std::cos(a))),
                  200 - static_cast<int>(std::lround(100 * std::sin(a))));
        RightClick(0, 0);
        MoveClick(300, 50);
        const OBJECT& o = LastBlock();
        const LINE& l = o.lines[0];
        EXPECT_NEAR(std::atan2(l.y2 - l.y1, l.x2 - l.x1) * 180 / kPi, c.expected, 0.5) << c.degrees;
        EXPECT_EQ(shown, 1);
        const FLAG_PARAM p = Parameters(0, "S");
        // After a commit the next click shows the dialog; the values go
        // again with its decide button.
        MoveClick(10, 10);
        EXPECT_EQ(shown, 2);
        shown = 1;
        ASSERT_EQ(SendRecord(1043, 902, &p, sizeof p), 1);
    }
}

TEST_F(FlagLabelTest, ALeaderOfTwoHundredAndFiftyClicksIsKeptWhole) {
    StartWith(Parameters(6, "X"));
    std::vector<POINT> points;
    for (int k = 0; k < 250; ++k) points.push_back(POINT{20 + k, 100 + (k % 2) * 40});
    Leader(points);
    EXPECT_EQ(CFlagLabelCommand::LeaderPoints(), 250);
    MoveClick(200, 60);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_GE(+LastBlock().counts.line_count, 249);
    EXPECT_EQ(Beeps(), 0);
}

// Undone and redone twice, the flag label comes back as it was.
TEST_F(FlagLabelTest, AFlagLabelIsUndoneAndRedoneTwice) {
    StartWith(Parameters(6, "A", "B"));
    Leader({{100, 150}, {150, 100}, {220, 100}});
    MoveClick(180, 90);
    MoveClick(180, 110);
    ASSERT_EQ(CObjectList::No, 1);
    const OBJ_COUNT counts = LastBlock().counts;
    const std::vector<LINE> lines(LastBlock().lines, LastBlock().lines + counts.line_count);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1) << round;
        EXPECT_EQ(CObjectList::No, 0) << round;
        ASSERT_EQ(undo.Redo(), 1) << round;
        ASSERT_EQ(CObjectList::No, 1) << round;
        EXPECT_EQ(std::memcmp(&LastBlock().counts, &counts, sizeof counts), 0) << round;
        for (int k = 0; k < counts.line_count; ++k) {
            EXPECT_NEAR(LastBlock().lines[k].x1, lines[k].x1, 1e-9);
            EXPECT_NEAR(LastBlock().lines[k].y2, lines[k].y2, 1e-9);
        }
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

TEST_F(FlagLabelTest, FeedbackLeavesTheScreenAtEscInEveryStep) {
    for (int step = 2; step <= 4; ++step) {
        StartWith(Parameters(6, "T1", "T2"));
        MoveClick(100, 100);
        Move(150, 120);
        if (step >= 3) {
            MoveClick(150, 120);
            RightClick(150, 120);
            Move(130, 90);
        }
        if (step == 4) {
            Click(130, 90);
            Move(130, 130);
        }
        ASSERT_EQ(module.release(), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << step;
        EXPECT_EQ(+CWorkList::data.mode, 0) << step;
        EXPECT_EQ(CObjectList::No, 0) << step;
    }
    // The right button in the text step resets to the dialog's step.
    StartWith(Parameters(6, "T1"));
    Leader({{100, 100}, {150, 100}});
    Move(120, 80);
    RightClick(120, 80);
    EXPECT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CObjectList::No, 0);
}

// A text laid along a segment from right to left on either side reads from
// left to right and lies on the cursor's side.
TEST_F(FlagLabelTest, TextsAlongASegmentReadLeftToRight) {
    S_WORD t{};
    t.width = 2;
    t.height = 3;
    std::strcpy(t.text, "AB");
    LINE seg{};
    command_shared::SetStart(&seg, B(300, 100));
    command_shared::SetEnd(&seg, B(100, 100));
    const struct {
        POINT cursor;
        bool above;
    } cases[] = {{{150, 80}, true}, {{250, 130}, false}};
    for (const auto& c : cases) {
        const S_WORD out = TextAlongSegment(t, seg, c.cursor);
        EXPECT_NEAR(out.angle, 0, 1e-9);
        EXPECT_GT(+out.c2.x, +out.c1.x);
        const double mid_y = (out.c1.y + out.c3.y) / 2;
        EXPECT_EQ(mid_y > B(0, 100).y, c.above) << c.cursor.x;
        EXPECT_NEAR((out.c1.x + out.c3.x) / 2, B(c.cursor.x, 0).x, 1e-9);
        EXPECT_NEAR(std::hypot(out.c2.x - out.c1.x, out.c2.y - out.c1.y), 4, 1e-9);
    }
}

}  // namespace

}  // namespace flag_label_test
