// The point command driven through the module's binding on a recording
// surface: the confirmed symbol placed at every click, each point its own
// undo step in the store and the display list, the pen and the group scale
// read at the confirmation, the parameters refused, and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shape/point_command.h"
#include "shared/tests/command_surface_fixture.h"

namespace point_test {

namespace {

constexpr HWND kWindow = 0x5c41;
constexpr double kPi = 3.1415926535898;

class PointCommandTest : public CommandSurfaceTest {
protected:
    PointCommandTest() : CommandSurfaceTest(kWindow, "/home/user/points.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x0000ff;
        CPenSpec::hfig.layer = 1;
        ResetPointHooks();
        PointDialogHooks().show = [this](int id) { shown.push_back(id); };
        PointDialogHooks().hide = [this] { ++hidden; };
        PointDialogHooks().start_command = [this](int id) { started.push_back(id); };
        module = BindModule<CPointCommand>();
        ASSERT_EQ(module.start(107), 1);
    }
    void TearDown() override {
        module.release();
        ResetPointHooks();
        CommandSurfaceTest::TearDown();
    }
    int Decide(uint8_t shape, double size, double angle = 0) {
        PTDT p{};
        p.header.line_kind = shape;
        p.size = size;
        p.angle = angle;
        return SendRecord(107, 902, &p, sizeof p);
    }
    int32_t Points() const { return CSingleList::data.pos.count[0]; }
    PTDT StoredPoint(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetPoint;
        } probe;
        PTDT p{};
        EXPECT_EQ(probe.GetPoint(i, &p), 1);
        return p;
    }
    std::vector<int> shown;
    int hidden = 0;
    std::vector<int> started;
};

TEST_F(PointCommandTest, EveryClickPlacesOnePointOfTheConfirmedSymbolAsOneUndoStep) {
    EXPECT_EQ(shown, std::vector<int>{107});
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押して下さい。");
    Click(50, 50);  // no parameters yet: the dialog again, no point
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Points(), 0);

    ASSERT_EQ(Decide(4, 2.5, 90.0f / 180 * kPi), 1);
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepPlace);
    EXPECT_EQ(Guide(), "左ボタンで位置決めを行って下さい。");
    const int steps = CUndoStack::UndoSteps();
    const std::vector<POINT> clicks = {{100, 100}, {200, 150}, {200, 150}};
    for (const POINT& c : clicks) {
        Move(c.x - 7, c.y + 3);
        MoveClick(c.x, c.y);
    }
    // A pen changed while placing does not reach the next points.
    CPenSpec::hfig.colour = 0xff0000;
    MoveClick(300, 120);
    ASSERT_EQ(Points(), 4);
    EXPECT_EQ(+CDisplayList::data.count[0], 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 4);
    for (int32_t i = 0; i < 4; ++i) {
        const PTDT p = StoredPoint(i);
        const POINT c = i < 3 ? clicks[static_cast<size_t>(i)] : POINT{300, 120};
        EXPECT_NEAR(p.x, B(c.x, c.y).x, 1e-9) << i;
        EXPECT_NEAR(p.y, B(c.x, c.y).y, 1e-9) << i;
        EXPECT_EQ(+p.header.line_kind, 4) << i;
        EXPECT_EQ(+p.header.colour, 0x0000ff) << i;
        EXPECT_EQ(+p.header.layer, 1) << i;
        EXPECT_EQ(+p.header.line_width, 0) << i;
        EXPECT_DOUBLE_EQ(p.size, 2.5) << i;
        EXPECT_NEAR(p.angle, 1.5707963267949, 1e-7) << i;
        EXPECT_NE(+p.header.id, 0) << i;
    }
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepPlace);

    // Each point is undone alone and made again; twice.
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        for (int32_t n = 3; n >= 0; --n) {
            ASSERT_EQ(undo.Undo(), 1) << round;
            EXPECT_EQ(Points(), n) << round;
        }
        for (int32_t n = 1; n <= 4; ++n) {
            ASSERT_EQ(undo.Redo(), 1) << round;
            EXPECT_EQ(Points(), n) << round;
        }
    }
    EXPECT_NEAR(StoredPoint(3).x, B(300, 120).x, 1e-9);
}

