// The tangent-line command driven through its binding on a recording
// surface over a drawing of circles: the outer and inner common tangents by
// where the circles were picked, the tangent from a point, the pairs that
// give no line, the first circle picked anew, and the line's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/draw.h"
#include "drawing/tangent_line_command.h"
#include "shared/tests/command_surface_fixture.h"

namespace tangent_line_test {

namespace {

constexpr HWND kWindow = 0x5a42;

CIRL WindowCircle(int id, double x, double y, double r) {
    CIRL c = Ci(0, x, y, r);
    c.header.id = id;
    c.header.colour = 0x0000ff;
    return c;
}

class TangentLineTest : public CommandSurfaceTest {
protected:
    TangentLineTest() : CommandSurfaceTest(kWindow, "/home/user/tangent_lines.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
        module = BindModule<CTangentLineCommand>();
        ASSERT_EQ(module.start(102), 1);
    }
    void TearDown() override {
        module.release();
        ResetTangentLineHooks();
        CommandSurfaceTest::TearDown();
    }
    void Draw(const std::vector<CIRL>& circles) {
        CZemInfo zem;
        std::vector<CIRL> stored;
        for (const CIRL& c : circles) {
            CIRL b = c;
            zem.DspToBasCircle(&c, &b);
            stored.push_back(b);
        }
        pick.Store(stored);
        pick.Show(circles);
    }
    // The line the last pair made, in window coordinates.
    LINE MadeLine() {
        LINE l = StoredLine(Lines() - 1);
        l.x1 += 210, l.x2 += 210;
        l.y1 = 148.5 - l.y1, l.y2 = 148.5 - l.y2;
        return l;
    }
};

TEST_F(TangentLineTest, TwoCirclesGiveTheOuterOrInnerTangentByWhereTheyWerePicked) {
    Draw({WindowCircle(11, 200, 200, 40), WindowCircle(12, 400, 200, 40)});
    EXPECT_EQ(Guide(), "任意の点と円，又は任意の２円を指定してください。");
    struct Case {
        const char* what;
        POINT first, second;
        double y1, y2;  // window y of the line's ends
    } cases[] = {
        {"both on top: the upper outer tangent", {200, 160}, {400, 160}, 160, 160},
        {"both below: the lower outer tangent", {200, 240}, {400, 240}, 240, 240},
        // Opposite sides: the inner tangent, centres 200 apart, radii 40:
        // touching points at acos(0.4) from the line of the centres.
        {"top then bottom: the inner tangent", {200, 160}, {400, 240}, 200 - 40 * std::sqrt(1 - 0.16),
         200 + 40 * std::sqrt(1 - 0.16)},
    };
    for (const Case& c : cases) {
        const int lines = Lines();
        const int steps = CUndoStack::UndoSteps();
        MoveClick(c.first.x, c.first.y);
        EXPECT_EQ(CTangentLineCommand::PickCounter(), 2) << c.what;
        MoveClick(c.second.x, c.second.y);
        ASSERT_EQ(Lines(), lines + 1) << c.what;
        const LINE l = MadeLine();
        EXPECT_NEAR(l.y1, c.y1, 1e-6) << c.what;
        EXPECT_NEAR(l.y2, c.y2, 1e-6) << c.what;
        EXPECT_LT(double{l.x1}, 300) << c.what << ": the first end on the first circle";
        EXPECT_GT(double{l.x2}, 300) << c.what;
        const LINE stored = StoredLine(Lines() - 1);
        EXPECT_EQ(+stored.header.colour, 0x00ff00) << c.what;
        EXPECT_NE(+stored.header.id, 0) << c.what;
        EXPECT_NEAR(stored.length, std::hypot(stored.x2 - stored.x1, stored.y2 - stored.y1), 1e-9) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.what;
        EXPECT_EQ(CTangentLineCommand::PickCounter(), 1) << c.what;
    }
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 2);
}

TEST_F(TangentLineTest, ACircleOfAnotherGroupIsTakenWhereItLiesOnThePaper) {
    CZemInfo::_tbl->group[1].origin_x = 50;
    CIRL second = WindowCircle(12, 400, 200, 40);
    second.header.group = 1;
    Draw({WindowCircle(11, 200, 200, 40), second});
    MoveClick(200, 160);
    MoveClick(400, 160);
    ASSERT_EQ(Lines(), 1);
    const LINE l = MadeLine();
    EXPECT_EQ(+StoredLine(0).header.group, 0) << "the first pick's group";
    EXPECT_NEAR(l.x1, 200, 1e-6);
    EXPECT_NEAR(l.y1, 160, 1e-6);
    EXPECT_NEAR(l.x2, 400, 1e-6);
    EXPECT_NEAR(l.y2, 160, 1e-6);
}

TEST_F(TangentLineTest, PairsWithoutSuchATangentMakeNothingSilently) {
    // Overlapping circles picked on opposite sides, and a point inside a
    // circle.
    Draw({WindowCircle(11, 200, 200, 40), WindowCircle(12, 250, 200, 40)});
    const int beeps = Beeps();
    MoveClick(200, 160);
    MoveClick(250, 240);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CTangentLineCommand::PickCounter(), 1);
    MoveClick(160, 300);  // a point far from both
    MoveClick(100, 100);  // a second point replaces it
    EXPECT_EQ(CTangentLineCommand::PickCounter(), 2);
    EXPECT_EQ(+CWorkList::data.pos.count[0], 1);
    EXPECT_NEAR(CWorkList::data.ptdt[0].x, B(100, 0).x, 1e-9);
    MoveClick(500, 500);  // and another, inside nothing
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Beeps(), beeps);
    module.cancel();
    MoveClick(200, 210);  // inside circle 11, on nothing
    MoveClick(160, 200);  // circle 11
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CTangentLineCommand::PickCounter(), 1);
    EXPECT_EQ(Beeps(), beeps);
}

