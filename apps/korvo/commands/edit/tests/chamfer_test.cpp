// Chamfer and fillet: the corner's geometry against hand-computed values,
// and the command driven through its binding on a recording surface: two
// lines picked one after the other or both at their corner, made to meet
// keeping the clicked sides, replaced by their results in one undo step;
// the refusals (no size, a parallel second line, a distance or radius
// too large) and the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "edit/chamfer_command.h"
#include "edit/tests/corner_fixture.h"
#include "golden_image.h"
#include "shared/fillet.h"
#include "platform/raster_surface.h"

namespace chamfer_test {

namespace {

// Thirteen decimals are enough, since the values built from it are compared to within 1e-6.
constexpr double kPi = 3.1415926535898;
constexpr HWND kWindow = 0x5b61;

LINE L(const Seg& s) { return Ln(0, s.x1, s.y1, s.x2, s.y2); }

// The segment's ends equal `want`'s in either direction.
::testing::AssertionResult SameSegment(const LINE& l, const Seg& want) {
    // The tolerance is absolute, and a NaN coordinate fails because its comparison is false.
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    const bool forward = near(l.x1, want.x1) && near(l.y1, want.y1) && near(l.x2, want.x2) && near(l.y2, want.y2);
    const bool back = near(l.x1, want.x2) && near(l.y1, want.y2) && near(l.x2, want.x1) && near(l.y2, want.y1);
    if (forward || back) return ::testing::AssertionSuccess();
    // The coordinates are copied to plain doubles first, as the stream operator of AssertionResult
    // takes its argument by reference.
    const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
    return ::testing::AssertionFailure() << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") is not ("
                                         << want.x1 << ", " << want.y1 << ")-(" << want.x2 << ", " << want.y2 << ")";
}

TEST(ChamferGeometry, LinesMeetAtTheCornerKeepingTheSideOfTheClick) {
    struct Case {
        const char* name;
        Seg line1, line2;
        // The click points say which side of the crossing stays. They need not lie on the line:
        // (20, 1) is one unit off the level line and still keeps its right arm.
        DPT keep1, keep2;
        Seg want1, want2;
    };
    // In the case with the click right on the crossing neither side is favoured by the click, so
    // length decides: of the arms 30 and 70 long the one of 70 stays, and of 80 and 20 the one of
    // 80. The slanted pair crosses at (50, 50), and each line keeps the half that holds its click.
    const Case cases[] = {
        {"a plus keeps the clicked arms", {-50, 0, 50, 0}, {0, -50, 0, 50}, {20, 1}, {1, -30}, {0, 0, 50, 0}, {0, -50, 0, 0}},
        {"lines short of the corner are drawn out to it", {10, 0, 100, 0}, {0, 20, 0, 100}, {50, 0}, {0, 50},
         {0, 0, 100, 0}, {0, 0, 0, 100}},
        {"overshooting ends are cut back", {-5, 0, 100, 0}, {0, 100, 0, -5}, {50, 0}, {0, 50}, {0, 0, 100, 0},
         {0, 100, 0, 0}},
        {"a click right on the crossing keeps the longer side", {-30, 0, 70, 0}, {0, -80, 0, 20}, {0, 0}, {0, 0},
         {0, 0, 70, 0}, {0, -80, 0, 0}},
        {"a slanted pair", {0, 0, 100, 100}, {100, 0, 0, 100}, {10, 10}, {90, 10}, {0, 0, 50, 50}, {100, 0, 50, 50}},
    };
    for (const Case& c : cases) {
        LINE l1 = L(c.line1), l2 = L(c.line2);
        ASSERT_TRUE(CChamferCommand::MeetAtCorner(&l1, &l2, c.keep1, c.keep2)) << c.name;
        EXPECT_TRUE(SameSegment(l1, c.want1)) << c.name;
        EXPECT_TRUE(SameSegment(l2, c.want2)) << c.name;
        // The line stores its length beside its ends, so moving an end has to update both.
        EXPECT_NEAR(l1.length, std::hypot(l1.x2 - l1.x1, l1.y2 - l1.y1), 1e-9) << c.name;
    }
    // Parallel lines, also pointing opposite ways, have no corner.
    for (const Seg& other : {Seg{0, 10, 100, 10}, Seg{100, 10, 0, 10}}) {
        LINE l1 = L({0, 0, 100, 0}), l2 = L(other);
        EXPECT_FALSE(CChamferCommand::MeetAtCorner(&l1, &l2, DPT{50, 0}, DPT{50, 10}));
        EXPECT_TRUE(SameSegment(l1, {0, 0, 100, 0}));
    }
}

// ChamferLines expects two lines that already share an end, which is the state MeetAtCorner leaves
// them in. The distance is measured along each line from that shared end.
TEST(ChamferGeometry, ChamferShortensBothLinesByTheDistanceAndJoinsTheNewEnds) {
    struct Case {
        const char* name;
        double d;
        Seg line1, line2;
        Seg want1, want2, chamfer;
    };
    // In the slanted case the first line is 50 long with direction (0.6, 0.8), so a distance of 5
    // moves its end from (0, 0) to (3, 4). The second line runs towards negative x and starts at
    // (-5, 0) afterwards. The case at the second ends shows that either end of a line may be the
    // corner.
    const Case cases[] = {
        {"square corner", 10, {0, 0, 100, 0}, {0, 0, 0, 50}, {10, 0, 100, 0}, {0, 10, 0, 50}, {10, 0, 0, 10}},
        {"corner at the second ends", 10, {100, 0, 0, 0}, {0, 50, 0, 0}, {100, 0, 10, 0}, {0, 50, 0, 10}, {10, 0, 0, 10}},
        {"slanted line", 5, {0, 0, 30, 40}, {0, 0, -20, 0}, {3, 4, 30, 40}, {-5, 0, -20, 0}, {3, 4, -5, 0}},
    };
    for (const Case& c : cases) {
        LINE l1 = L(c.line1), l2 = L(c.line2), chamfer{};
        // The colour is set on the first line alone, so finding it on the chamfer proves which
        // line the attributes came from.
        l1.header.colour = 0x123456;
        ASSERT_TRUE(CChamferCommand::ChamferLines(c.d, &l1, &l2, &chamfer)) << c.name;
        EXPECT_TRUE(SameSegment(l1, c.want1)) << c.name;
        EXPECT_TRUE(SameSegment(l2, c.want2)) << c.name;
        EXPECT_TRUE(SameSegment(chamfer, c.chamfer)) << c.name;
        EXPECT_EQ(+chamfer.header.colour, 0x123456) << c.name << ": the first line's attributes";
        EXPECT_NEAR(chamfer.length, std::hypot(chamfer.x2 - chamfer.x1, chamfer.y2 - chamfer.y1), 1e-9);
    }
    struct Refusal {
        const char* name;
        double d;
        Seg line1, line2;
    };
    // The second line is 50 long, so a distance of 50 is the boundary: nothing would be left of
    // the line, and it is refused just like 60. In the third case the lines do touch at (0, 0),
    // but that is the middle of the first line and not one of its ends.
    const Refusal refusals[] = {
        {"distance as long as a line", 50, {0, 0, 100, 0}, {0, 0, 0, 50}},
        {"distance longer than a line", 60, {0, 0, 100, 0}, {0, 0, 0, 50}},
        {"no end at the corner", 10, {-50, 0, 50, 0}, {0, 0, 0, 50}},
        {"parallel", 10, {0, 0, 100, 0}, {0, 10, 100, 10}},
        {"no distance", 0, {0, 0, 100, 0}, {0, 0, 0, 50}},
    };
    for (const Refusal& r : refusals) {
        LINE l1 = L(r.line1), l2 = L(r.line2), chamfer{};
        EXPECT_FALSE(CChamferCommand::ChamferLines(r.d, &l1, &l2, &chamfer)) << r.name;
        // A refusal must not leave one line shortened and the other whole, so both are compared
        // with what went in.
        EXPECT_TRUE(SameSegment(l1, r.line1)) << r.name << ": unchanged";
        EXPECT_TRUE(SameSegment(l2, r.line2)) << r.name << ": unchanged";
    }
}

TEST(ChamferGeometry, FilletArcTouchesBothLinesOnTheCornersSide) {
    // 135 degrees between the lines: the tangent points lie r tan(22.5°)
    // from the corner, the centre on the bisector.
    const double t = 10 * std::tan(kPi / 8);
    struct Case {
        const char* name;
        double r;
        Seg line1, line2;
        Seg want1, want2;
        DPT centre;
        double start, end;
    };
    // Angles run counter-clockwise from the positive x axis, with y pointing up, from start to
    // end. For the square corner the centre is (10, 10); the tangent point (0, 10) lies to its
    // left, at pi, and (10, 0) lies below it, at 1.5 pi. In the obtuse case t is about 4.142, and
    // the second tangent point (-2.929, 2.929) is (-7.071, -7.071) from the centre, which is 1.25
    // pi.
    const Case cases[] = {
        {"square corner", 10, {0, 0, 100, 0}, {0, 0, 0, 100}, {10, 0, 100, 0}, {0, 10, 0, 100}, {10, 10}, kPi,
         1.5 * kPi},
        {"corner at the second ends", 10, {100, 0, 0, 0}, {0, 100, 0, 0}, {100, 0, 10, 0}, {0, 100, 0, 10}, {10, 10},
         kPi, 1.5 * kPi},
        {"the other turn", 10, {0, 0, 100, 0}, {0, 0, 0, -100}, {10, 0, 100, 0}, {0, -10, 0, -100}, {10, -10},
         0.5 * kPi, kPi},
        {"obtuse corner", 10, {0, 0, 100, 0}, {0, 0, -100, 100}, {t, 0, 100, 0},
         {-t / std::sqrt(2.0), t / std::sqrt(2.0), -100, 100}, {t, 10}, 1.25 * kPi, 1.5 * kPi},
    };
    for (const Case& c : cases) {
        LINE l1 = L(c.line1), l2 = L(c.line2);
        l1.header.colour = 0x00aa00;
        CIRL arc{};
        // The radius goes in through the arc itself; MakeFillet fills in the centre, the angles
        // and the attributes.
        arc.radius = c.r;
        ASSERT_TRUE(MakeFillet(&l1, &l2, &arc)) << c.name;
        EXPECT_TRUE(SameSegment(l1, c.want1)) << c.name;
        EXPECT_TRUE(SameSegment(l2, c.want2)) << c.name;
        EXPECT_NEAR(arc.x, c.centre.x, 1e-6) << c.name;
        EXPECT_NEAR(arc.y, c.centre.y, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(arc.radius, c.r) << c.name;
        EXPECT_NEAR(arc.start, c.start, 1e-6) << c.name;
        EXPECT_NEAR(arc.end, c.end, 1e-6) << c.name;
        EXPECT_EQ(+arc.header.colour, 0x00aa00) << c.name << ": the first line's attributes";
    }
    struct Refusal {
        const char* name;
        double r;
        Seg line1, line2;
    };
    // At a right angle the tangent points lie one radius from the corner, so a radius of 20 does
    // not fit on lines of length 10.
    const Refusal refusals[] = {
        {"radius too large for the lines", 20, {0, 0, 10, 0}, {0, 0, 0, 10}},
        {"no radius", 0, {0, 0, 100, 0}, {0, 0, 0, 100}},
        {"negative radius", -5, {0, 0, 100, 0}, {0, 0, 0, 100}},
        {"parallel lines", 5, {0, 0, 100, 0}, {0, 20, 100, 20}},
    };
    for (const Refusal& r : refusals) {
        LINE l1 = L(r.line1), l2 = L(r.line2);
        CIRL arc{};
        arc.radius = r.r;
        EXPECT_FALSE(MakeFillet(&l1, &l2, &arc)) << r.name;
        EXPECT_TRUE(SameSegment(l1, r.line1)) << r.name << ": unchanged";
        EXPECT_TRUE(SameSegment(l2, r.line2)) << r.name << ": unchanged";
    }
}

// The command on the pick fixture's drawing (rate 1: window = base x +
// 210, 148.5 - base y).
class ChamferTest : public CornerTest {
protected:
    ChamferTest() : CornerTest(kWindow, "/home/user/chamfer.zem") {}

    // The test's own hooks go in after the reset, so that they are the ones in force when the
    // module is bound. The record is cleared last, so that a case does not count what the set-up
    // left in it.
    void SetUp() override {
        CornerTest::SetUp();
        ResetChamferHooks();
        ChamferDialogHooks().show_dialog = [this](int id) { shown.push_back(id); };
        ChamferDialogHooks().popup = [this](int, int, int variant) {
            popup_variant = variant;
            return 1;
        };
        module = BindModule<CChamferCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        // The hooks capture this fixture, so they are reset before it is destroyed.
        ResetChamferHooks();
    }

    // Sends the size as the dialog would, in the fourth double, and returns 1 if the command took
    // it and 0 if it refused. The command id in the record does not choose the variant: cases
    // started as a chamfer use the default id here and still get a chamfer.
    int Size(double d, int command = CChamferCommand::kFillet) {
        double record[4] = {0, 0, 0, d};
        return SendRecord(command, CChamferCommand::kApply, record, sizeof record);
    }
    // Finds the segment in either direction and ignores other lines, so the cases check the number
    // of lines separately.
    static bool Holds(const std::vector<Seg>& lines, const Seg& want) {
        for (const Seg& s : lines) {
            LINE l = L(s);
            if (SameSegment(l, want)) return true;
        }
        return false;
    }
    // The ids passed to the dialog hook, one for each showing, in order.
    std::vector<int> shown;
    int popup_variant = 0;
};

TEST_F(ChamferTest, TwoPickedLinesAreChamferedInOneUndoStep) {
    ASSERT_EQ(module.start(CChamferCommand::kChamfer), 1);
    EXPECT_EQ(shown, std::vector<int>{CChamferCommand::kChamfer}) << "the dialog comes with the start";
    EXPECT_EQ(+CWorkList::data.mode, CChamferCommand::kChamfer);
    // Lines that stop short of their corner at (300, 300).
    Draw({{100, 300, 290, 300}, {300, 100, 300, 280}});
    ASSERT_EQ(Size(20, CChamferCommand::kChamfer), 1);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 20);
    const int steps = CUndoStack::UndoSteps();
    // The first click just remembers its line. The second completes the pair: both lines are drawn
    // out to (300, 300) and then cut back by 20, so the level one ends at x = 280. The upright one
    // also ends at y = 280, which is where it stopped before.
    MoveClick(150, 300);
    EXPECT_EQ(CChamferCommand::Picked(), 1);
    EXPECT_EQ(Guide(), "線分を２本選択してください。");
    MoveClick(300, 150);
    ASSERT_EQ(Lines(), 3);
    const std::vector<Seg> got = WindowLines();
    EXPECT_TRUE(Holds(got, {100, 300, 280, 300}));
    EXPECT_TRUE(Holds(got, {300, 100, 300, 280}));
    EXPECT_TRUE(Holds(got, {280, 300, 300, 280})) << "the chamfer line";
    for (int32_t i = 0; i < Lines(); ++i) {
        const LINE l = StoredLine(i);
        EXPECT_GT(l.header.id, 102) << "new ids";
        EXPECT_EQ(+l.header.colour, 0x0000ff) << "the picked lines' attributes";
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(CChamferCommand::Picked(), 0);
    EXPECT_EQ(CChamferCommand::Step(), CChamferCommand::kStepLines);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 20) << "the size stays for the next corner";

    CUndoStack undo;
    // The second round undoes a redone step, which has to restore the same two lines as the first
    // undo did.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(Lines(), 2);
        EXPECT_TRUE(Holds(WindowLines(), {100, 300, 290, 300}));
        EXPECT_TRUE(Holds(WindowLines(), {300, 100, 300, 280}));
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Lines(), 3);
    }
}

