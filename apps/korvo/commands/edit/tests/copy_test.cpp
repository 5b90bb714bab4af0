// The copy with a pitch: the copies of a line and of a circle against
// hand-computed places, and the module through its binding on the
// recording surface: preview, commit as one undo step with new ids, the
// flip, the pen's attributes, and the refusals of unsound parameters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "edit/copy_command.h"
#include "shared/tests/command_surface_fixture.h"
#include "platform/wnd.h"

namespace {

constexpr HWND kWindow = 0x5a5b;
constexpr double kRoot = 0.70710678118655;

using Ends = std::array<double, 4>;

TEST(CopyGeometry, LineCopiesGoSquareToTheLineOnTheSideOfThePitch) {
    struct Row {
        Ends line;
        double pitch;
        double dx, dy;  // the first copy's shift; copy k moves k times as far
    };
    const Row rows[] = {
        {{0, 0, 100, 0}, 10, 0, 10},
        {{100, 0, 0, 0}, 10, 0, 10},  // the side does not follow the direction
        {{0, 0, 0, 100}, 10, 10, 0},
        {{0, 0, 100, 100}, 10, 10 * kRoot, -10 * kRoot},
        {{0, 100, 100, 0}, 10, 10 * kRoot, 10 * kRoot},
        {{0, 0, 100, 0}, -10, 0, -10},
        {{5, 5, 5.0005, 5}, 10, 10, 0},  // a degenerate line counts as vertical
    };
    for (const Row& row : rows) {
        LINE base = Ln(0, row.line[0], row.line[1], row.line[2], row.line[3]);
        base.length = 7;
        base.angle = 0.25;
        const std::vector<LINE> copies = CCopyCommand::LineCopies(base, row.pitch, 3);
        ASSERT_EQ(copies.size(), 3u);
        for (int k = 1; k <= 3; ++k) {
            const LINE& c = copies[k - 1];
            EXPECT_NEAR(c.x1, row.line[0] + k * row.dx, 1e-9) << row.line[2] << " " << row.pitch << " k " << k;
            EXPECT_NEAR(c.y1, row.line[1] + k * row.dy, 1e-9) << row.line[2] << " " << row.pitch << " k " << k;
            EXPECT_NEAR(c.x2, row.line[2] + k * row.dx, 1e-9);
            EXPECT_NEAR(c.y2, row.line[3] + k * row.dy, 1e-9);
            EXPECT_EQ(+c.length, 7.0) << "length and direction stay the line's";
            EXPECT_EQ(+c.angle, 0.25);
        }
    }
}

TEST(CopyGeometry, CircleCopiesGrowByThePitchAndStopAboveRadiusZero) {
    struct Row {
        double radius, pitch;
        int32_t count;
        std::vector<double> radii;
    };
    const Row rows[] = {
        {20, 5, 2, {25, 30}},
        {20, -8, 3, {12, 4}},
        {20, -10, 3, {10}},  // 0 is no radius
        {5, -10, 2, {}},
    };
    for (const Row& row : rows) {
        const CIRL base = Ci(0, 3, 4, row.radius, 0.5, 2.0);
        const std::vector<CIRL> copies = CCopyCommand::CircleCopies(base, row.pitch, row.count);
        ASSERT_EQ(copies.size(), row.radii.size()) << row.pitch;
        for (size_t k = 0; k < copies.size(); ++k) {
            EXPECT_DOUBLE_EQ(+copies[k].radius, row.radii[k]);
            EXPECT_EQ(+copies[k].x, 3.0);
            EXPECT_EQ(+copies[k].y, 4.0);
            EXPECT_EQ(+copies[k].start, 0.5) << "an arc keeps its angles";
            EXPECT_EQ(+copies[k].end, 2.0);
        }
    }
}

TEST(CopyGeometry, ACountIsAWholeNumberOfCopiesWithinTheLimit) {
    struct Row {
        double count;
        bool sound;
    };
    const Row rows[] = {{1, true},          {2.7, true},       {CCopyCommand::kMaxCopies, true},
                        {0, false},         {0.9, false},      {-3, false},
                        {10000.5, true},    {10001, false},    {1e10, false},
                        {HUGE_VAL, false},  {std::nan(""), false}};
    for (const Row& row : rows) EXPECT_EQ(CCopyCommand::CountSound(row.count), row.sound) << row.count;
}

class CopyTest : public CommandSurfaceTest {
protected:
    CopyTest() : CommandSurfaceTest(kWindow, "/home/user/copy.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetCopyHooks();
        CopyDialogHooks().show_dialog = [this] { ++dialogs; };
        module = BindModule<CCopyCommand>();
    }
    void TearDown() override {
        module.release();
        ResetCopyHooks();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // The line (0, 0)-(100, 0) and a circle of radius 20 about (0, -60),
    // base coordinates: window (210, 148.5)-(310, 148.5) and the circle
    // about (210, 208.5).
    void AddFigures() {
        LINE l = Ln(0, 0, 0, 100, 0);
        l.header.id = 101;
        l.header.colour = 0x00ff00;
        l.header.line_kind = 1;
        pick.Store(std::vector<LINE>{l});
        CIRL c = Ci(0, 0, -60, 20);
        c.header.id = 201;
        c.header.colour = 0xff0000;
        c.header.line_kind = 1;
        pick.Store(std::vector<CIRL>{c});
        pick.GetDataFromList();
    }
    int Parameters(double pitch, int32_t count, int code = 901) {
        COPY_PITCH p{pitch, count};
        DDE_BUF r = DialogRecord(262, code, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    void Move(int x, int y) { module.on_mouse(WM_MOUSEMOVE, 0, x, y); }
    void Click(int x, int y) {
        Move(x, y);
        module.on_mouse(WM_LBUTTONDOWN, 0, x, y);
    }
    int32_t Circles() const { return CSingleList::data.pos.count[2]; }
    CIRL StoredCircle(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        CIRL c{};
        EXPECT_EQ(probe.GetCircle(i, &c), 1);
        return c;
    }
    int dialogs = 0;
};

// Pitch 10, three copies of the horizontal line: y = 10, 20, 30, new ids,
// one undo step; the parameters are used up.
TEST_F(CopyTest, ThreeCopiesOfALineAreOneUndoStep) {
    AddFigures();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(262), 1);
    EXPECT_EQ(dialogs, 1) << "the dialog shows at the start";
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    ASSERT_EQ(Parameters(10, 3), 1);
    EXPECT_EQ(Guide(), "基準図形を選択してください。");
    Move(250, 148);
    EXPECT_EQ(surface.XorLeft().size(), 3u) << "three copies previewed";
    Click(250, 148);
    ASSERT_EQ(Lines(), 4);
    for (int k = 1; k <= 3; ++k) {
        const LINE c = StoredLine(k);
        EXPECT_NEAR(c.y1, 10.0 * k, 1e-9);
        EXPECT_NEAR(c.y2, 10.0 * k, 1e-9);
        EXPECT_NEAR(c.x1, 0, 1e-9);
        EXPECT_NEAR(c.x2, 100, 1e-9);
        EXPECT_NE(+c.header.id, 101);
        EXPECT_EQ(static_cast<int32_t>(c.header.colour), 0x00ff00) << "the line's attributes";
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Guide(), "パラメータを入力してください。");

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Lines(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Lines(), 4);
    }
}

// "反転" puts the copies on the other side; a circle grows by the pitch.
TEST_F(CopyTest, TheFlipAndACircle) {
    AddFigures();
    ASSERT_EQ(module.start(262), 1);
    ASSERT_EQ(Parameters(10, 2), 1);
    Move(250, 148);
    ASSERT_EQ(module.on_popup(560), 1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the flip takes the preview off";
    Click(250, 148);
    ASSERT_EQ(Lines(), 3);
    EXPECT_NEAR(StoredLine(1).y1, -10, 1e-9);
    EXPECT_NEAR(StoredLine(2).y1, -20, 1e-9);

    ASSERT_EQ(Parameters(5, 2), 1);
    Click(230, 208);  // on the circle's right
    ASSERT_EQ(Circles(), 3);
    EXPECT_DOUBLE_EQ(+StoredCircle(1).radius, 25);
    EXPECT_DOUBLE_EQ(+StoredCircle(2).radius, 30);
    EXPECT_DOUBLE_EQ(+StoredCircle(2).y, -60);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// "選択属性 (&2)": the pen's layer, colour, line kind and width, in the
// base figure's group.
TEST_F(CopyTest, PenAttributesKeepTheFiguresGroup) {
    AddFigures();
    CPenSpec::hfig.group = 1;
    CPenSpec::hfig.layer = 3;
    CPenSpec::hfig.colour = 0x123456;
    CPenSpec::hfig.line_kind = 4;
    CPenSpec::hfig.line_width = 5;
    ASSERT_EQ(module.start(262), 1);
    ASSERT_EQ(Parameters(10, 1, 902), 1);
    Click(250, 148);
    ASSERT_EQ(Lines(), 2);
    const H_FIG h = StoredLine(1).header;
    EXPECT_EQ(static_cast<int16_t>(h.group), 0);
    EXPECT_EQ(static_cast<int16_t>(h.layer), 3);
    EXPECT_EQ(static_cast<int32_t>(h.colour), 0x123456);
    EXPECT_EQ(+h.line_kind, 4);
    EXPECT_EQ(+h.line_width, 5);
}

// 150 copies fill two pages of block 2 and are one undo step.
TEST_F(CopyTest, ManyCopiesSpanPagesAndStayOneStep) {
    AddFigures();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(262), 1);
    ASSERT_EQ(Parameters(0.5, 150), 1);
    Click(250, 148);
    ASSERT_EQ(Lines(), 151);
    for (int32_t k : {1, 100, 101, 150}) EXPECT_NEAR(StoredLine(k).y1, 0.5 * k, 1e-9) << k;
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 1);
}

// A click before the parameters beeps and asks for them; a click off any
// figure changes nothing; unsound parameter records are refused.
TEST_F(CopyTest, RefusalsChangeNothing) {
    AddFigures();
    ASSERT_EQ(module.start(262), 1);
    const int beeps = Beeps();
    Click(250, 148);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(Lines(), 1);

    struct Row {
        double pitch;
        int32_t count;
    };
    const Row bad[] = {{0, 3}, {std::nan(""), 3}, {HUGE_VAL, 3}, {10, 0}, {10, -1}, {10, CCopyCommand::kMaxCopies + 1}};
    for (const Row& row : bad) EXPECT_EQ(Parameters(row.pitch, row.count), 0) << row.pitch << " " << row.count;
    EXPECT_EQ(Guide(), "パラメータを入力してください。");

    ASSERT_EQ(Parameters(10, 2), 1);
    Click(400, 40);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Guide(), "基準図形を選択してください。") << "the parameters stay";
    // Inner copies of a circle that would all pass its centre make nothing.
    ASSERT_EQ(Parameters(-30, 2), 1);
    Click(230, 208);
    EXPECT_EQ(Circles(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

}  // namespace
