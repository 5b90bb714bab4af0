/*
 * Drives the Win32-style window layer through real Qt widgets and checks that the two sides agree.
 * A typical test creates a CTestWnd, provokes it with Qt events, posted messages or timers, lets
 * CheckMessage or another pump deliver what is pending, and then compares the window's log, its
 * paint count or its pixels. The fixture holds one layer per test, made once the QApplication
 * exists. Order matters throughout: without a pump, posted messages and timers stay undelivered,
 * and several tests rely on that to show that no handler ran too early.
 */
#include "platform/qt_window_layer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

constexpr UINT kNote = WM_USER + 1;
constexpr UINT kRunModal = WM_USER + 2;

QApplication& App() { return TestApplication(); }

class CTestWnd : public CWnd {
public:
    // Handlers append in the order they run, so comparing the whole vector checks order and number
    // as well as content. Paints are counted apart, so that a repaint does not disturb these
    // comparisons.
    std::vector<std::string> log;
    int paints = 0;
    // When set, the next timer ends the running modal loop with the timer's id as its result.
    bool endModalOnTimer = false;

    // Writes flags in decimal and the point in client coordinates: a left press at (12, 7) with
    // MK_LBUTTON (1) gives "ldown 1 12,7".
    void Mouse(const char* what, UINT flags, CPoint p) {
        log.push_back(std::string(what) + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                      std::to_string(p.y));
    }
    void OnLButtonDown(UINT f, CPoint p) { Mouse("ldown", f, p); }
    void OnLButtonUp(UINT f, CPoint p) { Mouse("lup", f, p); }
    void OnLButtonDblClk(UINT f, CPoint p) { Mouse("ldbl", f, p); }
    void OnRButtonUp(UINT f, CPoint p) { Mouse("rup", f, p); }
    BOOL OnMouseWheel(UINT f, short delta, CPoint) {
        log.push_back("wheel " + std::to_string(f) + " " + std::to_string(delta));
        return TRUE;
    }
    void OnPaint() {
        // Needed although nothing is drawn: constructing a CPaintDC is what validates the update
        // region in Win32. Without it the window stays invalid and WM_PAINT keeps coming.
        CPaintDC dc(this);
        ++paints;
    }
    void OnTimer(UINT id) {
        log.push_back("timer " + std::to_string(id));
        if (endModalOnTimer) EndModalLoop(static_cast<int>(id));
    }
    LRESULT OnNote(WPARAM w, LPARAM) {
        log.push_back("note " + std::to_string(w));
        return 0;
    }
    LRESULT OnRunModal(WPARAM, LPARAM) {
        // The entry is added only after the nested loop has returned, so whatever ran inside that
        // loop stands before "modal" in the log.
        log.push_back("modal " + std::to_string(RunModalLoop()));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_MESSAGE(kNote, OnNote)
    ON_MESSAGE(kRunModal, OnRunModal)
END_MESSAGE_MAP()

class QtWindowLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt widgets need a living QApplication, so it comes before the layer.
        App();
        layer = std::make_unique<CQtWindowLayer>();
    }
    // Runs after the test body's locals are destroyed, so windows on its stack go while the layer
    // still exists.
    void TearDown() override { layer.reset(); }

    // A shown top-level window of the class, painted once.
    void Open(CTestWnd& wnd, UINT classStyle = 0) {
        CBrush white(RGB(255, 255, 255));
        const char* cls = AfxRegisterWndClass(classStyle, IDC_ARROW, &white);
        // The title is multibyte text, two bytes to a character. The rubber-band test expects the
        // widget to carry it as Unicode.
        ASSERT_TRUE(wnd.Create(cls, "\x83\x65\x83\x58\x83\x67", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 200, 100), nullptr, 0));
        CheckMessage();
        // Tests that count paints start from this 1.
        ASSERT_EQ(wnd.paints, 1);
    }
    // Reads a pixel from a grab of the widget, which does not count as a paint of the window. The
    // channels are repacked because COLORREF keeps red in the low byte and QRgb in the third:
    // RGB(20, 130, 220) is 0x00DC8214 here and 0xFF1482DC in Qt.
    static COLORREF Shown(HWND window, int x, int y) {
        const QImage shot = CQtWindowLayer::Widget(window)->grab().toImage();
        const QRgb c = shot.pixel(x, y);
        return RGB(static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qBlue(c)));
    }

    std::unique_ptr<CQtWindowLayer> layer;
};

