// The quick drawing command driven through its binding as the routers drive
// it, on a recording surface: the figures of typed size committed at a
// clicked base point with one undo step each, records that do not hold a
// figure refused, the preview and Esc leaving nothing on the window, drag
// mode placing copies with the fixes and the freehand turn, and the arrow's
// heads on a picked shaft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "shape/quick_draw_command.h"
#include "draw/draw.h"
#include "golden_image.h"
#include "platform/raster_surface.h"

namespace {

using namespace quick_draw;

// One handle for the whole suite: the fixture is built on it, and the golden image test binds its
// own raster surface to the same handle for a while, so the command draws there without being
// told.
constexpr HWND kWindow = 0x5a2c;

// Drives the command as a user would: module starts it, mouse calls and records feed it, and the
// hooks installed in SetUp stand for the dialogs. What the command tells a dialog lands in shown,
// hidden, base and popup, while figures are read back from the static lists in CSingleList. A test
// clicks first and builds its record afterwards, because the record helpers take their base point
// from what the click reported.
class QuickDrawTest : public CommandSurfaceTest {
protected:
    QuickDrawTest() : CommandSurfaceTest(kWindow, "/home/user/quick.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        // The pen gets a colour and layer that differ from those of the arrow tests' shaft (green,
        // layer 0), so a stored line shows which of the two it took its attributes from.
        CPenSpec::hfig.colour = 0x0000ff;
        CPenSpec::hfig.layer = 3;
        // The hooks are shared state outside the fixture. They are reset before the test's own go
        // in, so one that is not set here does not carry over from an earlier test.
        ResetQuickDrawHooks();
        QuickDrawHooks& hooks = QuickDrawDialogHooks();
        hooks.show_dialog = [this](int id) { shown.push_back(id); };
        hooks.hide_dialog = [this](int id) { hidden.push_back(id); };
        hooks.set_base_point = [this](int, const DPT& p) { base = p; };
        // Keeps the state the menu was offered with, so that a test can read it after RightClick.
        hooks.popup = [this](int, int, const QuickDrawPopupState& state) {
            popup = state;
            return 1;
        };
        module = BindModule<CQuickDrawCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        // The installed lambdas hold this, which dies with the test. Without this reset the shared
        // hooks would go on pointing into a destroyed fixture.
        ResetQuickDrawHooks();
    }

    // A move as the dispatcher gives it, which keeps the last cursor position.
    void Move(int x, int y) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, 0, x, y);
    }
    // The move comes first so that the last cursor position and the click agree. A bare Click
    // leaves the cursor position where the previous Move put it, which the test of the point
    // picked on the copy relies on.
    void MoveClick(int x, int y) {
        Move(x, y);
        Click(x, y);
    }
    // In these lists index 1 counts lines, 2 circles and 3 ellipses; the work list checked in
    // ExpectScreenClean is indexed the same way.
    int Circles() const { return CSingleList::data.pos.count[2]; }
    int Ellipses() const { return CSingleList::data.pos.count[3]; }
    // Reads stored figure i of type R, counting from 0 within its own type. Anything other than
    // CIRL goes to the ellipse branch, so R has to be CIRL or DAEN. A failed read is reported but
    // does not end the test.
    template <typename R>
    R Stored(int32_t i) {
        // The using declarations make the two getters callable from outside through a local
        // derived type, so the fixture need not derive from the list itself.
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
            using CSingleList::GetEllipse;
        } probe;
        R r{};
        if constexpr (std::is_same_v<R, CIRL>) {
            EXPECT_EQ(probe.GetCircle(i, &r), 1);
        } else {
            EXPECT_EQ(probe.GetEllipse(i, &r), 1);
        }
        return r;
    }

    // The rectangle dialog's record for a W x H rectangle at the base point.
    QRECT_PARAM Rect(double w, double h, int position = 956, double angle = 0) const {
        QRECT_PARAM p{};
        p.clicked = p.base = base;
        p.width_x = w;
        p.width_y = h;
        p.angle = angle;
        RectangleCorners(&p, position);
        return p;
    }
    // Passes the record's own size along with it, so P must be the exact record type of the
    // command. A record of another type or length is refused, as the test of invalid records
    // shows.
    template <typename P>
    int Send(int command, int code, const P& record) {
        return SendRecord(command, code, &record, sizeof record);
    }
    // The state expected once a command has ended: nothing XORed left on the surface, mode 0, the
    // mouse state zero and the work list empty. It uses EXPECT throughout, so one call reports
    // each part that fails.
    void ExpectScreenClean(const char* what) {
        EXPECT_TRUE(surface.XorLeft().empty()) << what;
        // The unary plus makes a copy of the value, so EXPECT_EQ binds its reference parameters to
        // a temporary and not to the record's member itself. The same form is used on record
        // fields below.
        EXPECT_EQ(+CWorkList::data.mode, 0) << what;
        const MS_LST zero{};
        // Compares the bytes before pt plus pt[0] and pt[1]. pt[2] is left out on purpose: Move
        // writes the cursor position there, so it is not zero after a test that moved the mouse.
        EXPECT_EQ(std::memcmp(&CZemInfo::ms, &zero, offsetof(MS_LST, pt) + 2 * sizeof(DPT)), 0) << what;
        EXPECT_EQ(CWorkList::data.pos.count[1] + CWorkList::data.pos.count[2] + CWorkList::data.pos.count[3], 0)
            << what;
    }

    DPT base{};
    std::vector<int> shown;
    std::vector<int> hidden;
    QuickDrawPopupState popup{};
};

