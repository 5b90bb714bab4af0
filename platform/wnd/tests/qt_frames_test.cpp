#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/menu.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "qt_test_app.h"

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class CChild : public CMDIChildWnd {
public:
    explicit CChild(std::string n) : name(std::move(n)) {}
    std::string name;
    CWnd view;

    int OnCreate(LPCREATESTRUCT cs) {
        if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
        return view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    void OnMDIActivate(BOOL active, CWnd* gained, CWnd* lost) {
        Log().push_back(name + (active ? " on " : " off ") + NameOf(gained) + " " + NameOf(lost));
    }
    static std::string NameOf(CWnd* wnd) {
        auto* child = dynamic_cast<CChild*>(wnd);
        return child != nullptr ? child->name : "-";
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChild, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

class CMain : public CMDIFrameWnd {
public:
    std::vector<std::string> dropped;
    void OnDropFiles(HDROP drop) {
        char path[360];
        for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
            if (DragQueryFile(drop, i, path, sizeof(path)) > 0) dropped.push_back(path);
        }
        DragFinish(drop);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMain, CMDIFrameWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

class QtFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        layer = std::make_unique<CQtWindowLayer>();
        Log().clear();
        ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)));
        for (CChild* c : {&a, &b}) {
            ASSERT_TRUE(c->Create(nullptr, c->name.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 200, 150), &main));
        }
        Pump();
        Log().clear();
    }
    void TearDown() override { layer.reset(); }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static QMdiSubWindow* Sub(const CWnd& child) {
        return qobject_cast<QMdiSubWindow*>(CQtWindowLayer::OuterWidget(child.m_hWnd));
    }
    QMdiArea* Area() { return qobject_cast<QMdiArea*>(CQtWindowLayer::OuterWidget(main.m_hWndMDIClient)); }
    // A child's client area as the layer has it and as the area shows it.
    static QRect LayerRect(const CWnd& child) {
        const RECT r = FindWindowInfo(child.m_hWnd)->rect;
        return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    QRect ShownRect(const CWnd& child) {
        QWidget* client = CQtWindowLayer::Widget(child.m_hWnd);
        return QRect(client->mapTo(Area()->viewport(), QPoint(0, 0)), client->size());
    }

    std::unique_ptr<CQtWindowLayer> layer;
    CMain main;
    CChild a{"A"}, b{"B"};
};

TEST_F(QtFramesTest, FramesAreAMainWindowWithAnMdiAreaWhoseSubWindowsHoldTheChildFrames) {
    EXPECT_NE(qobject_cast<QMainWindow*>(CQtWindowLayer::OuterWidget(main.m_hWnd)), nullptr);
    ASSERT_NE(Area(), nullptr);
    ASSERT_NE(Sub(a), nullptr);
    EXPECT_EQ(Sub(a)->mdiArea(), Area());
    EXPECT_EQ(Sub(a)->widget(), CQtWindowLayer::Widget(a.m_hWnd));
    EXPECT_EQ(Area()->activeSubWindow(), Sub(b));
    // The layer's tiling shows: each child's client where the layer has it.
    main.MDITile(MDITILE_VERTICAL);
    Pump();
    for (CChild* c : {&a, &b}) {
        const RECT r = FindWindowInfo(c->m_hWnd)->rect;
        QWidget* client = CQtWindowLayer::Widget(c->m_hWnd);
        EXPECT_EQ(client->size(), QSize(r.right - r.left, r.bottom - r.top)) << c->name;
        EXPECT_EQ(client->mapTo(Area()->viewport(), QPoint(0, 0)), QPoint(r.left, r.top)) << c->name;
    }
    // A child made maximised is maximised in the area, and the layer knows its size.
    CChild c("C");
    ASSERT_TRUE(c.Create(nullptr, "C", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, CFrameWnd::rectDefault,
                         &main));
    Pump();
    EXPECT_TRUE(Sub(c)->isMaximized());
    const RECT r = FindWindowInfo(c.m_hWnd)->rect;
    EXPECT_EQ(CQtWindowLayer::Widget(c.m_hWnd)->size(), QSize(r.right - r.left, r.bottom - r.top));
    RECT view{0, 0, 0, 0};
    c.view.GetClientRect(&view);
    EXPECT_EQ(QSize(view.right, view.bottom), QSize(r.right - r.left, r.bottom - r.top));
    // One made without WS_MAXIMIZE beside it comes up normal, and so does C.
    CChild d("D");
    ASSERT_TRUE(d.Create(nullptr, "D", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, &main));
    Pump();
    EXPECT_FALSE(Sub(d)->isMaximized());
    EXPECT_FALSE(Sub(c)->isMaximized());
    EXPECT_EQ(Area()->activeSubWindow(), Sub(d));
}