TEST_F(ChamferTest, FilletOfCrossingLinesKeepsTheClickedArms) {
    ASSERT_EQ(module.start(CChamferCommand::kFillet), 1);
    Draw({{100, 300, 500, 300}, {300, 100, 300, 500}});
    ASSERT_EQ(Size(50), 1);
    MoveClick(450, 300);  // the right arm
    MoveClick(300, 150);  // the upper arm
    ASSERT_EQ(Lines(), 2);
    EXPECT_TRUE(Holds(WindowLines(), {350, 300, 500, 300}));
    EXPECT_TRUE(Holds(WindowLines(), {300, 100, 300, 250}));
    ASSERT_EQ(StoredCircles(), 1);
    // The arms meet at (300, 300) and the radius is 50, so the tangent points are (350, 300) and
    // (300, 250) and the centre is (350, 250). The arc's angles are counted with y up, although
    // window y grows downwards.
    const Arc arc = WindowCircles()[0];
    EXPECT_NEAR(arc.x, 350, 1e-6);
    EXPECT_NEAR(arc.y, 250, 1e-6);
    EXPECT_DOUBLE_EQ(arc.r, 50);
    // The quarter towards the corner (down-left on the screen).
    EXPECT_NEAR(arc.start, kPi, 1e-6);
    EXPECT_NEAR(arc.end, 1.5 * kPi, 1e-6);
    CUndoStack undo;
    // One undo has to take back the arc as well as both shortened lines.
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(StoredCircles(), 0);
    EXPECT_TRUE(Holds(WindowLines(), {100, 300, 500, 300}));
}

