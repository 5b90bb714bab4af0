// The stretch command driven through the module's binding as the
// dispatcher's routers drive it (a fresh object per call), with the drawing
// window on a recording surface: the window, the base point, the preview
// and its locks, the typed displacement, the commit with its undo step, and
// what the right button and the reset leave on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "edit/stretch_command.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "shared/hatch_regeneration.h"
#include "shared/tests/command_surface_fixture.h"
#include "stretch_scene.h"
#include "platform/wnd.h"

namespace stretch_command_test {

namespace {

constexpr HWND kWindow = 0x5a2e;

class StretchCommandTest : public CommandSurfaceTest {
protected:
    StretchCommandTest() : CommandSurfaceTest(kWindow, "/home/user/stretch.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetStretchHooks();
        // The beeps counted are this case's own.
        ClearUiRecord();
        module = BindModule<CStretchCommand>();
        // Base points are taken at line ends.
        CZemInfo::b_snap.end = 1;
        ASSERT_EQ(module.start(CStretchCommand::kCommand), 1);
    }
    void TearDown() override {
        module.cancel();
        ResetStretchHooks();
        CMeasureList().FreeMemory();
        CHatchingList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }

    // Lines of the drawing given in window coordinates, shown.
    void AddLines(const std::vector<std::vector<double>>& ends) {
        std::vector<LINE> lines;
        for (const std::vector<double>& e : ends) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.id = 9000 + static_cast<int32_t>(lines.size());
            l.header.colour = 0x00ff00;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    void Move(int x, int y, unsigned flags = 0) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, flags, x, y);
        // The dispatcher's part after every move.
        CZemInfo::f_dsp.repainted = 0;
    }
    void Click(int x, int y, unsigned flags = 0) {
        Move(x, y, flags);
        module.on_mouse(WM_LBUTTONDOWN, flags, x, y);
    }
    // The stretch window between two window points.
    void Window(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        Click(x1, y1);
        Move(x2, y2);
        Click(x2, y2, flags);
    }
    // A window, a base point and the placing click.
    void Stretch(int x1, int y1, int x2, int y2, int bx, int by, int px, int py) {
        Window(x1, y1, x2, y2);
        Click(bx, by);
        Move(px, py);
        Click(px, py);
    }

    static void ExpectEnds(const LINE& l, const DPT& a, const DPT& b, const char* what = "") {
        EXPECT_NEAR(l.x1, a.x, 1e-9) << what;
        EXPECT_NEAR(l.y1, a.y, 1e-9) << what;
        EXPECT_NEAR(l.x2, b.x, 1e-9) << what;
        EXPECT_NEAR(l.y2, b.y, 1e-9) << what;
    }
    // The stored line whose start is `a`; fails when none is.
    LINE LineFrom(const DPT& a) {
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            if (std::fabs(l.x1 - a.x) < 1e-9 && std::fabs(l.y1 - a.y) < 1e-9) return l;
        }
        ADD_FAILURE() << "no line starts at " << a.x << ", " << a.y;
        return LINE{};
    }
    static bool BufferEmpty() {
        for (int k = 0; k < kWorkKinds; ++k) {
            if (CWorkList::data.pos.count[k] != 0) return false;
        }
        for (int k = 0; k < kObjKinds; ++k) {
            if (CWorkList::obj.num[k] != 0) return false;
        }
        return true;
    }
};

TEST_F(StretchCommandTest, ContractAnswersAndGuides) {
    EXPECT_EQ(module.start(108), 0);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), CStretchCommand::kCommand);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 10, 10), 0);
    EXPECT_EQ(module.on_popup(570), 0);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    AddLines({{100, 100, 200, 100}});
    Click(150, 80);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    Move(250, 120);
    Click(250, 120);
    EXPECT_EQ(Guide(), "左ボタンで基準点を指定してください。");
    // A start while the command runs (the dispatcher has just cancelled it)
    // changes nothing of its own.
    EXPECT_EQ(module.start(CStretchCommand::kCommand), 1);
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepBase);
    Click(170, 60);  // nothing to snap to: ignored, no beep
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepBase);
    EXPECT_EQ(Beeps(), 0);
    Click(200, 100);
    EXPECT_EQ(Guide(), "左ボタンで位置決めを行ってください。");
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 1);
}

