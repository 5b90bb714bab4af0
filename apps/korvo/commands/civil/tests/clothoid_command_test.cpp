// The clothoid command through its binding on the recording surface over
// the real clothoid list and undo store: a curve of R 50, A 80 placed by
// its base point and direction, turned to the cursor's side and stored as
// one undo step; the values and clicks it refuses; nothing left on the
// screen when it is given up.
#include "civil/clothoid_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "clothoidset/clothoidset.h"
#include "platform/dc.h"
#include "shared/tests/command_surface_fixture.h"

namespace clothoid_command_test {

using C = CClothoidCommand;

// The end of a clothoid of parameter A and length L from (0, 0) along +x,
// turning left: the Fresnel integrals of the curve, summed finely.
DPT FresnelEnd(double a, double length) {
    const int n = 20000;
    const double h = length / n;
    DPT p{0, 0};
    for (int k = 0; k < n; ++k) {
        const double s = (k + 0.5) * h;
        const double t = s * s / (2 * a * a);
        p.x += std::cos(t) * h;
        p.y += std::sin(t) * h;
    }
    return p;
}

class ClothoidCommandTest : public CommandSurfaceTest {
protected:
    ClothoidCommandTest() : CommandSurfaceTest(0x5e62, "/home/user/clothoid.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<C>();
        ClothoidHooks().show = [this](int mode) { shown.push_back(mode); };
        CClosoidList().FreeMemory();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetClothoidHooks();
        CClosoidList().FreeMemory();
    }
    int Decide(double r, double a, int32_t accuracy) {
        const CLOSOID_CURVE curve{r, a, a * a / r, accuracy};
        return SendRecord(C::kCommand, 902, &curve, sizeof curve);
    }
    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(148.5 - y))};
    }
    void ClickAt(double x, double y) {
        const POINT p = W(x, y);
        MoveClick(p.x, p.y);
    }
    void MoveAt(double x, double y) {
        const POINT p = W(x, y);
        Move(p.x, p.y);
    }
    static DPT End() {
        const CLOSOID& c = C::Record();
        return c.points[c.head.point_count - 1];
    }

    std::vector<int> shown;
};

TEST_F(ClothoidCommandTest, ACurveIsPlacedTurnedToTheCursorsSideAndStoredAsOneStep) {
    ASSERT_EQ(module.start(C::kCommand), 1);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_EQ(Guide(), "パラメータを入力し「ＯＫ」ボタンを押してください。");
    ASSERT_EQ(Decide(50, 80, 50), 1);
    EXPECT_EQ(C::Step(), C::kStepBase);
    EXPECT_EQ(Guide(), "基準点を左クリックで指定して下さい。");
    EXPECT_DOUBLE_EQ(+C::Record().head.curve.length, 128);

    ClickAt(-100, 0);
    ASSERT_EQ(C::Step(), C::kStepDirection);
    EXPECT_EQ(Guide(), "マウスカーソルの移動で方向を決め左クリックで確定して下さい。");
    MoveAt(0, 0);
    EXPECT_EQ(C::Feedback().Count(CFeedback::kBand), 1) << "the direction line";
    ClickAt(0, 0);
    ASSERT_EQ(C::Step(), C::kStepSide);
    EXPECT_EQ(Guide(), "マウスカーソルの移動で配置位置を決め左クリックで確定して下さい。");
    EXPECT_NEAR(C::Direction().length, 100, 1e-9);
    EXPECT_NEAR(C::Direction().angle, 0, 1e-12);
    ASSERT_EQ(+C::Record().head.point_count, 50);
    EXPECT_NEAR(C::Record().points[0].x, -100, 0.5);

    // Above the direction line the curve turns left (up), below it right;
    // R and A are metres, the curve's points millimetres.
    const DPT metres = FresnelEnd(80, 128);
    const DPT fresnel{metres.x * 1000, metres.y * 1000};
    const DPT base = C::Record().points[0];
    MoveAt(0, 60);
    EXPECT_NEAR(End().x - base.x, fresnel.x, 1);
    EXPECT_NEAR(End().y - base.y, fresnel.y, 1);
    EXPECT_EQ(C::Feedback().Count(CFeedback::kBand), 49);
    MoveAt(0, -60);
    EXPECT_NEAR(End().y - base.y, -fresnel.y, 1);
    MoveAt(0, 60);
    EXPECT_NEAR(End().y - base.y, fresnel.y, 1);

    ClickAt(0, -60);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    ASSERT_EQ(CClosoidList::No, 1);
    const CLOSOID& stored = CClosoidList::data[0];
    EXPECT_DOUBLE_EQ(+stored.head.curve.radius, 50);
    EXPECT_DOUBLE_EQ(+stored.head.curve.parameter, 80);
    EXPECT_EQ(+stored.head.curve.accuracy, 50);
    EXPECT_NEAR(stored.points[49].y - base.y, -fresnel.y, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CClosoidList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CClosoidList::No, 1);
    }
    // The next curve needs its parameters confirmed again.
    ClickAt(50, 50);
    EXPECT_EQ(shown.back(), 1);
    EXPECT_EQ(C::Step(), C::kStepParameters);
}

