/*
 * Checks how the drawing window turns window messages and Qt input into calls on its host. A
 * recording host stands in for the program: it answers the window's questions from plain fields
 * and logs the calls as strings, which the tests compare in order. The first tests read window
 * data and send messages directly; the later ones send Qt events to the real widget and let
 * CheckMessage deliver the resulting messages before they look at the log. Host and input state
 * are static in CDrawWnd, so the fixtures reset them around a test, and host fields that shape a
 * window must be set before it is opened.
 */
#include "draw_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_window_layer.h"
#include "qt_test_app.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace {

using S = std::vector<std::string>;

// %g drops trailing zeros, so a pan by 10.0 and 0.0 reads "pan 10,0" while 87.5 keeps its
// fraction. Expected strings must be written in that form.
std::string Format(const char* format, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Gives "what flags x,y". The flags are the decimal sum of the MK_ bits: "mouse 513 3 20,25" is
// WM_LBUTTONDOWN with the left (1) and right (2) buttons held, at 20,25.
std::string Point(const char* what, UINT flags, int x, int y) {
    return std::string(what) + " " + std::to_string(flags) + " " + std::to_string(x) + "," + std::to_string(y);
}

// The program's side of the drawing window, as a record of the calls.
class CRecordingHost : public CDrawWndHost {
public:
    std::vector<std::string> log;
    std::vector<std::pair<UINT, WPARAM>> scrolls;  // scroll messages as the window got them
    std::vector<std::string> sizes;
    // Together with fresh this decides whether a right release is swallowed; see the test that
    // runs through the four combinations.
    bool firstPoint = false;
    bool fresh = false;
    bool current = true;
    bool white = true;
    bool bars = false;
    int paperWidth = 0;
    int paperHeight = 0;
    // Index 0 is the horizontal offset, index 1 the vertical one. Pan changes it, so the window
    // reads the moved view when it places the thumb afterwards.
    double offset[2] = {0.0, 0.0};
    bool rubberBand = false;  // every move draws the same R2_NOT rectangle

    void StartCommand(int id) override { log.push_back("start " + std::to_string(id)); }
    void OnMouse(CDrawWnd* window, UINT message, UINT flags, int x, int y) override {
        log.push_back(Point(("mouse " + std::to_string(message)).c_str(), flags, x, y));
        // The band is drawn from inside the mouse handler through a client DC, not during a paint.
        // R2_NOT inverts the pixels under the outline, so a second identical rectangle restores
        // them; the null brush leaves the inside alone.
        if (rubberBand && message == WM_MOUSEMOVE) {
            CClientDC dc(window);
            dc.SetROP2(R2_NOT);
            dc.SelectStockObject(NULL_BRUSH);
            dc.Rectangle(10, 10, 60, 40);
        }
    }
    void RouteCommand(UINT id) override { log.push_back("command " + std::to_string(id)); }
    bool FirstPointHeld() const override { return firstPoint; }
    bool ScreenFresh() const override { return fresh; }
    // The anchor call carries no flags, so the 0 in "anchor 0 50,40" is fixed text and says
    // nothing about the buttons held.
    void SetPanAnchor(int x, int y) override { log.push_back(Point("anchor", 0, x, y)); }
    bool IsCurrentDrawingWindow(HWND) const override { return current; }
    void DragIntoWindow(CDrawWnd*, UINT flags, int x, int y) override { log.push_back(Point("drag", flags, x, y)); }
    // Any bar other than SB_VERT is answered with the horizontal offset.
    double ViewOffset(int bar) const override { return offset[bar == SB_VERT ? 1 : 0]; }
    // Besides logging, the offsets must really move: the window asks for ViewOffset again after a
    // pan, and the expected thumb positions are those of the view after the move.
    void Pan(double dx, double dy) override {
        log.push_back(Format("pan %g,%g", dx, dy));
        offset[0] += dx;
        offset[1] += dy;
    }
    bool WhiteBackground() const override { return white; }
    bool ShowsScrollBars() const override { return bars; }
    int PaperWidth() const override { return paperWidth; }
    int PaperHeight() const override { return paperHeight; }
    // Sizes go to a list of their own, so that creating, moving or hiding bars adds nothing to the
    // call log the input tests compare as a whole.
    void Resized(CDrawWnd*, UINT, int width, int height) override {
        sizes.push_back(std::to_string(width) + "," + std::to_string(height));
    }
    // Sees the messages on their way to the window and keeps the scroll ones with their full
    // wParam, scroll code in the low word and position in the high word.
    void PreTranslate(CDrawWnd*, MSG* msg) override {
        if (msg->message == WM_HSCROLL || msg->message == WM_VSCROLL) scrolls.emplace_back(msg->message, msg->wParam);
    }
};

// A top-level window holding one drawing window that fills it, as the
// child frame does.
struct DrawingFrame {
    // Members are destroyed in reverse order, so the view goes before the frame that is its
    // parent.
    CWnd frame;
    CDrawWnd view;

    // Returns false as soon as one of the windows cannot be created, so callers assert on it
    // before they touch the view. The view is given the frame's whole size, scroll bars included;
    // its client area is smaller when bars are shown.
    bool Open(int width, int height) {
        const char* cls = AfxRegisterWndClass(0, IDC_ARROW);
        if (!frame.Create(cls, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0)) {
            return false;
        }
        return view.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, width, height), &frame,
                           0xE900) != FALSE;
    }
};