TEST_F(PointCommandTest, APointAfterAFullPageLandsBehindItInBothLists) {
    std::vector<PTDT> base, shown_points;
    for (int i = 0; i < 100; ++i) {
        base.push_back(Pt(0, i - 100.0, 20));
        shown_points.push_back(Pt(0, i + 110.0, 128.5));
    }
    pick.Store(base);
    pick.Show(shown_points);
    ASSERT_EQ(Decide(2, 1), 1);
    MoveClick(400, 300);
    ASSERT_EQ(Points(), 101);
    EXPECT_EQ(+CDisplayList::data.count[0], 101);
    const PTDT p = StoredPoint(100);
    EXPECT_NEAR(p.x, B(400, 300).x, 1e-9);
    EXPECT_EQ(+p.header.line_kind, 2);
    EXPECT_NEAR(StoredPoint(99).x, -1, 1e-9) << "the full page stays as it was";
}

TEST_F(PointCommandTest, TheSizeIsTakenInTheScaleOfThePensGroup) {
    GROUP_REC& group = CZemInfo::_tbl->group[1];
    const GROUP_REC saved = group;
    group.scale_x = 2;
    CPenSpec::hfig.group = 1;
    ASSERT_EQ(Decide(3, 2.5), 1);
    EXPECT_DOUBLE_EQ(CPointCommand::Record().size, 1.25);
    EXPECT_EQ(+CPointCommand::Record().header.group, 1);
    // A group of scale 0 gives no symbol size at all.
    ASSERT_EQ(module.start(107), 1);
    group.scale_x = 0;
    const int beeps = Beeps();
    EXPECT_EQ(Decide(3, 2.5), 0);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepParameters);
    group = saved;
}

TEST_F(PointCommandTest, ParametersThatGiveNoSymbolAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        uint8_t shape;
        double size, angle;
    } cases[] = {
        {"size 0", 3, 0, 0},        {"negative size", 3, -1, 0}, {"size nan", 3, nan, 0},
        {"size inf", 3, inf, 0},    {"angle nan", 3, 1, nan},    {"no shape", 0, 1, 0},
        {"shape 8", 8, 1, 0},
    };
    for (const Case& c : cases) {
        const int beeps = Beeps();
        EXPECT_EQ(Decide(c.shape, c.size, c.angle), 0) << c.what;
        EXPECT_EQ(Beeps(), beeps + 1) << c.what;
        EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepParameters) << c.what;
    }
    EXPECT_EQ(SendRecord(107, 901), 0) << "901 is no decide here";
    MoveClick(100, 100);
    EXPECT_EQ(Points(), 0);
}

TEST_F(PointCommandTest, TheResetTakesTheSymbolAwayAndTheMenuItemsAct) {
    ASSERT_EQ(Decide(5, 3), 1);
    Move(120, 120);
    // The pen and layer items wait while a point is placed.
    const int beeps = Beeps();
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Beeps(), beeps + 2);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepPlace);

    RightClick(120, 120);
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepParameters);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(+CWorkList::data.pos.count[0], 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(started, std::vector<int>{310});

    ASSERT_EQ(Decide(5, 3), 1);
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepParameters);
    ASSERT_EQ(Decide(5, 3), 1);
    Move(140, 140);
    // Esc takes the symbol under the cursor and the guide's signs off.
    EXPECT_FALSE(surface.XorLeft().empty());
    EXPECT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepParameters);
    EXPECT_EQ(Points(), 0);
}

// A placed point is shown by a paint afresh of its own pixels: every fill
// since the click lies around it, none reaches the far side of the window,
// so a large drawing is not painted whole at every click.
TEST_F(PointCommandTest, APlacedPointPaintsAfreshOnlyTheAreaAroundIt) {
    ASSERT_EQ(Decide(4, 2.5), 1);
    Move(100, 100);
    surface.Clear();
    Click(100, 100);
    ASSERT_EQ(Points(), 1);
    int fills = 0;
    for (const CRecordingSurface::Primitive& p : surface.Log()) {
        if (p.kind != CRecordingSurface::Kind::FillRect) continue;
        ++fills;
        EXPECT_LE(p.box.left, 100);
        EXPECT_LE(p.box.top, 100);
        EXPECT_GT(p.box.right, 100);
        EXPECT_GT(p.box.bottom, 100);
        EXPECT_LT(p.box.right - p.box.left, 200);
        EXPECT_LT(p.box.bottom - p.box.top, 200);
    }
    EXPECT_EQ(fills, 1);
}

}  // namespace

}  // namespace point_test