TEST_F(ChamferTest, AClickOnTheCornerTakesBothLinesAtOnce) {
    ASSERT_EQ(module.start(CChamferCommand::kChamfer), 1);
    Draw({{100, 300, 300, 300}, {300, 300, 300, 100}});
    ASSERT_EQ(Size(10), 1);
    // Two pixels from each line, so this one click picks both, and no second click follows.
    MoveClick(298, 302);
    ASSERT_EQ(Lines(), 3);
    EXPECT_TRUE(Holds(WindowLines(), {100, 300, 290, 300}));
    EXPECT_TRUE(Holds(WindowLines(), {300, 290, 300, 100}));
    EXPECT_TRUE(Holds(WindowLines(), {290, 300, 300, 290}));

    // A plus clicked in one quarter keeps the two arms around it.
    Draw({{100, 300, 500, 300}, {300, 100, 300, 500}});
    // The size of 10 sent for the chamfer is still in force after the switch, so no new one is
    // sent.
    ASSERT_EQ(module.on_popup(CChamferCommand::kFilletItem), 1);
    // The click lies 3 pixels to the right of the crossing and 3 above it, which keeps the right
    // and the upper arm. With a radius of 10 they begin at x = 310 and y = 290.
    MoveClick(303, 297);  // right and up of the crossing
    ASSERT_EQ(Lines(), 2);
    EXPECT_TRUE(Holds(WindowLines(), {310, 300, 500, 300}));
    EXPECT_TRUE(Holds(WindowLines(), {300, 100, 300, 290}));
    EXPECT_EQ(StoredCircles(), 1);
}

