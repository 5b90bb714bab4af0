// Centre split driven through the module's binding on a recording surface:
// the two figures about a base line (level, upright) or circle for offsets,
// distances and a flip, as a table against hand-computed places; the
// attribute the figures take; values cleared by each commit; a point under
// the cursor taking no base figure; two-point mode; the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "edit/center_split_command.h"
#include "edit/tests/corner_fixture.h"

namespace {

constexpr HWND kWindow = 0x5b72;

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

class CenterSplitTest : public CornerTest {
protected:
    CenterSplitTest() : CornerTest(kWindow, "/home/user/split.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        ResetCenterSplitHooks();
        CenterSplitDialogHooks().show_dialog = [this](int) { ++dialog_shown; };
        CenterSplitDialogHooks().popup = [this](int, int, bool flipped, int mode) {
            popup_flipped = flipped;
            popup_mode = mode;
            return 1;
        };
        module = BindModule<CCenterSplitCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        ResetCenterSplitHooks();
        // The mode outlives a run; the next case starts in figure mode.
        BindModule<CCenterSplitCommand>().on_popup(CCenterSplitCommand::kFigureItem);
        CWorkList::data.mode = 0;
    }

    void Values(double a, double b, int code = CCenterSplitCommand::kSameAttribute) {
        const double values[2] = {a, b};
        ASSERT_EQ(SendRecord(CCenterSplitCommand::kCommand, code, values, sizeof values), 1);
    }
    bool HasLine(const Seg& want) {
        for (const Seg& g : WindowLines()) {
            if (Near(g.x1, want.x1) && Near(g.y1, want.y1) && Near(g.x2, want.x2) && Near(g.y2, want.y2)) {
                return true;
            }
        }
        return false;
    }

    int dialog_shown = 0;
    bool popup_flipped = false;
    int popup_mode = 0;
};

// Base lines in window pixels: up on the window is the side of increasing
// y, so a positive value moves a level line up the window (smaller y) and
// an upright one to the right.
TEST_F(CenterSplitTest, TwoLinesAboutTheBaseLineAsTheTableSays) {
    struct Case {
        const char* name;
        Seg base;
        double a, b;
        bool flip;
        Seg first, second;
    };
    const Case cases[] = {
        {"offset 0 puts the lines on both sides", {100, 300, 500, 300}, 0, 50, false,
         {100, 250, 500, 250}, {100, 350, 500, 350}},
        {"the offset moves the centre", {100, 300, 500, 300}, 20, 50, false, {100, 230, 500, 230},
         {100, 330, 500, 330}},
        {"a flip moves the centre to the other side", {100, 300, 500, 300}, 20, 50, true,
         {100, 370, 500, 370}, {100, 270, 500, 270}},
        {"an upright line moves along x", {300, 100, 300, 500}, 20, 50, false, {370, 100, 370, 500},
         {270, 100, 270, 500}},
        {"a sloping line moves square to itself", {100, 400, 400, 100}, 0, std::sqrt(2.0) * 10, false,
         {90, 390, 390, 90}, {110, 410, 410, 110}},
    };
    for (const Case& c : cases) {
        Draw({c.base});
        ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1) << c.name;
        Values(c.a, c.b);
        if (c.flip) {
            ASSERT_EQ(module.on_popup(CCenterSplitCommand::kFlip), 1);
            RightClick(10, 10);
            EXPECT_TRUE(popup_flipped) << c.name << ": the flip is checked";
        }
        const int mx = static_cast<int>((c.base.x1 + c.base.x2) / 2), my = static_cast<int>((c.base.y1 + c.base.y2) / 2);
        MoveClick(mx, my);
        ASSERT_EQ(Lines(), 3) << c.name << ": " << LinesText(WindowLines());
        EXPECT_TRUE(HasLine(c.first)) << c.name << ": " << LinesText(WindowLines());
        EXPECT_TRUE(HasLine(c.second)) << c.name << ": " << LinesText(WindowLines());
        EXPECT_TRUE(HasLine(c.base)) << c.name << ": the base line stays";
        EXPECT_EQ(CUndoStack::UndoSteps(), 1) << c.name;
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Lines(), 1) << c.name;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Lines(), 3) << c.name;
        ASSERT_EQ(module.release(), 1);
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(CenterSplitTest, TwoCirclesAboutTheBaseCircleKeepItsAngles) {
    struct Case {
        const char* name;
        double a, b;
        std::vector<double> radii;
    };
    const Case cases[] = {
        {"both sides of the circle", 0, 10, {110, 90}},
        {"a circle that would have no radius is not made", -50, 60, {110}},
    };
    for (const Case& c : cases) {
        Draw({}, {{300, 300, 100, 0.5, 2.5}});
        ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1) << c.name;
        Values(c.a, c.b);
        MoveClick(300, 200);
        const std::vector<Arc> circles = WindowCircles();
        ASSERT_EQ(circles.size(), 1 + c.radii.size()) << c.name;
        for (double r : c.radii) {
            bool found = false;
            for (const Arc& got : circles) {
                found = found || (Near(got.r, r) && Near(got.x, 300) && Near(got.y, 300) &&
                                  Near(got.start, 0.5) && Near(got.end, 2.5));
            }
            EXPECT_TRUE(found) << c.name << ": no arc of radius " << r;
        }
        EXPECT_EQ(Beeps(), 0) << c.name;
        ASSERT_EQ(module.release(), 1);
    }
}