// Base of all the fixtures here. The host is set before a test opens a window, because background
// and scroll bars are taken from it at creation.
class DrawWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDrawWnd::ResetInput();
        CDrawWnd::SetHost(&host);
    }
    void TearDown() override {
        // Windows go while the host is still set, and the static host pointer is cleared
        // afterwards, since it points into this fixture and would dangle once the test object is
        // gone.
        DestroyAllWindows();
        CDrawWnd::SetHost(nullptr);
        CDrawWnd::ResetInput();
    }

    CRecordingHost host;
};

// ---------------------------------------------------------------------------
// Without a screen: the window's class, its commands and the scroll arithmetic.

TEST_F(DrawWndTest, WindowClassTakesDoubleClicksAndTheTablesBackground) {
    for (bool white : {true, false}) {
        // Set before Open, as the background colour is part of the window class the view is
        // created with.
        host.white = white;
        DrawingFrame f;
        ASSERT_TRUE(f.Open(200, 100));
        const WindowInfo* info = FindWindowInfo(f.view);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->windowClass.style, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
        EXPECT_EQ(info->windowClass.cursor, IDC_ARROW);
        EXPECT_TRUE(info->windowClass.hasBackground);
        EXPECT_EQ(info->windowClass.background, white ? RGB(255, 255, 255) : RGB(0, 0, 0));
        // Open asks for WS_BORDER, yet the created window has the client edge instead and no plain
        // border: the window swaps the styles while it is being created.
        EXPECT_NE(info->exStyle & WS_EX_CLIENTEDGE, 0u);
        EXPECT_EQ(info->style & WS_BORDER, 0u);
        EXPECT_EQ(info->id, 0xE900);
        DestroyAllWindows();
    }
}

TEST_F(DrawWndTest, DrawingCommandsOfTheWindowsTableGoToTheRouter) {
    DrawingFrame f;
    ASSERT_TRUE(f.Open(200, 100));
    struct Case {
        UINT id;
        bool taken;
    };
    // The edges of the table's ranges.
    const Case cases[] = {{269, false}, {270, true},  {271, true},   {272, false},  {328, true},
                          {342, true},  {559, false}, {560, true},   {579, true},   {580, false},
                          {605, false}, {621, false}, {634, false},  {647, false},  {1022, false},
                          {1028, false}, {1029, true}, {1052, true}, {1053, false}};
    for (const Case& c : cases) {
        // Emptied for each id, so a taken command must show up as exactly one routed call and a
        // refused one as none.
        host.log.clear();
        EXPECT_EQ(f.view.OnCmdMsg(c.id, 0, nullptr, nullptr) != FALSE, c.taken) << c.id;
        EXPECT_EQ(host.log, c.taken ? std::vector<std::string>{"command " + std::to_string(c.id)}
                                    : std::vector<std::string>{})
            << c.id;
    }
}