TEST_F(ChamferTest, RefusedPicksAndPairsLeaveTheDrawing) {
    ASSERT_EQ(module.start(CChamferCommand::kChamfer), 1);
    Draw({{100, 300, 300, 300}, {100, 200, 300, 200}, {300, 320, 300, 100}, {400, 100, 400, 500}}, {},
         {0, 0, 0, 8});

    // No size yet: a beep, and the dialog comes back.
    MoveClick(150, 300);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CChamferCommand::Picked(), 0);
    // One showing came from the start and the other from the click without a size.
    EXPECT_EQ(shown.size(), 2u);

    ASSERT_EQ(Size(10), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(150, 300);
    MoveClick(160, 300);  // the same line again: forgotten, still waiting
    EXPECT_EQ(CChamferCommand::Picked(), 1);
    MoveClick(150, 200);  // parallel: refused with a beep
    EXPECT_EQ(Beeps(), 2);
    // A refused second line does not cost the first pick, so the user can go on and choose another
    // partner.
    EXPECT_EQ(CChamferCommand::Picked(), 1);
    MoveClick(400, 250);  // a wall's line is not a plain figure
    EXPECT_EQ(CChamferCommand::Picked(), 1);
    EXPECT_EQ(Lines(), 4);

    // A distance the lines cannot take: a beep, nothing changes.
    ASSERT_EQ(Size(250), 1);
    // Both lines reach 200 from the corner at (300, 300), which is less than the distance of 250.
    // Unlike a parallel second line, this refusal gives up the whole pair, so the next click
    // starts afresh.
    MoveClick(300, 150);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(CChamferCommand::Picked(), 0);

    // A fillet radius too large: nothing changes, without a beep.
    ASSERT_EQ(module.on_popup(CChamferCommand::kFilletItem), 1);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 250) << "the variant switch keeps the size";
    MoveClick(150, 300);
    // The same pair with 250 as a radius: the tangent points would lie 250 from the corner, again
    // past the ends of the lines.
    MoveClick(300, 150);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(StoredCircles(), 0);
    // The count was taken after the drawing was made, so equality shows that no refused pair left
    // an empty undo step behind.
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
}

