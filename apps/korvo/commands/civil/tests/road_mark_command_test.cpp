// The road scale marks through the module's binding on the recording
// surface over the real polyline, clothoid and road lists and the undo
// store: a centre line picked along a line, an arc and a clothoid and
// marked every pitch, one undo step; the picks the chain refuses; nothing
// stored when it is given up.
#include "civil/road_mark_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RouteList/RouteList.h"
#include "UndoStack/UndoStack.h"
#include "clothoidset/clothoidset.h"
#include "polyset/polyset.h"
#include "shared/tests/command_surface_fixture.h"

namespace road_mark_command_test {

using C = CRoadScaleCommand;
constexpr double kPi = 3.14159265358979323846;

class RoadMarkCommandTest : public CommandSurfaceTest {
protected:
    RoadMarkCommandTest() : CommandSurfaceTest(0x5e65, "/home/user/road.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<C>();
        RoadMarkHooks().show = [this](int mode) { shown.push_back(mode); };
        CZemInfo::b_snap.end = 1;
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetRoadMarkHooks();
        CRouteList().FreeMemory();
        CClosoidList().FreeMemory();
        CPolyList().FreeMemory();
    }
    int Decide(double pitch) {
        const RoadMarkParameters p{pitch, 2, 2.5, 2.5, 0};
        return SendRecord(C::kCommand, 902, &p, sizeof p);
    }
    // The window point of base point (x, y) in group 0 (rate 1); the
    // figures lie at half millimetres in y so that it is exact.
    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(148.5 - y))};
    }
    void ClickAt(double x, double y) {
        const POINT p = W(x, y);
        MoveClick(p.x, p.y);
    }
    // A line from (0, 0.5) to (40, 0.5), the arc on from its end to
    // (60, 20.5), and a clothoid of A 20, L 40 starting there upwards.
    void Drawing() {
        LINE line = Ln(0, 0, 0.5, 40, 0.5);
        CIRL arc = Ci(0, 40, 20.5, 20, -kPi / 2, 0);
        pick.Store(std::vector<LINE>{line});
        pick.Store(std::vector<CIRL>{arc});
        static DPT points[CClosoidList::kMaxPoints];
        CLOSOID c{};
        c.head.curve = CLOSOID_CURVE{10, 20, 40, 50};
        c.head.reference = DPT{60, 20.5};
        c.head.direction = kPi / 2;
        c.points = points;
        LINE direction{};
        ASSERT_EQ(CClosoidList().MakeClosoid(&direction, &c), 1);
        c.head.header.flag = C::kClothoidKind;
        ASSERT_EQ(CClosoidList().MakeClosoid(&c), 1);
        pick.GetDataFromList();
    }

    std::vector<int> shown;
};