TEST_F(DrawWndTest, ScrollBarsSpanThePaperAndTakeTheirPlaceFromTheClientArea) {
    host.bars = true;
    host.paperWidth = 420;
    host.paperHeight = 297;
    DrawingFrame f;
    ASSERT_TRUE(f.Open(416, 216));
    int low = 0, high = 0;
    // The range runs from minus the paper size to plus the paper size, so position 0, the unmoved
    // view, sits in the middle.
    f.view.GetScrollRange(SB_HORZ, &low, &high);
    EXPECT_EQ(low, -420);
    EXPECT_EQ(high, 420);
    f.view.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(low, -297);
    EXPECT_EQ(high, 297);
    EXPECT_EQ(f.view.GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(f.view.GetScrollPos(SB_VERT), 0);
    CRect client;
    f.view.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 416 - kScrollBarSize, 216 - kScrollBarSize));
    RECT surface{};
    ASSERT_TRUE(GetClientRect(f.view.m_hWnd, &surface));
    EXPECT_EQ(CRect(surface), client);
    // The sizes the window was told are those of its client area.
    ASSERT_FALSE(host.sizes.empty());
    // The bars are 16 wide here: 416 x 216 outside leaves 400 x 200 for the client.
    EXPECT_EQ(host.sizes.back(), "400,200");
    host.sizes.clear();
    f.view.ShowScrollBar(SB_VERT, FALSE);
    // Hiding the vertical bar gives its width back and reports the new size once. The horizontal
    // bar stays, so the height remains 200, also after the move below.
    EXPECT_EQ(host.sizes, S{"416,200"});
    f.view.MoveWindow(0, 0, 316, 216);
    EXPECT_EQ(host.sizes.back(), "316,200");

    // A damaged table's paper size makes a range, not an overflow.
    host.paperWidth = std::numeric_limits<int>::min();
    DrawingFrame damaged;
    ASSERT_TRUE(damaged.Open(416, 216));
    damaged.view.GetScrollRange(SB_HORZ, &low, &high);
    // Minus the smallest int does not fit in an int, so the low end stops at the largest int. The
    // high end is the paper size itself, which leaves the low end above the high one.
    EXPECT_EQ(low, std::numeric_limits<int>::max());
    EXPECT_EQ(high, std::numeric_limits<int>::min());

    // Without the table's switch the window has no bars and all its area.
    host.bars = false;
    DrawingFrame plain;
    ASSERT_TRUE(plain.Open(416, 216));
    plain.view.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 416, 216));
    EXPECT_FALSE(FindWindowInfo(plain.view)->scrollShown[0]);
}

