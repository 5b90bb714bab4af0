// The line-deformation command driven through its binding on a recording
// surface over a drawing of lines: which end moves, the new line in place
// of the picked one as one undo step (undone and redone twice), the picks
// it refuses, the snap switches it narrows for one event, and what Esc and
// a repaint leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "drawing/line_deform_command.h"
#include "drawing/tests/window_lines.h"
#include "shared/tests/command_surface_fixture.h"

namespace line_deform_test {

namespace {

constexpr HWND kWindow = 0x5a48;

// A line in window coordinates, red, of line kind 2.
LINE Drawn(int id, double x1, double y1, double x2, double y2, int layer = 0, uint8_t flag = 0) {
    LINE l = WindowLine(id, x1, y1, x2, y2, 0x0000ff, layer, flag);
    l.header.line_kind = 2;
    return l;
}

struct Ends {
    double x1, y1, x2, y2;
};

class LineDeformTest : public CommandSurfaceTest {
protected:
    LineDeformTest() : CommandSurfaceTest(kWindow, "/home/user/line_deform.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
        CZemInfo::f_dsp.repainted = 1;
        ResetLineDeformHooks();
        module = BindModule<CLineDeformCommand>();
        ASSERT_EQ(module.start(208), 1);
    }
    void TearDown() override {
        module.cancel();
        CWorkList::data.mode = 0;
        ResetLineDeformHooks();
        CommandSurfaceTest::TearDown();
    }
    void Draw(const std::vector<LINE>& lines) { DrawWindowLines(pick, lines); }
    // Of two lines, the one whose id is not `id`; both must be there.
    static LINE Other(const std::vector<LINE>& lines, int32_t id) {
        EXPECT_EQ(lines.size(), 2u);
        int with_id = 0;
        LINE other{};
        for (const LINE& l : lines) {
            if (l.header.id == id) {
                ++with_id;
            } else {
                other = l;
            }
        }
        EXPECT_EQ(with_id, 1) << "the line not picked stays";
        return other;
    }
    static void ExpectEnds(const LINE& l, const Ends& e, const char* what) {
        EXPECT_NEAR(l.x1, e.x1, 1e-6) << what;
        EXPECT_NEAR(l.y1, e.y1, 1e-6) << what;
        EXPECT_NEAR(l.x2, e.x2, 1e-6) << what;
        EXPECT_NEAR(l.y2, e.y2, 1e-6) << what;
    }
    // The stored lines, window coordinates.
    std::vector<LINE> Stored() {
        std::vector<LINE> lines;
        for (int32_t i = 0; i < Lines(); ++i) {
            LINE l = StoredLine(i);
            l.x1 += 210, l.x2 += 210;
            l.y1 = 148.5 - l.y1, l.y2 = 148.5 - l.y2;
            lines.push_back(l);
        }
        return lines;
    }
};

TEST_F(LineDeformTest, ThePickedEndMovesAndTheNewLineReplacesTheOldInOneUndoStep) {
    const struct {
        const char* what;
        POINT end;     // the click that picks the end to move
        POINT placed;
        double x1, y1; // the new line runs from the end that stayed
    } cases[] = {
        {"the end point moves", {298, 202}, {250, 300}, 100, 200},
        {"the start point moves: the line turns round", {103, 197}, {250, 300}, 300, 200},
        {"placed on the end that stays: a line of no length", {298, 202}, {100, 200}, 100, 200},
    };
    for (const auto& c : cases) {
        Draw({Drawn(11, 100, 200, 300, 200), Drawn(12, 100, 400, 300, 400)});
        const int steps = CUndoStack::UndoSteps();
        EXPECT_EQ(Guide(), "線分を選択してください。");
        MoveClick(200, 200);
        ASSERT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepEnd) << c.what;
        EXPECT_EQ(Guide(), "端点を指定してください。");
        MoveClick(c.end.x, c.end.y);
        ASSERT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepPlace) << c.what;
        EXPECT_EQ(Guide(), "左ボタンで位置決めを行ってください。");
        EXPECT_EQ(+CZemInfo::ms.state, 1);
        Move(c.placed.x + 7, c.placed.y - 3);
        Move(c.placed.x, c.placed.y);
        Click(c.placed.x, c.placed.y);
        EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepLine) << c.what;
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.what;
        // The other line stays; the new one has a new id.
        const LINE made = Other(Stored(), 12);
        EXPECT_NE(+made.header.id, 11) << c.what;
        EXPECT_NE(+made.header.id, 0) << c.what;
        const Ends want{c.x1, c.y1, static_cast<double>(c.placed.x), static_cast<double>(c.placed.y)};
        ExpectEnds(made, want, c.what);
        EXPECT_EQ(+made.header.colour, 0x0000ff) << c.what << ": the picked line's attributes";
        EXPECT_EQ(+made.header.line_kind, 2) << c.what;
        // Undone and redone twice: the old line back in place of the new.
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1) << c.what;
            ExpectEnds(Other(Stored(), 12), Ends{100, 200, 300, 200}, c.what);
            ASSERT_EQ(undo.Redo(), 1) << c.what;
            ExpectEnds(Other(Stored(), 12), want, c.what);
        }
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(LineDeformTest, PicksThatAreNotTakenChangeNothingQuietly) {
    Draw({Drawn(21, 100, 100, 300, 100, 2), Drawn(22, 100, 200, 300, 200, 0, 5),
          Drawn(23, 100, 300, 300, 300), Drawn(24, 400, 300, 412, 300)});
    const int beeps = Beeps();
    // Nothing there, a line on a layer that cannot be edited, an element's line.
    for (POINT p : {POINT{500, 500}, POINT{200, 100}, POINT{200, 200}}) {
        MoveClick(p.x, p.y);

        EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepLine) << p.x << "," << p.y;
    }
    // A click near neither end waits for another.
    MoveClick(200, 300);
    ASSERT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepEnd);
    MoveClick(200, 300);
    EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepEnd);
    EXPECT_EQ(Beeps(), beeps);
    module.cancel();
    // A line so short that both ends are near the click: the start moves.
    // (The pick radius is wider than the pick box here, as a user may set it.)
    CDisplayList::R_CROSS = 8;
    MoveClick(406, 300);
    ASSERT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepEnd);
    MoveClick(406, 300);
    ASSERT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepPlace);
    const LINE w = CWorkList::data.line[0];
    EXPECT_NEAR(w.x1, B(412, 300).x, 1e-9) << "fixed at the end point";
    EXPECT_NEAR(w.y1, B(412, 300).y, 1e-9);
    EXPECT_EQ(Lines(), 4);
}

