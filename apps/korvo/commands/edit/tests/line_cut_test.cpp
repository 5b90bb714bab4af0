// Line cut-out: the two pieces left by a gap as a table against
// hand-computed ends, and the module driven through its binding on a
// recording surface: a pick hands the line to the dialog, the base mark
// follows the base end, previews leave the drawing as it was, the cut
// replaces the line by its pieces in one undo step, and what cannot be cut
// (a record for another line) changes nothing; the two-point cut hands its
// clicks to the partial delete.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "edit/line_cut_command.h"
#include "edit/tests/corner_fixture.h"
#include "platform/raster_surface.h"
#include "shared/tests/dispatched_window.h"
#include "shared/part_delete_entry.h"

namespace line_cut_test {

namespace {

constexpr HWND kWindow = 0x5b73;

bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

struct Ends {
    double x1, y1, x2, y2;
};

LINE LineOf(const Ends& e) {
    LINE l{};
    l.header.id = 7;
    l.header.colour = 0x123456;
    l.header.layer = 3;
    l.x1 = e.x1, l.y1 = e.y1, l.x2 = e.x2, l.y2 = e.y2;
    return l;
}

TEST(LineCutPieces, AsTheTableSays) {
    struct Case {
        const char* name;
        Ends line;
        DPT base;
        double distance, length;
        Ends first, second;
    };
    const Case cases[] = {
        {"from the end", {0, 0, 100, 0}, {100, 0}, 30, 20, {100, 0, 70, 0}, {0, 0, 50, 0}},
        {"from the start", {0, 0, 100, 0}, {0, 0}, 30, 20, {0, 0, 30, 0}, {100, 0, 50, 0}},
        {"an upright line keeps its x", {40, 0, 40, 100}, {40, 100}, 10, 50, {40, 100, 40, 90}, {40, 0, 40, 40}},
        {"a sloping line", {0, 0, 30, 40}, {0, 0}, 10, 20, {0, 0, 6, 8}, {30, 40, 18, 24}},
        {"a negative distance puts the gap before the base end", {0, 0, 100, 0}, {0, 0}, -10, 30,
         {0, 0, -10, 0}, {100, 0, 20, 0}},
        {"a gap past the far end runs the second piece outward", {0, 0, 100, 0}, {0, 0}, 80, 40,
         {0, 0, 80, 0}, {100, 0, 120, 0}},
    };
    for (const Case& c : cases) {
        LINE first{}, second{};
        ASSERT_TRUE(CLineCutCommand::Pieces(LineOf(c.line), c.base, c.distance, c.length, &first, &second))
            << c.name;
        EXPECT_TRUE(Near(first.x1, c.first.x1) && Near(first.y1, c.first.y1) && Near(first.x2, c.first.x2) &&
                    Near(first.y2, c.first.y2))
            << c.name << ": first (" << first.x1 << "," << first.y1 << ")-(" << first.x2 << "," << first.y2 << ")";
        EXPECT_TRUE(Near(second.x1, c.second.x1) && Near(second.y1, c.second.y1) &&
                    Near(second.x2, c.second.x2) && Near(second.y2, c.second.y2))
            << c.name << ": second (" << second.x1 << "," << second.y1 << ")-(" << second.x2 << ","
            << second.y2 << ")";
        for (const LINE* piece : {&first, &second}) {
            EXPECT_EQ(+piece->header.colour, 0x123456) << c.name;
            EXPECT_EQ(+piece->header.layer, 3) << c.name;
            EXPECT_TRUE(Near(piece->length, std::hypot(piece->x2 - piece->x1, piece->y2 - piece->y1))) << c.name;
        }
    }
    LINE first{}, second{};
    EXPECT_FALSE(CLineCutCommand::Pieces(LineOf({5, 5, 5, 5}), DPT{5, 5}, 1, 1, &first, &second))
        << "a line of no length has no direction";
}

class LineCutTest : public CornerTest {
protected:
    LineCutTest() : CornerTest(kWindow, "/home/user/cut.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        ResetLineCutHooks();
        LineCutDialogHooks().show_line = [this](const LINE& line) {
            shown.push_back(line);
            // The dialog puts the base point at the line's end at once.
            Send(CLineCutCommand::kBasePoint, EndOf(line), 0, 0, line);
        };
        LineCutDialogHooks().hide_dialog = [this] { ++hidden; };
        module = BindModule<CLineCutCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        ResetLineCutHooks();
    }

    static DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }
    int Send(int code, const DPT& base, double distance, double length, const LINE& line) {
        CUT_PARAM p{};
        p.base = base;
        p.distance = distance;
        p.length = length;
        p.line = line;
        return SendRecord(CLineCutCommand::kCommand, code, &p, sizeof p);
    }
    // The marks of the base end left on the screen.
    size_t MarksLeft() const { return surface.XorLeft().size(); }