TEST_F(DrawWndTest, ScrollViewMovesByLinesPagesAndTheReleasedThumb) {
    host.bars = true;
    host.paperWidth = 420;
    host.paperHeight = 297;
    DrawingFrame f;
    ASSERT_TRUE(f.Open(400 + kScrollBarSize, 200 + kScrollBarSize));  // client 400 x 200
    struct Case {
        UINT message;
        UINT code;
        int position;
        double offsetX, offsetY;
        const char* pan;  // null: the view stays
        int thumb;
    };
    // With a 400 x 200 client a line is 1/40 of the side (10 across, 5 down) and a page 1/5 (80
    // and 40). The thumb follows from offset plus step: -30 + 10 = -20 for a line, 12 - 40 = -28
    // for a page up. A released thumb pans by the difference between its position and the offset,
    // so 100 from 12.5 gives 87.5. The end cuts towards zero, -30.7 to -30.
    const Case cases[] = {
        {WM_HSCROLL, SB_LINEDOWN, 0, -30, 12, "pan 10,0", -20},
        {WM_HSCROLL, SB_LINEUP, 0, -30, 12, "pan -10,0", -40},
        {WM_HSCROLL, SB_PAGEDOWN, 0, -30, 12, "pan 80,0", 50},
        {WM_HSCROLL, SB_PAGEUP, 0, -30, 12, "pan -80,0", -110},
        // The thumb released at a negative position moves the view there.
        {WM_HSCROLL, SB_THUMBPOSITION, -250, -30, 12, "pan -220,0", -250},
        {WM_VSCROLL, SB_LINEDOWN, 0, -30, 12, "pan 0,5", 17},
        {WM_VSCROLL, SB_PAGEUP, 0, -30, 12, "pan 0,-40", -28},
        {WM_VSCROLL, SB_THUMBPOSITION, 100, -30, 12.5, "pan 0,87.5", 100},
        // Tracking, top and bottom move nothing; the thumb goes a line on.
        {WM_HSCROLL, SB_THUMBTRACK, 77, -30, 12, nullptr, -20},
        {WM_HSCROLL, SB_TOP, 0, -30, 12, nullptr, -20},
        {WM_VSCROLL, SB_BOTTOM, 0, -30, 12, nullptr, 17},
        // The end puts the thumb at the whole part of the offset.
        {WM_HSCROLL, SB_ENDSCROLL, 0, -30.7, 12, nullptr, -30},
        {WM_VSCROLL, SB_ENDSCROLL, 0, -30, 12.9, nullptr, 12},
        // A view panned beyond the range leaves the thumb at its end.
        {WM_HSCROLL, SB_ENDSCROLL, 0, 1e12, 0, nullptr, 420},
    };
    for (const Case& c : cases) {
        host.offset[0] = c.offsetX;
        host.offset[1] = c.offsetY;
        host.log.clear();
        // No case expects a thumb at 1, so this start value shows both that the scrolled bar was
        // really set and, in the last check of the loop, that the other bar was left alone.
        f.view.SetScrollPos(SB_HORZ, 1);
        f.view.SetScrollPos(SB_VERT, 1);
        // The position travels as a signed 16-bit number.
        f.view.SendMessage(c.message, MAKEWPARAM(static_cast<int>(c.code), c.position));
        const std::string what = std::to_string(c.message) + " code " + std::to_string(c.code);
        EXPECT_EQ(host.log, c.pan != nullptr ? std::vector<std::string>{c.pan} : std::vector<std::string>{})
            << what;
        EXPECT_EQ(f.view.GetScrollPos(c.message == WM_VSCROLL ? SB_VERT : SB_HORZ), c.thumb) << what;
        EXPECT_EQ(f.view.GetScrollPos(c.message == WM_VSCROLL ? SB_HORZ : SB_VERT), 1) << what;
    }
}

TEST_F(DrawWndTest, ZeroWheelDoesNothing) {
    DrawingFrame f;
    ASSERT_TRUE(f.Open(200, 100));
    // A wheel message with delta 0 has no direction, so it must start neither the enlarging nor
    // the reducing command.
    PostMouseInput(f.view, WM_MOUSEWHEEL, 0, POINT{5, 5}, 0);
    DispatchPendingMessages();
    EXPECT_TRUE(host.log.empty());
}

// ---------------------------------------------------------------------------
// Real Qt events on the drawing window's widget.

class DrawWndQtTest : public DrawWndTest {
protected:
    // The order matters: widgets need the QApplication, and the layer has to be in place before
    // Open so that the view gets a widget. CheckMessage then works off what the creation queued,
    // and the log is emptied so that tests see their own input alone.
    void SetUp() override {
        TestApplication();
        DrawWndTest::SetUp();
        layer = std::make_unique<CQtWindowLayer>();
        ASSERT_TRUE(f.Open(300, 200));
        CheckMessage();
        widget = CQtWindowLayer::Widget(f.view);
        ASSERT_NE(widget, nullptr);
        host.log.clear();
    }
    void TearDown() override {
        // The windows are destroyed while the layer that holds their widgets still exists; the
        // base fixture's teardown comes last because it clears the host.
        DestroyAllWindows();
        layer.reset();
        DrawWndTest::TearDown();
    }

