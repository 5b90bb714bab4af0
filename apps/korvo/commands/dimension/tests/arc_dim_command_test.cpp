// The arc-length dimension driven through its binding on a recording
// surface: three points on a circle in 直列 and in 直列合計, each element
// its own undo step, the popup's greying, the step back, the 39-segment
// chain, and the picks and cancels that make nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dimension/arc_dim_command.h"
#include "dimension/tests/angle_arc_fixture.h"

namespace {

constexpr HWND kWindow = 0x5d07;
constexpr double kDeg = M_PI / 180;
// The base circle: centre at window (300, 200), radius 100.
constexpr double kCx = 300, kCy = 200, kR = 100;

DPT OnCircle(double base_degrees, double r = kR) {
    return DPT{kCx + r * std::cos(base_degrees * kDeg), kCy - r * std::sin(base_degrees * kDeg)};
}
POINT Pixel(const DPT& p) { return POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))}; }

class ArcDimTest : public AngleArcTest {
protected:
    ArcDimTest() : AngleArcTest(kWindow) {}
    void SetUp() override {
        AngleArcTest::SetUp();
        CZemInfo::b_snap = B_SNAP{0, 0, 1, 1, 1};  // ends; the module itself turns centres and on-figure off
        module = BindModule<CArcDimCommand>();
    }
    // The circle and, to snap to, short radial lines starting on it at
    // each of `degrees`.
    void Scene(const std::vector<double>& degrees) {
        CIRL c = Ci(0, kCx, kCy, kR);
        c.header.id = 50;
        DrawCircles({c});
        std::vector<LINE> lines;
        int id = 60;
        for (double d : degrees) {
            const DPT a = OnCircle(d), b = OnCircle(d, kR + 20);
            lines.push_back(WLine(id++, a.x, a.y, b.x, b.y));
        }
        DrawLines(lines);
    }
    void Begin() {
        ASSERT_EQ(module.start(507), 1);
        ASSERT_EQ(Decide(507), 1);
        const POINT on = Pixel(OnCircle(45));
        MoveClick(on.x, on.y);
        ASSERT_TRUE(CArcDimCommand::HasBase());
    }
    void PickAt(double degrees) {
        const POINT p = Pixel(OnCircle(degrees));
        MoveClick(p.x, p.y);
    }
    // The dimension arcs at radius r and the texts at radius t, both along
    // base direction `degrees`.
    void Place(double degrees, double r, double t) {
        POINT p = Pixel(OnCircle(degrees, r));
        Move(p.x + 2, p.y);
        MoveClick(p.x, p.y);
        p = Pixel(OnCircle(degrees, t));
        Move(p.x + 2, p.y);
        MoveClick(p.x, p.y);
    }
    static std::string Value(double length) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", length);
        return text;
    }
};

TEST_F(ArcDimTest, ThreePointsInSeriesAndInSeriesTotal) {
    Scene({0, 90, 210});
    struct Case {
        const char* what;
        unsigned item;
        std::vector<double> lengths;
    } cases[] = {
        {"直列", 564, {kR * M_PI / 2, kR * 120 * kDeg}},
        {"直列合計", 565, {kR * M_PI / 2, kR * 120 * kDeg, kR * 210 * kDeg}},
    };
    for (const Case& c : cases) {
        CMeasureList().FreeMemory();
        Begin();
        EXPECT_EQ(Guide(), "補助線の引き出し位置を指定してください。") << c.what;
        for (double d : {0.0, 90.0, 210.0}) PickAt(d);
        ASSERT_EQ(CArcDimCommand::Segments(), 2) << c.what;
        EXPECT_EQ(Guide(), "位置の指定が終了したら右ボタンから「直列」、「直列合計」のいずれかを選択してください。");
        RightClick(100, 500);
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back(), std::vector<unsigned>{563}) << c.what;
        const std::vector<MEASURE> before = Drawing();
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.on_popup(c.item), 1) << c.what;
        EXPECT_EQ(Guide(), "寸法線の位置指定を行ってください。") << c.what;
        Place(100, 130, 145);
        if (c.item == 565) {
            // The segments are in; the total's arc follows the cursor.
            ASSERT_EQ(Dimensions(), 2) << c.what;
            EXPECT_EQ(CArcDimCommand::Segments(), 1) << c.what;
            EXPECT_EQ(Guide(), "寸法線の位置指定を行ってください。") << c.what;
            Place(100, 160, 175);
        }
        ASSERT_EQ(Dimensions(), static_cast<int>(c.lengths.size())) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + static_cast<int>(c.lengths.size())) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            const MEASURE& m = Dimension(static_cast<int>(i));
            const int16_t kind = m.kind;
            EXPECT_EQ(kind, 507) << c.what << " " << i;
            EXPECT_EQ(std::string(m.texts[0].text), Value(c.lengths[i])) << c.what << " " << i;
            // The dimension arc after the heads' circles, the extension
            // lines after the heads' lines.
            const CIRL arc = m.circles[m.circle_count - 1];
            const double expected = i < 2 ? 30 : 60;
            EXPECT_NEAR(arc.radius, kR + expected, 1.0) << c.what << " " << i;
            const LINE ext1 = m.lines[m.line_count - 2];
            const double inner = std::hypot(ext1.x1 - arc.x, ext1.y1 - arc.y);
            EXPECT_NEAR(inner, kR + 2, 1e-6) << c.what << " " << i << ": dist1 beyond the base circle";
            const DPT p0 = m.def_points[0], e0 = m.def_points[2];
            EXPECT_NEAR(std::hypot(p0.x - arc.x, p0.y - arc.y), kR, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(e0.x, ext1.x1, 1e-12) << c.what << " " << i;
        }
        EXPECT_FALSE(CArcDimCommand::HasBase()) << c.what << ": the next click picks a new base circle";
        EXPECT_EQ(CArcDimCommand::Step(), 1) << c.what;
        EXPECT_EQ(Guide(), "基準円を指定してください。") << c.what;
        ExpectUndoRedoTwice(static_cast<int>(c.lengths.size()), before);
        module.cancel();
    }
}