// Walks the whole cycle: start, base click, preview, decide, undo, redo. Position 960 puts the
// base in the centre, so the corners lie at b.x ± 20 and b.y ± 10.
TEST_F(QuickDrawTest, RectangleOfTypedSizeAtTheClickedBasePointIsOneUndoStep) {
    ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
    EXPECT_TRUE(shown.empty()) << "the dialog waits for the base point";
    EXPECT_EQ(Guide(), "左ボタンで基準点を指定してください。");
    MoveClick(100, 100);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepParameters);
    EXPECT_NEAR(base.x, B(100, 100).x, 1e-9);
    EXPECT_NEAR(base.y, B(100, 100).y, 1e-9);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");

    // A preview first: shown in the selection colour, nothing stored.
    ASSERT_EQ(Send(101, CQuickDrawCommand::kPreview, Rect(40, 20, 960)), 1);
    EXPECT_EQ(Lines(), 0);
    // Read after the preview, so the one step counted below belongs to the decide alone.
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(Send(101, CQuickDrawCommand::kDecide, Rect(40, 20, 960)), 1);
    ASSERT_EQ(Lines(), 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const DPT b = B(100, 100);
    const double want[4][4] = {{b.x - 20, b.y + 10, b.x + 20, b.y + 10},
                               {b.x + 20, b.y + 10, b.x + 20, b.y - 10},
                               {b.x + 20, b.y - 10, b.x - 20, b.y - 10},
                               {b.x - 20, b.y - 10, b.x - 20, b.y + 10}};
    for (int i = 0; i < 4; ++i) {
        const LINE l = StoredLine(i);
        EXPECT_NEAR(l.x1, want[i][0], 1e-9) << i;
        EXPECT_NEAR(l.y1, want[i][1], 1e-9) << i;
        EXPECT_NEAR(l.x2, want[i][2], 1e-9) << i;
        EXPECT_NEAR(l.y2, want[i][3], 1e-9) << i;
        EXPECT_NEAR(l.length, i % 2 == 0 ? 40 : 20, 1e-9) << i;
        EXPECT_NE(+l.header.id, 0) << i;
        EXPECT_EQ(+l.header.colour, 0x0000ff) << i;
        EXPECT_EQ(+l.header.layer, 3) << i;
    }
    // A decide does not end the command: it goes back to waiting for a base point and the mode
    // stays 101. Mode 0 is expected after Esc or release.
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepBase);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << "the buffer is emptied";
    EXPECT_EQ(+CWorkList::data.mode, 101);
    EXPECT_TRUE(surface.XorLeft().empty());
    CUndoStack undo;
    // A single Undo has to take back the four lines together, which shows that they were committed
    // as one step and not as four.
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 4);
}

// The quarter turn about the base takes the top edge's far end from base + (40, 0) to base + (0,
// 40). The stored lines carry the turned coordinates themselves.
TEST_F(QuickDrawTest, ATurnedRectangleHasTheAngleBuiltIntoItsLines) {
    ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
    MoveClick(100, 100);
    ASSERT_EQ(Send(101, CQuickDrawCommand::kDecide, Rect(40, 20, 956, kHalfPi)), 1);
    ASSERT_EQ(Lines(), 4);
    // Turned a quarter about the base point: the top edge now runs up.
    const LINE top = StoredLine(0);
    EXPECT_NEAR(top.x1, base.x, 1e-9);
    EXPECT_NEAR(top.y1, base.y, 1e-9);
    EXPECT_NEAR(top.x2, base.x, 1e-9);
    EXPECT_NEAR(top.y2, base.y + 40, 1e-9);
}