    // Events as a user makes them, then the round that delivers them.
    enum Kind { kPress, kRelease, kMove, kDouble };
    struct Event {
        Kind kind;
        Qt::MouseButton button;
        int x, y;
    };
    // Sends the whole sequence first and pumps messages once at the end, so the window handles the
    // events as a queue. A test that needs the state between two events has to call Play twice.
    void Play(const std::vector<Event>& events, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (const Event& e : events) {
            const QPoint p(e.x, e.y);
            switch (e.kind) {
                case kPress: QTest::mousePress(widget, e.button, modifiers, p); break;
                case kRelease: QTest::mouseRelease(widget, e.button, modifiers, p); break;
                case kMove: {
                    // Built by hand because QTest::mouseMove takes no modifiers. The buttons are
                    // those QTest recorded as pressed, so a move after a left press arrives with
                    // flag 1, as in "mouse 512 1 80,60".
                    QMouseEvent move(QEvent::MouseMove, QPointF(p), widget->mapToGlobal(QPointF(p)), Qt::NoButton,
                                     QTestPrivate::qtestMouseButtons, modifiers);
                    QApplication::sendEvent(widget, &move);
                    break;
                }
                case kDouble:
                    // Qt's double click: the second press, then the double-click event.
                    QTest::mousePress(widget, e.button, modifiers, p);
                    QTest::mouseDClick(widget, e.button, modifiers, p);
                    break;
            }
        }
        CheckMessage();
    }
    // The delta is the vertical angle: 120 is one notch away from the user, negative values turn
    // towards the user.
    void Wheel(int delta) {
        QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        CheckMessage();
    }

    std::unique_ptr<CQtWindowLayer> layer;
    DrawingFrame f;
    QWidget* widget = nullptr;
};

constexpr Qt::MouseButton L = Qt::LeftButton;
constexpr Qt::MouseButton R = Qt::RightButton;
constexpr Qt::MouseButton M = Qt::MiddleButton;

// A lone left click is reported at its release but with the press point. When the second button
// goes down while the first is held, command 333 starts and the point of that second press is
// reported at once with flags 3. From then on a left release is reported at its own point, as a
// corner. The mode ends at a right release with the left button up, and that release is not
// reported as a right click.
TEST_F(DrawWndQtTest, MouseSequencesBecomeTheDispatchersCalls) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        S calls;
    };
    const Case cases[] = {
        {"a left click counts at its release, at its press point",
         {{kPress, L, 40, 30}, {kMove, L, 80, 60}, {kRelease, L, 90, 70}},
         {"mouse 512 1 80,60", "mouse 513 0 40,30"}},
        {"a release outside the window still clicks at the press point",
         {{kPress, L, 40, 30}, {kRelease, L, 400, -20}},
         {"mouse 513 0 40,30"}},
        {"left then right: the zoom starts at the right press; the left release is the second corner",
         {{kPress, L, 10, 10}, {kPress, R, 20, 25}, {kRelease, L, 120, 90}, {kRelease, R, 130, 95}},
         {"start 333", "mouse 513 3 20,25", "mouse 513 2 120,90"}},
        {"while the zoom runs another left press starts none and its release is a corner",
         {{kPress, L, 10, 10},
          {kPress, R, 20, 20},
          {kRelease, L, 30, 30},
          {kPress, L, 40, 40},
          {kRelease, L, 50, 50},
          {kRelease, R, 60, 60}},
         {"start 333", "mouse 513 3 20,20", "mouse 513 2 30,30", "mouse 513 2 50,50"}},
        {"right then left: the zoom starts at the left press",
         {{kPress, R, 10, 10}, {kPress, L, 15, 12}, {kRelease, L, 100, 80}, {kRelease, R, 100, 80}},
         {"start 333", "mouse 513 3 15,12", "mouse 513 2 100,80"}},
        {"right released first: the zoom holds until a right release without the left button",
         {{kPress, L, 10, 10},
          {kPress, R, 20, 20},
          {kRelease, R, 30, 30},
          {kPress, R, 35, 35},  // the left still held: no new zoom
          {kRelease, R, 36, 36},
          {kRelease, L, 40, 40},
          {kPress, R, 50, 50},
          {kRelease, R, 50, 50},
          {kPress, L, 60, 60},
          {kRelease, L, 60, 60}},
         {"start 333", "mouse 513 3 20,20", "mouse 513 0 40,40", "mouse 513 0 60,60"}},
        {"a right click counts at its release",
         {{kPress, R, 7, 8}, {kRelease, R, 9, 11}},
         {"mouse 516 0 9,11"}},
        {"a quick left double click is one click",
         {{kPress, L, 12, 7}, {kRelease, L, 12, 7}, {kDouble, L, 12, 7}, {kRelease, L, 12, 7}},
         {"mouse 513 0 12,7"}},
        {"a quick right double click is two clicks",
         {{kPress, R, 12, 7}, {kRelease, R, 12, 7}, {kDouble, R, 12, 7}, {kRelease, R, 12, 7}},
         {"mouse 516 0 12,7", "mouse 516 0 12,7"}},
        {"the middle press anchors the pan; its moves go to the dispatcher",
         {{kPress, M, 50, 40}, {kMove, M, 60, 45}, {kRelease, M, 60, 45}},
         {"anchor 0 50,40", "mouse 512 16 60,45"}},
    };
    for (const Case& c : cases) {
        host.log.clear();
        Play(c.events);
        EXPECT_EQ(host.log, c.calls) << c.name;
        // The input state is static and not reset between cases, so a chord or a held button left
        // over here would change the result of the next case.
        EXPECT_FALSE(CDrawWnd::Input().chordOn) << c.name;
        EXPECT_FALSE(CDrawWnd::Input().lbuttonDown) << c.name;
    }
}