// A window whose paint drew nothing shows its class's background, red,
// green and blue each in their place, however much of it is shown.
TEST_F(QtWindowLayerTest, AWindowNothingDrewOnShowsItsBackground) {
    CTestWnd wnd;
    // Three different channel values, so that swapped red and blue would show; a grey would hide
    // it.
    CBrush teal(RGB(20, 130, 220));
    const char* cls = AfxRegisterWndClass(0, IDC_ARROW, &teal);
    ASSERT_TRUE(wnd.Create(cls, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CheckMessage();
    ASSERT_EQ(wnd.paints, 1);
    for (const POINT at : {POINT{0, 0}, POINT{120, 50}}) EXPECT_EQ(Shown(wnd, at.x, at.y), RGB(20, 130, 220));
    CClientDC dc(&wnd);
    // Drawn outside a paint: only this point may change, and the background must stay elsewhere.
    dc.SetPixel(5, 5, RGB(255, 0, 0));
    EXPECT_EQ(Shown(wnd, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Shown(wnd, 120, 50), RGB(20, 130, 220));
}

TEST_F(QtWindowLayerTest, NotRubberBandIsShownAtOnceStaysUntilPaintAndIsErasedByRedrawing) {
    CTestWnd wnd;
    Open(wnd);
    EXPECT_EQ(CQtWindowLayer::Widget(wnd)->windowTitle(), QString::fromStdU16String(u"テスト"));
    // R2_NOT inverts what is already there, whatever the pen's colour, so a second identical call
    // restores the pixels. The null brush leaves the inside alone, which is why (30, 25) stays
    // white.
    auto band = [&] {
        CClientDC dc(&wnd);
        dc.SetROP2(R2_NOT);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(10, 10, 50, 40);
    };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    band();
    EXPECT_EQ(Shown(wnd, 10, 10), black);  // at once, no paint needed
    EXPECT_EQ(Shown(wnd, 30, 25), white);
    CheckMessage();
    EXPECT_EQ(wnd.paints, 1);  // nothing invalid: it stays
    // Rectangle leaves out its right and bottom edges: for 10, 10, 50, 40 the last column drawn is
    // 49 and the last row 39.
    EXPECT_EQ(Shown(wnd, 49, 39), black);

    wnd.Invalidate();
    CheckMessage();
    EXPECT_EQ(wnd.paints, 2);
    EXPECT_EQ(Shown(wnd, 10, 10), white);  // the paint wiped it

    band();
    EXPECT_EQ(Shown(wnd, 10, 10), black);
    band();
    EXPECT_EQ(Shown(wnd, 10, 10), white);  // drawn again: erased
    // The third call since the repaint, an odd number, so the band is visible in the saved file.
    band();
    const std::string png = ::testing::TempDir() + "wnd_band.png";
    ASSERT_TRUE(CQtWindowLayer::SaveWindowPng(wnd, png));
    const QImage saved(QString::fromStdString(png));
    EXPECT_EQ(saved.size(), QSize(200, 100));
    EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(saved.pixelColor(30, 25), QColor(Qt::white));
}

TEST_F(QtWindowLayerTest, QtMouseEventsBecomeWin32Messages) {
    struct Case {
        UINT classStyle;
        std::vector<std::string> doubleClick;
    };
    const Case cases[] = {
        // Without CS_DBLCLKS the second press is a press.
        {0, {"ldown 1 12,7", "lup 0 12,7", "ldown 1 12,7", "lup 0 12,7"}},
        {CS_DBLCLKS, {"ldown 1 12,7", "lup 0 12,7", "ldbl 1 12,7", "lup 0 12,7"}},
    };
    for (const Case& c : cases) {
        CTestWnd wnd;
        // CS_DBLCLKS belongs to the window class, not to a single window, so each case opens a
        // window of its own.
        Open(wnd, c.classStyle);
        QWidget* widget = CQtWindowLayer::Widget(wnd);
        // As Qt delivers a double click: the second press, then the double click.
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
        // This and the press before it must give one message between them: five calls here, four
        // entries expected in the log.
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
        CheckMessage();
        EXPECT_EQ(wnd.log, c.doubleClick) << c.classStyle;
        wnd.log.clear();

        // Shift (4) and Control (8) make the 12 in the log. The press leaves no entry, since the
        // message map has only the button's release.
        QTest::mouseClick(widget, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 90));
        // The second delta is the angle: 120 units are one wheel notch in Qt as in Win32, so -120
        // passes through unchanged.
        QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        CheckMessage();
        EXPECT_EQ(wnd.log, (std::vector<std::string>{"rup 12 3,90", "wheel 0 -120"}));
        wnd.DestroyWindow();
    }
}

TEST_F(QtWindowLayerTest, TimerFiresInsideAModalPumpAndNotDuringSleep) {
    CTestWnd wnd;
    Open(wnd);
    wnd.SetTimer(3, 10);
    // Four periods of the 10 ms timer pass with no loop running. The CheckMessage below then
    // delivers a single "timer 3": missed periods do not pile up.
    Sleep(40);
    EXPECT_TRUE(wnd.log.empty());
    CheckMessage();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"timer 3"}));

    wnd.log.clear();
    wnd.endModalOnTimer = true;
    // CheckMessage starts the modal handler first. The note posted after it is delivered by the
    // nested loop, then the timer ends that loop with 3, and only then does the handler log "modal
    // 3".
    wnd.PostMessage(kRunModal);
    wnd.PostMessage(kNote, 1);
    CheckMessage();  // the handler's modal loop runs on the Qt loop until the timer ends it
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"note 1", "timer 3", "modal 3"}));
}