TEST_F(ChamferTest, MenuResetNewSizeAndEscape) {
    ASSERT_EQ(module.start(CChamferCommand::kFillet), 1);
    Draw({{100, 300, 300, 300}, {300, 300, 300, 100}});
    ASSERT_EQ(Size(10), 1);
    RightClick(200, 200);
    EXPECT_EQ(popup_variant, CChamferCommand::kFillet);
    ASSERT_EQ(module.on_popup(CChamferCommand::kChamferItem), 1);
    EXPECT_EQ(CChamferCommand::Variant(), CChamferCommand::kChamfer);
    RightClick(200, 200);
    EXPECT_EQ(popup_variant, CChamferCommand::kChamfer);

    MoveClick(150, 300);
    ASSERT_EQ(CChamferCommand::Picked(), 1);
    // Reset forgets the picked line and keeps the size, while the new-size item below forgets both
    // and opens the dialog again.
    ASSERT_EQ(module.on_popup(CChamferCommand::kReset), 1);
    EXPECT_EQ(CChamferCommand::Picked(), 0);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 10);

    MoveClick(150, 300);
    ASSERT_EQ(module.on_popup(CChamferCommand::kNewSize), 1);
    EXPECT_EQ(CChamferCommand::Picked(), 0);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 0);
    // The dialog is asked for with the variant chosen from the menu, not with the fillet the
    // command was started as.
    EXPECT_EQ(shown.back(), CChamferCommand::kChamfer);
    // An id outside the menu's items is answered with 0.
    EXPECT_EQ(module.on_popup(570), 0);

    // A size the dialog would never send is not taken.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) EXPECT_EQ(Size(bad), 0) << bad;
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 0);

    ASSERT_EQ(Size(10), 1);
    MoveClick(150, 300);
    // Released while one line is still picked: the pick is dropped, the mode goes back to 0 and
    // the two lines stay as drawn.
    ASSERT_EQ(SendRecord(CChamferCommand::kChamfer, CChamferCommand::kRelease), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CChamferCommand::Picked(), 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(Lines(), 2);
}