TEST_F(DrawWndQtTest, RightReleaseIsSwallowedOnlyWithAFirstPointOnAFreshScreen) {
    struct Case {
        bool firstPoint, fresh, delivered;
    };
    // Of the four combinations, the release is dropped just when both conditions hold. The 4 in
    // the expected call is the Shift flag, which shows that the keys held reach the host.
    const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        host.firstPoint = c.firstPoint;
        host.fresh = c.fresh;
        host.log.clear();
        Play({{kPress, R, 33, 44}, {kRelease, R, 33, 44}}, Qt::ShiftModifier);
        EXPECT_EQ(host.log, c.delivered ? S{"mouse 516 4 33,44"} : S{}) << c.firstPoint << c.fresh;
    }
}

TEST_F(DrawWndQtTest, MovesOverAnotherWindowAreDragsAndKeysOfTheMoveAreFlags) {
    // Control (8) and Shift (4) add up to the flag value 12. After current is set to false the
    // same kind of move reaches DragIntoWindow instead of OnMouse.
    Play({{kMove, Qt::NoButton, 5, 6}}, Qt::ControlModifier | Qt::ShiftModifier);
    host.current = false;
    Play({{kMove, Qt::NoButton, 7, 8}});
    EXPECT_EQ(host.log, (S{"mouse 512 12 5,6", "drag 0 7,8"}));
}

TEST_F(DrawWndQtTest, MiddlePressShowsThePanCursorUntilTheNextMove) {
    // The release and the move are played separately, so the cursor can be read while the middle
    // button is still down.
    Play({{kPress, M, 50, 40}});
    EXPECT_EQ(GetCursor(), kResourceCursorBase + CDrawWnd::kPanCursor);
    Play({{kRelease, M, 50, 40}, {kMove, Qt::NoButton, 51, 40}});
    EXPECT_EQ(GetCursor(), IDC_ARROW);
}

TEST_F(DrawWndQtTest, WheelTowardsTheUserEnlargesAndAwayReduces) {
    Wheel(-120);
    Wheel(120);
    // A delta of two notches in one event still starts one command: the sign picks the command,
    // and the size does not repeat it.
    Wheel(-240);
    EXPECT_EQ(host.log, (S{"start 329", "start 330", "start 329"}));
}