TEST_F(RoadMarkCommandTest, ACentreLineAlongALineAnArcAndAClothoidIsMarkedEveryPitch) {
    Drawing();
    ASSERT_EQ(module.start(C::kCommand), 1);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_EQ(Guide(), "パラメータを入力し「ＯＫ」ボタンを押してください。");
    ASSERT_EQ(Decide(0.01), 1);
    EXPECT_EQ(Guide(), "左クリックで始点を選択して下さい。");
    ClickAt(0, 0.5);
    ASSERT_EQ(C::Step(), C::kStepChain);
    EXPECT_EQ(Guide(), "左クリックで隣り合う図形を選択して下さい。右クリックで選択終了です。");
    // The line's middle: its far end joins the start's run.
    const POINT on_line = W(20, 0.5);
    Move(on_line.x, on_line.y);
    EXPECT_EQ(C::Feedback().Count(CFeedback::kBand), 1) << "the rubber line";
    EXPECT_EQ(C::Feedback().Count(CFeedback::kKept), 1) << "the line marked";
    Click(on_line.x, on_line.y);
    EXPECT_EQ(C::LastPiece(), C::kRun);
    EXPECT_NEAR(C::ChainEnd().x, 40, 1e-9);
    // The arc by its end there.
    const double a = -kPi / 4;
    ClickAt(40 + 20 * std::cos(a), 20.5 + 20 * std::sin(a));
    EXPECT_EQ(C::LastPiece(), C::kArc);
    EXPECT_NEAR(C::ChainEnd().x, 60, 1e-9);
    EXPECT_NEAR(C::ChainEnd().y, 20.5, 1e-9);
    // The clothoid touching the chain's end, by its body.
    const CLOSOID& k = CClosoidList::data[0];
    const DPT body = k.points[30];
    ClickAt(body.x, body.y);
    ASSERT_EQ(C::LastPiece(), C::kRun);
    EXPECT_NEAR(C::ChainEnd().x, k.points[49].x, 1e-9);
    ASSERT_EQ(C::Polylines().size(), 2u);
    EXPECT_EQ(C::Polylines()[0].size(), 2u);
    EXPECT_EQ(C::Polylines()[1].size(), 51u);
    EXPECT_EQ(C::Arcs().size(), 1u);

    RightClick(300, 300);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    ASSERT_EQ(CRouteList::No, 1);
    const ROAD& road = CRouteList::data[0];
    double clothoid = 0;
    for (int i = 1; i < 50; ++i) clothoid += std::hypot(k.points[i].x - k.points[i - 1].x, k.points[i].y - k.points[i - 1].y);
    const double length = 40 + 10 * kPi + clothoid;
    EXPECT_NEAR(road.centre_length, length, 1e-6);
    EXPECT_DOUBLE_EQ(+road.head.pitch, 10);
    ASSERT_EQ(+road.head.station_count, static_cast<int>(std::floor(length / 10)));
    // One pitch along the line, then 10 into the arc at 50.
    EXPECT_NEAR(road.stations[0].point.x, 10, 1e-6);
    EXPECT_NEAR(road.stations[0].point.y, 0.5, 1e-6);
    EXPECT_NEAR(road.stations[4].point.x, 40 + 20 * std::cos(-kPi / 2 + 0.5), 1e-6);
    EXPECT_NEAR(road.stations[4].point.y, 20.5 + 20 * std::sin(-kPi / 2 + 0.5), 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CRouteList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CRouteList::No, 1);
    }
    // The next road needs its parameters confirmed again.
    ClickAt(0, 0.5);
    EXPECT_EQ(shown.back(), 1);
}

TEST_F(RoadMarkCommandTest, ARightClickBeforeAnyFigureStoresAnEmptyRoad) {
    Drawing();
    ASSERT_EQ(module.start(C::kCommand), 1);
    ASSERT_EQ(Decide(10), 1);
    ClickAt(0, 0.5);
    RightClick(300, 300);
    ASSERT_EQ(CRouteList::No, 1);
    EXPECT_EQ(+CRouteList::data[0].polyline_count, 0);
    EXPECT_EQ(+CRouteList::data[0].arc_count, 0);
    EXPECT_EQ(+CRouteList::data[0].head.station_count, 0);
    EXPECT_DOUBLE_EQ(+CRouteList::data[0].centre_length, 0);
}

// Values that are not above 0 beep; a start click that snaps to nothing,
// and a pick that joins nothing, change nothing.
TEST_F(RoadMarkCommandTest, PicksAndValuesThatMakeNoRoadAreIgnoredOrBeep) {
    Drawing();
    ASSERT_EQ(module.start(C::kCommand), 1);
    const RoadMarkParameters refused[] = {
        {0, 2, 2.5, 2.5, 0}, {-1, 2, 2.5, 2.5, 0}, {10, 0, 2.5, 2.5, 0}, {10, 2, std::nan(""), 2.5, 0},
        {10, 2, 2.5, INFINITY, 0}, {10, 2, 2.5, 2.5, -1}};
    int beeps = 0;
    for (const RoadMarkParameters& p : refused) {
        EXPECT_EQ(SendRecord(C::kCommand, 902, &p, sizeof p), 0);
        EXPECT_EQ(Beeps(), ++beeps);
        EXPECT_EQ(C::Step(), C::kStepParameters);
    }
    ASSERT_EQ(Decide(10), 1);
    ClickAt(150, 100.5);
    EXPECT_EQ(C::Step(), C::kStepStart) << "nothing to snap to";
    ClickAt(0, 0.5);
    ClickAt(150, 100.5);
    EXPECT_EQ(C::LastPiece(), C::kNothing);
    ASSERT_EQ(C::Polylines().size(), 1u);
    EXPECT_EQ(C::Polylines()[0].size(), 1u);
    // A clothoid's piece is no line to join: the clothoid joins by its ends.
    const CLOSOID& k = CClosoidList::data[0];
    ClickAt((k.points[10].x + k.points[11].x) / 2, (k.points[10].y + k.points[11].y) / 2);
    EXPECT_EQ(C::LastPiece(), C::kNothing);
}