// The window over the middle of a line: the end inside follows the
// displacement, the other stays; the committed line carries its new length
// and angle, and one undo step brings the old line back.
TEST_F(StretchCommandTest, TheEndInTheWindowFollowsAndTheOtherStays) {
    AddLines({{100, 100, 200, 100}, {300, 300, 350, 300}});
    const int steps = CUndoStack::UndoSteps();
    Stretch(150, 80, 250, 120, 200, 100, 230, 140);
    ASSERT_EQ(Lines(), 2);
    const LINE l = LineFrom(B(100, 100));
    ExpectEnds(l, B(100, 100), B(230, 140));
    EXPECT_NEAR(l.length, std::hypot(130.0, 40.0), 1e-9);
    EXPECT_NEAR(l.angle, std::atan(-40.0 / 130.0), 1e-9);
    EXPECT_EQ(+l.header.colour, 0x00ff00);
    ExpectEnds(LineFrom(B(300, 300)), B(300, 300), B(350, 300), "outside the window");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Beeps(), 0);

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(Lines(), 2);
    ExpectEnds(LineFrom(B(100, 100)), B(100, 100), B(200, 100), "undone");
}

TEST_F(StretchCommandTest, TheLocksTakeTheirPartOfTheDisplacementAway) {
    struct Case {
        const char* name;
        std::vector<unsigned> items;  // chosen from the menu at kStepPlace
        DPT end;                      // where the end at (200, 100) goes when placed at (230, 140)
    };
    const Case cases[] = {
        {"X fixed: only y changes", {CStretchCommand::kLockX}, B(200, 140)},
        {"Y fixed: only x changes", {CStretchCommand::kLockY}, B(230, 100)},
        {"X fixed twice: free again", {CStretchCommand::kLockX, CStretchCommand::kLockX}, B(230, 140)},
        {"Y after X: Y fixed", {CStretchCommand::kLockX, CStretchCommand::kLockY}, B(230, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddLines({{100, 100, 200, 100}});
        Window(150, 80, 250, 120);
        Click(200, 100);
        for (const unsigned item : c.items) ASSERT_EQ(module.on_popup(item), 1);
        Move(230, 140);
        Click(230, 140);
        ASSERT_EQ(Lines(), 1);
        ExpectEnds(StoredLine(0), B(100, 100), c.end);
        EXPECT_EQ(CStretchCommand::FixMode(), 0) << "the commit frees the locks";
    }
    EXPECT_EQ(Beeps(), 0);
}

// Shift at the second corner takes only what lies wholly inside, so the
// line crossing the window stays and the one inside moves whole; with
// Shift held while moving no preview is drawn.
TEST_F(StretchCommandTest, ShiftAtTheSecondCornerTakesOnlyWhatLiesInside) {
    AddLines({{100, 100, 200, 100}, {160, 110, 190, 110}});
    Window(150, 80, 250, 120, 4);
    Click(190, 110);
    const size_t marks = surface.XorLeft().size();  // the base point's mark
    Move(200, 130, 4);
    Move(210, 140, 4);
    EXPECT_EQ(surface.XorLeft().size(), marks);
    Click(210, 140);
    EXPECT_TRUE(surface.XorLeft().empty());
    ExpectEnds(LineFrom(B(100, 100)), B(100, 100), B(200, 100), "crossing: not taken");
    ExpectEnds(LineFrom(B(180, 140)), B(180, 140), B(210, 140), "inside: moved whole");
}

// Walls, openings, hatchings and the other kinds the stretch does not
// reshape stay in the drawing unchanged, while the lines the same window
// crosses are stretched.
TEST_F(StretchCommandTest, AHatchingInTheWindowStaysAsItWas) {
    AddLines({{100, 100, 200, 100}});
    LINE boundary[4] = {Ln(0, B(170, 90).x, B(170, 90).y, B(190, 90).x, B(190, 90).y),
                        Ln(0, B(190, 90).x, B(190, 90).y, B(190, 110).x, B(190, 110).y),
                        Ln(0, B(190, 110).x, B(190, 110).y, B(170, 110).x, B(170, 110).y),
                        Ln(0, B(170, 110).x, B(170, 110).y, B(170, 90).x, B(170, 90).y)};
    LINE pattern[2] = {Ln(0, B(170, 95).x, B(170, 95).y, B(190, 95).x, B(190, 95).y),
                       Ln(0, B(170, 105).x, B(170, 105).y, B(190, 105).x, B(190, 105).y)};
    HATCH h{};
    h.head.pattern = 1;
    h.boundary_line_count = 4;
    h.boundary_lines = boundary;
    h.line_count = 2;
    h.lines = pattern;
    ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);
    pick.GetDataFromList();

    Stretch(150, 80, 250, 120, 200, 100, 230, 100);
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& kept = CHatchingList::data[0];
    ASSERT_EQ(+kept.boundary_line_count, 4);
    ExpectEnds(kept.boundary_lines[1], B(190, 90), B(190, 110), "boundary");
    ASSERT_EQ(+kept.line_count, 2);
    ExpectEnds(kept.lines[0], B(170, 95), B(190, 95), "pattern");
    ExpectEnds(LineFrom(B(100, 100)), B(100, 100), B(230, 100), "the line is stretched");
}

// With the hatching family's rebuild set, a hatching the window catches
// stretches its boundary, and the commit hands the stretched copy to the
// rebuild before it goes in: what the rebuild made is stored, in the same
// undo step as the rest. A rebuild that fails puts the hatching back as
// the window took it.
TEST_F(StretchCommandTest, AHatchingsBoundaryStretchesAndItsPatternIsRebuilt) {
    LINE boundary[4] = {Ln(0, B(170, 90).x, B(170, 90).y, B(190, 90).x, B(190, 90).y),
                        Ln(0, B(190, 90).x, B(190, 90).y, B(190, 110).x, B(190, 110).y),
                        Ln(0, B(190, 110).x, B(190, 110).y, B(170, 110).x, B(170, 110).y),
                        Ln(0, B(170, 110).x, B(170, 110).y, B(170, 90).x, B(170, 90).y)};
    LINE pattern[2] = {Ln(0, B(170, 95).x, B(170, 95).y, B(190, 95).x, B(190, 95).y),
                       Ln(0, B(170, 105).x, B(170, 105).y, B(190, 105).x, B(190, 105).y)};
    struct Case {
        const char* what;
        bool rebuilds;
    };
    for (const Case c : {Case{"rebuilt", true}, Case{"rebuild fails", false}}) {
        SCOPED_TRACE(c.what);
        CHatchingList().FreeMemory();
        CUndoStack().FreeMemory();
        AddLines({{100, 100, 200, 100}});  // its end is the base point
        HATCH h{};
        h.head.pattern = 100;
        h.boundary_line_count = 4;
        h.boundary_lines = boundary;
        h.line_count = 2;
        h.lines = pattern;
        ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);
        pick.GetDataFromList();
        int calls = 0;
        command_shared::HatchRegeneration() = [&](HATCH* r) {
            ++calls;
            EXPECT_EQ(+r->boundary_line_count, 4);
            ExpectEnds(r->boundary_lines[1], B(220, 90), B(220, 110), "the right side moved");
            ExpectEnds(r->boundary_lines[3], B(170, 110), B(170, 90), "the left side stayed");
            if (!c.rebuilds) return false;
            // A stand-in for the pattern: each line spans the new width.
            for (int32_t k = 0; k < r->line_count; ++k) {
                LINE& l = r->lines[k];
                l.x2 = B(220, 0).x;
            }
            return true;
        };
        Stretch(180, 80, 250, 120, 200, 100, 230, 100);
        command_shared::HatchRegeneration() = nullptr;
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(CHatchingList::No, 1);
        const HATCH& kept = CHatchingList::data[0];
        ASSERT_EQ(+kept.boundary_line_count, 4);
        ASSERT_EQ(+kept.line_count, 2);
        if (c.rebuilds) {
            ExpectEnds(kept.boundary_lines[1], B(220, 90), B(220, 110), "boundary stretched");
            ExpectEnds(kept.lines[0], B(170, 95), B(220, 95), "the rebuilt pattern");
        } else {
            ExpectEnds(kept.boundary_lines[1], B(190, 90), B(190, 110), "boundary as it was");
            ExpectEnds(kept.lines[0], B(170, 95), B(190, 95), "pattern as it was");
        }
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        ExpectEnds(CHatchingList::data[0].boundary_lines[1], B(190, 90), B(190, 110), "undone");
        ExpectEnds(CHatchingList::data[0].lines[0], B(170, 95), B(190, 95), "undone");
    }
}