TEST_F(QuickDrawTest, ALineTypedRightToLeftIsStoredLeftEndFirst) {
    ASSERT_EQ(module.start(CQuickDrawCommand::kLine), 1);
    MoveClick(300, 200);
    QLINE_PARAM p{};
    p.clicked = p.base = base;
    p.length = 50;
    p.angle = 180;
    double previous = 0;
    // LineEnds gives a start at the base and an end 50 to its left. The commit swaps them, so the
    // stored line runs from base.x - 50 to base.x and its angle is 0 instead of 180. The right end
    // and both y values are compared exactly, as horizontals keep the base's y without rounding.
    LineEnds(&p, 956, false, false, &previous);
    ASSERT_EQ(Send(100, CQuickDrawCommand::kDecide, p), 1);
    ASSERT_EQ(Lines(), 1);
    const LINE l = StoredLine(0);
    EXPECT_NEAR(l.x1, base.x - 50, 1e-9);
    EXPECT_EQ(+l.y1, +base.y);
    EXPECT_EQ(+l.x2, +base.x);
    EXPECT_EQ(+l.y2, +base.y);
    EXPECT_EQ(+l.length, 50);
    EXPECT_EQ(+l.angle, 0);
}

TEST_F(QuickDrawTest, CircleAndEllipseAreCommittedWithTheirAngles) {
    ASSERT_EQ(module.start(CQuickDrawCommand::kCircle), 1);
    MoveClick(200, 200);
    QCIRCLE_PARAM c{};
    c.clicked = c.base = base;
    c.radius = 30;
    c.start = 0;
    c.end = kHalfPi;
    // Position 956 is the top-left of the circle's box, so the centre lies one radius right of and
    // one radius below the base: base + (30, -30).
    CircleCentre(&c, 956);
    ASSERT_EQ(Send(103, CQuickDrawCommand::kDecide, c), 1);
    ASSERT_EQ(Circles(), 1);
    const CIRL circle = Stored<CIRL>(0);
    EXPECT_NEAR(circle.x, base.x + 30, 1e-9);
    EXPECT_NEAR(circle.y, base.y - 30, 1e-9);
    EXPECT_EQ(+circle.radius, 30);
    EXPECT_EQ(+circle.end, kHalfPi);

    // Starts the ellipse straight from the circle command, with no release or cancel in between.
    ASSERT_EQ(module.start(CQuickDrawCommand::kEllipse), 1);
    MoveClick(300, 200);
    QELLIPSE_PARAM e{};
    e.clicked = e.base = base;
    e.width_x = 60;
    e.width_y = -20;  // negative widths pass
    e.start = -kHalfPi;
    e.end = kPi;
    e.tilt = 0.25;
    EllipseCentre(&e, 960);
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(Send(104, CQuickDrawCommand::kDecide, e), 1);
    ASSERT_EQ(Ellipses(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const DAEN ellipse = Stored<DAEN>(0);
    // The start angle of -pi/2 is stored as -pi/2 + 2 pi = 3 pi/2. The negative width, by
    // contrast, is stored with its sign.
    EXPECT_NEAR(ellipse.start, -kHalfPi + kTwoPi, 1e-12) << "a negative angle gets a whole turn added";
    EXPECT_EQ(+ellipse.axis_x, 60);
    EXPECT_EQ(+ellipse.axis_y, -20);
    EXPECT_EQ(+ellipse.tilt, 0.25);
}

// A refused record still counts as handled: Send returns 1 and the refusal shows as a beep with
// nothing stored.
TEST_F(QuickDrawTest, RecordsWithoutAValidFigureAreRefusedWithABeep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double length;
        double angle;
        double base_x;
    } cases[] = {
        {"zero length", 0, 0, 0}, {"negative length", -5, 0, 0}, {"NaN length", nan, 0, 0},
        {"infinite angle", 10, inf, 0}, {"NaN base point", 10, 0, nan},
    };
    ASSERT_EQ(module.start(CQuickDrawCommand::kLine), 1);
    MoveClick(100, 100);
    for (const Case& c : cases) {
        QLINE_PARAM p{};
        p.clicked = p.base = DPT{c.base_x, 0};
        p.length = c.length;
        p.angle = c.angle;
        // The end is filled in so that most cases fail for one reason. A length of -5 still gives
        // two distinct ends, and the infinite angle and NaN base come with the finite ends (0, 0)
        // and (10, 0), so checking the ends alone would let them through.
        p.end = DPT{c.length, 0};
        ClearUiRecord();
        ASSERT_EQ(Send(100, CQuickDrawCommand::kDecide, p), 1) << c.what;
        EXPECT_EQ(Lines(), 0) << c.what;
        EXPECT_EQ(Beeps(), 1) << c.what;
    }
    // A record too short for its figure, or for another command, is no figure either.
    QLINE_PARAM good{};
    good.length = 10;
    good.end = DPT{10, 0};
    SendRecord(100, CQuickDrawCommand::kDecide, &good, 40);
    EXPECT_EQ(Lines(), 0);
    // Command 101 is not the one running, so the record is not handled at all and the result is 0,
    // unlike the refused line records above.
    EXPECT_EQ(Send(101, CQuickDrawCommand::kDecide, good), 0);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(QuickDrawTest, EscapeAfterAPreviewLeavesNothingOnTheWindow) {
    ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
    MoveClick(100, 100);
    ASSERT_EQ(Send(101, CQuickDrawCommand::kPreview, Rect(40, 20)), 1);
    Move(150, 120);
    ASSERT_EQ(SendRecord(101, CQuickDrawCommand::kEscape), 1);
    ExpectScreenClean("after the preview");
    EXPECT_EQ(Lines(), 0);
    EXPECT_FALSE(hidden.empty()) << "outside drag mode the dialog hides";
}

// Adds a live drag to the fixture. The ASSERTs in StartDrag leave that helper only, not the test
// that called it, so a failure there is followed by failures further on.
class QuickDrawDragTest : public QuickDrawTest {
protected:
    // Drag mode on, a 40 x 20 rectangle held by its top-left corner.
    void StartDrag() {
        ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
        // Drag mode is switched on before the base click. That shows the dialog at once, and the
        // decide then hands the figure to the cursor instead of storing it.
        ASSERT_EQ(module.on_popup(CQuickDrawCommand::kToggleDrag), 1);
        EXPECT_TRUE(CQuickDrawCommand::DragMode());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 101) << "the dialog shows in drag mode";
        MoveClick(100, 100);
        ASSERT_EQ(Send(101, CQuickDrawCommand::kDecide, Rect(40, 20)), 1);
        EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepPlace);
        EXPECT_EQ(+CZemInfo::ms.state, 1);
        EXPECT_EQ(Lines(), 0) << "a decide in drag mode commits nothing";
        EXPECT_EQ(Guide(), "任意の位置で左ボタンを押してください。");
    }
    // The top-left corner of copy k (four lines each).
    DPT Corner(int k) {
        const LINE l = StoredLine(4 * k);
        return DPT{l.x1, l.y1};
    }
};