TEST_F(LineDeformTest, OnlyEndsSnapWhileTheLineAndItsEndArePicked) {
    Draw({Drawn(31, 100, 200, 300, 200)});
    const B_SNAP user{1, 1, 1, 1, 1};
    CZemInfo::b_snap = user;
    for (int k = 0; k < 3; ++k) {
        MoveClick(k == 0 ? 200 : k == 1 ? 299 : 350, k == 2 ? 250 : 200);
        EXPECT_EQ(std::memcmp(&CZemInfo::b_snap, &user, sizeof user), 0) << "after event " << k;
    }
    EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepLine);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(LineDeformTest, EscapeAndARepaintLeaveTheDrawingAndTheScreenAsTheyWere) {
    Draw({Drawn(41, 100, 200, 300, 200)});
    Move(200, 200);
    MoveClick(200, 200);
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    MoveClick(299, 199);
    Move(250, 250);
    ASSERT_FALSE(surface.XorLeft().empty());
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    Move(260, 260);
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "drawn afresh after the repaint";
    const int steps = CUndoStack::UndoSteps();
    RightClick(260, 260);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepLine);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(+StoredLine(0).header.id, 41);
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 0);
    }
    EXPECT_EQ(module.on_popup(CLineDeformCommand::kReset), 1);
    EXPECT_EQ(module.on_popup(599), 0);
}

}  // namespace

}  // namespace line_deform_test
