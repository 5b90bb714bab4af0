// The distance and on-line texts driven through the module's binding on a
// recording surface: the two points and the rubber line, the box beside
// the line on the mouse's side, centred or slid along it, the placed text
// reading from the start towards the end as one undo step, the measured
// length with the dimension decimals, the start point's group and scale,
// and the start and end points that give no text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geomkit/texts.h"
#include "text/distance_text_command.h"
#include "text/tests/text_command_fixture.h"

namespace {

constexpr HWND kWindow = 0x5e31;
constexpr double kPi = 3.14159265358979323846;

class DistanceTextTest : public TextCommandTest {
protected:
    DistanceTextTest() : TextCommandTest(kWindow, "/home/user/measured.zem") {}

    void SetUp() override {
        TextCommandTest::SetUp();
        ResetDistanceTextHooks();
        Record(DistanceTextHooks());
        saved_decimals_ = CZemInfo::msr_pos;
        saved_offset_ = CZemInfo::b_mode.dim_text_offset;
        CZemInfo::b_mode.dim_text_offset = 1;
        module = BindModule<CDistanceTextCommand>();
    }
    void TearDown() override {
        module.release();
        ResetDistanceTextHooks();
        CZemInfo::msr_pos = saved_decimals_;
        CZemInfo::b_mode.dim_text_offset = saved_offset_;
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }
    // The text's box centre and its length along its writing.
    static DPT Centre(const S_WORD& w) { return DPT{(w.c1.x + w.c3.x) / 2, (w.c1.y + w.c3.y) / 2}; }
    static double Length(const S_WORD& w) { return std::hypot(w.c2.x - w.c1.x, w.c2.y - w.c1.y); }
    static std::string Formatted(int decimals, double value) {
        char text[64] = {};
        set_sform(decimals, text, value);
        return text;
    }

private:
    int16_t saved_decimals_ = 0;
    double saved_offset_ = 0;
};

TEST_F(DistanceTextTest, TheMeasuredLengthIsWrittenBesideTheLineAsOneUndoStep) {
    ASSERT_EQ(module.start(531), 1);
    EXPECT_EQ(opened, std::vector<int>{531});
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    MoveClick(100, 100);  // before any decide
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(opened.size(), 2u);

    CZemInfo::msr_pos = 2;
    ASSERT_EQ(Decide(531, Word("", 4, 3)), 1);
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepStart);
    EXPECT_EQ(Guide(), "始点を左クリックで選択して下さい。");
    MoveClick(100, 200);
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepEnd);
    EXPECT_EQ(Guide(), "終点を左クリックで選択して下さい。");
    Move(150, 170);
    Move(180, 130);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the rubber line";
    MoveClick(200, 100);
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepPlace);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し左クリックで文字を配置して下さい。");
    const LINE l = CDistanceTextCommand::MeasuredLine();
    EXPECT_NEAR(l.length, std::sqrt(2.0) * 100, 1e-9);
    EXPECT_NEAR(l.angle, kPi / 4, 1e-12);

    // Above the line on the left: the text stands off it on that side,
    // centred on its middle.
    Move(140, 140);
    Move(145, 140);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(145, 140);
    ASSERT_EQ(Texts(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    const S_WORD w = StoredText(0);
    EXPECT_EQ(std::string(w.text), "141.42");
    EXPECT_EQ(std::string(w.text), Formatted(2, std::sqrt(2.0) * 100));
    EXPECT_NE(+w.header.id, 0);
    EXPECT_EQ(+w.header.colour, 0x0000ff);
    EXPECT_NEAR(w.angle, kPi / 4, 1e-9);
    EXPECT_NEAR(w.height, 4, 1e-9);
    EXPECT_NEAR(w.width, 3, 1e-9);
    EXPECT_NEAR(Length(w), 6 * 3, 1e-9);
    // The centre lies on the normal through the middle, half the height
    // and the offset off the line, on the upper left.
    const DPT mid = B(150, 150);
    const DPT c = Centre(w);
    EXPECT_NEAR((c.x - mid.x) * std::cos(kPi / 4) + (c.y - mid.y) * std::sin(kPi / 4), 0, 1e-9);
    EXPECT_NEAR(-(c.x - mid.x) * std::sin(kPi / 4) + (c.y - mid.y) * std::cos(kPi / 4), 2 + 1, 1e-9);

    // The next click is a new start point; the dialog stays away.
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepStart);
    EXPECT_EQ(opened.size(), 2u);
    // Other decimals reach the texts written from now on only.
    CZemInfo::msr_pos = 3;
    MoveClick(100, 250);
    MoveClick(300, 250);
    MoveClick(200, 240);
    ASSERT_EQ(Texts(), 2);
    EXPECT_EQ(std::string(StoredText(1).text), Formatted(3, 200));
    EXPECT_EQ(std::string(StoredText(0).text), "141.42");

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Texts(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Texts(), 2);
    }
}