TEST_F(QuickDrawDragTest, EachClickPlacesOneMoreCopyAsItsOwnUndoStep) {
    StartDrag();
    const int steps = CUndoStack::UndoSteps();
    const POINT clicks[3] = {{200, 200}, {400, 150}, {300, 350}};
    for (const POINT& c : clicks) {
        // Stops short of the target first, so that an image has been drawn and must be taken off
        // before the copy is placed.
        Move(c.x - 20, c.y - 20);
        MoveClick(c.x, c.y);
    }
    ASSERT_EQ(Lines(), 12);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 3);
    for (int k = 0; k < 3; ++k) {
        const DPT want = B(clicks[k].x, clicks[k].y);
        EXPECT_NEAR(Corner(k).x, want.x, 1e-9) << k;
        EXPECT_NEAR(Corner(k).y, want.y, 1e-9) << k;
        // The copies are the same figure apart from where they stand.
        for (int i = 0; i < 4; ++i) {
            const LINE a = StoredLine(i);
            const LINE b = StoredLine(4 * k + i);
            EXPECT_NEAR(b.x2 - b.x1, a.x2 - a.x1, 1e-9);
            EXPECT_NEAR(b.y2 - b.y1, a.y2 - a.y1, 1e-9);
        }
    }
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepPlace) << "the drag goes on";
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 8) << "one undo takes one copy";

    // Esc during the drag leaves no image behind.
    Move(500, 400);
    ASSERT_EQ(module.release(), 1);
    ExpectScreenClean("after the drag");
}