// A polyline's piece clicked as the first figure brings its polyline;
// after it, a click on a polyline's body takes the first polyline in the
// list touching the chain's end (turned when it ends there), but not one
// the chain holds already, whose walk would run back along it. A full
// circle joins at either end and leaves the chain's end where it was.
TEST_F(RoadMarkCommandTest, PolylinesJoinByTheirEndsAndAFullCircleLeavesTheEnd) {
    DPT first[3] = {{0, 40.5}, {30, 40.5}, {60, 40.5}};
    DPT second[2] = {{0, 40.5}, {0, 100.5}};
    DPT towards[2] = {{90, 40.5}, {60, 40.5}};
    for (DPT* v : {first, second, towards}) {
        POLY p{};
        p.count = v == first ? 3 : 2;
        p.points = v;
        ASSERT_EQ(CPolyList().MakePolyline(&p), 1);
    }
    pick.Store(std::vector<CIRL>{Ci(0, 90, 60.5, 20, -kPi / 2, -kPi / 2)});
    pick.GetDataFromList();
    ASSERT_EQ(module.start(C::kCommand), 1);
    ASSERT_EQ(Decide(0.01), 1);
    ClickAt(0, 40.5);
    ASSERT_EQ(C::Step(), C::kStepChain);
    // On the first polyline's piece: it comes whole.
    ClickAt(15, 40.5);
    ASSERT_EQ(C::LastPiece(), C::kRun);
    EXPECT_NEAR(C::ChainEnd().x, 60, 1e-9);
    EXPECT_NEAR(C::ChainEnd().y, 40.5, 1e-9);
    // On the body of the one drawn towards the chain's end: it comes
    // turned; the first, which ends there too and comes first in the list,
    // is not taken back.
    ClickAt(75, 40.5);
    EXPECT_NEAR(C::ChainEnd().x, 90, 1e-9);
    const std::vector<DPT> run = C::Polylines()[0];
    ASSERT_EQ(run.size(), 6u);
    EXPECT_NEAR(run[4].x, 60, 1e-9);
    EXPECT_NEAR(run[5].x, 90, 1e-9);
    // The full circle from (90, 40.5) joins there and the end stays.
    ClickAt(70, 60.5);
    EXPECT_EQ(C::LastPiece(), C::kArc);
    EXPECT_EQ(C::Arcs().size(), 1u);
    EXPECT_NEAR(C::ChainEnd().x, 90, 1e-6);
    EXPECT_NEAR(C::ChainEnd().y, 40.5, 1e-6);
    RightClick(300, 300);
    ASSERT_EQ(CRouteList::No, 1);
    EXPECT_NEAR(CRouteList::data[0].centre_length, 90 + 40 * kPi, 1e-6);
}

// A chain the road list cannot measure (its group without a scale) beeps
// and stores nothing; the next road needs its parameters again.
TEST_F(RoadMarkCommandTest, AChainTheListCannotMeasureStoresNothing) {
    Drawing();
    ASSERT_EQ(module.start(C::kCommand), 1);
    ASSERT_EQ(Decide(0.01), 1);
    ClickAt(0, 0.5);
    const POINT on_line = W(20, 0.5);
    MoveClick(on_line.x, on_line.y);
    ASSERT_EQ(C::LastPiece(), C::kRun);
    CZemInfo::_tbl->group[0].scale_x = 0;
    RightClick(300, 300);
    CZemInfo::_tbl->group[0].scale_x = 1;
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CRouteList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// A polyline of more vertices than a chain's polyline holds beeps and
// nothing is taken; Esc frees the chain and stores nothing.
TEST_F(RoadMarkCommandTest, APolylineTooLongForTheChainBeepsAndEscStoresNothing) {
    std::vector<DPT> vertices;
    for (int i = 0; i <= C::kMaxVertices; ++i) vertices.push_back(DPT{i * 0.1, 0.5});
    POLY p{};
    p.count = static_cast<int32_t>(vertices.size());
    p.points = vertices.data();
    ASSERT_EQ(CPolyList().MakePolyline(&p), 1);
    pick.GetDataFromList();
    ASSERT_EQ(module.start(C::kCommand), 1);
    ASSERT_EQ(Decide(10), 1);
    ClickAt(0, 0.5);
    ASSERT_EQ(C::Step(), C::kStepChain);
    ClickAt(50, 0.5);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(C::LastPiece(), C::kNothing);
    EXPECT_EQ(C::Polylines()[0].size(), 1u);
    Move(60, 100);
    ASSERT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_EQ(CRouteList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace road_mark_command_test