TEST_F(DrawWndQtTest, NotRubberBandFromAHandlerShowsAtOnceStaysUntilPaintAndGoesWhenDrawnAgain) {
    host.rubberBand = true;
    // Reads the pixels the layer keeps for the window, while the next helper renders the widget
    // itself. Checking both shows that a drawing made outside a paint also reaches what the widget
    // displays.
    auto pixel = [&](int x, int y) { return CQtWindowLayer::WindowPixels(f.view).pixelColor(x, y); };
    auto shown = [&](int x, int y) { return widget->grab().toImage().pixelColor(x, y); };
    const QColor white(Qt::white);
    const QColor black(Qt::black);

    Play({{kMove, Qt::NoButton, 20, 20}});
    EXPECT_EQ(pixel(10, 10), black);
    // Rectangle leaves out its right and bottom edge, so the outline from 10,10 to 60,40 has its
    // last corner pixel at 59,39. The point 30,25 lies inside and stays white.
    EXPECT_EQ(pixel(59, 39), black);
    EXPECT_EQ(pixel(30, 25), white);
    EXPECT_EQ(shown(10, 10), black);
    CheckMessage();  // nothing was invalidated: the band stays
    EXPECT_EQ(pixel(10, 10), black);

    Play({{kMove, Qt::NoButton, 21, 20}});  // drawn again: erased
    EXPECT_EQ(pixel(10, 10), white);
    EXPECT_EQ(shown(10, 10), white);

    Play({{kMove, Qt::NoButton, 22, 20}});
    EXPECT_EQ(pixel(10, 10), black);
    // Even without asking for the background to be erased, the paint restores the white area. The
    // band is therefore lost at a paint, and one more inverting draw would make it visible instead
    // of erasing it.
    f.view.Invalidate(FALSE);
    CheckMessage();  // the paint wipes it
    EXPECT_EQ(pixel(10, 10), white);
    EXPECT_EQ(shown(10, 10), white);
}

// ---------------------------------------------------------------------------
// The scroll bars on the screen.

class DrawWndScrollBarTest : public DrawWndQtTest {
protected:
    // Repeats the steps of the Qt fixture instead of calling its SetUp, because the bars and the
    // paper size must be set after the base setup but before the window is opened. The teardown is
    // inherited.
    void SetUp() override {
        TestApplication();
        DrawWndTest::SetUp();
        host.bars = true;
        host.paperWidth = 420;
        host.paperHeight = 297;
        layer = std::make_unique<CQtWindowLayer>();
        ASSERT_TRUE(f.Open(300, 200));
        CheckMessage();
        widget = CQtWindowLayer::Widget(f.view);
        ASSERT_NE(widget, nullptr);
        for (QScrollBar* bar : widget->findChildren<QScrollBar*>()) {
            (bar->orientation() == Qt::Horizontal ? horizontal : vertical) = bar;
        }
        ASSERT_NE(horizontal, nullptr);
        ASSERT_NE(vertical, nullptr);
        host.log.clear();
    }
    // The centre of a part of the bar, in the bar's coordinates.
    static QPoint Centre(QScrollBar* bar, QStyle::SubControl part) {
        // Asks the bar's own style where the part lies, so the clicks hit it whatever the style's
        // layout is. Range, page step and slider position have to be filled in, as the slider and
        // page areas are computed from them.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    }
    // Drops the position in the high word and keeps message and scroll code, for tests that
    // compare just the order of the codes.
    std::vector<std::pair<UINT, int>> Scrolls() const {
        std::vector<std::pair<UINT, int>> out;
        for (const auto& [message, w] : host.scrolls) {
            out.emplace_back(message, static_cast<int>(LOWORD(w)));
        }
        return out;
    }

    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

TEST_F(DrawWndScrollBarTest, BarsSitAtTheEdgesAndMirrorTheWindowsRangeAndPosition) {
    const int t = kScrollBarSize;
    // While both bars are shown each stops short of the corner they would share. Once the
    // horizontal one is hidden, the vertical bar takes the full height of 200.
    EXPECT_EQ(vertical->geometry(), QRect(300 - t, 0, t, 200 - t));
    EXPECT_EQ(horizontal->geometry(), QRect(0, 200 - t, 300 - t, t));
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(CQtWindowLayer::WindowPixels(f.view).size(), QSize(300 - t, 200 - t));
    EXPECT_EQ(horizontal->minimum(), -420);
    EXPECT_EQ(horizontal->maximum(), 420);
    EXPECT_EQ(vertical->minimum(), -297);
    EXPECT_EQ(vertical->maximum(), 297);
    f.view.SetScrollPos(SB_VERT, -120);
    EXPECT_EQ(vertical->value(), -120);
    f.view.ShowScrollBar(SB_HORZ, FALSE);
    EXPECT_FALSE(horizontal->isVisible());
    EXPECT_EQ(vertical->geometry(), QRect(300 - t, 0, t, 200));
}

TEST_F(DrawWndScrollBarTest, ArrowClickGivesLineDownThenEndAndTheProgramMovesTheThumb) {
    const QPoint arrow = Centre(vertical, QStyle::SC_ScrollBarAddLine);
    QTest::mousePress(vertical, Qt::LeftButton, Qt::NoModifier, arrow);
    EXPECT_EQ(vertical->sliderPosition(), 0);  // the bar alone moves nothing
    QTest::mouseRelease(vertical, Qt::LeftButton, Qt::NoModifier, arrow);
    // The messages are still queued at this point. The thumb moves when the window handles them
    // and sets its position, so the value stays 0 until CheckMessage.
    EXPECT_EQ(vertical->value(), 0);
    CheckMessage();
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<UINT, int>>{{WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_ENDSCROLL}}));
    // A line is 1/40 of the client height.
    EXPECT_EQ(host.log, (S{Format("pan %g,%g", 0, (200 - kScrollBarSize) / 40.0)}));
    // The line is 184 / 40 = 4.6, and the thumb takes the whole part of the offset.
    EXPECT_EQ(vertical->value(), 4);

