// The angle dimension driven through its binding on a recording surface:
// the angle of A then B against B then A, committed with its undo step,
// the refusals (no parameters, parallel lines, another group, nothing
// hit), a picked line in a group of unequal scales, the tolerance texts,
// the popup and the cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dimension/angle_dim_command.h"
#include "dimension/tests/angle_arc_fixture.h"

namespace {

constexpr HWND kWindow = 0x5d05;
constexpr double kDeg = M_PI / 180;

// The vertex at window (300, 200); line A runs along base 0°, line B along
// base 30° (window y grows downwards).
constexpr double kVx = 300, kVy = 200;
POINT Along(double base_degrees, double distance) {
    return POINT{static_cast<LONG>(std::lround(kVx + distance * std::cos(base_degrees * kDeg))),
                 static_cast<LONG>(std::lround(kVy - distance * std::sin(base_degrees * kDeg)))};
}
const LINE kA = WLine(11, 250, 200, 500, 200);
const LINE kB = WLine(12, kVx - 50 * std::cos(30 * kDeg), kVy + 50 * std::sin(30 * kDeg),
                                    kVx + 250 * std::cos(30 * kDeg), kVy - 250 * std::sin(30 * kDeg));

class AngleDimTest : public AngleArcTest {
protected:
    AngleDimTest() : AngleArcTest(kWindow) {}
    void SetUp() override {
        AngleArcTest::SetUp();
        module = BindModule<CAngleDimCommand>();
    }
    void Begin(const TOLERANCE& tolerance = TOLERANCE{}) {
        ASSERT_EQ(module.start(505), 1);
        ASSERT_EQ(Decide(505, tolerance), 1);
    }
    void At(POINT p) { MoveClick(p.x, p.y); }
};

TEST_F(AngleDimTest, AThenBAgainstBThenA) {
    DrawLines({kA, kB});
    const POINT on_a = Along(0, 150), on_b = Along(30, 150);
    struct Case {
        const char* what;
        POINT first, second;
        double start, end;  // base degrees of the arc
        const char* value;
        double text_side;   // the text lies along the bisector (1) or beyond the vertex (-1)
    } cases[] = {
        {"A then B", on_a, on_b, 0, 30, "30.00°", 1},
        {"B then A", on_b, on_a, 30, 0, "330.00°", -1},
    };
    for (const Case& c : cases) {
        CMeasureList().FreeMemory();
        Begin();
        EXPECT_EQ(Guide(), "始点をクリックしてください。") << c.what;
        At(c.first);
        EXPECT_EQ(CAngleDimCommand::LinesPicked(), 1) << c.what;
        EXPECT_EQ(Guide(), "終点をクリックしてください。") << c.what;
        At(c.second);
        ASSERT_EQ(CAngleDimCommand::Step(), 3) << c.what;
        EXPECT_EQ(Guide(), "寸法線の位置指定を行ってください。") << c.what;
        const CIRL held = CAngleDimCommand::Arc();
        EXPECT_NEAR(held.x, kVx - 210, 1e-9) << c.what;
        EXPECT_NEAR(held.y, 148.5 - kVy, 1e-9) << c.what;
        const POINT radius_at = Along(15, 100);
        Move(radius_at.x - 20, radius_at.y);
        Move(radius_at.x, radius_at.y);
        EXPECT_FALSE(surface.XorLeft().empty()) << c.what << ": the arc follows";
        Click(radius_at.x, radius_at.y);
        ASSERT_EQ(CAngleDimCommand::Step(), 6) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        EXPECT_EQ(Guide(), "文字の位置指定を行ってください。") << c.what;
        const POINT text_at = Along(c.text_side > 0 ? 15 : 195, 130);
        Move(text_at.x + 3, text_at.y);
        const std::vector<MEASURE> before = Drawing();
        const int steps = CUndoStack::UndoSteps();
        MoveClick(text_at.x, text_at.y);
        ASSERT_EQ(Dimensions(), 1) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;

        const MEASURE& m = Dimension(0);
        const int16_t kind = m.kind;
        EXPECT_EQ(kind, 505) << c.what;
        EXPECT_EQ(m.show_ext1, 0) << c.what;
        EXPECT_EQ(m.show_ext2, 0) << c.what;
        EXPECT_EQ(m.style_flag, 1) << c.what;
        EXPECT_EQ(m.text_count, 1) << c.what;
        EXPECT_EQ(std::string(m.texts[0].text), c.value) << c.what;
        const CIRL arc = m.circles[0];
        const double expected_radius = std::hypot(radius_at.x - kVx, radius_at.y - kVy);
        EXPECT_NEAR(arc.radius, expected_radius, 1e-9) << c.what;
        EXPECT_NEAR(std::cos(arc.start), std::cos(c.start * kDeg), 1e-9) << c.what;
        EXPECT_NEAR(std::sin(arc.end), std::sin(c.end * kDeg), 1e-9) << c.what;
        // The stored extension lines run from a fifth of the radius to the
        // arc's ends.
        const LINE ext1 = m.lines[0];
        EXPECT_NEAR(std::hypot(ext1.x1 - arc.x, ext1.y1 - arc.y), expected_radius / 5, 1e-9) << c.what;
        EXPECT_NEAR(std::hypot(ext1.x2 - arc.x, ext1.y2 - arc.y), expected_radius, 1e-9) << c.what;
        EXPECT_GT(m.line_count, 2) << c.what << ": arrowhead lines from line 2";
        // The value text stands in the middle of the dimensioned arc.
        const TEXT text = m.texts[0];
        const double cx = (text.c1.x + text.c3.x) / 2 - arc.x, cy = (text.c1.y + text.c3.y) / 2 - arc.y;
        const double along = cx * std::cos(15 * kDeg) + cy * std::sin(15 * kDeg);
        EXPECT_GT(along * c.text_side, expected_radius * 0.9) << c.what;
        EXPECT_NE(+text.header.id, 0) << c.what;

        // The parameters stay: the next angle can be picked at once.
        EXPECT_EQ(CAngleDimCommand::Step(), 1) << c.what;
        EXPECT_TRUE(CAngleDimCommand::Decided()) << c.what;
        EXPECT_EQ(Guide(), "始点をクリックしてください。") << c.what;
        ExpectUndoRedoTwice(1, before);
        module.cancel();
    }
}

TEST_F(AngleDimTest, PicksThatMakeNoAngleChangeNothing) {
    const LINE parallel = WLine(13, 250, 300, 500, 300);
    const LINE other_group = WLine(14, 300, 50, 500, 150, 1);
    DrawLines({kA, kB, parallel, other_group});
    ASSERT_EQ(module.start(505), 1);
    EXPECT_EQ(opened, std::vector<int>{505});
    EXPECT_EQ(Guide(), "データを入力後「決定」を押してください。");
    // Before the parameters a click beeps and brings the dialog back.
    At(Along(0, 150));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown, std::vector<int>{5051});
    EXPECT_EQ(CAngleDimCommand::LinesPicked(), 0);
    ASSERT_EQ(Decide(505), 1);