TEST_F(TangentLineTest, PicksThatDefineNoTangentBeepAndMakeNothing) {
    // Two circles about one centre; a point snapped to a circle's quadrant.
    Draw({WindowCircle(11, 200, 200, 40), WindowCircle(12, 200, 200, 60)});
    CZemInfo::b_snap = B_SNAP{0, 0, 0, 1, 0};
    struct Case {
        const char* what;
        POINT first, second;
    } cases[] = {
        {"concentric circles", {200, 160}, {200, 140}},
        {"a point snapped onto the circle", {244, 201}, {200, 160}},
    };
    for (const Case& c : cases) {
        const int beeps = Beeps();
        const int steps = CUndoStack::UndoSteps();
        MoveClick(c.first.x, c.first.y);
        MoveClick(c.second.x, c.second.y);
        EXPECT_EQ(Lines(), 0) << c.what;
        EXPECT_EQ(Beeps(), beeps + 1) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps) << c.what;
        EXPECT_EQ(CTangentLineCommand::PickCounter(), 1) << c.what;
    }
}

TEST_F(TangentLineTest, FromAPointTheLineTouchesOnTheSideTheCircleWasPicked) {
    Draw({WindowCircle(11, 200, 200, 40)});
    const int steps = CUndoStack::UndoSteps();
    MoveClick(300, 200);  // the point, 100 from the centre
    MoveClick(200, 160);  // the circle at its top
    ASSERT_EQ(Lines(), 1);
    LINE l = MadeLine();
    EXPECT_NEAR(l.x1, 300, 1e-9);
    EXPECT_NEAR(l.y1, 200, 1e-9);
    // Touching at acos(0.4) from the centre's line to the point, upwards.
    EXPECT_NEAR(l.x2, 200 + 40 * 0.4, 1e-6);
    EXPECT_NEAR(l.y2, 200 - 40 * std::sqrt(1 - 0.16), 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    // The circle first, picked at its bottom, then the point.
    MoveClick(200, 240);
    MoveClick(300, 200);
    ASSERT_EQ(Lines(), 2);
    l = MadeLine();
    EXPECT_NEAR(l.y2, 200 + 40 * std::sqrt(1 - 0.16), 1e-6);
}

TEST_F(TangentLineTest, TheFirstCircleClickedAgainIsPickedAnew) {
    Draw({WindowCircle(11, 200, 200, 40), WindowCircle(12, 400, 200, 40)});
    MoveClick(200, 240);
    MoveClick(200, 160);  // the same circle again: its pick moves to the top
    EXPECT_EQ(CTangentLineCommand::PickCounter(), 2);
    EXPECT_EQ(Lines(), 0);
    MoveClick(400, 160);
    ASSERT_EQ(Lines(), 1);
    EXPECT_NEAR(MadeLine().y1, 160, 1e-6) << "the upper outer tangent";
}

TEST_F(TangentLineTest, APenInTheBackgroundColourGivesALineInTheContrastColour) {
    Draw({WindowCircle(11, 200, 200, 40), WindowCircle(12, 400, 200, 40)});
    CPenSpec::hfig.colour = static_cast<int32_t>(CDraw::BkColor);
    MoveClick(200, 160);
    MoveClick(400, 160);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(static_cast<COLORREF>(StoredLine(0).header.colour), CDraw::AgColor);
}

TEST_F(TangentLineTest, TheRightButtonAndEscapeDropThePicksAndTheirMarks) {
    Draw({WindowCircle(11, 200, 200, 40)});
    MoveClick(200, 160);
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty());
    RightClick(10, 10);
    EXPECT_EQ(CTangentLineCommand::PickCounter(), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 0);
    }
    MoveClick(300, 300);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CWorkList::data.pos.count[0], 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(module.on_popup(CTangentLineCommand::kReset), 1);
}

}  // namespace

}  // namespace tangent_line_test