// After a commit the command waits for the next window: still 209, kStepCorner1,
// no lock, the buffer empty but for the mode word.
TEST_F(StretchCommandTest, TwoStretchesInARow) {
    AddLines({{100, 100, 200, 100}});
    Window(150, 80, 250, 120);
    Click(200, 100);
    ASSERT_EQ(module.on_popup(CStretchCommand::kLockY), 1);
    Move(230, 100);
    Click(230, 100);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), CStretchCommand::kCommand);
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepCorner1);
    EXPECT_EQ(CStretchCommand::FixMode(), 0);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    EXPECT_TRUE(BufferEmpty());
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_TRUE(surface.XorLeft().empty());

    Stretch(90, 80, 110, 120, 100, 100, 100, 50);
    ASSERT_EQ(Lines(), 1);
    ExpectEnds(StoredLine(0), B(100, 50), B(230, 100));
}

// The typed displacement (10, 0) gives what placing the cursor 10
// millimetres to the right of the base point gives (rate 1: 10 pixels).
TEST_F(StretchCommandTest, ATypedDisplacementEqualsTheSamePlacingByMouse) {
    int asked = 0;
    StretchDialogHooks().numeric = [&](double* dx, double* dy) {
        ++asked;
        EXPECT_EQ(*dx, 0.0);
        EXPECT_EQ(*dy, 0.0);
        *dx = 10;
        *dy = 0;
        return true;
    };
    AddLines({{100, 100, 200, 100}, {200, 100, 200, 200}});
    Window(150, 80, 250, 120);
    Click(200, 100);
    Move(260, 170);
    ASSERT_EQ(module.on_popup(CStretchCommand::kNumeric), 1);
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepCorner1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the preview left the screen";
    const LINE typedOne = LineFrom(B(100, 100));
    const LINE typedTwo = LineFrom(B(210, 100));

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    Stretch(150, 80, 250, 120, 200, 100, 210, 100);
    const LINE placedOne = LineFrom(B(100, 100));
    const LINE placedTwo = LineFrom(B(210, 100));
    ExpectEnds(typedOne, B(100, 100), B(210, 100));
    ExpectEnds(typedTwo, B(210, 100), B(200, 200));
    for (const auto& [typed, placed] : {std::pair{typedOne, placedOne}, std::pair{typedTwo, placedTwo}}) {
        ExpectEnds(typed, DPT{placed.x1, placed.y1}, DPT{placed.x2, placed.y2});
        EXPECT_EQ(+typed.length, +placed.length);
        EXPECT_EQ(+typed.angle, +placed.angle);
    }

    // Cancelled, the dialog changes nothing: the base point stays held.
    StretchDialogHooks().numeric = [](double*, double*) { return false; };
    Window(150, 80, 250, 120);
    Click(210, 100);
    ASSERT_EQ(module.on_popup(CStretchCommand::kNumeric), 1);
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepPlace);
    EXPECT_EQ(Guide(), "左ボタンで位置決めを行ってください。");
}