TEST_F(ClothoidCommandTest, ValuesAndClicksThatMakeNoCurveBeep) {
    ASSERT_EQ(module.start(C::kCommand), 1);
    const struct {
        double r, a;
        int32_t accuracy;
    } refused[] = {{0, 80, 50}, {-50, 80, 50}, {50, 0, 50}, {std::nan(""), 80, 50}, {50, INFINITY, 50},
                   {50, 80, 7}, {1e-300, 1e300, 50}};
    int beeps = 0;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(Decide(c.r, c.a, c.accuracy), 0);
        EXPECT_EQ(Beeps(), ++beeps);
        EXPECT_EQ(C::Step(), C::kStepParameters);
    }
    // A direction on the base point has no angle.
    ASSERT_EQ(Decide(50, 80, 100), 1);
    ClickAt(10, 10);
    ClickAt(10, 10);
    EXPECT_EQ(Beeps(), ++beeps);
    EXPECT_EQ(C::Step(), C::kStepDirection);
    // A curve turning more than the list can sample is refused there: the
    // direction is asked for again.
    ASSERT_EQ(Decide(1, 80, 100), 1);
    ClickAt(10, 10);
    ClickAt(60, 10);
    EXPECT_EQ(Beeps(), ++beeps);
    EXPECT_EQ(C::Step(), C::kStepDirection);
    EXPECT_EQ(CClosoidList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// Esc or a right click in each step, and a repaint, leave nothing
// inverted and record nothing; a right click hides the dialog and keeps
// the command.
TEST_F(ClothoidCommandTest, NothingIsLeftWhenTheCurveIsGivenUp) {
    for (int ending = 0; ending < 3; ++ending) {
        SCOPED_TRACE(ending);
        ASSERT_EQ(module.start(C::kCommand), 1);
        ASSERT_EQ(Decide(50, 80, 50), 1);
        ClickAt(-100, 0);
        MoveAt(-50, 10);
        if (ending > 0) ClickAt(0, 0), MoveAt(0, 40);
        if (ending == 2) {
            surface.Clear();
            CClientDC dc(0x5e62);
            module.redraw(&dc);
        }
        shown.clear();
        ending == 1 ? (RightClick(0, 40), 1) : module.release();
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_TRUE(C::Feedback().Empty());
        EXPECT_EQ(C::Step(), C::kStepParameters);
        EXPECT_EQ(+CWorkList::data.mode, ending == 1 ? C::kCommand : 0);
        EXPECT_EQ(shown, (std::vector<int>{0}));
        EXPECT_EQ(CClosoidList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    }
}

}  // namespace clothoid_command_test