    host.scrolls.clear();
    const QPoint page = Centre(horizontal, QStyle::SC_ScrollBarSubPage);
    QTest::mouseClick(horizontal, Qt::LeftButton, Qt::NoModifier, page);
    CheckMessage();
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<UINT, int>>{{WM_HSCROLL, SB_PAGEUP}, {WM_HSCROLL, SB_ENDSCROLL}}));
    // The page is 284 / 5 = 56.8 to the left, cut towards zero to -56.
    EXPECT_EQ(horizontal->value(), -56);  // 1/5 of the client width, 284
}

TEST_F(DrawWndScrollBarTest, ThumbDragTracksThenGivesItsSignedPositionAndTheEnd) {
    const QPoint thumb = Centre(horizontal, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(horizontal, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseMove(horizontal, thumb - QPoint(30, 0));
    QTest::mouseMove(horizontal, thumb - QPoint(60, 0));
    QTest::mouseRelease(horizontal, Qt::LeftButton, Qt::NoModifier, thumb - QPoint(60, 0));
    CheckMessage();
    // The checks below reach back to the third message from the end, so at least a track, the
    // position and the end are needed.
    ASSERT_GE(host.scrolls.size(), 3u);
    const auto& scrolls = host.scrolls;
    const size_t n = scrolls.size();
    for (size_t i = 0; i + 2 < n; ++i) EXPECT_EQ(LOWORD(scrolls[i].second), SB_THUMBTRACK);
    EXPECT_EQ(LOWORD(scrolls[n - 2].second), SB_THUMBPOSITION);
    EXPECT_EQ(LOWORD(scrolls[n - 1].second), SB_ENDSCROLL);
    // The position sits in the high word as 16 bits. Without the cast to a signed type, a position
    // left of the middle would read as a large positive number: -100 would come out as 65436.
    const int released = static_cast<int16_t>(HIWORD(scrolls[n - 2].second));
    EXPECT_LT(released, 0);  // left of the middle
    EXPECT_EQ(released, static_cast<int16_t>(HIWORD(scrolls[n - 3].second)));
    // Only the release moved the view, to the released position.
    EXPECT_EQ(host.log, (S{Format("pan %g,%g", released, 0)}));
    EXPECT_EQ(horizontal->value(), released);
    EXPECT_EQ(f.view.GetScrollPos(SB_HORZ), released);
}

}  // namespace