TEST_F(QuickDrawDragTest, ARepaintDuringTheDragLeavesNoStrayImage) {
    StartDrag();
    Move(200, 200);
    // Drag images are XORed, so drawing one again takes it off. After a repaint there is nothing
    // to take off, and doing so would paint the old image back: four stray edges at the old place
    // plus four at the new one would leave 8 instead of 4.
    CZemInfo::f_dsp.repainted = 1;  // the window was repainted: the image is gone
    surface.Clear();
    Move(220, 210);
    EXPECT_EQ(surface.XorLeft().size(), 4u) << "the copy drawn once, nothing taken off first";
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(QuickDrawDragTest, WithXFixedEveryCopyKeepsTheFixedPointsX) {
    StartDrag();
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kFixX), 1);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepReference);
    MoveClick(250, 100);  // the fixed point; nothing placed
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepPlace);
    MoveClick(120, 300);
    MoveClick(480, 200);
    ASSERT_EQ(Lines(), 8);
    // B is used here for one coordinate at a time, and the 0 is a filler. x comes from the
    // reference click at 250, y from the placing click.
    EXPECT_NEAR(Corner(0).x, B(250, 0).x, 1e-9);
    EXPECT_NEAR(Corner(0).y, B(0, 300).y, 1e-9);
    EXPECT_NEAR(Corner(1).x, B(250, 0).x, 1e-9);
    EXPECT_NEAR(Corner(1).y, B(0, 200).y, 1e-9);
    // Chosen again, the fix goes off.
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kFixX), 1);
    EXPECT_EQ(CQuickDrawCommand::FixMode(), 0);
}

TEST_F(QuickDrawDragTest, TheFreehandTurnEndsWithAClickThatPlacesNothing) {
    StartDrag();
    Move(200, 200);
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kFreehand), 1);
    EXPECT_TRUE(CQuickDrawCommand::Freehand());
    // The centre is where the cursor stood when the item was chosen, (200, 200). Window y grows
    // downwards, so going from 200 to 100 is up, an angle of +pi/2; (100, 200) lies to the left,
    // which is pi.
    Move(200, 100);  // straight up from the centre
    EXPECT_NEAR(CQuickDrawCommand::DragAngle(), kHalfPi, 1e-9);
    MoveClick(100, 200);  // to the left: half a turn
    EXPECT_FALSE(CQuickDrawCommand::Freehand());
    EXPECT_NEAR(CQuickDrawCommand::DragAngle(), kPi, 1e-9);
    EXPECT_EQ(Lines(), 0);
    MoveClick(300, 300);
    ASSERT_EQ(Lines(), 4);
    // Turned half a round: the top edge runs from the corner to the left.
    const LINE top = StoredLine(0);
    // The edges of a rectangle keep their direction when stored, so the half turn shows as -40. A
    // single typed line would have been put left end first.
    EXPECT_NEAR(top.x2 - top.x1, -40, 1e-6);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(QuickDrawDragTest, ItemsThatNeedALiveDragAreRefusedWithoutOne) {
    ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
    // Relies on the item numbers from kTypedAngle to kFixLine being consecutive. Each is known to
    // the command and returns 1 with a beep, while 599 is no item of it and returns 0.
    for (unsigned item = CQuickDrawCommand::kTypedAngle; item <= CQuickDrawCommand::kFixLine; ++item) {
        ClearUiRecord();
        EXPECT_EQ(module.on_popup(item), 1) << item;
        EXPECT_EQ(Beeps(), 1) << item;
    }
    EXPECT_EQ(CQuickDrawCommand::FixMode(), 0);
    EXPECT_EQ(module.on_popup(599), 0);
    // The menu offered greys them: no drag is live.
    RightClick(100, 100);
    EXPECT_FALSE(popup.drag_live);
    EXPECT_FALSE(popup.drag_mode);
}

TEST_F(QuickDrawDragTest, FreehandBeforeTheReferenceLineIsPickedBeeps) {
    StartDrag();
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kFixLine), 1);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepReference);
    ClearUiRecord();
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kFreehand), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(CQuickDrawCommand::Freehand());
}

