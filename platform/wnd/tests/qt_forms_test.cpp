// Single-document frames on Qt: a small frame without a maximise box gets
// none from the window system, a form view's controls are widgets inside
// the frame, a frame laid over a form's control stands where the control's
// widget does, and switching views swaps the widgets shown.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPushButton>
#include <QWidget>

#include <string>

#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/qt_window_layer.h"
#include "platform/wnd_backend.h"
#include "qt_test_app.h"

namespace qt_forms_test {

namespace {

// WS_CHILD lets a view's form stand inside its frame, and DS_SETFONT makes the font name and size
// in each template count.
constexpr UINT kChild = WS_CHILD | WS_VISIBLE | DS_SETFONT;

// Places and sizes here are in dialog units, which scale with the template's font, so the tests
// ask GetTemplateSize and GetItemRect for pixels. The button ends at 4 + 14 = 18 and the static
// begins at 24, so a frame laid over 956 leaves the button uncovered.
const ResDialogItem kItems712[] = {
    {DialogItemKind::kPushButton, 35, "決定", 4, 4, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kStatic, 956, "", 4, 24, 120, 60, WS_CHILD | WS_VISIBLE, 0},
};
const ResDialogItem kItems713[] = {
    {DialogItemKind::kPushButton, 36, "OK", 4, 4, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
const ResDialog kDialogs[] = {
    {712, "", 0, 0, 130, 90, false, "ＭＳ Ｐゴシック", 9, kChild, kItems712, std::size(kItems712)},
    {713, "", 0, 0, 90, 40, false, "ＭＳ Ｐゴシック", 9, kChild, kItems713, std::size(kItems713)},
};
// Only the dialog table is filled; each other table is null with a count of 0.
const ResourceModule kModule = {"qt_forms_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs)};

class QtFormsTest : public QtLayerTest {
protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        // The templates must be registered before a test body creates a CFormView, which names its
        // template by number alone.
        RegisterResourceModule(&kModule);
    }
    void TearDown() override {
        // Windows go first, while the templates and the base fixture's set-up still stand; the
        // rest is undone in the reverse order of SetUp.
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
        QtLayerTest::TearDown();
    }
};

TEST_F(QtFormsTest, ASmallFrameHasNoMaximiseButtonAndAnOrdinaryOneKeepsIt) {
    CFrameWnd small;
    CFrameWnd ordinary;
    ASSERT_TRUE(small.Create(nullptr, "small", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                             CRect(0, 0, 200, 100)));
    // WS_OVERLAPPEDWINDOW includes WS_MAXIMIZEBOX, the style bit the small frame leaves out.
    ASSERT_TRUE(ordinary.Create(nullptr, "ordinary", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    Pump();
    const QWidget* s = CQtWindowLayer::OuterWidget(small.m_hWnd);
    const QWidget* o = CQtWindowLayer::OuterWidget(ordinary.m_hWnd);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(s->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The minimise and close hints show that only the maximise button was withheld, not the whole
    // set.
    EXPECT_TRUE(s->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(s->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(o->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(QtFormsTest, AFrameSizedToItsFormWhileHiddenKeepsThatSizeWhenFirstShown) {
    CFrameWnd frame;
    CFormView form(712);
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 200, 100)));
    ASSERT_TRUE(form.CreateView(&frame, nullptr));
    const SIZE size = form.GetTemplateSize();
    // The template's size is passed as it is, with nothing added for the caption, and is expected
    // back below as the client size.
    frame.MoveWindow(30, 40, size.cx, size.cy);
    Pump();
    // Shown above the others, as a companion's frame is.
    SetWindowTopmost(frame.m_hWnd, TRUE);
    frame.ShowWindow(SW_SHOW);
    Pump();
    CRect client;
    frame.GetClientRect(&client);
    EXPECT_EQ(client.Width(), size.cx);
    EXPECT_EQ(client.Height(), size.cy);
    EXPECT_EQ(CQtWindowLayer::Widget(frame.m_hWnd)->size(), QSize(size.cx, size.cy));
}

TEST_F(QtFormsTest, TheFormsControlsAndAFrameOverOneShowInsideTheFrameAndSwitchWithTheView) {
    CFrameWnd frame;
    CDocument document;
    CFormView a(712);
    CFormView b(713);
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED | WS_CAPTION, CRect(10, 10, 400, 300)));
    ASSERT_TRUE(a.CreateView(&frame, &document));
    // The second view takes the next pane id and lacks WS_VISIBLE, so it stays hidden until
    // SwitchView.
    ASSERT_TRUE(b.CreateView(&frame, nullptr, AFX_IDW_PANE_FIRST + 1, WS_CHILD | WS_BORDER));
    CFrameWnd cell;
    ASSERT_TRUE(cell.CreateOverControl(a.GetForm(), 956, WS_VISIBLE | WS_BORDER));
    frame.ShowWindow(SW_SHOW);
    Pump();
    QWidget* top = CQtWindowLayer::OuterWidget(frame.m_hWnd);
    QWidget* button = CQtWindowLayer::Widget(a.GetDlgItem(35)->m_hWnd);
    QWidget* over = CQtWindowLayer::OuterWidget(cell.m_hWnd);
    RECT place{};
    ASSERT_TRUE(a.GetItemRect(956, &place));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(button->window(), top);
    EXPECT_TRUE(button->isVisible());
    // The control's place in the template (a static's own widget may be
    // cut to whole lines of text).
    EXPECT_EQ(over->geometry(), QRect(place.left, place.top, place.right - place.left, place.bottom - place.top));
    // geometry() counts from the parent widget, so the match with the item's rectangle means the
    // right place only if that parent is the form.
    EXPECT_EQ(over->parentWidget(), CQtWindowLayer::Widget(a.GetForm()->m_hWnd));
    EXPECT_TRUE(over->isVisible());

    frame.SwitchView(&b);
    Pump();
    QWidget* other = CQtWindowLayer::Widget(b.GetDlgItem(36)->m_hWnd);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isVisible());
    // Both pointers were taken before the switch, so the first view's widgets must be hidden, not
    // destroyed. The cell's frame is a child of the form, and isVisible() is false for a widget
    // whose ancestor is hidden.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(over->isVisible());
}

}  // namespace

}  // namespace qt_forms_test