// A click where two children overlap, as the window system hands it to
// the top-level window: the child on top has it, unless that child takes
// no input (WS_EX_TRANSPARENT); then the child below has it, at its own
// point.
TEST_F(QtWindowLayerTest, AClickGoesThroughAChildThatTakesNoInputToTheChildBelow) {
    struct Case {
        DWORD overStyle;
        std::vector<std::string> below, over;
    };
    // The upper child lies at (20, 10), so a click at (50, 30) in the top window is (30, 20) for
    // it. The lower child lies at (0, 0) and gets (50, 30) as it is.
    const Case cases[] = {
        {0, {}, {"ldown 1 30,20", "lup 0 30,20"}},
        {WS_EX_TRANSPARENT, {"ldown 1 50,30", "lup 0 50,30"}, {}},
    };
    for (const Case& c : cases) {
        // The parent is declared first and so destroyed last, after both children.
        CTestWnd top, below, over;
        Open(top);
        ASSERT_TRUE(below.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &top, 1));
        ASSERT_TRUE(over.CreateEx(c.overStyle, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 10, 120, 60), &top, 2));
        CheckMessage();
        QWindow* window = CQtWindowLayer::Widget(top)->windowHandle();
        ASSERT_NE(window, nullptr);
        // Sent to the QWindow rather than to a widget, so that the choice of the child is part of
        // what is tested.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
        CheckMessage();
        EXPECT_EQ(below.log, c.below) << c.overStyle;
        EXPECT_EQ(over.log, c.over) << c.overStyle;
    }
}

// Before a long work on the loop's thread: a window just shown reaches the
// screen with what was painted into it, and no handler runs meanwhile (a
// message posted before waits for the loop).
TEST_F(QtWindowLayerTest, ShowOnScreenNowPutsAShownWindowOnTheScreenWithoutRunningHandlers) {
    CTestWnd wnd;
    CBrush white(RGB(255, 255, 255));
    ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(0, IDC_ARROW, &white), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(0, 0, 200, 100), nullptr, 0));
    // Sends WM_PAINT directly. Pumping instead would run the loop, which this test must avoid
    // until ShowOnScreenNow has been checked.
    wnd.UpdateWindow();
    {
        CClientDC dc(&wnd);
        const CRect block(10, 10, 50, 40);
        dc.FillSolidRect(&block, RGB(0, 0, 0));
    }
    wnd.PostMessage(kNote, 1);
    QWidget* widget = CQtWindowLayer::Widget(wnd);
    ASSERT_NE(widget->windowHandle(), nullptr);
    EXPECT_FALSE(widget->windowHandle()->isExposed());

    ShowOnScreenNow();
    EXPECT_TRUE(widget->windowHandle()->isExposed());
    // Taken from the screen on purpose: a grab of the widget paints it afresh and would look right
    // even if nothing had been presented.
    const QImage screen = widget->screen()->grabWindow(widget->winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen.pixelColor(20, 20), QColor(Qt::black));
    EXPECT_EQ(screen.pixelColor(100, 60), QColor(Qt::white));
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_TRUE(wnd.log.empty()) << "a handler ran";

    // The note was only held back, not lost: the first pump delivers it.
    CheckMessage();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"note 1"}));
}

// A watched descriptor wakes the Qt loop, which runs its handler.
TEST_F(QtWindowLayerTest, WatchedDescriptorWakesTheLoop) {
    CTestWnd wnd;
    Open(wnd);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    WatchDescriptor(fds[0], [&] {
        char byte = 0;
        // Reading the byte empties the pipe; left unread, it would keep the descriptor readable.
        if (read(fds[0], &byte, 1) == 1) wnd.PostMessage(kNote, static_cast<WPARAM>(byte));
    });
    // Written from a timer, so that the byte arrives while the loop below is already waiting. The
    // "!" is there because a bare cast to void does not silence GCC's unused-result warning.
    QTimer::singleShot(20, [&] { (void)!write(fds[1], "\x04", 1); });
    EXPECT_TRUE(PumpMessagesUntil([&] { return !wnd.log.empty(); }));
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"note 4"}));
    // Stops the watch before the close, since the system may give a closed descriptor's number to
    // another file.
    UnwatchDescriptor(fds[0]);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(QtWindowLayerTest, RunLoopDeliversPostedMessagesInOrderUntilTheMainWindowCloses) {
    CWinApp app("test");
    // On the heap and deleted by the test: the object must outlive its window, because its log and
    // handle are read after the window has closed.
    auto* main = new CTestWnd;
    Open(*main);
    app.m_pMainWnd = main;
    for (int i = 1; i <= 3; ++i) main->PostMessage(kNote, static_cast<WPARAM>(i));
    // The close box of the window system.
    CQtWindowLayer::Widget(*main)->close();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(main->log, (std::vector<std::string>{"note 1", "note 2", "note 3"}));
    EXPECT_EQ(main->m_hWnd, kNoWindow);
    delete main;
}