    std::vector<LINE> shown;
    int hidden = 0;
};

TEST_F(LineCutTest, APickedLineIsCutIntoItsTwoPiecesInOneUndoStep) {
    Draw({{100, 300, 300, 300}, {100, 200, 300, 200}});
    ASSERT_EQ(module.start(CLineCutCommand::kCommand), 1);
    EXPECT_EQ(hidden, 1) << "the dialog waits for a pick";
    EXPECT_EQ(Guide(), "線分を選択してください。");
    MoveClick(150, 400);
    EXPECT_TRUE(shown.empty()) << "a click beside every line picks nothing";
    EXPECT_EQ(Beeps(), 0);
    MoveClick(150, 300);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(+shown[0].header.id, 101);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepParameters);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    EXPECT_EQ(MarksLeft(), 1u) << "the base end is marked";

    // "基準点" twice: the mark moves to the start and back, one at a time.
    const LINE line = shown[0];
    ASSERT_EQ(Send(CLineCutCommand::kBasePoint, DPT{line.x1, line.y1}, 0, 0, line), 1);
    EXPECT_EQ(MarksLeft(), 1u);
    ASSERT_EQ(Send(CLineCutCommand::kBasePoint, EndOf(line), 0, 0, line), 1);
    EXPECT_EQ(MarksLeft(), 1u);

    // Two previews change nothing in the drawing.
    ASSERT_EQ(Send(CLineCutCommand::kPreview, EndOf(line), 50, 20, line), 1);
    ASSERT_EQ(Send(CLineCutCommand::kPreview, EndOf(line), 60, 30, line), 1);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);

    // A record naming another line (an old dialog's) cuts nothing.
    LINE other = line;
    other.header.id = 102;
    ASSERT_EQ(Send(CLineCutCommand::kApply, EndOf(line), 50, 20, other), 1);
    EXPECT_EQ(Lines(), 2);

    ASSERT_EQ(Send(CLineCutCommand::kApply, EndOf(line), 50, 20, line), 1);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepLine);
    EXPECT_EQ(MarksLeft(), 0u) << "the base mark is taken off";
    const std::vector<Seg> want = {{100, 200, 300, 200}, {300, 300, 250, 300}, {100, 300, 230, 300}};
    auto expect = [&](const std::vector<Seg>& lines, const char* what) {
        const std::vector<Seg> got = WindowLines();
        ASSERT_EQ(got.size(), lines.size()) << what;
        for (const Seg& w : lines) {
            bool found = false;
            for (const Seg& g : got) {
                found = found || (std::fabs(g.x1 - w.x1) < 1e-6 && std::fabs(g.y1 - w.y1) < 1e-6 &&
                                  std::fabs(g.x2 - w.x2) < 1e-6 && std::fabs(g.y2 - w.y2) < 1e-6);
            }
            EXPECT_TRUE(found) << what << ": no (" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2 << ")";
        }
    };
    expect(want, "cut");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        expect({{100, 200, 300, 200}, {100, 300, 300, 300}}, "undone");
        ASSERT_EQ(undo.Redo(), 1);
        expect(want, "redone");
    }
}