    struct Case {
        const char* what;
        POINT second;
        int beeps;
    } cases[] = {
        {"nothing under the click", POINT{700, 500}, 0},
        {"a parallel line has no vertex", POINT{400, 300}, 1},
        {"a line of another group", POINT{400, 100}, 1},
        {"the line already picked, parallel to itself", Along(0, 100), 1},
    };
    At(Along(0, 150));
    ASSERT_EQ(CAngleDimCommand::LinesPicked(), 1);
    for (const Case& c : cases) {
        ClearUiRecord();
        At(c.second);
        EXPECT_EQ(Beeps(), c.beeps) << c.what;
        EXPECT_EQ(CAngleDimCommand::Step(), 2) << c.what;
    }
    // The vertex of lines meeting only when extended.
    const LINE short_b = WLine(15, 400, 150, 450, 100);  // on the window line y = 550 - x
    DrawLines({kA, short_b});
    module.cancel();
    At(Along(0, 150));
    MoveClick(425, 125);
    ASSERT_EQ(CAngleDimCommand::Step(), 3);
    const CIRL arc = CAngleDimCommand::Arc();
    EXPECT_NEAR(arc.x, 350 - 210, 1e-9);
    EXPECT_NEAR(arc.y, 148.5 - 200, 1e-9);
    // A radius at the vertex gives the heads no arc: refused, still placing.
    ClearUiRecord();
    MoveClick(350, 200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CAngleDimCommand::Step(), 3);
    EXPECT_EQ(Dimensions(), 0);
}

