// The rectangle move and copy driven through the module's binding as the
// dispatcher's routers drive it, with the drawing window on a recording
// surface: the target rectangle, the window, the two base points, the
// commit in x, y or both with scales, angle and offset in one undo step,
// the refusal of curves that cannot be given up before anything changes,
// and the steps back of the reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "platform/file.h"
#include "platform/home.h"
#include "polyset/polyset.h"
#include "select/rect_move_command.h"
#include "select/tests/selection_scene.h"

namespace {

constexpr HWND kWindow = 0x5a62;

class RectMoveTest : public SelectionSceneTest {
protected:
    RectMoveTest() : SelectionSceneTest(kWindow, "/home/user/rectmove.zem") {}

    void SetUp() override {
        SelectionSceneTest::SetUp();
        rect_move_command::ResetHooks();
        module = BindModule<CRectMoveCommand>();
    }
    void TearDown() override {
        module.release();
        rect_move_command::ResetHooks();
        SelectionSceneTest::TearDown();
    }

    int Decide(const char* direction, double xs = 1, double ys = 1, double angle = 0, double ox = 0, double oy = 0,
               int command = 266) {
        RECTMOVE_PARAM p{};
        std::strcpy(p.direction, direction);
        p.x_scale = xs;
        p.y_scale = ys;
        p.angle = angle;
        p.x_offset = ox;
        p.y_offset = oy;
        DDE_BUF r = DialogRecord(command, 902, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    // The target rectangle from (300, 300) to (400, 350), the two lines
    // taken, their first start and the rectangle's first corner the base
    // points.
    void UpToParameters(int command) {
        ASSERT_EQ(module.start(command), 1);
        Select(300, 300, 400, 350);
        SelectAndPick();
    }
    void SelectAndPick() {
        Select(90, 90, 160, 130, 4);
        Click(300, 300);
        ASSERT_EQ(Guide(), "選択基準点を指定して下さい。");
        Click(100, 100);
        ASSERT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    }
    static bool PasteFileThere() {
        std::string path;
        HomePath(rect_move_command::kPasteFile, &path);
        return FileExists(path.c_str());
    }

    const std::vector<Segment> two{{100, 100, 150, 100}, {100, 120, 150, 120}};
};

TEST_F(RectMoveTest, ContractAnswersGuidesAndTheStepsBack) {
    EXPECT_EQ(module.start(268), 0);
    ASSERT_EQ(module.start(267), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 267);
    EXPECT_EQ(module.on_mouse(514, 0, 1, 1), 0);
    EXPECT_EQ(module.on_popup(590), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(Guide(), "矩形を指定して下さい。");
    AddLines(two);
    Select(300, 300, 400, 350);
    EXPECT_EQ(Guide(), "選択データを範囲指定して下さい。");
    Select(500, 500, 550, 550);
    EXPECT_EQ(Guide(), "選択データを範囲指定して下さい。") << "an empty window stays";
    Select(90, 90, 160, 130);
    Click(100, 100);
    EXPECT_EQ(Guide(), "矩形基準点を指定して下さい。");
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    EXPECT_EQ(module.on_popup(563), 1);
    // One click near a corner of the rectangle that is also the selection's.
    Click(100, 100);
    Click(300, 300);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    EXPECT_TRUE(PasteFileThere());

    // Back one level at a time: the selection, the rectangle, nothing more.
    ASSERT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Guide(), "選択データを範囲指定して下さい。");
    EXPECT_FALSE(PasteFileThere());
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_EQ(Guide(), "矩形を指定して下さい。");
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_EQ(Guide(), "矩形を指定して下さい。");
    EXPECT_TRUE(surface.XorLeft().empty());
    ExpectLines(WindowLines(), two, "nothing changed");
}

// The selection's base point brought to the rectangle's in x, y or both,
// the scales and the turn about the selection's base point shifted by the
// offset; a copy leaves its sources, and the rectangle and its base point
// serve the next window.
TEST_F(RectMoveTest, TheDirectionScalesAndOffsetPlaceTheCopy) {
    struct Case {
        const char* name;
        const char* direction;
        double xs, ys, ox, oy;
        std::vector<Segment> want;  // window coordinates
    };
    const Case cases[] = {
        {"both", "ｘｙ方向", 1, 1, 0, 0, {{300, 300, 350, 300}, {300, 320, 350, 320}}},
        {"x only", "ｘ方向", 1, 1, 0, 0, {{300, 100, 350, 100}, {300, 120, 350, 120}}},
        {"y only", "ｙ方向", 1, 1, 0, 0, {{100, 300, 150, 300}, {100, 320, 150, 320}}},
        {"both, offset", "ｘｙ方向", 1, 1, 10, 5, {{310, 295, 360, 295}, {310, 315, 360, 315}}},
        {"x only, offset in y ignored", "ｘ方向", 1, 1, 10, 5, {{310, 100, 360, 100}, {310, 120, 360, 120}}},
        {"both, twice the size", "ｘｙ方向", 2, 2, 0, 0, {{300, 300, 400, 300}, {300, 340, 400, 340}}},
                // scaled about the selection's base point shifted by the offset
        {"both, twice the size, offset", "ｘｙ方向", 2, 2, 10, 0, {{300, 300, 400, 300}, {300, 340, 400, 340}}},
    };
    AddLines(two);
    UpToParameters(267);
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            Select(90, 90, 160, 130, 4);
            EXPECT_EQ(Guide(), "選択基準点を指定して下さい。") << "the rectangle's base point is kept";
            Click(100, 100);
        }
        first = false;
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(Decide(c.direction, c.xs, c.ys, 0, c.ox, c.oy, 267), 1);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        const auto lines = WindowLines();
        ASSERT_EQ(lines.size() % 2, 0u);
        ExpectLines({lines.end() - 2, lines.end()}, c.want, c.name);
        ExpectLines({lines.begin(), lines.begin() + 2}, two, "the sources stay");
        EXPECT_EQ(Guide(), "選択データを範囲指定して下さい。");
        EXPECT_FALSE(PasteFileThere());
    }
}

// A move with equal scales writes over the sources in place; with unequal scales the circle becomes a polyline, the sources
// leave and new records come. Each is one step, undone and redone.
TEST_F(RectMoveTest, AMoveIsOneUndoStepWithEqualAndUnequalScales) {
    AddLines(two);
    AddCircle(125, 110, 5);
    const std::vector<Segment> moved{{300, 300, 350, 300}, {300, 320, 350, 320}};
    UpToParameters(266);
    ASSERT_EQ(Decide("ｘｙ方向"), 1);
    ExpectLines(WindowLines(), moved, "moved in place");
    EXPECT_EQ(Circles(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ExpectLines(WindowLines(), two, "undone");
    ASSERT_EQ(undo.Redo(), 1);
    ExpectLines(WindowLines(), moved, "redone");
    ASSERT_EQ(undo.Undo(), 1);

    const int steps = CUndoStack::UndoSteps();
    SelectAndPick();
    ASSERT_EQ(Decide("ｘｙ方向", 2, 1), 1);
    const std::vector<Segment> stretched{{300, 300, 400, 300}, {300, 320, 400, 320}};
    ExpectLines(WindowLines(), stretched, "stretched");
    EXPECT_EQ(Circles(), 0);
    EXPECT_EQ(+CPolyList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(undo.Undo(), 1);
    ExpectLines(WindowLines(), two, "undone");
    EXPECT_EQ(Circles(), 1);
    EXPECT_EQ(+CPolyList::No, 0);
    ASSERT_EQ(undo.Redo(), 1);
    ExpectLines(WindowLines(), stretched, "redone");
    EXPECT_EQ(Circles(), 0);
}

// A move with unequal scales of a selection holding a round pillar is
// refused before anything is recorded or taken off the screen: the drawing
// and its history as they were, so an undo takes back the step before and
// adds nothing twice.
TEST_F(RectMoveTest, ARefusedMoveLeavesTheDrawingScreenAndHistory) {
    AddLines(two);
    AddRoundPillar(125, 110);
    ASSERT_EQ(module.start(267), 1);  // an earlier step: a copy of the lines and the pillar
    Select(300, 300, 400, 350);
    SelectAndPick();
    ASSERT_EQ(Decide("ｘｙ方向", 1, 1, 0, 0, 0, 267), 1);
    ASSERT_EQ(Lines(), 4);
    ASSERT_EQ(+CPillarList::No, 2);
    ASSERT_EQ(module.on_popup(560), 1);
    const int steps = CUndoStack::UndoSteps();
    Select(90, 90, 160, 130, 4);
    ASSERT_EQ(+CWorkList::obj.num[kObjPillar], 1);
    Click(100, 100);
    ClearUiRecord();
    EXPECT_EQ(Decide("ｘｙ方向", 2, 1), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(+CPillarList::No, 2);
    EXPECT_EQ(Guide(), "選択データを範囲指定して下さい。");
    // The last paint of the first line shows it, not the background.
    const CRecordingSurface::Primitive* last = nullptr;
    for (const auto& p : surface.Log()) {
        if (p.points.size() == 2 && p.points[0].x == 100 && p.points[0].y == 100 && p.points[1].x == 150) last = &p;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->colour, CDraw::BkColor);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(+CPillarList::No, 1) << "the pillar is never added a second time";
    CPillarList().FreeMemory();
    pick.GetDataFromList();
}

// The rectangle's base point is the nearest of its nine points within the
// pick aperture, the later of two equally near; a click with none near
// keeps the one there.
TEST_F(RectMoveTest, TheRectanglesBasePointIsTheNearestOfItsNinePoints) {
    AddLines(two);
    ASSERT_EQ(module.start(267), 1);
    Select(300, 300, 400, 350);
    Select(90, 90, 160, 130, 4);
    Click(100, 100);
    struct Case {
        int x, y;
        Segment want;  // the first line after a copy in both directions
    };
    const Case cases[] = {
        {349, 326, {350, 325, 400, 325}},  // the centre
        {401, 351, {400, 350, 450, 350}},  // the second corner
        {250, 250, {400, 350, 450, 350}},  // none near: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Click(c.x, c.y);
        ASSERT_EQ(Decide("ｘｙ方向", 1, 1, 0, 0, 0, 267), 1);
        const auto lines = WindowLines();
        ExpectLines({lines.end() - 2, lines.end() - 1}, {c.want}, "placed");
        Select(90, 90, 160, 130, 4);
        Click(100, 100);
    }
}

}  // namespace