TEST_F(QuickDrawDragTest, HeldPointOffsetAndTypedTurnComeFromTheirDialogsAndTheirCancelKeepsThem) {
    StartDrag();
    bool answer = true;
    QuickDrawHooks& hooks = QuickDrawDialogHooks();
    // The replies are written whether or not the dialog is accepted, so the command has to go by
    // the returned bool and not by changed values.
    hooks.ask_drag_base = [&answer](int* position) {
        *position = 964;  // 右下
        return answer;
    };
    hooks.ask_offset = [&answer](double* x, double* y) {
        *x = 5;
        *y = -3;
        return answer;
    };
    hooks.ask_angle = [&answer](double* degrees) {
        *degrees = 90;
        return answer;
    };
    const DPT b = B(100, 100);
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kDefaultBase), 1);
    // Position 964 holds the bottom-right corner, 40 right of and 20 below the base. DragBase is
    // given in the place of the figure as first typed, not where the copy stands.
    EXPECT_NEAR(CQuickDrawCommand::DragBase().x, b.x + 40, 1e-9);
    EXPECT_NEAR(CQuickDrawCommand::DragBase().y, b.y - 20, 1e-9);
    MoveClick(300, 300);
    ASSERT_EQ(Lines(), 4);
    // The bottom-right corner (the end of the right edge) is held at the click.
    EXPECT_NEAR(StoredLine(1).x2, B(300, 300).x, 1e-9);
    EXPECT_NEAR(StoredLine(1).y2, B(300, 300).y, 1e-9);

    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kOffset), 1);
    MoveClick(300, 300);
    ASSERT_EQ(Lines(), 8);
    EXPECT_NEAR(StoredLine(5).x2, B(300, 300).x + 5, 1e-9) << "the held point stands at the cursor moved by the offset";
    EXPECT_NEAR(StoredLine(5).y2, B(300, 300).y - 3, 1e-9);

    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kTypedAngle), 1);
    EXPECT_NEAR(CQuickDrawCommand::DragAngle(), kHalfPi, 1e-12);
    // Cancel in each dialog leaves every value as it was.
    answer = false;
    hooks.ask_angle = [](double* degrees) {
        *degrees = 45;
        return false;
    };
    const DPT held = CQuickDrawCommand::DragBase();
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kTypedAngle), 1);
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kDefaultBase), 1);
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kOffset), 1);
    EXPECT_NEAR(CQuickDrawCommand::DragAngle(), kHalfPi, 1e-12);
    EXPECT_EQ(+CQuickDrawCommand::DragBase().x, +held.x);
    MoveClick(300, 300);
    ASSERT_EQ(Lines(), 12);
    // The copy turns about the cursor, the offset with it.
    EXPECT_NEAR(StoredLine(9).x2, B(300, 300).x + 3, 1e-6) << "the offset kept, turned with the copy";
    EXPECT_NEAR(StoredLine(9).y2, B(300, 300).y + 5, 1e-6);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(QuickDrawDragTest, APointPickedOnTheStandingCopyBecomesTheHeldPoint) {
    StartDrag();
    Move(200, 200);
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kBaseOnCopy), 1);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepCopyBase);
    EXPECT_EQ(+CZemInfo::ms.state, 0) << "the copy stands still";
    // A move that must not take the copy along: the pick that follows still finds the corner near
    // where the copy stood before.
    Move(260, 260);
    // Near the copy's bottom-right corner, within the pick radius.
    Click(242, 218);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepPlace);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    const DPT b = B(100, 100);
    // The click was a little off the corner, yet the held point is the corner itself. It is also
    // carried back from the standing copy to the figure at its first place, hence b + (40, -20).
    EXPECT_NEAR(CQuickDrawCommand::DragBase().x, b.x + 40, 1e-9);
    EXPECT_NEAR(CQuickDrawCommand::DragBase().y, b.y - 20, 1e-9);
    MoveClick(300, 300);
    ASSERT_EQ(Lines(), 4);
    EXPECT_NEAR(StoredLine(1).x2, B(300, 300).x, 1e-9);
    EXPECT_NEAR(StoredLine(1).y2, B(300, 300).y, 1e-9);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(QuickDrawDragTest, WithTheDirectionFixedCopiesStandOnTheReferenceLineBeyondItsEnds) {
    LINE shown{};
    shown.x1 = 100;
    shown.y1 = 250;
    shown.x2 = 200;
    shown.y2 = 250;
    shown.length = 100;  // displayed lines carry their length in pixels
    // The line is put on the window's list only, not in the drawing, so Lines() and Corner(k) go
    // on counting nothing but placed copies. In this test the local name shown hides the fixture's
    // list of dialogs.
    pick.Show(std::vector<LINE>{shown});
    StartDrag();
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kFixLine), 1);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepReference);
    MoveClick(300, 100);  // no line there: still waiting for one
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepReference);
    MoveClick(150, 251);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepPlace);
    EXPECT_EQ(Lines(), 0);
    MoveClick(140, 120);
    MoveClick(380, 330);  // beyond the line's end
    ASSERT_EQ(Lines(), 8);
    // The reference line is horizontal at window y 250, so a click is projected straight up or
    // down onto it: x stays 140 or 380 and y becomes 250. 380 lies beyond the end at 200, so the
    // line counts as endless.
    EXPECT_NEAR(Corner(0).x, B(140, 0).x, 1e-9);
    EXPECT_NEAR(Corner(0).y, B(0, 250).y, 1e-9);
    EXPECT_NEAR(Corner(1).x, B(380, 0).x, 1e-9);
    EXPECT_NEAR(Corner(1).y, B(0, 250).y, 1e-9);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

