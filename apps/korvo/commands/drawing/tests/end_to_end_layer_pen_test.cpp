// The current layer as the user meets it across drawing windows: chosen in
// the pen bar, it follows the drawing being worked on, a drawing opened
// does not start on a layer it hides, and a command drawing on a hidden
// layer says so on the status line. Each case runs in a process of its own.
#include <QTest>

#include "PenSpec/PenSpec.h"
#include "figure_program.h"
#include "platform/controls.h"
#include "platform/wnd.h"

namespace {

constexpr UINT kLineCommand = 108;

// Layer `layer` chosen in the pen bar's layer list, as the user picks it.
void ChooseLayer(CMainFrame* frame, int layer) {
    CComboBox* list = nullptr;
    for (HWND child : GetChildWindows(CPenSpec::InfoBar()->m_hWnd)) {
        CWnd* w = CWnd::FromHandle(child);
        if (w != nullptr && w->GetDlgCtrlID() == static_cast<int>(CPenSpec::kLayerList)) list = static_cast<CComboBox*>(w);
    }
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetCount(), layer);
    list->SetCurSel(layer);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CPenSpec::kLayerList, CBN_SELCHANGE),
                       static_cast<LPARAM>(list->m_hWnd));
    ASSERT_EQ(+CPenSpec::hfig.layer, layer);
}

void Activate(CMainFrame* frame, CChildFrame* child) {
    frame->MDIActivate(child);
    for (int i = 0; i < 10; ++i) CheckMessage();
    ASSERT_EQ(CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[0].window), child);
}

using LayerPenEndToEnd = FigureProgram;

TEST_F(LayerPenEndToEnd, TheCurrentLayerFollowsTheDrawingWorkedOn) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    CChildFrame* first = LiveFrame();
    // A drawing whose layer 3 is hidden, written from the first one's table.
    Lines(2);
    CZemInfo::_tbl->layer[3].state = kStateHidden;
    const std::string other = Write("other");
    CZemInfo::_tbl->layer[3].state = kStateEditable;
    Lines(0);
    ChooseLayer(frame, 3);

    ASSERT_EQ(CMainFrame::OpenFile((other + ".zem").c_str()), 1);
    Pump();
    CChildFrame* second = LiveFrame();
    ASSERT_NE(second, first);
    EXPECT_EQ(+CPenSpec::hfig.layer, 0) << "the drawing just opened hides layer 3";
    ChooseLayer(frame, 5);

    Activate(frame, first);
    EXPECT_EQ(+CPenSpec::hfig.layer, 3) << "the first drawing's own layer";
    Activate(frame, second);
    EXPECT_EQ(+CPenSpec::hfig.layer, 5);

    // The user picks the hidden layer on purpose: a command drawing there
    // says so before its prompt.
    ChooseLayer(frame, 3);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, kLineCommand));
    Pump();
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    QTest::mouseMove(widget, QPoint(widget->width() / 2, widget->height() / 2));
    Pump();
    const std::string status = frame->StatusBar().GetPaneText(0);
    EXPECT_EQ(status.find("【非表示のレイア 3 に描きます】"), 0u) << status;
    ChooseLayer(frame, 2);
    QTest::mouseMove(widget, QPoint(widget->width() / 2 + 5, widget->height() / 2));
    Pump();
    EXPECT_EQ(frame->StatusBar().GetPaneText(0).find("非表示"), std::string::npos);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
