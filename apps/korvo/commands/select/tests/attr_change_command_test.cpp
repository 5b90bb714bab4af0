// The attribute change driven through the module's binding as the
// dispatcher's routers drive it, with the drawing window on a recording
// surface: the range (260) with its window and its one undo step, the
// figures under the cursor (275) changed in place click after click, each
// click one undo step, a figure whose store record cannot be written back,
// and the ways out of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/home.h"
#include "select/attr_change_command.h"
#include "platform/raster_surface.h"
#include "shared/tests/command_surface_fixture.h"
#include "shared/tests/dispatched_window.h"
#include "measureset/measureset.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5a62;
constexpr int32_t kRed = 0x0000ff;
constexpr int32_t kGreen = 0x00ff00;

ATTR_CHANGE Colour(int32_t colour, int width = 0) {
    ATTR_CHANGE c{};
    c.header.colour = colour;
    c.header.line_width = static_cast<uint8_t>(width);
    c.change_colour = 1;
    c.change_line_width = width != 0 ? 1 : 0;
    return c;
}

class AttrChangeTest : public CommandSurfaceTest {
protected:
    AttrChangeTest() : CommandSurfaceTest(kWindow, "/home/user/attr.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetAttrChangeHooks();
        AttrChangeDialogHooks().show = [this](int how) { shown.push_back(how); };
        module = BindModule<CAttrChangeCommand>();
        saved_cancel_ = CUndoStack::CancelCommand;
        CUndoStack::CancelCommand = [] { BindModule<CAttrChangeCommand>().cancel(); };
    }
    void TearDown() override {
        module.release();
        ResetAttrChangeHooks();
        CUndoStack::CancelCommand = saved_cancel_;
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // Lines of the drawing given in window coordinates (ids 101 on), green.
    void AddLines(const std::vector<std::array<double, 4>>& ends) {
        std::vector<LINE> lines;
        for (const auto& e : ends) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.id = 101 + static_cast<int32_t>(lines.size());
            l.header.colour = kGreen;
            l.header.line_width = 1;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    int Decide(const ATTR_CHANGE& c) {
        DDE_BUF r = DialogRecord(CAttrChangeCommand::kRange, CAttrChangeCommand::kDecide, &c, sizeof c);
        r.kind = 7;
        return module.on_command(&r);
    }
    void Window(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        MoveClick(x1, y1);
        Move(x2, y2);
        module.on_mouse(513, flags, x2, y2);
    }
    std::vector<int32_t> Colours() {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < Lines(); ++i) out.push_back(+StoredLine(i).header.colour);
        return out;
    }
    std::vector<int> Widths() {
        std::vector<int> out;
        for (int32_t i = 0; i < Lines(); ++i) out.push_back(+StoredLine(i).header.line_width);
        return out;
    }

    // A straight wall from base (0, 0) to (100, 0), 10 thick.
    void MakeWall() {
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
        pick.GetDataFromList();
    }
    static int RedWallLines() {
        int red = 0;
        for (int32_t w = 0; w < CWallList::No; ++w)
            for (int32_t i = 0; i < CWallList::data[w].line_count; ++i) red += CWallList::data[w].lines[i].header.colour == kRed;
        return red;
    }

    std::vector<int> shown;

private:
    void (*saved_cancel_)() = nullptr;
};

TEST_F(AttrChangeTest, ContractAnswersAndGuides) {
    EXPECT_EQ(module.start(250), 0);
    ASSERT_EQ(module.start(260), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 260);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_EQ(module.on_mouse(514, 0, 10, 10), 0);
    EXPECT_EQ(SendRecord(260, 10), 1);
    EXPECT_EQ(SendRecord(260, 948), 1);
    EXPECT_EQ(SendRecord(260, 999), 0);
    EXPECT_EQ(Decide(Colour(kRed)), 0) << "nothing taken: nothing to change";
    EXPECT_EQ(module.on_popup(600), 0);

    ASSERT_EQ(module.start(275), 1);
    EXPECT_EQ(shown, std::vector<int>{1}) << "the single-figure mode opens with its dialog";
    EXPECT_EQ(Guide(), "パラメータを設定し「更新」ボタンを押してください。");
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    EXPECT_EQ(CAttrChangeCommand::Step(), 2);
    EXPECT_EQ(Guide(), "左クリックで対象図形を指定してください。");
    EXPECT_EQ(SendRecord(260, 323), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0) << "cancel ends the command";
}

// The window takes what it touches (or with Shift what lies inside); the
// decide changes only the chosen attributes, as one undo step that undo
// and redo take back and make again.
TEST_F(AttrChangeTest, RangeChangesWhatTheWindowTakesAsOneUndoStep) {
    AddLines({{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 200, 140}, {300, 300, 350, 300}});
    const std::vector<int32_t> before = Colours();
    ASSERT_EQ(module.start(260), 1);
    Window(90, 90, 160, 150, 4);  // wholly inside: not the long third line
    EXPECT_EQ(CAttrChangeCommand::Step(), 3);
    EXPECT_EQ(Guide(), "パラメータを設定し「更新」を押してください。");
    EXPECT_EQ(+CWorkList::data.pos.count[1], 2);
    EXPECT_EQ(shown.back(), 1);
    ASSERT_EQ(Decide(Colour(kRed, 5)), 1);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    ASSERT_EQ(Lines(), 4);
    int red = 0;
    for (int32_t i = 0; i < Lines(); ++i) {
        const LINE l = StoredLine(i);
        const bool changed = l.header.colour == kRed;
        red += changed ? 1 : 0;
        EXPECT_EQ(+l.header.line_width, changed ? 5 : 1) << i;
        EXPECT_EQ(+l.header.group, 0) << "the group was not chosen";
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        std::vector<int32_t> now = Colours();
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, before) << "round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        now = Colours();
        EXPECT_EQ(std::count(now.begin(), now.end(), kRed), 2) << "round " << round;
    }
}