class QuickArrowTest : public QuickDrawTest {
protected:
    // A horizontal shaft from window (100, 200) to (300, 200) in the
    // drawing and on the window, green on layer 0.
    void Shaft() {
        LINE shown{};
        shown.header.colour = 0x00ff00;
        shown.header.layer = 0;
        shown.header.line_kind = 0;
        shown.x1 = 100;
        shown.y1 = 200;
        shown.x2 = 300;
        shown.y2 = 200;
        shown.length = 200;
        // The two records describe one line in two systems: the displayed one in window pixels,
        // the stored one with its ends turned into drawing coordinates by B.
        LINE stored = shown;
        const DPT a = B(100, 200);
        const DPT b = B(300, 200);
        stored.x1 = a.x, stored.y1 = a.y, stored.x2 = b.x, stored.y2 = b.y;
        stored.header.id = 7;
        pick.Store(std::vector<LINE>{stored});
        pick.Show(std::vector<LINE>{shown});
        // Lets the cursor snap to line ends, which is how a head finds its tip.
        CZemInfo::b_snap.end = 1;
    }
    // The angle is in degrees here. The ASSERT holds for refused values too, as these are answered
    // with 1 and a beep, so a test has to check HeadLength or Beeps to tell the difference.
    void Values(double length, double angle) {
        ARROW_PARAM p{};
        p.length = length;
        p.angle = angle;
        ASSERT_EQ(Send(105, CQuickDrawCommand::kDecide, p), 1);
    }
};

TEST_F(QuickArrowTest, HeadAtTheSnappedEndOpensTowardsThePickAndCarriesTheShaftsPen) {
    Shaft();
    ASSERT_EQ(module.start(CQuickDrawCommand::kArrow), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 105) << "the arrow's dialog shows at once";
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kArrowParameters), 1);
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    Values(10, 30);
    EXPECT_EQ(Guide(), "線分を指定してください。");
    MoveClick(150, 200);  // the shaft, picked near its left part
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepHead);
    EXPECT_EQ(Guide(), "端点を指定してください。");
    Move(298, 201);  // snaps to the right end
    EXPECT_EQ(surface.XorLeft().size(), 2u) << "the two heads follow the cursor";
    const int steps = CUndoStack::UndoSteps();
    // One pixel off the end in each direction, yet the tips below must equal B(300, 200): the
    // snapped point is used, not the click.
    MoveClick(299, 199);
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const DPT tip = B(300, 200);
    for (int i = 1; i <= 2; ++i) {
        const LINE head = StoredLine(i);
        EXPECT_NEAR(head.x1, tip.x, 1e-9) << i;
        EXPECT_NEAR(head.y1, tip.y, 1e-9) << i;
        // With length 10 and 30 degrees the far end lies 10 cos 30 = 8.66 back from the tip and 10
        // sin 30 = 5 to one side. The minus sign holds because the pick at x 150 is left of the
        // tip.
        EXPECT_NEAR(head.x2, tip.x - 10 * std::cos(kPi / 6), 1e-6) << i << ": towards the pick";
        EXPECT_NEAR(std::fabs(head.y2 - tip.y), 10 * std::sin(kPi / 6), 1e-6) << i;
        EXPECT_NEAR(head.length, 10, 1e-9) << i;
        EXPECT_EQ(+head.header.colour, 0x00ff00) << i;
        EXPECT_EQ(+head.header.layer, 0) << i << ": not the pen's layer 3";
    }
    const LINE shaft = StoredLine(0);
    EXPECT_EQ(+shaft.header.id, 7) << "the shaft itself is not changed";
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepShaft);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(QuickArrowTest, AClickWhereNoHeadStartsChangesNothingAndEscapeCleansUp) {
    Shaft();
    ASSERT_EQ(module.start(CQuickDrawCommand::kArrow), 1);
    // "パラメータを変更" takes the values back; without them the click
    // beeps and asks for them.
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kArrowParameters), 1);
    EXPECT_EQ(CQuickDrawCommand::HeadLength(), 0);
    shown.clear();
    MoveClick(150, 200);
    EXPECT_EQ(Beeps(), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 105);
    MoveClick(299, 200);
    // The one line is the shaft, stored by the fixture; a head would have brought the count to 3.
    EXPECT_EQ(Lines(), 1) << "no head without its values";
    module.cancel();
    Values(10, 30);
    MoveClick(150, 200);
    ASSERT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepHead);
    // A click that does not snap keeps the picked shaft and the step, so the user can try again
    // without picking the shaft anew.
    MoveClick(200, 320);  // nothing snaps there
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepHead);
    Move(300, 201);
    ASSERT_EQ(module.release(), 1);
    ExpectScreenClean("after the arrow");
    EXPECT_EQ(Lines(), 1);
    // The values stay for the next start; values not above 0 are refused.
    ASSERT_EQ(module.start(CQuickDrawCommand::kArrow), 1);
    EXPECT_EQ(CQuickDrawCommand::HeadLength(), 10);
    ClearUiRecord();
    Values(0, 30);
    EXPECT_EQ(Beeps(), 1);
    // The refused 0 must not replace the length that was kept through release and the new start.
    EXPECT_EQ(CQuickDrawCommand::HeadLength(), 10);
}