// The base end's mark lies over the selected line and its previewed
// pieces, which the module paints itself: a repaint shows the window as it
// was before it, a preview paints the pieces under the mark (the second
// one wipes the first's right under it), and Esc leaves the drawing alone.
TEST_F(LineCutTest, TheBaseMarkStaysOverTheSelectedLineThroughARepaintAndAPreview) {
    CRasterSurface raster(800, 600);
    SetWindowSurface(kWindow, &raster);
    Draw({{100, 300, 300, 300}});
    dispatched_window::PaintDrawing(&raster);
    const QImage fresh = raster.Image();
    ASSERT_EQ(module.start(CLineCutCommand::kCommand), 1);
    MoveClick(150, 300);
    ASSERT_EQ(shown.size(), 1u);
    const QImage marked = raster.Image();
    ASSERT_FALSE(marked == fresh) << "the line selected, its end marked";
    dispatched_window::PaintDrawing(&raster);
    {
        CDC dc(&raster);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_TRUE(raster.Image() == marked) << "the repaint";
    const LINE line = shown[0];
    ASSERT_EQ(Send(CLineCutCommand::kPreview, EndOf(line), 50, 20, line), 1);
    ASSERT_EQ(Send(CLineCutCommand::kPreview, EndOf(line), 0, 20, line), 1);
    EXPECT_TRUE(module.release() != 0);
    EXPECT_TRUE(raster.Image() == fresh) << "Esc";
    SetWindowSurface(kWindow, &surface);
}

TEST_F(LineCutTest, WhatCannotBeCutChangesNothing) {
    Draw({{100, 300, 300, 300}, {200, 100, 200, 250}}, {}, {0, 4});
    ASSERT_EQ(module.start(CLineCutCommand::kCommand), 1);
    EXPECT_EQ(module.start(261), 0);
    // A line of an element cannot be picked.
    MoveClick(200, 150);
    EXPECT_TRUE(shown.empty());
    // The cut between two base points needs the partial delete, which this
    // family's tests do not install: its clicks are refused.
    LINE none{};
    EXPECT_EQ(Send(CLineCutCommand::kTwoPointMode, DPT{}, 0, 0, none), 1);
    MoveClick(150, 300);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepLine);
    EXPECT_EQ(Send(CLineCutCommand::kLineMode, DPT{}, 0, 0, none), 1);
    // Values before any pick cut nothing.
    EXPECT_EQ(Send(CLineCutCommand::kApply, DPT{}, 10, 10, none), 1);
    EXPECT_EQ(Lines(), 2);
    // A right click drops the pick and the dialog; Esc ends the command.
    MoveClick(150, 300);
    ASSERT_EQ(shown.size(), 1u);
    const int hides = hidden;
    RightClick(150, 300);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepLine);
    EXPECT_EQ(hidden, hides + 1);
    EXPECT_EQ(MarksLeft(), 0u);
    EXPECT_EQ(SendRecord(CLineCutCommand::kCommand, CLineCutCommand::kRelease), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// The two-point cut hands each click to the partial delete's line
// procedure with the command's step, here a stand-in that answers from a
// script: a non-zero answer becomes the step, 0 keeps it; the right button
// drops the procedure's pick through it, and 996 goes back to the dialog's
// cut.
struct ProcedureCalls {
    std::vector<std::string> log;
    std::vector<int> answers;
};
ProcedureCalls g_calls;

TEST_F(LineCutTest, TheTwoPointCutRunsThePartialDeleteStepByStep) {
    const PartDeleteEntry saved = ThePartDeleteEntry();
    ThePartDeleteEntry().click = [](int step, int x, int y) {
        g_calls.log.push_back("click " + std::to_string(step) + " " + std::to_string(x) + "," + std::to_string(y));
        const int answer = g_calls.answers.empty() ? 0 : g_calls.answers.front();
        if (!g_calls.answers.empty()) g_calls.answers.erase(g_calls.answers.begin());
        return answer;
    };
    ThePartDeleteEntry().drop = [] { g_calls.log.push_back("drop"); };
    ThePartDeleteEntry().redraw = [](CDC*, int step) { g_calls.log.push_back("redraw " + std::to_string(step)); };
    g_calls = ProcedureCalls{};
    g_calls.answers = {2, 0, 3, 4};

    Draw({{100, 300, 300, 300}});
    ASSERT_EQ(module.start(CLineCutCommand::kCommand), 1);
    LINE none{};
    ASSERT_EQ(Send(CLineCutCommand::kTwoPointMode, DPT{}, 0, 0, none), 1);
    EXPECT_EQ(Guide(), "線分を選択してください。");
    MoveClick(200, 300);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepBase1);
    EXPECT_EQ(Guide(), "基準点１を指定してください。");
    EXPECT_TRUE(shown.empty()) << "the dialog's pick is not made";
    MoveClick(350, 300);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepBase1) << "a refused click keeps the step";
    MoveClick(150, 300);
    MoveClick(250, 300);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepRun);
    EXPECT_EQ(Guide(), "左ボタンで実行、右ボタンで取り消し。");
    CRecordingSurface repaint{800, 600};
    CDC dc(&repaint);
    EXPECT_EQ(module.redraw(&dc), 1);
    RightClick(200, 300);
    EXPECT_EQ(CLineCutCommand::Step(), CLineCutCommand::kStepLine);
    const std::vector<std::string> want = {"click 1 200,300", "click 2 350,300", "click 2 150,300",
                                           "click 3 250,300", "redraw 4", "drop"};
    EXPECT_EQ(g_calls.log, want);
    EXPECT_EQ(Beeps(), 0);
    // Back to the dialog's cut, which drops the procedure's pick once more:
    // a click picks the line for the dialog.
    ASSERT_EQ(Send(CLineCutCommand::kLineMode, DPT{}, 0, 0, none), 1);
    MoveClick(200, 300);
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(g_calls.log.size(), want.size() + 1);
    EXPECT_EQ(g_calls.log.back(), "drop");
    ThePartDeleteEntry() = saved;
}

}  // namespace

}  // namespace line_cut_test