TEST_F(DistanceTextTest, TheTextReadsFromTheStartTowardsTheEnd) {
    ASSERT_EQ(module.start(532), 1);
    ASSERT_EQ(Decide(532, Word("AB", 4, 3)), 1);
    // Picked right to left, the mouse below: the text still reads from the
    // start point towards the end point.
    MoveClick(300, 200);
    MoveClick(100, 200);
    EXPECT_NEAR(CDistanceTextCommand::MeasuredLine().angle, kPi, 1e-12);
    for (int y : {180, 220}) {
        Move(200, y);
        MoveClick(200, y);
        MoveClick(300, 200);
        MoveClick(100, 200);
    }
    ASSERT_EQ(Texts(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const S_WORD w = StoredText(i);
        EXPECT_STREQ(w.text, "AB");
        EXPECT_NEAR(std::cos(w.angle), -1, 1e-9) << i;
        EXPECT_LT(w.c2.x, w.c1.x) << i;
        EXPECT_NEAR(Length(w), 6, 1e-9) << i;
        EXPECT_NEAR(Centre(w).x, B(200, 200).x, 1e-9) << i;
    }
    // Each stands on the mouse's side.
    EXPECT_GT(Centre(StoredText(0)).y, B(200, 200).y);
    EXPECT_LT(Centre(StoredText(1)).y, B(200, 200).y);
}

TEST_F(DistanceTextTest, OnALongLineTheTextSlidesWithTheMouseBeyondItsOwnLength) {
    ASSERT_EQ(module.start(532), 1);
    ASSERT_EQ(Decide(532, Word("AB", 4, 3)), 1);
    struct Case {
        const char* what;
        int x1, x2;     // the line at y 200
        int mouse_x;    // the mouse at y 190
        double centre;  // the text's centre x, window coordinates
    } cases[] = {
        {"over its own length: centred", 50, 350, 202, 200},
        {"beyond it: slid to the foot", 50, 350, 340, 340},
        {"beyond the end: still on the line's run", 50, 350, 400, 400},
        {"a line shorter than the width: centred", 100, 102, 180, 101},
    };
    for (const Case& c : cases) {
        MoveClick(c.x1, 200);
        MoveClick(c.x2, 200);
        Move(c.mouse_x, 190);
        EXPECT_NEAR((CDistanceTextCommand::ShownBox().c1.x + CDistanceTextCommand::ShownBox().c3.x) / 2, c.centre,
                    1e-9)
            << c.what;
        MoveClick(c.mouse_x, 190);
        ASSERT_GT(Texts(), 0) << c.what;
        const S_WORD w = StoredText(Texts() - 1);
        EXPECT_NEAR(Centre(w).x, B(c.centre, 0).x, 1e-9) << c.what;
        EXPECT_GT(Centre(w).y, B(0, 200).y) << c.what;
    }
}

TEST_F(DistanceTextTest, TheTextTakesTheStartPointsGroupAndAScaleOfNoNumberRefusesIt) {
    ASSERT_EQ(module.start(532), 1);
    ASSERT_EQ(Decide(532, Word("AB", 4, 3)), 1);
    GROUP_REC& group = CZemInfo::_tbl->group[1];
    CPenSpec::hfig.group = 1;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double scale : {0.0, nan, std::numeric_limits<double>::infinity()}) {
        group.scale_x = scale;
        const int beeps = Beeps();
        MoveClick(100, 200);
        EXPECT_EQ(Beeps(), beeps + 1) << scale;
        EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepStart) << scale;
    }
    // Decided while the pen was in group 0, written in the start point's
    // group 1 at its scale, shown and placed alike.
    group.scale_x = 0.5;
    MoveClick(100, 200);
    MoveClick(300, 200);
    Move(200, 150);
    const S_WORD box = CDistanceTextCommand::ShownBox();
    MoveClick(200, 150);
    group.scale_x = 1;
    ASSERT_EQ(Texts(), 1);
    const S_WORD w = StoredText(0);
    EXPECT_EQ(+w.header.group, 1);
    EXPECT_NEAR(w.height, 8, 1e-9);
    EXPECT_NEAR(w.width, 6, 1e-9);
    EXPECT_NEAR(std::hypot(box.c2.x - box.c1.x, box.c2.y - box.c1.y), 12, 1e-9) << "the box at the same scale";
}

