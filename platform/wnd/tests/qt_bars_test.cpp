/*
 * Checks how toolbars, a status bar and a bar that hosts child windows appear as Qt widgets while
 * the program keeps using the layer's window classes. The fixture registers a small resource
 * module, creates the layer and opens a frame with its bars docked; the tests then act on the Qt
 * side and read the layer's side, or the reverse. Clicks and changes pass through the message
 * queue, so CheckMessage has to run before their results are read. One test rebuilds the layer and
 * the windows to see that a saved docking position comes back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QWheelEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/qt_window_layer.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "qt_test_app.h"

namespace {

// Toolbar 255: three buttons and a separator, pictures red, green, blue.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
// A strip of three 16 by 16 pictures side by side, stored row by row; column 20, for example, lies
// in the second and is green.
struct Picture {
    uint32_t pixels[48 * 16];
    Picture() {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 48; ++x) pixels[y * 48 + x] = x < 16 ? kRed : x < 32 ? kGreen : kBlue;
        }
    }
};
const Picture kPicture;
// A 0 is a separator and uses up no picture: 360, 351 and 356 take red, green and blue from a
// strip of three.
const uint32_t kBar255[] = {360, 351, 0, 356};
const uint32_t kBar254[] = {360};
const ResToolbar kToolbars[] = {
    {255, 16, 16, kBar255, 4, {255, 48, 16, 0, 0, kPicture.pixels}},
    {254, 16, 16, kBar254, 1, {254, 16, 16, 0, 0, kPicture.pixels}},
};
// The part before the line break is the prompt for the status bar, the part after it the button's
// tooltip.
const ResString kStrings[] = {
    {351, "呼出\n呼出(Ctrl+O)"},
    {356, "上書き保存\n上書き保存(Ctrl+S)"},
    {360, "新規作成\n新規作成(Ctrl+N)"},
};
const ResourceModule kModule = {"qt_bars_test", nullptr, 0, nullptr, 0, kToolbars, 2, kStrings, 3,
                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

// A frame window (a QMainWindow on Qt) that handles 360 and 356.
class CQtTestFrame : public CWnd {
public:
    std::vector<UINT> commands;
    WindowKind GetWindowKind() const override { return WindowKind::kFrame; }
    // Notes the command before passing it on, so the list shows the order in which commands
    // arrive.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnCmd() {}
    DECLARE_MESSAGE_MAP()
};

// 351 is left out on purpose of the checks: without a handler its toolbar button must be disabled.
BEGIN_MESSAGE_MAP(CQtTestFrame, CWnd)
    ON_COMMAND(360, OnCmd)
    ON_COMMAND(356, OnCmd)
END_MESSAGE_MAP()

QString Utf(const char16_t* text) { return QString::fromStdU16String(text); }

class QtBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        RegisterResourceModule(&kModule);
        layer = std::make_unique<CQtWindowLayer>();
        Open();
    }
    void TearDown() override {
        // The layer goes while the module is still registered; the window objects are members of
        // the fixture and are destroyed only after this method.
        layer.reset();
        UnregisterResourceModule(&kModule);
    }
    // Also called by the docking test after it has replaced the layer, so it must be able to
    // create the same window objects a second time. A failed ASSERT here returns from Open only,
    // not from the test that called it.
    void Open() {
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 0));
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        ASSERT_TRUE(status.Create(&frame));
        ASSERT_TRUE(status.SetIndicators(panes, 2));
        status.SetPaneText(0, "コマンドの選択を行ってください。");
        ASSERT_TRUE(host.Create(&frame));
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
        ASSERT_TRUE(bar1.CreateEx(&frame, TBSTYLE_FLAT, style | CBRS_TOP | CBRS_FLYBY));
        ASSERT_TRUE(bar1.LoadToolBar(255));
        ASSERT_TRUE(bar2.CreateEx(&frame, TBSTYLE_FLAT, style | CBRS_BOTTOM));
        ASSERT_TRUE(bar2.LoadToolBar(254));
        // Docking is allowed on both bars and on the frame before either bar is docked.
        bar1.EnableDocking(CBRS_ALIGN_ANY);
        bar2.EnableDocking(CBRS_ALIGN_ANY);
        FrameEnableDocking(&frame, CBRS_ALIGN_ANY);
        ASSERT_TRUE(FrameDockControlBar(&frame, &bar1));
        ASSERT_TRUE(FrameDockControlBar(&frame, &bar2));
        CheckMessage();
        // Fetched anew on each Open, since the earlier main window went with the earlier layer.
        main = qobject_cast<QMainWindow*>(CQtWindowLayer::OuterWidget(frame));
        ASSERT_NE(main, nullptr);
    }
    QToolBar* ToolBarOf(CWnd& bar) { return qobject_cast<QToolBar*>(CQtWindowLayer::OuterWidget(bar)); }
    // Finds the label by its object name, "pane0" or "pane1"; a missing label gives "(none)", so a
    // comparison fails with a readable text instead of a null pointer.
    QString Pane(int index) {
        auto* label = main->statusBar()->findChild<QLabel*>(QString("pane%1").arg(index));
        return label != nullptr ? label->text() : QString("(none)");
    }

    std::unique_ptr<CQtWindowLayer> layer;
    CQtTestFrame frame;
    CStatusBar status;
    CHostBar host;
    CToolBar bar1, bar2;
    QMainWindow* main = nullptr;
};

TEST_F(QtBarsTest, BarsAreTheFramesToolbarsAndStatusBarAndActLikeTheLayersBars) {
    // The status bar with its panes, the toolbars in their areas, around the client.
    ASSERT_EQ(main->statusBar(), CQtWindowLayer::OuterWidget(status));
    EXPECT_EQ(Pane(0), Utf(u"コマンドの選択を行ってください。"));
    EXPECT_EQ(Pane(1), "");
    QToolBar* top = ToolBarOf(bar1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(main->toolBarArea(top), Qt::TopToolBarArea);
    EXPECT_EQ(main->toolBarArea(ToolBarOf(bar2)), Qt::BottomToolBarArea);
    const QList<QAction*> actions = top->actions();
    ASSERT_EQ(actions.size(), 4);
    // Actions follow kBar255 one for one, separator included, so 356 is action 3 and not 2.
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->toolTip(), Utf(u"上書き保存(Ctrl+S)"));
    // The centre of the second button's icon, which must come from the second picture of the
    // strip.
    EXPECT_EQ(actions[1]->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    // The layer knows where Qt put them: outside the frame's client area.
    RECT client;
    frame.GetClientRect(&client);
    // Rectangles are relative to the frame's client area: a bottom of at most 0 puts the bar above
    // it.
    EXPECT_LT(FindWindowInfo(bar1)->rect.bottom, 1);
    EXPECT_GE(FindWindowInfo(status)->rect.top, client.bottom);

    // Enabling follows the route: 351 has no handler.
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    // Clicks post the command to the frame; the disabled button gives nothing.
    QTest::mouseClick(top->widgetForAction(actions[1]), Qt::LeftButton);
    QTest::mouseClick(top->widgetForAction(actions[3]), Qt::LeftButton);
    QTest::mouseClick(top->widgetForAction(actions[0]), Qt::LeftButton);
    CheckMessage();
    // In the order of the clicks, with 351 absent because its button is disabled.
    EXPECT_EQ(frame.commands, (std::vector<UINT>{356, 360}));

    // The prompt while the pointer is over a button; the guide when it leaves.
    actions[3]->hover();
    EXPECT_EQ(Pane(0), Utf(u"上書き保存"));
    // The same event serves twice: sent to the whole bar here, and below to a single button's
    // widget, as when the pointer moves onto a gap.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(top, &leave);
    EXPECT_EQ(Pane(0), Utf(u"コマンドの選択を行ってください。"));
    // Off the button onto a gap of the bar.
    actions[0]->hover();
    EXPECT_EQ(Pane(0), Utf(u"新規作成"));
    QApplication::sendEvent(top->widgetForAction(actions[0]), &leave);
    EXPECT_EQ(Pane(0), Utf(u"コマンドの選択を行ってください。"));

    // The View item hides and shows the status bar.
    ASSERT_TRUE(FrameBarCheck(&frame, ID_VIEW_STATUS_BAR));
    // isVisibleTo asks whether the bar would show if its main window did, so the result does not
    // hang on the frame itself being on screen.
    EXPECT_FALSE(main->statusBar()->isVisibleTo(main));
    ASSERT_TRUE(FrameBarCheck(&frame, ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(main->statusBar()->isVisibleTo(main));
}

TEST_F(QtBarsTest, TheFramesStatusBarShowsItsTextInQtsBarAndDrawsNoneOfItsOwn) {
    // Its own pixels are behind Qt's status bar: a paint of the bar leaves
    // them as its background, the text only in the pane's label.
    status.Invalidate();
    status.UpdateWindow();
    const QImage pixels = CQtWindowLayer::WindowPixels(status);
    // Counts pixels darker than grey 100, which text would leave on a light background.
    int dark = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) dark += qGray(pixels.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_EQ(dark, 0);
    EXPECT_EQ(Pane(0), Utf(u"コマンドの選択を行ってください。"));
}

TEST_F(QtBarsTest, HostBarHoldsChildWindowsLaidOutInItsToolbar) {
    CWnd list;
    ASSERT_TRUE(list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), &host, 957));
    host.LayoutChildren();
    CheckMessage();
    QWidget* widget = CQtWindowLayer::Widget(list);
    ASSERT_NE(widget, nullptr);
    // The child sits 4 pixels in and 2 down, and the bar keeps the same margins on the far sides:
    // 4 + 120 + 4 = 128 and 2 + 20 + 2 = 24.
    EXPECT_EQ(widget->geometry(), QRect(4, 2, 120, 20));
    EXPECT_TRUE(ToolBarOf(host)->isAncestorOf(widget));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(CQtWindowLayer::Widget(host)->size(), QSize(128, 24));
}

// A drop-down list on a bar holds only the item it shows until its items
// are wanted: a turn of the wheel and a key move the choice among all of
// them, a click and the program open the whole list.
TEST_F(QtBarsTest, AListOnABarShowsItsChoiceAndTakesItsItemsWhenTheyAreWanted) {
    const QStringList all = {"0  a", "1  b", "2  c", "3  d", "4  e"};
    // Each case starts with row 2 chosen. One wheel notch or the Down key moves on to row 3;
    // opening the list by click or message leaves the choice at 2.
    const struct {
        const char* what;
        std::function<void(QComboBox*, CComboBox&)> want;
        int chosen;
    } cases[] = {
        {"the wheel",
         [](QComboBox* box, CComboBox&) {
             // An angle delta of -120 is one notch towards the user, which steps down the list.
             QWheelEvent turn(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(box, &turn);
         },
         3},
        {"the Down key", [](QComboBox* box, CComboBox&) { QTest::keyClick(box, Qt::Key_Down); }, 3},
        {"a click", [](QComboBox* box, CComboBox&) { QTest::mouseClick(box, Qt::LeftButton); }, 2},
        {"the program", [](QComboBox*, CComboBox& list) { ::SendMessage(list.m_hWnd, CB_SHOWDROPDOWN, TRUE, 0); },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CComboBox list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &host, 958));
        for (const QString& item : all) list.AddString(item.toStdString().c_str());
        list.SetCurSel(2);
        host.LayoutChildren();
        CheckMessage();
        auto* box = CQtWindowLayer::Widget(list)->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        // Before anything asks for the items, Qt's box holds just the chosen one, although the
        // layer's list already has five.
        EXPECT_EQ(box->count(), 1);
        EXPECT_EQ(box->currentText(), "2  c");
        c.want(box, list);
        for (int i = 0; i < 5; ++i) CheckMessage();
        QStringList held;
        for (int i = 0; i < box->count(); ++i) held << box->itemText(i);
        EXPECT_EQ(held, all);
        // The layer's choice and Qt's shown text are both compared, as either could move without
        // the other.
        EXPECT_EQ(list.GetCurSel(), c.chosen);
        EXPECT_EQ(box->currentText(), all[c.chosen]);
        ::SendMessage(list.m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
        // The popup is closed on Qt's side too before the list is destroyed; the next case creates
        // its own list with the same id on the same bar.
        box->hidePopup();
        list.DestroyWindow();
    }
    // Nothing chosen, it holds nothing; a choice of the program shows.
    CComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &host, 959));
    for (const QString& item : all) list.AddString(item.toStdString().c_str());
    CheckMessage();
    auto* box = CQtWindowLayer::Widget(list)->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    // No SetCurSel came after the strings were added, so there is no choice to show.
    EXPECT_EQ(box->count(), 0);
    list.SetCurSel(4);
    CheckMessage();
    EXPECT_EQ(box->currentText(), "4  e");
}

// The window is a plain CWnd that, unlike CQtTestFrame, does not override GetWindowKind, so there
// is no QMainWindow whose status bar could stand in.
TEST_F(QtBarsTest, AStatusBarOfAWindowWithoutMainWindowIsLaidOutAndPaintedByTheLayer) {
    CWnd window, pane;
    CStatusBar strip;
    ASSERT_TRUE(window.Create(nullptr, "strip", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    // Created one pixel square; its bottom edge at 178 below shows that the layer stretched it to
    // fill the space above the strip.
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &window, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(strip.Create(&window));
    const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(strip.SetIndicators(panes, 1));
    strip.SetPaneText(0, "ガイド");
    CheckMessage();
    const RECT r = FindWindowInfo(strip)->rect;
    // 178 + 22 = 200: the strip is 22 high and ends at the bottom of the window.
    EXPECT_EQ(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QRect(0, 178, 300, 22));
    const RECT p = FindWindowInfo(pane)->rect;
    EXPECT_EQ(p.bottom, 178);
    // The guide's text is in the bar's pixels.
    const QImage pixels = CQtWindowLayer::WindowPixels(strip);
    int dark = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        // Looks at the first 60 columns only, where the text of the first pane begins.
        for (int x = 0; x < 60; ++x) dark += qGray(pixels.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 10);
}

TEST_F(QtBarsTest, WhereTheUserDockedAToolbarIsSavedAndRestored) {
    // As a drag of the user ends: toolbar 1 on the right.
    main->addToolBar(Qt::RightToolBarArea, ToolBarOf(bar1));
    ASSERT_TRUE(FrameSaveBarState(&frame, "QTBARS"));
    // Reset first, because assigning alone would construct the second layer while the first still
    // exists.
    layer.reset();
    layer = std::make_unique<CQtWindowLayer>();
    Open();
    // The reopened bar is back at its default place, so the move to the right below can only come
    // from the saved state.
    ASSERT_EQ(main->toolBarArea(ToolBarOf(bar1)), Qt::TopToolBarArea);
    ASSERT_TRUE(FrameLoadBarState(&frame, "QTBARS"));
    EXPECT_EQ(main->toolBarArea(ToolBarOf(bar1)), Qt::RightToolBarArea);
    EXPECT_EQ(main->toolBarArea(ToolBarOf(bar2)), Qt::BottomToolBarArea);
    // The bar's own style must follow, not just Qt's area, or the two would disagree about where
    // the bar is docked.
    EXPECT_EQ(bar1.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);
}

}  // namespace