// "同一属性" copies the base line's attributes; "選択属性" takes the pen's
// layer, colour, kind and width in the base line's group.
TEST_F(CenterSplitTest, TheNewLinesTakeTheAttributeChosen) {
    for (const int code : {CCenterSplitCommand::kSameAttribute, CCenterSplitCommand::kPenAttribute}) {
        Draw({{100, 300, 500, 300}});
        CPenSpec::hfig = H_FIG{};
        CPenSpec::hfig.colour = 0x00ff00;
        CPenSpec::hfig.line_kind = 2;
        CPenSpec::hfig.group = 1;
        ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
        Values(0, 10, code);
        MoveClick(300, 300);
        ASSERT_EQ(Lines(), 3);
        for (int32_t i = 1; i < 3; ++i) {
            const LINE l = StoredLine(i);
            const bool pen = code == CCenterSplitCommand::kPenAttribute;
            EXPECT_EQ(+l.header.colour, pen ? 0x00ff00 : 0x0000ff) << code;
            EXPECT_EQ(+l.header.line_kind, pen ? 2 : 0) << code;
            EXPECT_EQ(+l.header.group, 0) << code << ": the base line's group";
            EXPECT_NE(+l.header.id, 101) << code;
        }
        ASSERT_EQ(module.release(), 1);
    }
}

// A commit clears the values: the next click beeps and asks for them
// again; a click beside every figure does nothing; a point under the cursor
// takes no base figure.
TEST_F(CenterSplitTest, EachCommitAsksForTheValuesAgain) {
    Draw({{100, 300, 500, 300}});
    PickWork w;
    w.Store(std::vector<PTDT>{Pt(0, 200 - 210, 148.5 - 300)});
    w.Show(std::vector<PTDT>{Pt(0, 200, 300)});
    ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
    EXPECT_EQ(dialog_shown, 1) << "the start shows the dialog";
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    MoveClick(300, 300);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(dialog_shown, 2);
    EXPECT_EQ(Lines(), 1);

    Values(0, 10);
    EXPECT_EQ(Guide(), "基準図形を選択してください。");
    MoveClick(300, 100);
    EXPECT_EQ(Lines(), 1) << "nothing under the cursor";
    MoveClick(200, 300);
    EXPECT_EQ(Lines(), 1) << "a point comes first and is no base figure";
    MoveClick(300, 300);
    EXPECT_EQ(Lines(), 3);
    EXPECT_DOUBLE_EQ(CCenterSplitCommand::Distance(), 0);
    MoveClick(400, 300);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(dialog_shown, 3);

    // A record with no distance is not taken.
    Values(5, 10);
    const double none[2] = {5, 0};
    EXPECT_EQ(SendRecord(CCenterSplitCommand::kCommand, CCenterSplitCommand::kSameAttribute, none, sizeof none), 0);
    EXPECT_DOUBLE_EQ(CCenterSplitCommand::Distance(), 10);
    ASSERT_EQ(module.on_popup(CCenterSplitCommand::kNewValues), 1);
    EXPECT_DOUBLE_EQ(CCenterSplitCommand::Distance(), 0);
    EXPECT_EQ(dialog_shown, 4);
}

TEST_F(CenterSplitTest, TwoPointModeSplitsAboutTheLineBetweenTheClicks) {
    ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
    ASSERT_EQ(module.on_popup(CCenterSplitCommand::kTwoPointItem), 1);
    RightClick(10, 10);
    EXPECT_EQ(popup_mode, CCenterSplitCommand::kTwoPointMode);
    Values(0, 20);
    EXPECT_EQ(Guide(), "始点を指定してください。");
    MoveClick(100, 300);
    EXPECT_EQ(Guide(), "終点を指定してください。");
    Move(400, 300);
    MoveClick(500, 300);
    ASSERT_EQ(Lines(), 2) << "the base line itself is not drawn";
    EXPECT_TRUE(HasLine({100, 280, 500, 280})) << LinesText(WindowLines());
    EXPECT_TRUE(HasLine({100, 320, 500, 320})) << LinesText(WindowLines());
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    // Two clicks on one point give no direction.
    Values(0, 20);
    MoveClick(200, 200);
    MoveClick(200, 200);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(Beeps(), 1);

    // The mode outlives the run.
    ASSERT_EQ(module.release(), 1);
    ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
    EXPECT_EQ(CCenterSplitCommand::Mode(), CCenterSplitCommand::kTwoPointMode);
}

// The preview is inverted: after a move, a flip, a repaint and Esc nothing
// of it stays on the surface.
TEST_F(CenterSplitTest, ThePreviewLeavesNothingBehind) {
    Draw({{100, 300, 500, 300}}, {{300, 100, 50, 0, 0}});
    ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
    Values(10, 30);
    Move(300, 300);
    EXPECT_EQ(surface.XorLeft().size(), 2u) << "two lines";
    Move(300, 301);
    EXPECT_EQ(surface.XorLeft().size(), 2u);
    Move(300, 150);
    EXPECT_EQ(surface.XorLeft().size(), 2u) << "two circles";
    ASSERT_EQ(module.on_popup(CCenterSplitCommand::kFlip), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    Move(300, 151);
    EXPECT_EQ(surface.XorLeft().size(), 2u);
    ASSERT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

}  // namespace