TEST_F(DistanceTextTest, AnEndOnTheStartGivesNoDirectionAndNoText) {
    ASSERT_EQ(module.start(531), 1);
    ASSERT_EQ(Decide(531, Word("", 4, 3)), 1);
    MoveClick(150, 150);
    Move(160, 150);
    const int beeps = Beeps();
    MoveClick(150, 150);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepEnd);
    EXPECT_EQ(Texts(), 0);
    const double angle = CDistanceTextCommand::MeasuredLine().angle;
    const double length = CDistanceTextCommand::MeasuredLine().length;
    EXPECT_TRUE(std::isfinite(angle));
    EXPECT_EQ(length, 0);
    // The rubber line goes on, and a sound end is taken.
    Move(200, 150);
    MoveClick(250, 150);
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepPlace);
    Move(200, 140);
    MoveClick(200, 140);
    ASSERT_EQ(Texts(), 1);
    EXPECT_STREQ(StoredText(0).text, Formatted(0, 100).c_str());
}

TEST_F(DistanceTextTest, EscResetAndRepaintLeaveNoImageAndTheMenuActs) {
    ASSERT_EQ(module.start(531), 1);
    ASSERT_EQ(Decide(531, Word("", 4, 3)), 1);
    MoveClick(100, 100);
    Move(200, 120);
    RightClick(200, 120);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the rubber line";
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepParameters);

    ASSERT_EQ(Decide(531, Word("", 4, 3)), 1);
    MoveClick(100, 100);
    MoveClick(300, 100);
    Move(200, 90);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the box";
    {
        // A repaint takes the box off and shows the line picked.
        surface.Clear();
        CClientDC dc(kWindow);
        CZemInfo::f_dsp.repainted = 1;
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    Move(210, 90);
    EXPECT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(Texts(), 0);

    ASSERT_EQ(module.start(532), 1);
    for (unsigned id = 562; id <= 563; ++id) EXPECT_EQ(module.on_popup(id), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(566), 0);
    ASSERT_EQ(Decide(532, Word("AB", 4, 3)), 1);
    // 560 forgets the parameters: the next click asks for them again.
    EXPECT_EQ(module.on_popup(560), 1);
    const int beeps = Beeps();
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(CDistanceTextCommand::Step(), CDistanceTextCommand::kStepParameters);
    EXPECT_EQ(module.start(520), 0);
}

}  // namespace