// The locks and the typed displacement need a base point: before one they
// beep and change nothing, and the menu shows them greyed.
TEST_F(StretchCommandTest, MenuItemsThatNeedABasePointBeepBeforeOne) {
    std::vector<StretchPopupState> shown;
    StretchDialogHooks().popup = [&](int, int, const StretchPopupState& state) {
        shown.push_back(state);
        return 1;
    };
    bool asked = false;
    StretchDialogHooks().numeric = [&](double*, double*) { return asked = true; };
    AddLines({{100, 100, 200, 100}});
    for (const unsigned item : {CStretchCommand::kLockX, CStretchCommand::kLockY, CStretchCommand::kNumeric}) {
        ASSERT_EQ(module.on_popup(item), 1);
    }
    RightClick(300, 300);
    Window(150, 80, 250, 120);
    ASSERT_EQ(module.on_popup(CStretchCommand::kLockX), 1);
    RightClick(300, 300);
    EXPECT_EQ(Beeps(), 4);
    EXPECT_FALSE(asked);
    EXPECT_EQ(CStretchCommand::FixMode(), 0);
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepBase);

    Click(200, 100);
    ASSERT_EQ(module.on_popup(CStretchCommand::kLockY), 1);
    RightClick(300, 300);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0].placing);
    EXPECT_FALSE(shown[1].placing);
    EXPECT_TRUE(shown[2].placing);
    EXPECT_EQ(shown[2].fix, CStretchCommand::kFixY);
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepPlace) << "the menu leaves the step";
    EXPECT_EQ(Beeps(), 4);
}