TEST_F(AngleDimTest, ALineInAGroupOfUnequalScalesPutsTheDimensionElsewhere) {
    _TABLE* t = CZemInfo::_tbl;
    const int groups = t->head.groups;
    struct Case {
        const char* what;
        bool all_unequal;
        double scale_x;  // of the lines' group 1
        int group;
    } cases[] = {
        {"the first group of equal scales", false, 1, 0},
        {"a new group when none has", true, 1, groups},
        {"a group of scale 0 is passed over", false, 0, 0},
    };
    for (const Case& c : cases) {
        for (int g = 0; g < groups; ++g) t->group[g].scale_y = c.all_unequal || g == 1 ? 2 : 1;
        t->group[1].scale_x = c.scale_x;
        DrawLines({WLine(21, 250, 200, 500, 200, 1), WLine(22, 300, 200, 400, 100, 1)});
        Begin();
        At(POINT{450, 200});
        At(POINT{350, 150});
        ASSERT_EQ(CAngleDimCommand::Step(), 3) << c.what;
        EXPECT_EQ(CAngleDimCommand::DimensionGroup(), c.group) << c.what;
        const CIRL arc = CAngleDimCommand::Arc();
        const int16_t arc_group = arc.header.group;
        EXPECT_EQ(arc_group, c.group) << c.what;
        if (c.all_unequal) {
            ASSERT_EQ(t->head.groups, groups + 1) << c.what;
            const double sx = t->group[groups].scale_x, sy = t->group[groups].scale_y;
            EXPECT_EQ(sx, 1.0);
            EXPECT_EQ(sy, 1.0);
        }
        // The dimension commits in its group, with a finite value.
        const POINT radius_at{400, 150};
        MoveClick(radius_at.x, radius_at.y);
        MoveClick(radius_at.x + 20, radius_at.y - 20);
        ASSERT_EQ(Dimensions(), 1) << c.what;
        const int16_t text_group = Dimension(0).texts[0].header.group;
        EXPECT_EQ(text_group, c.group) << c.what;
        if (c.scale_x == 0) {
            EXPECT_EQ(std::string(Dimension(0).texts[0].text), "45.00°") << c.what;
        }
        CMeasureList().FreeMemory();
        module.cancel();
        t->head.groups = static_cast<int16_t>(groups);
    }
}

TEST_F(AngleDimTest, ToleranceTextsFollowTheValue) {
    DrawLines({kA, kB});
    TOLERANCE apart{};
    apart.flag = 1;  // two texts that differ are two tolerances
    std::strcpy(apart.upper, "+0.5");
    std::strcpy(apart.lower, "0.3");
    Begin(apart);
    At(Along(0, 150));
    At(Along(30, 150));
    const POINT radius_at = Along(15, 100);
    MoveClick(radius_at.x, radius_at.y);
    const POINT text_at = Along(15, 130);
    MoveClick(text_at.x, text_at.y);
    ASSERT_EQ(Dimensions(), 1);
    const MEASURE& m = Dimension(0);
    ASSERT_EQ(m.text_count, 3);
    EXPECT_EQ(std::string(m.texts[1].text), "+0.5");
    EXPECT_EQ(std::string(m.texts[2].text), "-0.3");
    const double value = m.texts[0].height, upper = m.texts[1].height, lower = m.texts[2].height;
    EXPECT_NEAR(value, 3.5, 1e-6);
    EXPECT_NEAR(upper, 3.5 / 2, 1e-6);
    EXPECT_NEAR(lower, 3.5 / 2, 1e-6);
}

