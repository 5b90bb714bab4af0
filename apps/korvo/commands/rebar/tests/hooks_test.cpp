// Bar hooks: the three shapes at either end of a bar item against
// hand-computed figures, on the cursor's side or mirrored to the other, a
// bend radius of 0 giving a sharp corner and a full item refused; bars by
// points whose hooks turn to the cursor, singly and in a row; and the hook
// change of a range of ends, with its 500-end limit, undone and redone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace hooks_test {

namespace {

constexpr HWND kWindow = 0x5b62;
constexpr double kPi = 3.14159265358979323846;
// The reach in x and in y of a tail 100 long that leaves the bar at 45°.
constexpr double kR2 = 70.71067811865476;  // 100 / √2

struct Seg {
    double x1, y1, x2, y2;
};

// Sets the end points only; the other members of the line stay zero.
LINE L(const Seg& s) {
    LINE l{};
    l.x1 = s.x1, l.y1 = s.y1, l.x2 = s.x2, l.y2 = s.y2;
    return l;
}

// Brings an angle into the range from 0 up to 2π, so that equal directions compare equal. fmod
// keeps the sign of its argument, so -π/2 comes out negative and the added turn makes it 3π/2.
double Turn(double a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// Compares end by end, so a line with its ends swapped fails. The direction is part of what is
// tested: a start's tail runs from the bar side to its tip, an end's tail from its tip back to the
// bar side.
void ExpectSeg(LINE l, const Seg& s, const char* what) {
    EXPECT_NEAR(+l.x1, s.x1, 1e-6) << what;
    EXPECT_NEAR(+l.y1, s.y1, 1e-6) << what;
    EXPECT_NEAR(+l.x2, s.x2, 1e-6) << what;
    EXPECT_NEAR(+l.y2, s.y2, 1e-6) << what;
}

class HooksTest : public CommandSurfaceTest {
protected:
    HooksTest() : CommandSurfaceTest(kWindow, "/home/user/hooks.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        CRebarList().FreeMemory();
    }
    void TearDown() override {
        module.cancel();
        CRebarList().FreeMemory();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    // Window pixel of base point (x, y), rounded.
    static int Wx(double x) { return static_cast<int>(std::lround(x + 210)); }
    // Turns the y axis over. lround takes halves away from zero, so base y 100 gives 48.5 and then
    // pixel 49, which stands for base 99.5. A cursor can therefore lie half a unit off the y asked
    // for.
    static int Wy(double y) { return static_cast<int>(std::lround(148.5 - y)); }
    // The diameter of a semicircle travels in length2, while radius is the bend of a right angle's
    // corner. Hook(2, 0, 100, 50) thus has a bend radius of 0 and still gets an arc of radius 25.
    static RCB_HOOK Hook(int shape, double r, double length, double diameter) {
        RCB_HOOK h{};
        h.shape = static_cast<uint8_t>(shape);
        h.radius = r;
        h.length = length;
        h.length2 = diameter;
        return h;
    }
    // Both hooks are sent even when a polyline is asked for, whose bar then has to come out
    // without them.
    void Decide(int id, double pitch, const RCB_HOOK& start, const RCB_HOOK& end, int polyline = 0,
                double radius = 0) {
        ASSERT_EQ(module.start(id), 1);
        B_RCBDECIDE v{};
        v.bar.layout = 1;
        v.bar.pitch = pitch;
        v.bar.polyline = static_cast<uint8_t>(polyline);
        v.bar.radius = radius;
        v.start = start;
        v.end = end;
        ASSERT_EQ(SendRecord(id, CRebarCommand::kDecide, &v, sizeof v), 1);
    }
    // A stored bar of `items` single-line items from (0, y) to (100, y),
    // y = 10 per item, each with a right-angle hook at its start built
    // upward.
    static void StoreHookedBar(int items, double x0 = 0) {
        // bar.items borrows this vector's storage, which has to last until MakeRcbone has
        // returned.
        std::vector<RCB_ITEM> list(items);
        for (int i = 0; i < items; ++i) {
            RCB_ITEM& it = list[i];
            it = RCB_ITEM{};
            it.line_count = 1;
            it.lines[0] = L({x0, 10.0 * i, x0 + 100, 10.0 * i});
            it.start = Hook(1, 0, 20, 0);
            // The cursor stands 30 above a bar whose tail is 20 long, farther off than the tail
            // reaches. Being above the bar is not enough by itself: the shape cases show that 30
            // above a tail of 100 mirrors it downward.
            ASSERT_EQ(CRebarCommand::BuildStartHook(Wx(x0 + 50), Wy(10.0 * i + 30), &it), 1);
        }
        RCBONE bar{};
        bar.head.layout = 1;
        bar.item_count = items;
        bar.items = list.data();
        ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
    }
};

TEST_F(HooksTest, EachShapeIsBuiltAtEitherEndOnTheCursorsSide) {
    struct Case {
        const char* what;
        bool at_start;
        RCB_HOOK hook;
        // The distance from the bar decides, not only the side. For a tail of 100 a cursor at y
        // 200 builds upward and one at y 30 downward; for a semicircle of diameter 50 the cursors
        // at y 100 and y 10 do the same.
        DPT cursor;  // base
        // An arc takes its room from the bar. The semicircle of diameter 50 moves the start from x
        // 0 to 25, and the bend of R 10 moves it to 10. A sharp hook leaves the bar at its full
        // length.
        Seg bar;     // line 0 afterwards
        // The length of a bent right angle is measured from the corner, not from the end of the
        // arc: with R 10 the tail runs from y 10 to y 100, which is 90 long. The semicircle's tail
        // has the full 100 after the arc, from x 25 to 125.
        Seg tail;
        bool arc;
        DPT centre;
        // Angles run counter-clockwise. At the start the semicircle goes from π/2 through π to
        // 3π/2, the left half, which is the same above and below the bar. At the end it goes from
        // 3π/2 through 0 to π/2, the right half.
        double radius, from, to;
    } const cases[] = {
        {"semicircle at the start, cursor above", true, Hook(2, 0, 100, 50), {500, 100}, {25, 0, 1000, 0},
         {25, 50, 125, 50}, true, {25, 25}, 25, kPi / 2, 1.5 * kPi},
        {"semicircle at the start, cursor near the bar: below", true, Hook(2, 0, 100, 50), {500, 10},
         {25, 0, 1000, 0}, {25, -50, 125, -50}, true, {25, -25}, 25, kPi / 2, 1.5 * kPi},
        {"semicircle at the end", false, Hook(2, 0, 100, 50), {500, 100}, {0, 0, 975, 0}, {875, 50, 975, 50}, true,
         {975, 25}, 25, 1.5 * kPi, kPi / 2},
        {"right angle at the start, sharp", true, Hook(1, 0, 100, 0), {500, 200}, {0, 0, 1000, 0}, {0, 0, 0, 100},
         false, {}, 0, 0, 0},
        {"right angle at the start, mirrored", true, Hook(1, 0, 100, 0), {500, 30}, {0, 0, 1000, 0},
         {0, 0, 0, -100}, false, {}, 0, 0, 0},
        {"right angle at the start, bent with R 10", true, Hook(1, 10, 100, 0), {500, 200}, {10, 0, 1000, 0},
         {0, 10, 0, 100}, true, {10, 10}, 10, kPi, 1.5 * kPi},
        {"right angle at the end", false, Hook(1, -1, 100, 0), {500, 200}, {0, 0, 1000, 0},
         {1000, 100, 1000, 0}, false, {}, 0, 0, 0},
        {"acute at the start", true, Hook(3, 0, 100, 0), {500, 200}, {0, 0, 1000, 0}, {0, 0, kR2, kR2}, false, {},
         0, 0, 0},
        {"acute at the end", false, Hook(3, 0, 100, 0), {500, 200}, {0, 0, 1000, 0},
         {1000 - kR2, kR2, 1000, 0}, false, {}, 0, 0, 0},
        {"acute at the end, mirrored", false, Hook(3, 0, 100, 0), {500, -20}, {0, 0, 1000, 0},
         {1000 - kR2, -kR2, 1000, 0}, false, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RCB_ITEM item{};
        item.line_count = 1;
        item.lines[0] = L({0, 0, 1000, 0});
        (c.at_start ? item.start : item.end) = c.hook;
        const int x = Wx(c.cursor.x), y = Wy(c.cursor.y);
        ASSERT_EQ(c.at_start ? CRebarCommand::BuildStartHook(x, y, &item) : CRebarCommand::BuildEndHook(x, y, &item),
                  1);
        ExpectSeg(item.lines[0], c.bar, "line 0");
        ASSERT_EQ(+item.line_count, 2);
        ExpectSeg(item.lines[1], c.tail, "the tail");
        const RCB_HOOK& record = c.at_start ? item.start : item.end;
        ExpectSeg(record.line, c.tail, "the record's tail");
        ASSERT_EQ(+item.circle_count, c.arc ? 1 : 0);
        if (!c.arc) continue;
        const CIRL& arc = item.circles[0];
        EXPECT_NEAR(+arc.x, c.centre.x, 1e-6);
        EXPECT_NEAR(+arc.y, c.centre.y, 1e-6);
        EXPECT_NEAR(+arc.radius, c.radius, 1e-9);
        EXPECT_NEAR(Turn(arc.start), c.from, 1e-6);
        EXPECT_NEAR(Turn(arc.end), c.to, 1e-6);
        // Compared without a tolerance, since the record and the item have to hold the very same
        // arc.
        EXPECT_EQ(+record.circle.x, +arc.x) << "the record's arc";
    }
}

TEST_F(HooksTest, AHookThatDoesNotFitItsItemIsRefused) {
    // Each of the two hooks needs a line for its tail and a circle for its arc, so an item that is
    // full of either has to refuse it.
    for (const RCB_HOOK& hook : {Hook(1, 10, 100, 0), Hook(2, 0, 100, 50)}) {
        RCB_ITEM item{};
        item.line_count = 1;
        item.lines[0] = L({0, 0, 1000, 0});
        item.start = hook;
        item.circle_count = kBarItemFigures;
        const RCB_ITEM before = item;
        EXPECT_EQ(CRebarCommand::BuildHooks(Wx(500), Wy(200), &item), 0);
        // Comparing the whole item also catches a bar line that was shortened, or a tail that was
        // added, before the lack of room for the arc was noticed.
        EXPECT_EQ(std::memcmp(&item, &before, sizeof item), 0) << "unchanged";
        item.circle_count = 0;
        item.line_count = kBarItemFigures;
        EXPECT_EQ(CRebarCommand::BuildHooks(Wx(500), Wy(200), &item), 0);
    }
}

TEST_F(HooksTest, ABarsHooksTurnToTheClickAndTheSemicircleShortensIt) {
    Decide(1030, 0, Hook(2, 0, 20, 10), Hook(2, 0, 20, 10));
    MoveClick(100, 100);
    MoveClick(300, 100);
    // The second click fixes the bar's ends but cannot store it yet, because the side of its hooks
    // is still open.
    EXPECT_EQ(CRebarList::No, 0) << "the hooks' side comes first";
    EXPECT_EQ(CRebarCommand::State().step, kDragCopies);
    EXPECT_EQ(Guide(), "マウスの移動でフックの方向を決め左クリックで位置決めを行って下さい。");
    Move(200, 140);
    EXPECT_GT(CRebarCommand::Feedback().Count(CFeedback::kBand), 0);
    // Pixel y 140 is base 8.5, which is 40 below the bar at 48.5.
    Click(200, 140);  // below the bar in base
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM& item = CRebarList::data[0].items[0];
    const DPT a = B(100, 100), b = B(300, 100);
    ExpectSeg(item.lines[0], {a.x + 10, a.y, b.x - 10, b.y}, "l shorter at each end");
    // Three lines are the bar and its two tails, and each semicircle adds one arc.
    ASSERT_EQ(+item.line_count, 3);
    ASSERT_EQ(+item.circle_count, 2);
    EXPECT_LT(+item.lines[1].y1, a.y) << "the start's tail below, on the click's side";
    EXPECT_LT(+item.lines[2].y1, a.y) << "the end's tail too";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CRebarList::No, 1);
        EXPECT_EQ(+CRebarList::data[0].items[0].line_count, 3);
    }
}

TEST_F(HooksTest, EachBarOfARowTurnsItsHooksTowardTheCursor) {
    Decide(1030, 30, Hook(1, 0, 20, 0), Hook(0, 0, 0, 0));
    MoveClick(100, 100);
    MoveClick(300, 100);
    // The drag covers 120 pixels from the bar at y 100, and 120 / 30 gives four copies. With the
    // first bar that makes the five items expected below.
    Move(200, 220);  // four copies below
    Click(200, 220);
    EXPECT_EQ(CRebarCommand::State().step, kHookSide);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(Guide(), "マウスの移動でフックの方向を決めてください。");
    // The cursor between the second and third bars (base y 18.5 and
    // -11.5; the first lies at 48.5).
    MoveClick(200, 145);
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& bar = CRebarList::data[0];
    ASSERT_EQ(bar.item_count, 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const RCB_ITEM& item = bar.items[i];
        ASSERT_EQ(+item.line_count, 2);
        // Pixel y 145 is base 3.5. The difference is negative for the bars at 48.5 and 18.5 and
        // positive for those at -11.5, -41.5 and -71.5. The tail starts on the bar, so a product
        // above 0 means that it points the same way.
        const double toward = B(200, 145).y - item.lines[0].y1;
        const double tail = item.lines[1].y2 - item.lines[1].y1;
        EXPECT_GT(toward * tail, 0) << "the hook faces the cursor";
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(HooksTest, APolylineBarRoundsItsCornersAndStopsAtTenSegments) {
    struct Case {
        const char* what;
        int segments;
        double radius;
        // A radius above 0 rounds each corner between two segments, one fewer than the segments
        // stored: 3 give 2 and 10 give 9. The refused eleventh adds neither a line nor an arc.
        int arcs;
    } const cases[] = {
        {"three segments rounded", 3, 10, 2},
        {"three segments, radius 0", 3, 0, 0},
        {"ten segments", 10, 5, 9},
        {"an eleventh is refused", 11, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRebarList().FreeMemory();
        Decide(1030, 200, Hook(1, 0, 20, 0), Hook(1, 0, 20, 0), 1, c.radius);
        MoveClick(100, 100);
        // Taken after the first point, so only the clicks that add segments are counted.
        const int beeps = Beeps();
        for (int i = 1; i <= c.segments; ++i) {
            // A zigzag: every segment turns against the one before.
            MoveClick(100 + 40 * i, i % 2 == 1 ? 200 : 100);
        }
        EXPECT_EQ(Beeps() - beeps, c.segments > 10 ? 1 : 0);
        EXPECT_EQ(CRebarList::No, 0) << "the right button ends the bar";
        RightClick(500, 500);
        ASSERT_EQ(CRebarList::No, 1);
        const RCB_ITEM& item = CRebarList::data[0].items[0];
        EXPECT_EQ(+item.line_count, std::min(c.segments, 10));
        EXPECT_EQ(+item.circle_count, c.arcs);
        EXPECT_EQ(+item.start.shape, 0) << "a polyline bar has no hooks";
        if (c.arcs > 0) {
            EXPECT_NEAR(+item.circles[0].radius, c.radius, 1e-9);
            // The first corner was clicked at pixel x 140, base -70. A rounded corner has to move
            // the line's end away from that value.
            EXPECT_NE(+item.lines[0].x2, B(140, 200).x) << "the corner cut back to the arc";
        }
        EXPECT_TRUE(CRebarCommand::Feedback().Empty());
        EXPECT_EQ(CRebarCommand::State().step, kParameters);
    }
    // The undo stack is not cleared between the cases, so the four bars leave four steps. The
    // refused segment adds none.
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
}

TEST_F(HooksTest, TheRightButtonBeforeAPolylinesFirstSegmentStoresNothing) {
    Decide(1030, 0, Hook(0, 0, 0, 0), Hook(0, 0, 0, 0), 1, 10);
    MoveClick(100, 100);
    // One click sets a point but no segment, so there is no bar to end here and the command goes
    // back to its parameters.
    RightClick(100, 100);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CRebarCommand::State().step, kParameters);
}

// The hook change over stored bars. Its range is picked in window pixels.
class HookChangeTest : public HooksTest {
protected:
    // The new hook is sent as the start hook of the record, and the end hook is left at shape 0.
    void Begin(const RCB_HOOK& hook) { Decide(1035, 0, hook, Hook(0, 0, 0, 0)); }
    // The range from base (x1, y1) to (x2, y2).
    void Range(double x1, double y1, double x2, double y2) {
        // The first click sets one corner of the range, the second click the opposite one.
        MoveClick(Wx(x1), Wy(y1));
        Move(Wx(x2), Wy(y2));
        Click(Wx(x2), Wy(y2));
    }
};

TEST_F(HookChangeTest, TheEndsInTheRangeGetTheNewHookAsOneStep) {
    // The hooked starts lie at (0, 0) and (0, 10) in the first bar and at (500, 0) in the second.
    // The other ends, at x 100 and x 600, carry no hook.
    StoreHookedBar(2);
    StoreHookedBar(1, 500);
    const RCB_ITEM before = CRebarList::data[0].items[0];
    ASSERT_EQ(+before.line_count, 2);
    Begin(Hook(3, 0, 30, 0));
    EXPECT_EQ(Guide(), "配筋の端点を範囲指定して下さい。");
    // Around both starts of the first bar and the second bar's start too.
    Range(-5, -5, 505, 15);
    ASSERT_EQ(CRebarCommand::State().step, kPlace);
    EXPECT_EQ(+CRebarList::data[0].items[0].line_count, 2) << "the stored bar is untouched until the click";
    Move(Wx(50), Wy(-40));
    // The cursor is 40 below the item at y 0 and 50 below the one at y 10. Both are farther off
    // than the new tail of 30 is long, so both hooks turn downward.
    MoveClick(Wx(50), Wy(-40));
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    ASSERT_EQ(CRebarList::No, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // The first bar in list order changed, in its place; the other kept.
    const RCBONE& changed = CRebarList::data[0];
    ASSERT_EQ(changed.item_count, 2);
    for (int i = 0; i < 2; ++i) {
        const RCB_ITEM& item = changed.items[i];
        EXPECT_EQ(+item.start.shape, 3);
        ASSERT_EQ(+item.line_count, 2) << "the old tail gone, the new one there";
        // The new tail leaves the bar at 45° and runs back over it, so its reach in x is positive:
        // 30 / √2, about 21.2.
        EXPECT_NEAR(+item.lines[1].x2 - item.lines[1].x1, 30 / std::sqrt(2.0), 1e-6);
        EXPECT_LT(+item.lines[1].y2, +item.lines[1].y1) << "turned to the cursor below";
    }
    EXPECT_EQ(+CRebarList::data[1].items[0].start.shape, 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        ASSERT_EQ(CRebarList::No, 2);
        int old = 0;
        // Counts over both bars, so the check does not depend on their order in the list after an
        // undo.
        for (int b = 0; b < 2; ++b) old += CRebarList::data[b].items[0].start.shape == 1 ? 1 : 0;
        EXPECT_EQ(old, 2) << "both bars as they were";
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CRebarList::No, 2);
    }
}

TEST_F(HookChangeTest, ARangeCatchingNoEndAsksForAnotherAndAGivenUpChangeStoresNothing) {
    StoreHookedBar(1);
    Begin(Hook(2, 0, 20, 10));
    // The bar's ends are at (0, 0) and (100, 0), both outside this range, so the command goes on
    // waiting for a first corner.
    Range(200, 200, 300, 300);
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick);
    Range(-5, -5, 5, 5);
    ASSERT_EQ(CRebarCommand::State().step, kPlace);
    Move(Wx(50), Wy(40));
    // Giving up comes after the range was accepted and the cursor moved, when a preview may exist.
    // The stored bar must still have its old right angle and a single tail.
    module.release();
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(+CRebarList::data[0].items[0].start.shape, 1);
    EXPECT_EQ(+CRebarList::data[0].items[0].line_count, 2);
}

TEST_F(HookChangeTest, ARangeTakesAtMostFiveHundredEnds) {
    // The pair sits on either side of the limit: 500 ends pass in silence, and 501 give one beep
    // but still go on with the first 500 taken.
    for (int items : {500, 501}) {
        SCOPED_TRACE(items);
        CRebarList().FreeMemory();
        StoreHookedBar(items);
        Begin(Hook(1, 0, 40, 0));
        const int beeps = Beeps();
        // The narrow x range takes in the starts and leaves out the ends at x 100. In y it goes
        // one item spacing past the last start: with 501 items that start is at 5000 and the range
        // ends at 5010.
        Range(-5, -5, 5, 10.0 * items);
        EXPECT_EQ(Beeps() - beeps, items > 500 ? 1 : 0);
        ASSERT_EQ(CRebarCommand::State().step, kPlace);
        Click(Wx(50), Wy(-40));
        ASSERT_EQ(CRebarList::No, 1);
        const RCBONE& bar = CRebarList::data[0];
        int changed = 0;
        for (int i = 0; i < bar.item_count; ++i) changed += bar.items[i].lines[1].length == 40 ? 1 : 0;
        EXPECT_EQ(changed, 500);
    }
}

}  // namespace

}  // namespace hooks_test