// Every feedback leaves the screen: the rubber rectangle with the right
// button, the preview, the marks and the base point's mark with the reset,
// also after a repaint between two moves; without a menu to show the right
// button resets too.
TEST_F(StretchCommandTest, ResetAndRightButtonLeaveNothingOnTheScreen) {
    AddLines({{100, 100, 200, 100}});
    Click(150, 80);
    Move(250, 120);
    Move(260, 130);
    EXPECT_FALSE(surface.XorLeft().empty());
    RightClick(260, 130);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepCorner1);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);

    Window(150, 80, 250, 120);
    Click(200, 100);
    Move(230, 140);
    Move(240, 150);
    EXPECT_FALSE(surface.XorLeft().empty());
    // A repaint wipes the preview: the next move draws without erasing.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    {
        CClientDC dc(kWindow);
        ASSERT_EQ(module.redraw(&dc), 1);
    }
    Move(250, 150);
    ASSERT_EQ(module.on_popup(CStretchCommand::kReset), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepCorner1);
    EXPECT_TRUE(BufferEmpty());
    ExpectEnds(StoredLine(0), B(100, 100), B(200, 100), "nothing changed");

    Window(150, 80, 250, 120);
    RightClick(300, 300);  // no popup hook
    EXPECT_EQ(CStretchCommand::Step(), CStretchCommand::kStepCorner1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// A stretch that moves a dimension's measured point is one undo step: undone
// and redone twice, the drawing is each time as it was before and after.
TEST_F(StretchCommandTest, AStretchWithADimensionUndoesAndRedoesWhole) {
    AddLines({{100, 100, 200, 100}});
    MEASURE m = stretch_scene::Dimension(B(100, 0).x, B(200, 0).x, B(0, 100).y);
    ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
    pick.GetDataFromList();
    const MEASURE before = CMeasureList::data[0];

    Stretch(150, 60, 250, 120, 200, 100, 240, 100);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE after = CMeasureList::data[0];
    EXPECT_NEAR(after.def_points[1].x, B(240, 0).x, 1e-9);
    EXPECT_NEAR(after.def_points[0].x, B(100, 0).x, 1e-9);
    EXPECT_NEAR(after.lines[0].x2, B(240, 0).x, 1e-9) << "the dimension line follows";
    EXPECT_EQ(std::string(after.texts[0].text).rfind("140", 0), 0u) << after.texts[0].text;
    ExpectEnds(StoredLine(0), B(100, 100), B(240, 100));

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(Lines(), 1);
        ExpectEnds(StoredLine(0), B(100, 100), B(200, 100));
        ASSERT_EQ(CMeasureList::No, 1);
        EXPECT_EQ(std::memcmp(CMeasureList::data[0].def_points, before.def_points, sizeof before.def_points), 0);
        ExpectEnds(CMeasureList::data[0].lines[0], DPT{before.lines[0].x1, before.lines[0].y1},
                   DPT{before.lines[0].x2, before.lines[0].y2}, "the dimension line");
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(Lines(), 1);
        ExpectEnds(StoredLine(0), B(100, 100), B(240, 100));
        ASSERT_EQ(CMeasureList::No, 1);
        EXPECT_EQ(std::memcmp(CMeasureList::data[0].def_points, after.def_points, sizeof after.def_points), 0);
    }
}

}  // namespace

}  // namespace stretch_command_test
