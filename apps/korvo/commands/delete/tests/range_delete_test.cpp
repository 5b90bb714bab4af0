// The range deletes and the cuts at a rectangle driven through the module's
// binding on a recording surface: what each command takes out of a range,
// touching or wholly inside, the lines cut at the border, the walls and
// pillars joined anew around removed elements, the band on the screen and
// one undo step per range.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "delete/range_delete_command.h"
#include "delete/range_delete_command_register.h"
#include "dispatcher_services.h"
#include "shared/tests/range_scene.h"

namespace range_delete_test {

namespace {

constexpr HWND kWindow = 0x5d29;
constexpr unsigned kShift = 4;
constexpr unsigned kMiddle = 0x10;

class RangeDeleteTest : public RangeSceneTest {
protected:
    RangeDeleteTest() : RangeSceneTest(kWindow, "/home/user/range_delete.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        module = BindModule<CRangeDeleteCommand>();
        // An undo cancels the running command through the dispatcher, which
        // finds the module registered.
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        ASSERT_EQ(RegisterRangeDeleteCommand(), 1);
        ClearUiRecord();
    }
    void TearDown() override {
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        RangeSceneTest::TearDown();
    }

    // The range from (x1, y1) to (x2, y2), closed with `flags`.
    void Range(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        MoveClick(x1, y1);
        ASSERT_EQ(CRangeDeleteCommand::Step(), 2);
        Move(x2, y2);
        module.on_mouse(513, flags, x2, y2);
    }
};

TEST_F(RangeDeleteTest, GuidesFollowTheCommandAndTheRange) {
    struct Case {
        int command;
        const char* closed;
        const char* open;
    };
    const std::vector<Case> cases = {
        {429, "範囲指定を行ってください。", "範囲指定を行ってください。"},
        {422, "削除する図形を範囲指定してください。", "削除する図形を範囲指定してください。"},
        {430, "削除する文字を範囲指定してください。", "削除する文字を範囲指定してください。"},
        {420, "範囲指定を行ってください。", "四角形の内部をカットします。"},
        {421, "範囲指定を行ってください。", "四角形の外部をカットします。"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(module.start(c.command), 1);
        EXPECT_EQ(Guide(), c.closed) << c.command;
        MoveClick(100, 100);
        EXPECT_EQ(Guide(), c.open) << c.command;
        ASSERT_EQ(module.release(), 1);
    }
    EXPECT_EQ(module.start(404), 0) << "not one of this module's commands";
}

// The range runs from (100, 100) to (200, 200): one line inside it, one
// crossing its right side, one outside; a text inside and one crossing.
TEST_F(RangeDeleteTest, EachCommandTakesItsKindTouchingOrWhollyInside) {
    const Seg inside{110, 120, 150, 120}, crossing{150, 160, 300, 160}, outside{300, 300, 400, 300};
    struct Case {
        int command;
        unsigned flags;
        std::vector<Seg> lines_left;
        int32_t texts_left;
    };
    const std::vector<Case> cases = {
        {429, 0, {outside}, 0},
        {429, kShift, {crossing, outside}, 1},
        {429, kMiddle, {crossing, outside}, 1},
        {422, 0, {outside}, 2},
        {422, kShift, {crossing, outside}, 2},
        {430, 0, {inside, crossing, outside}, 0},
        {430, kShift, {inside, crossing, outside}, 1},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.command) + " flags " + std::to_string(c.flags);
        Draw({inside, crossing, outside}, {}, {{120, 190, 30, 10}, {190, 150, 30, 10}});
        ASSERT_EQ(module.start(c.command), 1);
        const int steps = CUndoStack::UndoSteps();
        Range(100, 100, 200, 200, c.flags);
        ExpectLines(c.lines_left, what);
        EXPECT_EQ(Texts(), c.texts_left) << what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << what << ": one range, one undo step";
        EXPECT_EQ(CRangeDeleteCommand::Step(), 1) << what;
        EXPECT_TRUE(surface.XorLeft().empty()) << what << ": the band is off the screen";
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << what;
        ExpectLines({inside, crossing, outside}, what + " undone");
        EXPECT_EQ(Texts(), 2) << what << " undone";
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_F(RangeDeleteTest, AFigureOfAnotherGroupInTheRangeStays) {
    Draw({{110, 120, 150, 120}});
    // The second group's line lies in the range too, but later in the list.
    std::vector<LINE> lines;
    for (int32_t i = 0; i < Lines(); ++i) lines.push_back(StoredLine(i));
    LINE other = lines[0];
    other.header.id = 150;
    other.header.group = 1;
    other.y1 = other.y2 = 148.5 - 140;
    lines.push_back(other);
    pick.Store(lines);
    pick.GetDataFromList();
    ASSERT_EQ(module.start(429), 1);
    Range(100, 100, 200, 200);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(+StoredLine(0).header.group, 1);
}

TEST_F(RangeDeleteTest, AnEmptyRangeChangesAndRecordsNothing) {
    Draw({{300, 300, 400, 300}});
    for (int command : {429, 422, 430, 420}) {
        ASSERT_EQ(module.start(command), 1);
        const int steps = CUndoStack::UndoSteps();
        Range(100, 100, 200, 200);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps) << command;
        EXPECT_EQ(Lines(), 1) << command;
        EXPECT_EQ(CRangeDeleteCommand::Step(), 1) << command;
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_F(RangeDeleteTest, TheRightButtonDropsTheRangeAndEscTakesTheBandOff) {
    Draw({{110, 120, 150, 120}});
    ASSERT_EQ(module.start(429), 1);
    MoveClick(100, 100);
    Move(200, 200);
    EXPECT_FALSE(surface.XorLeft().empty());
    RightClick(200, 200);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the band went with the range";
    EXPECT_EQ(CRangeDeleteCommand::Step(), 1);
    EXPECT_EQ(Lines(), 1);
    // The next click starts a new range.
    MoveClick(300, 300);
    EXPECT_EQ(CRangeDeleteCommand::Step(), 2);
    Move(350, 350);
    // A repaint took the band away: Esc draws nothing over it.
    CZemInfo::f_dsp.repainted = 1;
    surface.Clear();
    ASSERT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    // Without a repaint, Esc takes the band off.
    ASSERT_EQ(module.start(422), 1);
    MoveClick(100, 100);
    Move(200, 200);
    ASSERT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// ---- Cuts at the border ----

TEST(RangeCutGeometryTest, LinesAreCutAtTheBorder) {
    // The range 0..10 x 0..10 in base coordinates.
    const DPT c1{0, 0}, c2{10, 10};
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        double angle;  // of the line's coordinate group
        bool inside;   // 421 keeps the inside, 420 the outside
        std::vector<std::vector<double>> want;
    };
    const std::vector<Case> cases = {
        {"420 through the range", -5, 5, 15, 5, 0, false, {{-5, 5, 0, 5}, {15, 5, 10, 5}}},
        {"420 ending inside", -5, 5, 5, 5, 0, false, {{-5, 5, 0, 5}}},
        {"420 starting inside", 5, 5, 15, 5, 0, false, {{15, 5, 10, 5}}},
        {"420 wholly inside", 2, 2, 8, 8, 0, false, {}},
        {"420 ending on the border from outside", -5, 5, 0, 5, 0, false, {{-5, 5, 0, 5}}},
        {"421 through the range", -5, 5, 15, 5, 0, true, {{10, 5, 0, 5}}},
        {"421 ending inside", -5, 5, 5, 5, 0, true, {{0, 5, 5, 5}}},
        {"421 starting inside", 5, 5, 15, 5, 0, true, {{10, 5, 5, 5}}},
        {"421 outside", 20, 20, 30, 30, 0, true, {}},
        // A group turned by a quarter: the line is tested turned, its
        // pieces are in its own frame. (5, -15)..(5, 5) turned is
        // (15, 5)..(-5, 5).
        {"420 in a turned group", 5, -15, 5, 5, 1.5707963267949, false, {{5, -15, 5, -10}, {5, 5, 5, 0}}},
    };
    for (const Case& c : cases) {
        LINE l{};
        l.header.id = 77;
        l.x1 = c.x1, l.y1 = c.y1, l.x2 = c.x2, l.y2 = c.y2;
        const std::vector<LINE> got = CRangeDeleteCommand::CutPieces(l, c.angle, c1, c2, c.inside);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].x1, c.want[k][0], 1e-9) << c.what << " piece " << k;
            EXPECT_NEAR(got[k].y1, c.want[k][1], 1e-9) << c.what << " piece " << k;
            EXPECT_NEAR(got[k].x2, c.want[k][2], 1e-9) << c.what << " piece " << k;
            EXPECT_NEAR(got[k].y2, c.want[k][3], 1e-9) << c.what << " piece " << k;
            EXPECT_EQ(+got[k].header.id, 77) << c.what << ": the line's header";
        }
    }
}

TEST_F(RangeDeleteTest, CutInsideKeepsThePartsOutsideInOneStep) {
    const std::vector<Seg> before = {{50, 150, 250, 150}, {50, 120, 150, 120}, {300, 300, 400, 300}};
    const std::vector<Seg> after = {{50, 150, 100, 150}, {250, 150, 200, 150}, {50, 120, 100, 120},
                                    {300, 300, 400, 300}};
    Draw(before, {{150, 180, 30}});
    ASSERT_EQ(module.start(420), 1);
    const int steps = CUndoStack::UndoSteps();
    Range(100, 100, 200, 200);
    ExpectLines(after, "cut inside");
    EXPECT_EQ(Circles(), 0) << "a circle touching the range goes whole";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    UndoRedo(before, after);
    EXPECT_EQ(Circles(), 0);
}

TEST_F(RangeDeleteTest, CutOutsideKeepsTheChordAndNothingOutside) {
    const std::vector<Seg> before = {{50, 150, 250, 150}, {120, 120, 180, 120}, {300, 300, 400, 300}};
    const std::vector<Seg> after = {{200, 150, 100, 150}, {120, 120, 180, 120}};
    Draw(before, {{400, 100, 20}}, {{120, 190, 30, 10}, {400, 400, 30, 10}});
    ASSERT_EQ(module.start(421), 1);
    const int steps = CUndoStack::UndoSteps();
    Range(100, 100, 200, 200);
    ExpectLines(after, "cut outside");
    EXPECT_EQ(Circles(), 0);
    EXPECT_EQ(Texts(), 1) << "the text inside stays";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    UndoRedo(before, after);
}

// ---- Walls and pillars around removed elements ----

// A horizontal wall from base (0, 0) to (100, 0) ends in a pillar at
// (100, 0); a second wall meets the first at its start and runs down.
class RangeDeleteWallsTest : public RangeDeleteTest {
protected:
    void Walls() {
        AddWall({0, 0}, {95, 0});
        AddWall({0, 0}, {0, -100});
        AddPillar({100, 0}, 5);
        pick.GetDataFromList();
    }
    // The window point of base point (x, y).
    static POINT W(double x, double y) { return POINT{static_cast<LONG>(x + 210), static_cast<LONG>(148.5 - y)}; }
};

TEST_F(RangeDeleteWallsTest, ThePillarGoesAndTheWallRunsOnToItsPoint) {
    Walls();
    ASSERT_EQ(module.start(429), 1);
    const POINT a = W(90, 15), b = W(115, -15);
    Range(a.x, a.y, b.x, b.y, kShift);  // the pillar wholly inside, the wall not
    EXPECT_EQ(+CPillarList::No, 0);
    ASSERT_EQ(+CWallList::No, 2);
    const DPT end = CWallList::data[0].param.end;
    EXPECT_NEAR(end.x, 100, 1e-9) << "the wall reaches the pillar's point";
    EXPECT_NEAR(end.y, 0, 1e-9);
    const DPT other = CWallList::data[1].param.end;
    EXPECT_NEAR(other.y, -100, 1e-9) << "the wall the pillar did not touch keeps its ends";
}

TEST_F(RangeDeleteWallsTest, TheWallsATouchingWallLeavesAreRenewedAndItsOpeningsReleased) {
    Walls();
    AddOpening(88, 0, 8);  // in the wall, outside the range
    const int32_t door_lines = COpenwallList::data[0].line_count;
    // The remaining wall still shows a join: figures it should not hold.
    const int32_t whole = CWallList::data[1].line_count;
    CWallList::data[1].line_count = 1;
    pick.GetDataFromList();
    ASSERT_EQ(module.start(429), 1);
    const int steps = CUndoStack::UndoSteps();
    const POINT a = W(20, 20), b = W(80, -20);  // the first wall and the opening
    Range(a.x, a.y, b.x, b.y);
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(+CWallList::data[0].line_count, whole) << "renewed from its frame";
    EXPECT_EQ(+CPillarList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(+COpenwallList::No, 1);
    EXPECT_EQ(+COpenwallList::data[0].param.sill, 0) << "released";
    EXPECT_EQ(+COpenwallList::data[0].line_count, 4) << "down to its outline";
    // An undo gives the opening back to its wall whole; a redo releases it
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(+CWallList::No, 2);
        ASSERT_EQ(+COpenwallList::No, 1);
        EXPECT_EQ(+COpenwallList::data[0].param.sill, 1);
        EXPECT_EQ(+COpenwallList::data[0].line_count, door_lines);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(+COpenwallList::No, 1);
        EXPECT_EQ(+COpenwallList::data[0].param.sill, 0);
        EXPECT_EQ(+COpenwallList::data[0].line_count, 4);
    }
}

// What the display list holds after a range: the drawing as the range left
// it, the removed figures gone and the renewed walls with their new
// figures, whether or not anything around the removed elements changed.
TEST_F(RangeDeleteWallsTest, TheDisplayListShowsTheDrawingTheRangeLeft) {
    struct Shown {
        std::vector<int32_t> counts;
        std::vector<std::array<double, 4>> lines;
        bool operator==(const Shown& o) const { return counts == o.counts && lines == o.lines; }
    };
    const auto shown = [] {
        CDisplayList view;
        Shown s;
        s.counts.assign(std::begin(CDisplayList::data.count), std::end(CDisplayList::data.count));
        for (int32_t i = 0; i < CDisplayList::data.count[1]; ++i) {
            LINE l{};
            if (view.GetLine(i, &l) == 1) s.lines.push_back({l.x1, l.y1, l.x2, l.y2});
        }
        return s;
    };
    struct Row {
        const char* name;
        POINT a, b;  // the range's corners on the window
        unsigned flags;
        int32_t walls_left, lines_left;
    };
    for (const Row& r : {Row{"a line alone", {240, 240}, {360, 260}, 0, 2, 0},
                         Row{"a wall, its neighbour renewed", W(20, 20), W(80, -20), 0, 1, 1},
                         Row{"the pillar, the wall run on to its point", W(90, 15), W(115, -15), kShift, 2, 1}}) {
        SCOPED_TRACE(r.name);
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        Walls();
        Draw({{250, 250, 350, 250}});
        CWallList::data[1].line_count = 1;  // renewed, it holds its figures again
        pick.GetDataFromList();
        const Shown before = shown();
        ASSERT_EQ(module.start(429), 1);
        ClearWindowRequests();
        Range(r.a.x, r.a.y, r.b.x, r.b.y, r.flags);
        ASSERT_EQ(+CWallList::No, r.walls_left);
        ASSERT_EQ(Lines(), r.lines_left);
        const Shown after = shown();
        EXPECT_FALSE(after == before) << "the display list was rebuilt";
        // The removal erased in the background's colour over whatever lay
        // beneath; the window is painted anew, renewed or not.
        const std::vector<WindowRequest> requests = WindowRequests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const WindowRequest& q) {
            return q.kind == WindowRequest::Kind::kInvalidate && q.window == kWindow && q.whole;
        }));
        pick.GetDataFromList();
        EXPECT_TRUE(after == shown()) << "as a rebuild of the drawing left shows it";
        ASSERT_EQ(module.release(), 1);
        ClearUiRecord();
    }
}

TEST_F(RangeDeleteWallsTest, AWallAndAPillarComeBackWithOneUndo) {
    Walls();
    Draw({{250, 250, 350, 250}});
    ASSERT_EQ(module.start(429), 1);
    const POINT a = W(80, 20), b = W(120, -20);  // the wall's end and the pillar
    Range(a.x, a.y, b.x, b.y);
    ASSERT_EQ(+CWallList::No, 1);
    ASSERT_EQ(+CPillarList::No, 0);
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(+CWallList::No, 2);
        EXPECT_EQ(+CPillarList::No, 1);
        EXPECT_EQ(Lines(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(+CWallList::No, 1);
        EXPECT_EQ(+CPillarList::No, 0);
        EXPECT_EQ(Lines(), 1);
    }
}

}  // namespace

}  // namespace range_delete_test
