// Regular polygons driven through the module's binding on a recording
// surface: the vertices against hand-computed values, the polygon by a
// clicked point and by a typed radius as one closed polyline and one undo
// step, the limits of the number of sides (a 199-sided polygon fills the
// work page; 200 sides beep), and the radii that give no polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "navigate/navigate.h"
#include "polyset/polyset.h"
#include "shape/regular_polygon_command.h"
#include "shared/tests/command_surface_fixture.h"

namespace regular_polygon_test {

namespace {

constexpr HWND kWindow = 0x5c51;

TEST(RegularPolygonVerticesTest, VertexZeroIsAboveTheCentreAndTheOthersFollowCounterClockwise) {
    const double h = 8.660254037844;
    struct Case {
        int n;
        DPT centre;
        double r;
        std::vector<DPT> expected;
    } cases[] = {
        {3, {0, 0}, 10, {{0, 10}, {-h, -5}, {h, -5}, {0, 10}}},
        {4, {5, -5}, 2, {{5, -3}, {3, -5}, {5, -7}, {7, -5}, {5, -3}}},
        {6, {0, 0}, 10, {{0, 10}, {-h, 5}, {-h, -5}, {0, -10}, {h, -5}, {h, 5}, {0, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<DPT> v = RegularPolygonVertices(c.centre, c.r, c.n);
        ASSERT_EQ(v.size(), c.expected.size()) << c.n;
        for (size_t k = 0; k < v.size(); ++k) {
            EXPECT_NEAR(v[k].x, c.expected[k].x, 1e-9) << c.n << " vertex " << k;
            EXPECT_NEAR(v[k].y, c.expected[k].y, 1e-9) << c.n << " vertex " << k;
        }
    }
    // The most sides: every vertex on the circle, the last one the first.
    const std::vector<DPT> many = RegularPolygonVertices(DPT{1, 2}, 50, 199);
    ASSERT_EQ(many.size(), 200u);
    for (const DPT& p : many) EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 50, 1e-9);
    EXPECT_EQ(double{many.back().x}, double{many.front().x});
}

class RegularPolygonTest : public CommandSurfaceTest {
protected:
    RegularPolygonTest() : CommandSurfaceTest(kWindow, "/home/user/polygons.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        CPenSpec::hfig.line_kind = 2;
        ResetRegularPolygonHooks();
        RegularPolygonDialogHooks().show = [this](int id) { shown.push_back(id); };
        RegularPolygonDialogHooks().show_again = [this] { ++shown_again; };
        RegularPolygonDialogHooks().hide = [this] { ++hidden; };
        module = BindModule<CRegularPolygonCommand>();
        polylines_before_ = CPolyList::No;
        ASSERT_EQ(module.start(136), 1);
    }
    void TearDown() override {
        module.release();
        ResetRegularPolygonHooks();
        CPolyList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }
    int Sides(int32_t n) { return SendRecord(136, 956, &n, sizeof n); }
    int Radius(double r) { return SendRecord(136, 957, &r, sizeof r); }
    int Made() const { return CPolyList::No - polylines_before_; }
    const POLY& Last() const { return CPolyList::data[CPolyList::No - 1]; }

    std::vector<int> shown;
    int shown_again = 0;
    int hidden = 0;

private:
    int32_t polylines_before_ = 0;
};

TEST_F(RegularPolygonTest, AClickedPointSetsTheRadiusOfOneClosedPolylineInThePen) {
    EXPECT_EQ(shown, std::vector<int>{136});
    EXPECT_EQ(Guide(), "角数を指定して下さい。");
    int beeps = Beeps();
    Click(300, 200);  // no sides yet
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(shown_again, 1);
    ASSERT_EQ(Sides(3), 1);
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kCentreStep);
    EXPECT_EQ(Guide(), "中心点を左クリックで指定して下さい。");
    MoveClick(300, 200);
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kRadiusStep);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し任意の位置で位置決めして下さい。");
    Move(300, 190);
    Move(305, 195);
    EXPECT_NEAR(CRegularPolygonCommand::Radius(), std::hypot(5, 5), 1e-9);

    // The point clicked sets the radius only: vertex 0 stays above the
    // centre whatever the direction.
    const int steps = CUndoStack::UndoSteps();
    MoveClick(310, 200);
    ASSERT_EQ(Made(), 1);
    const POLY& p = Last();
    ASSERT_EQ(+p.count, 4);
    const DPT c = B(300, 200);
    const double h = 8.660254037844;
    const DPT expected[] = {{0, 10}, {-h, -5}, {h, -5}, {0, 10}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(p.points[k].x - c.x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(p.points[k].y - c.y, expected[k].y, 1e-9) << k;
    }
    EXPECT_EQ(+p.header.colour, 0x00ff00);
    EXPECT_EQ(+p.header.line_kind, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(hidden, 1);
    // The number of sides must be given again.
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kSidesStep);
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 0);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1) << round;
        EXPECT_EQ(Made(), 0) << round;
        ASSERT_EQ(undo.Redo(), 1) << round;
        ASSERT_EQ(Made(), 1) << round;
        EXPECT_EQ(+Last().count, 4) << round;
    }
}