TEST_F(ArcDimTest, PicksThatAddNoPointAndTheSeriesRefusals) {
    Scene({0, 90, 210});
    ASSERT_EQ(module.start(507), 1);
    EXPECT_EQ(Guide(), "データを入力後「決定」を押してください。");
    MoveClick(400, 200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown, std::vector<int>{5071});
    ASSERT_EQ(Decide(507), 1);
    MoveClick(700, 500);
    EXPECT_FALSE(CArcDimCommand::HasBase()) << "no circle there";
    // A circle in a group whose scale divides into nothing finite gives no
    // base circle.
    CIRL damaged = Ci(1, 600, 420, 50);
    damaged.header.id = 51;
    DrawCircles({Ci(0, kCx, kCy, kR), damaged});
    CZemInfo::_tbl->group[1].scale_x = 0;
    ClearUiRecord();
    MoveClick(650, 420);
    EXPECT_FALSE(CArcDimCommand::HasBase());
    CZemInfo::_tbl->group[1].scale_x = 1;
    const POINT on = Pixel(OnCircle(45));
    MoveClick(on.x, on.y);
    ASSERT_TRUE(CArcDimCommand::HasBase());
    ClearUiRecord();
    EXPECT_EQ(module.on_popup(561), 0) << "no segment to step back";
    EXPECT_EQ(Beeps(), 1);
    MoveClick(229, 129);  // on the circle, where nothing snaps: no point
    MoveClick(700, 500);
    EXPECT_EQ(CArcDimCommand::Step(), 1);
    PickAt(0);
    PickAt(0);
    EXPECT_EQ(CArcDimCommand::Step(), 2);
    EXPECT_EQ(CArcDimCommand::Segments(), 0) << "the same point twice";
    EXPECT_EQ(module.on_popup(564), 0) << "no segment yet";
    PickAt(90);
    EXPECT_EQ(module.on_popup(565), 0) << "a total needs two segments";
    RightClick(100, 500);
    EXPECT_EQ(popups.back(), (std::vector<unsigned>{563, 565}));
    // Step back drops the last point; the first stays.
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CArcDimCommand::Segments(), 0);
    EXPECT_EQ(CArcDimCommand::Step(), 2);
    PickAt(90);
    PickAt(210);
    ASSERT_EQ(module.on_popup(564), 1);
    ClearUiRecord();
    EXPECT_EQ(module.on_popup(561), 0) << "refused while the arcs follow the cursor";
    EXPECT_EQ(Beeps(), 1);
    // Cancel during the text placement: nothing committed, nothing left
    // inverted, the next click picks a base circle.
    const POINT r = Pixel(OnCircle(100, 130));
    MoveClick(r.x, r.y);
    Move(r.x + 10, r.y);
    EXPECT_EQ(Guide(), "文字の位置指定を行ってください。");
    ASSERT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(Dimensions(), 0);
    EXPECT_FALSE(CArcDimCommand::HasBase());
    EXPECT_EQ(CArcDimCommand::Step(), 1);
    MoveClick(on.x, on.y);
    EXPECT_TRUE(CArcDimCommand::HasBase());
    // The other dimension commands start from the menu, 577 does nothing.
    EXPECT_EQ(module.on_popup(577), 1);
    EXPECT_TRUE(CArcDimCommand::HasBase());
    EXPECT_EQ(module.on_popup(572), 1);
    EXPECT_EQ(started, std::vector<int>{505});
    EXPECT_EQ(module.on_popup(599), 0);
}

// Esc while the arcs or the texts follow the cursor leaves nothing
// inverted on the screen and ends the command.
TEST_F(ArcDimTest, EscTakesTheRubberFiguresOff) {
    Scene({0, 90, 210});
    for (bool texts : {false, true}) {
        Begin();
        PickAt(0);
        PickAt(90);
        ASSERT_EQ(module.on_popup(564), 1);
        const POINT r = Pixel(OnCircle(45, 130));
        Move(r.x, r.y);
        if (texts) {
            Click(r.x, r.y);
            Move(r.x + 10, r.y);
        }
        EXPECT_FALSE(surface.XorLeft().empty()) << texts;
        ASSERT_EQ(module.release(), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << texts;
        EXPECT_EQ(+CWorkList::data.mode, 0) << texts;
        EXPECT_EQ(Dimensions(), 0) << texts;
    }
}

// A chain holds 39 segments: the point for a 40th beeps and is not taken.
TEST_F(ArcDimTest, AChainHoldsThirtyNineSegments) {
    std::vector<double> degrees;
    for (int i = 0; i < 41; ++i) degrees.push_back(i * 8.0);
    Scene(degrees);
    Begin();
    for (int i = 0; i < 40; ++i) PickAt(degrees[i]);
    ASSERT_EQ(CArcDimCommand::Segments(), 39);
    ClearUiRecord();
    PickAt(degrees[40]);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CArcDimCommand::Segments(), 39);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(4, 160, 175);
    EXPECT_EQ(Dimensions(), 39);
}

}  // namespace
