// The guide's message window on the Qt layer (offscreen): made hidden in its
// window, shown beside the cursor and inside the client area, hidden by the
// owner's leave, focus loss and clicks, moved to an activated window; and
// the signs taken off the owner window only while they are on it.
#include <gtest/gtest.h>

#include <cstring>

#include "navigate/navigate.h"
#include "qt_test_app.h"
#include "viewset/viewset.h"

namespace {

// A drawing window: every message it or a child gets passes the guide.
class COwner : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        CNavigate::OnDemmand(msg);
        return CWnd::PreTranslateMessage(msg);
    }
};

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        layer = std::make_unique<CQtWindowLayer>();
        CNavigate::buf_navi = MSG_NAVI{};
        CDisplayList::sgn_navi = SGN_NAVI{};
        ASSERT_TRUE(owner.Create(nullptr, "drawing", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        Pump();
    }
    void TearDown() override {
        CNavigate::buf_navi = MSG_NAVI{};
        CDisplayList::sgn_navi = SGN_NAVI{};
        other.DestroyWindow();
        owner.DestroyWindow();
        layer.reset();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static MSG_NAVI Text(int x, int y, const char* text) {
        MSG_NAVI m{};
        m.x = x;
        m.y = y;
        std::strcpy(m.text, text);
        return m;
    }
    static RECT TipRect() {
        RECT r{};
        CWnd::FromHandle(CNavigate::MessageWindow())->GetWindowRect(&r);
        POINT origin{0, 0};
        ClientToScreen(CNavigate::OwnerWindow(), &origin);
        return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }
    static bool Shown() {
        CWnd* tip = CWnd::FromHandle(CNavigate::MessageWindow());
        return tip != nullptr && tip->IsWindowVisible() != FALSE;
    }

    std::unique_ptr<CQtWindowLayer> layer;
    COwner owner;
    CWnd other;
};

TEST_F(MessageTest, ShownBesideTheCursorInsideTheWindow) {
    ASSERT_EQ(CNavigate::Create(&owner, 1), 1);
    const HWND tip = CNavigate::MessageWindow();
    ASSERT_NE(tip, kNoWindow);
    EXPECT_EQ(GetParent(tip), owner.m_hWnd);
    EXPECT_FALSE(Shown());

    MSG_NAVI m = Text(100, 80, "端点");
    ASSERT_EQ(CNavigate::PrtMessage(&m), 1);
    Pump();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(CQtWindowLayer::Widget(tip)->isVisible());
    char text[32] = {};
    CWnd::FromHandle(tip)->GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "端点");
    RECT r = TipRect();
    EXPECT_GT(r.left, 100);
    EXPECT_GT(r.top, 80);
    EXPECT_GT(r.right - r.left, 10);

    // At the lower right corner it turns to the cursor's other side.
    m = Text(295, 195, "中心点");
    ASSERT_EQ(CNavigate::PrtMessage(&m), 1);
    r = TipRect();
    EXPECT_LE(r.right, 295);
    EXPECT_LE(r.bottom, 195);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);

    // buf_navi by default; an empty text hides.
    CNavigate::buf_navi = Text(10, 10, "点");
    EXPECT_EQ(CNavigate::PrtMessage(), 1);
    m = Text(10, 10, "");
    EXPECT_EQ(CNavigate::PrtMessage(&m), 0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(CNavigate::PrtMessage(), 1);
    EXPECT_EQ(CNavigate::UnPrtMessage(), 1);
    EXPECT_FALSE(Shown());
}