TEST_F(RegularPolygonTest, ATypedRadiusCommitsOnlyOnceTheCentreIsSet) {
    ASSERT_EQ(Radius(40), 1);  // kept, nothing made
    EXPECT_EQ(Made(), 0);
    ASSERT_EQ(Sides(6), 1);
    ASSERT_EQ(Radius(40), 1);
    EXPECT_EQ(Made(), 0);
    MoveClick(200, 150);
    Move(260, 150);
    // A new number of sides while the band is shown keeps the centre.
    ASSERT_EQ(Sides(8), 1);
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kRadiusStep);
    ASSERT_EQ(Radius(25), 1);
    ASSERT_EQ(Made(), 1);
    const POLY& p = Last();
    ASSERT_EQ(+p.count, 9);
    const DPT c = B(200, 150);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(std::hypot(p.points[k].x - c.x, p.points[k].y - c.y), 25, 1e-9) << k;
    EXPECT_NEAR(p.points[0].x, c.x, 1e-9);
    EXPECT_NEAR(p.points[0].y, c.y + 25, 1e-9);
}

TEST_F(RegularPolygonTest, ThreeTo199SidesAreTakenAndEveryOtherCountBeeps) {
    struct Case {
        int32_t n;
        bool taken;
    } cases[] = {{2, false}, {-5, false}, {0, false}, {200, false}, {100000, false}, {3, true}, {199, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(module.start(136), 1);
        const int beeps = Beeps();
        ASSERT_EQ(Sides(c.n), 1) << c.n;
        EXPECT_EQ(Beeps(), beeps + (c.taken ? 0 : 1)) << c.n;
        EXPECT_EQ(CRegularPolygonCommand::Sides(), c.taken ? c.n : 0) << c.n;
        EXPECT_EQ(CRegularPolygonCommand::Step(),
                  c.taken ? CRegularPolygonCommand::kCentreStep : CRegularPolygonCommand::kSidesStep)
            << c.n;
    }
    // The 199 sides and the closing vertex fill the work page to its end.
    MoveClick(400, 300);
    Move(400, 250);
    MoveClick(400, 200);
    ASSERT_EQ(Made(), 1);
    EXPECT_EQ(+Last().count, 200);
    EXPECT_NEAR(Last().points[199].x, Last().points[0].x, 1e-12);
}

TEST_F(RegularPolygonTest, RadiiThatGiveNoPolygonBeepAndTheResetForgetsTheSides) {
    ASSERT_EQ(Sides(5), 1);
    MoveClick(300, 200);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double r : {0.0, -3.0, inf, nan}) {
        const int beeps = Beeps();
        ASSERT_EQ(Radius(r), 1) << r;
        EXPECT_EQ(Beeps(), beeps + 1) << r;
    }
    const int beeps = Beeps();
    MoveClick(300, 200);  // on the centre itself
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Made(), 0);
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kRadiusStep);
    EXPECT_EQ(SendRecord(136, 956), 0) << "a record without its count";

    // After a repaint the next move draws the band without inverting the
    // old one; the reset takes the band and the guide's signs off.
    Move(330, 200);
    // A repaint: a fresh screen, nothing of the guide or the band on it.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::WindowPainted(kWindow);
    Move(320, 200);
    int sides = 0;
    for (const auto& p : surface.Log()) sides += p.colour == 0x00ff00 ? 1 : 0;
    EXPECT_EQ(sides, 5) << "the new band only";
    EXPECT_FALSE(surface.XorLeft().empty());
    RightClick(330, 200);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kSidesStep);
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(Made(), 0);

    ASSERT_EQ(Sides(4), 1);
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(CRegularPolygonCommand::Step(), CRegularPolygonCommand::kSidesStep);
}

}  // namespace

}  // namespace regular_polygon_test