TEST_F(QtWindowLayerTest, MessageBoxIsAQtDialogThatPumpsMessages) {
    CTestWnd wnd;
    Open(wnd);
    wnd.PostMessage(kNote, 8);
    // MessageBox blocks until it is answered, so the click has to come from a timer that fires
    // inside the box's own loop.
    QTimer::singleShot(50, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageBox(wnd, "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9", nullptr, MB_YESNO), IDNO);
    // Nothing pumps after the box closes, so the note must have been delivered while it was open.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"note 8"}));
}

// A quit while a question is open (a termination signal arriving) answers
// it as its Esc would, so that the quit goes on through every loop.
TEST_F(QtWindowLayerTest, AQuitAnswersAnOpenMessageBoxAsItsEscape) {
    // The expected answer is Cancel where the box has one, No for a yes/no box, and OK where that
    // is the only button.
    for (const auto& [type, escape] : {std::pair<UINT, int>{MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_OK, IDOK}}) {
        CTestWnd wnd;
        Open(wnd);
        QTimer::singleShot(50, [] { PostQuitMessage(3); });
        EXPECT_EQ(MessageBox(wnd, "question", nullptr, type), escape) << type;
        EXPECT_TRUE(QuitPosted());
        // The condition never holds, so only the pending quit can end this pump, and it does so
        // with false.
        EXPECT_FALSE(PumpMessagesUntil([] { return false; })) << "the quit stays for the loops outside";
        // The end of the run, which lets the quit go.
        DestroyAllWindows();
        EXPECT_FALSE(QuitPosted());
    }
}

}  // namespace

// A present leaves the scroll bars to paint themselves: what the screen shows
// must still equal the window and its bars painted afresh, after the window's
// pixels changed under the bars and after a bar moved.
TEST_F(QtWindowLayerTest, ThePresentedWindowWithScrollBarsEqualsAFreshPaintOfIt) {
    CTestWnd wnd;
    Open(wnd);
    ShowScrollBar(wnd, SB_BOTH, TRUE);
    SetScrollRange(wnd, SB_HORZ, -100, 100, TRUE);
    SetScrollRange(wnd, SB_VERT, -100, 100, TRUE);
    CheckMessage();
    QWidget* client = CQtWindowLayer::Widget(wnd);
    int bars = 0;
    // Hidden bars may also be among the children, so only the visible ones count.
    for (const QScrollBar* bar : client->findChildren<QScrollBar*>()) bars += bar->isVisible() ? 1 : 0;
    ASSERT_EQ(bars, 2);
    QWidget* top = client->window();
    // Cuts the client's part out of the screen's picture of the top-level window. Both this and
    // the fresh paint are converted to RGB32, because QImage does not treat images of different
    // formats as equal.
    auto onScreen = [&] {
        const QImage screen = top->screen()->grabWindow(top->winId()).toImage();
        return screen.copy(QRect(client->mapTo(top, QPoint(0, 0)), client->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    auto fresh = [&] { return client->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // The whole widget, the strips under the bars included, so that each fill changes pixels the
    // bars cover.
    const CRect all(0, 0, client->width(), client->height());
    // The second step keeps the fill and moves only the bars, from 0 to 60; the third changes both
    // at once.
    const struct {
        const char* what;
        COLORREF fill;
        int position;
    } steps[] = {{"black under the bars", RGB(0, 0, 0), 0},
                 {"a bar moved", RGB(0, 0, 0), 60},
                 {"red under moved bars", RGB(200, 0, 0), -30}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SetScrollPos(wnd, SB_HORZ, step.position, TRUE);
        SetScrollPos(wnd, SB_VERT, step.position, TRUE);
        {
            CClientDC dc(&wnd);
            dc.FillSolidRect(&all, step.fill);
        }
        CheckMessage();
        const QImage shown = onScreen();
        ASSERT_FALSE(shown.isNull());
        // Checks the fill away from the bars first; two pictures that were equally out of date
        // would otherwise pass the comparison below.
        EXPECT_EQ(shown.pixelColor(5, 5), QColor(GetRValue(step.fill), GetGValue(step.fill), GetBValue(step.fill)));
        EXPECT_TRUE(shown == fresh()) << "the screen differs from a fresh paint of the window";
    }
}