TEST_F(QtFramesTest, AChildFrameFillsItsPlaceWithItsTitleBarAboveItsClient) {
    // B was made at the area's corner, 200 x 150: the whole sub-window takes
    // that place, and the client area the layer knows lies inside it.
    QMdiSubWindow* sub = Sub(b);
    QWidget* client = CQtWindowLayer::Widget(b.m_hWnd);
    EXPECT_EQ(sub->geometry(), QRect(0, 0, 200, 150));
    const int titleBar = client->y();
    EXPECT_GT(titleBar, 0);
    EXPECT_TRUE(sub->rect().contains(client->geometry()));
    EXPECT_EQ(LayerRect(b), ShownRect(b));
    b.SetWindowText("\x90\x56\x8B\x4B 1");  // 新規 1
    Pump();
    EXPECT_EQ(sub->windowTitle(), QString::fromUtf16(u"\u65B0\u898F 1"));
    // A byte CP932 does not define takes one place; the rest of the title stays.
    b.SetWindowText("/d/\x90\x7D\xFD.zem");  // 図, then 0xFD
    Pump();
    EXPECT_EQ(sub->windowTitle(), QString::fromUtf16(u"/d/\u56F3\uFFFD.zem"));
    // The area shows the title bar: above the client, and not the client's white.
    const QImage shot = Area()->viewport()->grab().toImage();
    const QRect shown = ShownRect(b);
    const QPoint title(shown.center().x(), shown.top() - titleBar / 2);
    ASSERT_TRUE(shot.rect().contains(title));
    EXPECT_NE(shot.pixel(title), shot.pixel(shown.center()));
    // The user's moving and resizing still report the client area.
    sub->setGeometry(QRect(50, 60, 260, 200));
    Pump();
    EXPECT_EQ(LayerRect(b), ShownRect(b));
    EXPECT_EQ(LayerRect(b).topLeft(), QPoint(50, 60) + client->pos());
    // A restored child goes back to the client area it had, under its title bar.
    b.MDIMaximize();
    Pump();
    b.MDIRestore();
    Pump();
    EXPECT_EQ(sub->geometry(), QRect(50, 60, 260, 200));
    EXPECT_EQ(LayerRect(b), ShownRect(b));
}