// The hover mark follows the line under the cursor, never lands on a line
// already picked, and leaves with the cursor.
TEST_F(AngleDimTest, TheHoverMarkSkipsPickedLines) {
    DrawLines({kA, kB});
    ASSERT_EQ(module.start(505), 1);
    const POINT on_a = Along(0, 150), on_b = Along(30, 150);
    Move(on_a.x, on_a.y);
    EXPECT_EQ(CAngleDimCommand::HoverLine(), 0) << "no mark before the parameters";
    ASSERT_EQ(Decide(505), 1);
    struct Case {
        const char* what;
        POINT at;
        int32_t marked;
    } before_pick[] = {{"over A", on_a, 11}, {"off every line", POINT{700, 500}, 0}, {"over B", on_b, 12}};
    for (const Case& c : before_pick) {
        Move(c.at.x, c.at.y);
        EXPECT_EQ(CAngleDimCommand::HoverLine(), c.marked) << c.what;
    }
    At(on_a);
    EXPECT_EQ(CAngleDimCommand::HoverLine(), 0) << "the pick takes the mark";
    Move(on_a.x + 5, on_a.y);
    EXPECT_EQ(CAngleDimCommand::HoverLine(), 0) << "A is picked";
    Move(on_b.x, on_b.y);
    EXPECT_EQ(CAngleDimCommand::HoverLine(), 12);
}

// Esc while the arc or the texts follow the cursor, and after a repaint:
// nothing is left inverted and the command ends.
TEST_F(AngleDimTest, EscTakesTheRubberArcAndTextsOff) {
    DrawLines({kA, kB});
    const POINT radius_at = Along(15, 100);
    for (int phase = 0; phase < 3; ++phase) {
        Begin();
        At(Along(0, 150));
        At(Along(30, 150));
        Move(radius_at.x, radius_at.y);
        if (phase >= 1) {
            Click(radius_at.x, radius_at.y);
            Move(radius_at.x + 30, radius_at.y);
        }
        if (phase == 2) {
            // A repaint takes the outline off the screen.
            surface.Clear();
            CZemInfo::f_dsp.repainted = 1;
            CClientDC dc(kWindow);
            EXPECT_EQ(module.redraw(&dc), 0);
        }
        EXPECT_EQ(surface.XorLeft().empty(), phase == 2) << phase;
        ClearWindowRequests();
        ASSERT_EQ(module.release(), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << phase;
        // The fixed arc and heads, on the measured lines, go with a repaint.
        EXPECT_EQ(dim_test::PaintedAfresh(kWindow), phase >= 1) << phase;
        EXPECT_EQ(+CWorkList::data.mode, 0) << phase;
        EXPECT_EQ(Dimensions(), 0) << phase;
    }
}

TEST_F(AngleDimTest, PopupAndCancel) {
    DrawLines({kA, kB});
    Begin();
    At(Along(0, 150));
    At(Along(30, 150));
    const POINT radius_at = Along(15, 100);
    MoveClick(radius_at.x, radius_at.y);
    Move(radius_at.x + 30, radius_at.y);
    ASSERT_EQ(CAngleDimCommand::Step(), 6);
    RightClick(radius_at.x + 30, radius_at.y);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], (std::vector<unsigned>{561, 563, 564, 565}));
    EXPECT_EQ(checks[0], 572u);
    // Cancel during the text placement: no dimension, nothing left
    // inverted, the next click picks a first line.
    ASSERT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CAngleDimCommand::Step(), 1);
    EXPECT_EQ(Dimensions(), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    At(Along(0, 150));
    EXPECT_EQ(CAngleDimCommand::LinesPicked(), 1);

    ClearUiRecord();
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Beeps(), 1) << "the series items are greyed here";
    EXPECT_EQ(module.on_popup(600), 0);
    EXPECT_EQ(module.on_popup(572), 1);
    EXPECT_EQ(CAngleDimCommand::LinesPicked(), 1) << "572 is the running command";
    EXPECT_EQ(module.on_popup(570), 1);
    EXPECT_EQ(started, std::vector<int>{503});
    EXPECT_EQ(CAngleDimCommand::LinesPicked(), 0);
}

}  // namespace