// A rectangle, a circle's arc, a turned ellipse, two dragged copies of a
// rectangle and an arrowhead on the raster surface, with previews, drag
// images and heads shown and taken off on the way: only the committed
// figures stay, against the golden image (tests/golden/README.md tells how
// to make it anew).
TEST_F(QuickArrowTest, QuickFiguresMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
    MoveClick(40, 40);
    // The preview is unturned while the decided rectangle has an angle of 0.2, so a preview left
    // behind would show in the image as a second rectangle.
    ASSERT_EQ(Send(101, CQuickDrawCommand::kPreview, Rect(60, 30)), 1);
    ASSERT_EQ(Send(101, CQuickDrawCommand::kDecide, Rect(60, 30, 956, 0.2)), 1);

    ASSERT_EQ(module.start(CQuickDrawCommand::kCircle), 1);
    MoveClick(200, 80);
    QCIRCLE_PARAM c{};
    c.clicked = c.base = base;
    c.radius = 40;
    c.end = kPi * 1.5;
    CircleCentre(&c, 960);
    ASSERT_EQ(Send(103, CQuickDrawCommand::kDecide, c), 1);

    ASSERT_EQ(module.start(CQuickDrawCommand::kEllipse), 1);
    MoveClick(330, 80);
    QELLIPSE_PARAM e{};
    e.clicked = e.base = base;
    e.width_x = 100;
    e.width_y = 40;
    e.end = kTwoPi;
    e.tilt = 0.5;
    EllipseCentre(&e, 960);
    ASSERT_EQ(Send(104, CQuickDrawCommand::kDecide, e), 1);

    ASSERT_EQ(module.start(CQuickDrawCommand::kRectangle), 1);
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kToggleDrag), 1);
    MoveClick(40, 200);
    ASSERT_EQ(Send(101, CQuickDrawCommand::kDecide, Rect(30, 20, 960)), 1);
    Move(60, 220);
    Move(80, 230);
    MoveClick(90, 230);
    Move(150, 250);
    MoveClick(160, 240);
    // Leaves a drag image on the surface at a place where no copy is put, so release has to take
    // it off for the image to match.
    Move(200, 280);
    module.release();

    Shaft();
    {
        // The shaft as the drawing shows it.
        CClientDC dc(kWindow);
        LINE shown{};
        ASSERT_EQ(pick.CDisplayList::GetLine(0, &shown), 1);
        CDraw(&dc).Line(&shown);
    }
    ASSERT_EQ(module.start(CQuickDrawCommand::kArrow), 1);
    Values(12, 20);
    MoveClick(150, 200);
    Move(120, 200);
    Move(101, 201);
    MoveClick(100, 200);
    module.release();
    // Gives the handle back to the fixture's surface while raster still exists, since raster is
    // local to this test and the handle must not refer to it afterwards.
    SetWindowSurface(kWindow, &surface);

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/quick_figures.png")));
}

}  // namespace