TEST_F(QtFramesTest, ActivatingThroughQtTellsBothFramesAndTheLayersActivationShowsInQt) {
    // The user clicks into A.
    QWidget* top = CQtWindowLayer::OuterWidget(main.m_hWnd);
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::mouseClick(CQtWindowLayer::Widget(a.view.m_hWnd), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    Pump();
    EXPECT_EQ(Log(), (std::vector<std::string>{"B off A B", "A on A B"}));
    EXPECT_EQ(main.MDIGetActive(), &a);
    // The program brings B forward: Qt follows and reports nothing back.
    Log().clear();
    main.MDIActivate(&b);
    Pump();
    EXPECT_EQ(Area()->activeSubWindow(), Sub(b));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A off B A", "B on B A"}));
}

TEST_F(QtFramesTest, TheUsersResizeAndCloseOfASubWindowReachTheChildFrame) {
    Sub(a)->resize(Sub(a)->size() + QSize(40, 30));
    Pump();
    QWidget* client = CQtWindowLayer::Widget(a.m_hWnd);
    RECT view{0, 0, 0, 0};
    a.view.GetClientRect(&view);
    EXPECT_EQ(QSize(view.right, view.bottom), client->size());
    Sub(b)->close();  // WM_CLOSE, whose default destroys it; A comes forward once
    Log().clear();
    Pump();
    EXPECT_FALSE(IsWindow(b.m_hWnd));
    EXPECT_EQ(main.MDIGetActive(), &a);
    EXPECT_EQ(Log(), (std::vector<std::string>{"A on A -"}));
    EXPECT_EQ(Area()->activeSubWindow(), Sub(a));
    // Minimising is told to the child as WM_SIZE.
    Sub(a)->showMinimized();
    Pump();
    EXPECT_TRUE(main.GetMDIClient()->IsIconic(a.m_hWnd));
}

TEST_F(QtFramesTest, FilesDroppedOnAChildsViewReachTheMainFrameInCp932) {
    main.DragAcceptFiles(TRUE);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromUtf8("/tmp/\xE5\x9B\xB3\xE9\x9D\xA2.zmd")),
                  QUrl(QStringLiteral("https://example.com/x.zmd"))});
    QWidget* view = CQtWindowLayer::Widget(a.view.m_hWnd);
    // Qt delivers a drop only to the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
    Pump();
    EXPECT_EQ(main.dropped, (std::vector<std::string>{"/tmp/\x90\x7d\x96\xca.zmd"}));
    EXPECT_EQ(PendingDrops(), 0u);
    // Without a window that takes files the drag is refused.
    main.DragAcceptFiles(FALSE);
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// A maximised child, however it came to be so, gives way to the next one
// and goes back to its own place under its title bar; cascading then keeps
// every child inside the area. The main frame has a menu bar, where Qt puts
// a maximised sub-window's buttons in place of its title bar.
TEST_F(QtFramesTest, AMaximisedChildGoesBackToItsPlaceBesideTheNextAndCascadeKeepsAllInside) {
    enum class Maximised { kByTheUser, kByTheProgram, kMadeSo };
    struct Case {
        const char* name;
        Maximised first;
        bool nextMaximised;
    };
    const Case cases[] = {
        {"user, next normal", Maximised::kByTheUser, false},
        {"user, next maximised", Maximised::kByTheUser, true},
        {"program, next normal", Maximised::kByTheProgram, false},
        {"made so, next normal", Maximised::kMadeSo, false},
        {"made so, next maximised", Maximised::kMadeSo, true},
    };
    HMENU bar = CreateMenu();
    CMenu::FromHandle(bar)->AppendMenu(MF_STRING, 100, "File");
    ASSERT_TRUE(::SetMenu(main.m_hWnd, bar));
    main.MoveWindow(0, 0, 900, 700);
    Pump();
    const QRect area = Area()->viewport()->rect();
    ASSERT_GT(area.height(), 600);
    const auto normalAndInside = [&](const CChild& child) {
        QMdiSubWindow* sub = Sub(child);
        EXPECT_FALSE(sub->isMaximized()) << child.name;
        EXPECT_TRUE(area.contains(sub->geometry())) << child.name;
        EXPECT_GT(CQtWindowLayer::Widget(child.m_hWnd)->y(), 0) << child.name << ": its title bar";
        EXPECT_EQ(LayerRect(child), ShownRect(child)) << child.name;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UINT style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
        CChild first("first"), next("next");
        ASSERT_TRUE(first.Create(nullptr, "first", style | (c.first == Maximised::kMadeSo ? WS_MAXIMIZE : 0),
                                 CFrameWnd::rectDefault, &main));
        Pump();
        // A child made at the default place is three quarters of the area.
        const QSize normalSize(area.width() * 3 / 4, area.height() * 3 / 4);
        const QPoint normalAt = Sub(first)->isMaximized() ? QPoint(-1, -1) : Sub(first)->pos();
        if (c.first == Maximised::kByTheUser) {
            // Restored by the user too, it is where it was, as the layer has it.
            Sub(first)->showMaximized();
            Pump();
            Sub(first)->showNormal();
            Pump();
            EXPECT_EQ(Sub(first)->pos(), normalAt);
            normalAndInside(first);
            Sub(first)->showMaximized();
        }
        if (c.first == Maximised::kByTheProgram) first.MDIMaximize();
        Pump();
        ASSERT_TRUE(Sub(first)->isMaximized());
        ASSERT_TRUE(next.Create(nullptr, "next", style | (c.nextMaximised ? WS_MAXIMIZE : 0), CFrameWnd::rectDefault,
                                &main));
        Pump();
        EXPECT_EQ(Area()->activeSubWindow(), Sub(next));
        EXPECT_EQ(Sub(next)->isMaximized(), c.nextMaximised);
        normalAndInside(first);
        EXPECT_EQ(Sub(first)->size(), normalSize);
        if (normalAt != QPoint(-1, -1)) {
            EXPECT_EQ(Sub(first)->pos(), normalAt);
        }
        if (!c.nextMaximised) normalAndInside(next);

        main.MDICascade();
        Pump();
        for (const CChild* child : {&a, &b, &first, &next}) normalAndInside(*child);
        first.DestroyWindow();
        next.DestroyWindow();
        Pump();
    }
}

// A main frame made maximised comes up filling the screen's free area,
// and the layer has its client where the window shows it.
TEST(QtMainFrame, AMainFrameMadeMaximisedFillsTheScreen) {
    TestApplication();
    auto layer = std::make_unique<CQtWindowLayer>();
    CMain main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MAXIMIZE, CFrameWnd::rectDefault));
    QWidget* top = CQtWindowLayer::OuterWidget(main.m_hWnd);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    for (int i = 0; i < 5; ++i) CheckMessage();
    EXPECT_TRUE(top->isMaximized());
    EXPECT_EQ(top->frameGeometry(), top->screen()->availableGeometry());
    RECT client{0, 0, 0, 0};
    main.GetClientRect(&client);
    EXPECT_EQ(QSize(client.right, client.bottom), CQtWindowLayer::Widget(main.m_hWnd)->size());
    main.DestroyWindow();
}

}  // namespace