// A window closed without a move after its first corner is that corner:
// a degenerate window on empty paper takes nothing and starts again.
TEST_F(AttrChangeTest, ARangeThatTakesNothingStartsAgain) {
    AddLines({{100, 100, 150, 100}});
    ASSERT_EQ(module.start(260), 1);
    MoveClick(400, 400);
    module.on_mouse(513, 0, 420, 420);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// Escape after the window gives the selection back drawn as it was; the
// right button with a first corner only drops the corner.
TEST_F(AttrChangeTest, CancelsLeaveTheDrawingAsItWas) {
    AddLines({{100, 100, 150, 100}});
    ASSERT_EQ(module.start(260), 1);
    MoveClick(90, 90);
    Move(160, 110);
    RightClick(160, 110);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    Window(90, 90, 160, 110);
    ASSERT_EQ(CAttrChangeCommand::Step(), 3);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_EQ(Colours(), std::vector<int32_t>{kGreen});
    EXPECT_EQ(shown.back(), 0) << "the dialog is hidden";
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    // Starting again starts at the first step with an empty buffer.
    ASSERT_EQ(module.start(260), 1);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
}

// The single-figure mode: the hover holds the line under the cursor, a
// click changes it in the store and records one step; after the right
// button the kept attributes still apply.
TEST_F(AttrChangeTest, OneClickChangesTheFigureUnderTheCursorInPlace) {
    AddLines({{100, 100, 150, 100}, {100, 120, 150, 120}});
    ASSERT_EQ(module.start(275), 1);
    ASSERT_EQ(Decide(Colour(kRed, 3)), 1);
    Move(125, 120);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    Click(125, 120);
    EXPECT_EQ(Colours(), (std::vector<int32_t>{kGreen, kRed}));
    EXPECT_EQ(Widths(), (std::vector<int>{1, 3}));
    EXPECT_EQ(+StoredLine(1).header.id, 102) << "changed in place, its id kept";
    EXPECT_EQ(CAttrChangeCommand::Step(), 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    RightClick(125, 120);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
    Move(125, 100);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << "no hover at step 1";
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    MoveClick(125, 100);
    EXPECT_EQ(Colours(), (std::vector<int32_t>{kRed, kRed}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    // Nothing chosen: a click changes nothing and records nothing.
    ASSERT_EQ(Decide(ATTR_CHANGE{}), 1);
    MoveClick(125, 100);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(undo.Undo(), 1);
        std::vector<int32_t> now = Colours();
        EXPECT_EQ(std::count(now.begin(), now.end(), kGreen), 2) << "round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        now = Colours();
        EXPECT_EQ(std::count(now.begin(), now.end(), kRed), 2) << "round " << round;
    }
}

// A line of an element changes in its element; the element's other lines
// keep theirs, and undo gives the element back as it was.
TEST_F(AttrChangeTest, OneClickOnAWallLineChangesThatLineInTheWall) {
    MakeWall();
    const WALL before = CWallList::data[0];
    ASSERT_GT(+before.line_count, 1);
    ASSERT_EQ(module.start(275), 1);
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    MoveClick(260, 153);  // the face y = -5
    int red = 0;
    for (int32_t i = 0; i < CWallList::data[0].line_count; ++i) red += CWallList::data[0].lines[i].header.colour == kRed;
    EXPECT_EQ(red, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(+CWallList::No, 1);
    red = 0;
    for (int32_t i = 0; i < CWallList::data[0].line_count; ++i) red += CWallList::data[0].lines[i].header.colour == kRed;
    EXPECT_EQ(red, 0);
    CWallList().FreeMemory();
    pick.GetDataFromList();
}

// A click that holds two figures of one element (a dimension's line and
// its value text over it) changes both as one step that names the element
// once: undo gives it back as it was and redo as changed, twice.
TEST_F(AttrChangeTest, OneClickOnTwoFiguresOfADimensionRecordsTheDimensionOnce) {
    MEASURE m{};
    m.kind = 501;
    m.line_count = 1;
    const DPT a = B(100, 120), b = B(150, 120);
    m.lines[0] = Ln(0, a.x, a.y, b.x, b.y);
    m.lines[0].header.colour = kGreen;
    m.text_count = 1;
    TEXT& t = m.texts[0];
    t.header.colour = kGreen;
    t.c1 = B(118, 114), t.c2 = B(132, 114), t.c3 = B(132, 126), t.c4 = B(118, 126);
    t.height = t.c1.y - t.c4.y;
    t.width = (t.c2.x - t.c1.x) / 2;
    std::strcpy(t.text, "10");
    ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
    pick.GetDataFromList();
    const auto colours = [] {
        return std::array<int32_t, 2>{+CMeasureList::data[0].lines[0].header.colour,
                                      +CMeasureList::data[0].texts[0].header.colour};
    };
    ASSERT_EQ(module.start(275), 1);
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    Move(125, 120);
    ASSERT_EQ(+CWorkList::data.pos.count[1], 1) << "the line held";
    ASSERT_EQ(+CWorkList::data.pos.count[4], 1) << "the text held";
    Click(125, 120);
    ASSERT_EQ(colours(), (std::array<int32_t, 2>{kRed, kRed}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1) << round;
        ASSERT_EQ(+CMeasureList::No, 1);
        EXPECT_EQ(colours(), (std::array<int32_t, 2>{kGreen, kGreen})) << round;
        ASSERT_EQ(undo.Redo(), 1) << round;
        EXPECT_EQ(colours(), (std::array<int32_t, 2>{kRed, kRed})) << round;
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
    CMeasureList().FreeMemory();
    pick.GetDataFromList();
}

// A figure whose store record cannot be written back (its spill file
// cannot be opened) is not shown changed: the click beeps, the drawing and
// its history stay as they were.
TEST_F(AttrChangeTest, AFigureThatCannotBeWrittenBackBeepsAndStaysAsStored) {
    std::vector<std::array<double, 4>> many;
    for (int i = 0; i < 250; ++i) many.push_back({10.0 + i, 20, 10.0 + i, 30});
    many.back() = {100, 250, 200, 250};  // the last, beyond the store's memory
    AddLines(many);
    ASSERT_EQ(module.start(275), 1);
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    Move(150, 250);
    ASSERT_EQ(+CWorkList::data.pos.count[1], 1);
    const std::string temp = HomeDir() + "TEMP";
    ASSERT_EQ(std::rename(temp.c_str(), (temp + ".away").c_str()), 0);
    { CFile blocker(temp.c_str(), CFile::modeCreate | CFile::modeWrite); }
    const int beeps = Beeps();
    Click(150, 250);
    DeleteFile(temp.c_str());
    ASSERT_EQ(std::rename((temp + ".away").c_str(), temp.c_str()), 0);
    CSingleList::ClearPagingFailed();
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(+StoredLine(249).header.colour, kGreen);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// 274: a line, two points on it, the middle piece: the line becomes three,
// only the middle one changed, as one step that undo takes back to the one
// line. The right button gives up at any step and leaves the line whole.
TEST_F(AttrChangeTest, TwoPointsSplitALineAndChangeOnlyTheChosenPiece) {
    AddLines({{100, 100, 200, 100}});
    ASSERT_EQ(module.start(274), 1);
    EXPECT_EQ(Guide(), "対象とする図形を左クリックで選択して下さい。");
    MoveClick(150, 100);
    EXPECT_EQ(CAttrChangeCommand::Step(), 2);
    MoveClick(120, 101);
    EXPECT_EQ(CAttrChangeCommand::Step(), 3);
    MoveClick(120, 100);
    EXPECT_EQ(CAttrChangeCommand::Step(), 3) << "the first point again is refused";
    MoveClick(180, 100);
    EXPECT_EQ(CAttrChangeCommand::Step(), 4);
    EXPECT_EQ(Guide(), "属性変更する部分にマウスカーソルを移動し左クリックで選択して下さい。");
    MoveClick(150, 100);
    ASSERT_EQ(CAttrChangeCommand::Step(), 6);
    EXPECT_EQ(shown.back(), 1);
    EXPECT_EQ(Lines(), 1) << "nothing changes before the decide";
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
    ASSERT_EQ(Lines(), 3);
    int red = 0;
    for (int32_t i = 0; i < Lines(); ++i) {
        const LINE l = StoredLine(i);
        if (l.header.colour != kRed) continue;
        ++red;
        EXPECT_NEAR(std::min(+l.x1, +l.x2), 120 - 210, 1e-6);
        EXPECT_NEAR(std::max(+l.x1, +l.x2), 180 - 210, 1e-6);
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(Lines(), 1) << round;
        EXPECT_EQ(Colours(), std::vector<int32_t>{kGreen});
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Lines(), 3) << round;
    }

    ASSERT_EQ(module.start(274), 1);
    MoveClick(150, 100);
    MoveClick(110, 100);
    Move(130, 100);
    RightClick(130, 100);
    EXPECT_EQ(CAttrChangeCommand::Step(), 1);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// 274's points are marked over the line, which the module paints selected,
// in pieces and with its chosen piece selected, and over a line that
// crosses it there: a repaint shows the marks over what the step shows, and
// Esc leaves the drawing alone, also after a repaint at the piece's step.
TEST_F(AttrChangeTest, TwoPointMarksStayOverTheLineThroughARepaintAndGoWithEsc) {
    struct Case {
        const char* what;
        std::vector<POINT> clicks;  // moved to and clicked
        bool over_piece;            // a move over a piece after them
    };
    // The repaint brings back the pieces as the step showed them, the one
    // under the cursor in its hover colour under the chosen piece's
    // selection; Esc then leaves no pixel of them, the line's end included.
    const Case cases[] = {
        {"the first point on the selected line", {{150, 100}, {120, 100}}, false},
        {"both points, the cursor over a piece", {{150, 100}, {120, 100}, {180, 100}}, true},
        {"the chosen piece", {{150, 100}, {120, 100}, {180, 100}, {150, 100}}, false},
    };
    CRasterSurface raster(800, 600);
    SetWindowSurface(kWindow, &raster);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddLines({{100, 100, 200, 100}, {120, 60, 120, 140}});
        dispatched_window::PaintDrawing(&raster);
        const QImage fresh = raster.Image();
        ASSERT_EQ(module.start(274), 1);
        for (const POINT& p : c.clicks) MoveClick(p.x, p.y);
        if (c.over_piece) Move(150, 100);
        const QImage shown_now = raster.Image();
        ASSERT_FALSE(shown_now == fresh);
        dispatched_window::PaintDrawing(&raster);
        {
            CDC dc(&raster);
            EXPECT_EQ(module.redraw(&dc), 1);
        }
        EXPECT_TRUE(raster.Image() == shown_now) << "the repaint";
        ASSERT_EQ(module.release(), 1);
        EXPECT_TRUE(raster.Image() == fresh) << "Esc";
    }
    SetWindowSurface(kWindow, &surface);
}

// An element in the range is replaced by its changed copy as part of the
// one step: undo gives the wall back as it was, redo the changed one.
TEST_F(AttrChangeTest, RangeChangesAWallAsPartOfItsStep) {
    MakeWall();
    ASSERT_EQ(+CWallList::No, 1);
    const int32_t lines = CWallList::data[0].line_count;
    ASSERT_EQ(module.start(260), 1);
    Window(200, 130, 320, 170);
    ASSERT_EQ(+CWorkList::obj.num[kObjWall], 1);
    ASSERT_EQ(Decide(Colour(kRed)), 1);
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(RedWallLines(), lines);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(RedWallLines(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(RedWallLines(), lines);
    CWallList().FreeMemory();
    pick.GetDataFromList();
}

}  // namespace