TEST_F(MessageTest, HiddenOnLeaveFocusLossAndClicks) {
    ASSERT_EQ(CNavigate::Create(&owner, 1), 1);
    const MSG_NAVI m = Text(50, 50, "交点");
    struct Case {
        const char* what;
        HWND window;
        UINT message;
        bool hides;
    };
    const Case cases[] = {
        {"move in the owner", owner.m_hWnd, WM_MOUSEMOVE, false},
        {"paint", owner.m_hWnd, WM_PAINT, false},
        {"leave", owner.m_hWnd, WM_MOUSELEAVE, true},
        {"move over the tip", CNavigate::MessageWindow(), WM_MOUSEMOVE, true},
        {"focus loss", owner.m_hWnd, WM_KILLFOCUS, true},
        {"left press", owner.m_hWnd, WM_LBUTTONDOWN, true},
        {"right press", owner.m_hWnd, WM_RBUTTONDOWN, true},
        {"middle press", owner.m_hWnd, WM_MBUTTONDOWN, true},
        {"double click", owner.m_hWnd, WM_LBUTTONDBLCLK, true},
        {"move over another window", kNoWindow + 12345, WM_MOUSEMOVE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CNavigate::PrtMessage(&m), 1);
        MSG msg{};
        msg.hwnd = c.window;
        msg.message = c.message;
        EXPECT_EQ(CNavigate::OnDemmand(&msg), c.hides ? 1 : 0);
        EXPECT_EQ(Shown(), !c.hides);
    }
    EXPECT_EQ(CNavigate::OnDemmand(nullptr), 0);
}

TEST_F(MessageTest, HiddenWhenThePointerLeavesTheWindow) {
    ASSERT_EQ(CNavigate::Create(&owner, 1), 1);
    const MSG_NAVI m = Text(50, 50, "端点");
    ASSERT_EQ(CNavigate::PrtMessage(&m), 1);
    Pump();
    ASSERT_TRUE(Shown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(CQtWindowLayer::Widget(owner.m_hWnd), &leave);
    Pump();
    EXPECT_FALSE(Shown());
}

TEST_F(MessageTest, MovesToTheActivatedWindow) {
    ASSERT_TRUE(other.Create(nullptr, "second", WS_OVERLAPPED | WS_VISIBLE, CRect(320, 0, 520, 150), nullptr, 0));
    ASSERT_EQ(CNavigate::Create(&owner, 1), 1);
    const MSG_NAVI m = Text(20, 20, "中点");
    ASSERT_EQ(CNavigate::PrtMessage(&m), 1);
    ASSERT_EQ(CNavigate::Create(&other, 0), 1);
    EXPECT_EQ(CNavigate::OwnerWindow(), other.m_hWnd);
    EXPECT_EQ(GetParent(CNavigate::MessageWindow()), other.m_hWnd);
    EXPECT_FALSE(Shown());
    ASSERT_EQ(CNavigate::PrtMessage(&m), 1);
    EXPECT_TRUE(Shown());
    // A window that is gone is refused and changes nothing.
    CWnd never;
    EXPECT_EQ(CNavigate::Create(&never, 1), 0);
    EXPECT_EQ(CNavigate::Create(nullptr, 0), 0);
    EXPECT_EQ(CNavigate::OwnerWindow(), other.m_hWnd);
    // When the owner is destroyed the tip goes with it.
    other.DestroyWindow();
    EXPECT_EQ(CNavigate::MessageWindow(), kNoWindow);
    EXPECT_EQ(CNavigate::PrtMessage(&m), 0);
}

TEST_F(MessageTest, SignsAreTakenOffTheOwnerOnlyWhileShown) {
    ASSERT_EQ(CNavigate::Create(&owner, 1), 1);
    Pump();
    const QImage before = CQtWindowLayer::WindowPixels(owner.m_hWnd);
    {
        CClientDC dc(&owner);
        dc.SetROP2(R2_NOT);
        CNavigate::buf_navi.found = 1;
        CNavigate::buf_navi.fresh = 1;
        CNavigate::buf_navi.point = DPT{60, 40};
        ASSERT_EQ(CNavigate::PrtSign(&dc), 1);
        ASSERT_EQ(CNavigate::PrtSign(&dc, POINT{90, 70}), 1);
    }
    EXPECT_NE(CQtWindowLayer::WindowPixels(owner.m_hWnd), before);
    EXPECT_EQ(CNavigate::UnPrtSign(), 1);
    // The cross goes wherever it is shown, whatever point the caller kept.
    EXPECT_EQ(CNavigate::UnPrtSign(POINT{80, 70}), 1);
    EXPECT_EQ(CQtWindowLayer::WindowPixels(owner.m_hWnd), before);
    // Taken off once: a second removal draws nothing back.
    EXPECT_EQ(CNavigate::UnPrtSign(), 0);
    EXPECT_EQ(CNavigate::UnPrtSign(POINT{90, 70}), 0);
    EXPECT_EQ(CQtWindowLayer::WindowPixels(owner.m_hWnd), before);
}

}  // namespace