TEST_F(ChamferTest, RedrawShowsThePickedLineAgain) {
    ASSERT_EQ(module.start(CChamferCommand::kChamfer), 1);
    Draw({{100, 300, 300, 300}, {300, 300, 300, 100}});
    ASSERT_EQ(Size(10), 1);
    // A surface of its own, so that its log holds nothing but what redraw draws; the fixture's
    // surface already has the drawing and the pick marks.
    CRecordingSurface repaint{800, 600};
    CDC dc(&repaint);
    EXPECT_EQ(module.redraw(&dc), 0) << "nothing picked";
    MoveClick(150, 300);
    ASSERT_EQ(module.redraw(&dc), 1);
    EXPECT_FALSE(repaint.Log().empty());
}

// A chamfer and a fillet on the raster surface, with the picked lines'
// marks shown and taken off on the way: only the lines as they now are
// stay, against the golden image (tests/golden/README.md tells how to make
// it anew).
TEST_F(ChamferTest, ChamferAndFilletMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    // The raster takes the place of the recording surface before anything is drawn, so that the
    // drawing, the marks and their removal all land in the image.
    SetWindowSurface(kWindow, &raster);
    // The first pair stops 10 short of its corner at (200, 150) on both lines. In the second pair
    // the level line overshoots the corner at (240, 260) by 10 and the upright one stops 10 short,
    // so the image covers both drawing out and cutting back.
    Draw({{40, 150, 190, 150}, {200, 40, 200, 140}, {230, 260, 400, 260}, {240, 160, 240, 250}});
    ASSERT_EQ(module.start(CChamferCommand::kChamfer), 1);
    ASSERT_EQ(Size(20, CChamferCommand::kChamfer), 1);
    MoveClick(100, 150);
    MoveClick(200, 90);
    ASSERT_EQ(module.start(CChamferCommand::kFillet), 1);
    // Each start clears the size, so the fillet needs its own record.
    ASSERT_EQ(Size(30), 1);
    MoveClick(320, 260);
    MoveClick(240, 200);
    module.release();
    // The raster is a local of this case, so the window gets the fixture's surface back before the
    // raster is destroyed.
    SetWindowSurface(kWindow, &surface);
    // Four shortened lines and the one chamfer line; the fillet adds an arc instead of a line.
    EXPECT_EQ(Lines(), 5);
    EXPECT_EQ(StoredCircles(), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/corners.png")));
}

}  // namespace

}  // namespace chamfer_test
