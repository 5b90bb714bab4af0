// The layer setting opened on one drawing and then on another: the fields
// beside the list show the current layer of the drawing the dialog was
// opened on, never the layer of the drawing it showed before, and Enter in
// the dialog writes nothing into the table. Each case runs in a process of
// its own.
#include <cstring>
#include <string>

#include "layer/layer_command_register.h"
#include "layer/layer_set_dlg.h"
#include "platform/listview.h"
#include "shared/tests/dialog_input.h"
#include "layer/tests/layer_end_to_end.h"

namespace {

class LayerSwitchEndToEnd : public LayerCommandEndToEnd {
protected:
    static CLayerSetDlg& Dialog() { return LayerSetDialog(); }
    static CListCtrl& List() { return *dynamic_cast<CListCtrl*>(Dialog().GetDlgItem(CLayerSetDlg::kList)); }
    // 補助▸レイア設定 on the live drawing.
    void OpenSetting(CMainFrame& frame) {
        ASSERT_TRUE(ChooseMenuBarItem(frame, 307));
        Pump();
        ASSERT_TRUE(Dialog().IsWindowVisible());
    }
    static void End() {
        dialog_input::Press(Dialog(), CLayerSetDlg::kEnd);
        Pump();
    }
    // Which of the state boxes is ticked: 表示, 非表示 or 表示のみ.
    static int Ticked() {
        for (int id : {CLayerSetDlg::kShown, CLayerSetDlg::kHidden, CLayerSetDlg::kProvisional}) {
            if (Dialog().IsDlgButtonChecked(id) == BST_CHECKED) return id;
        }
        return 0;
    }
    static std::string Name(int layer) {
        const char* name = CZemInfo::_tbl->layer[layer].name;
        return std::string(name, strnlen(name, sizeof CZemInfo::_tbl->layer[layer].name));
    }
};

TEST_F(LayerSwitchEndToEnd, TheFieldsShowTheLayerOfTheDrawingOpenedOn) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // A plain drawing on file; the live one gets a spare layer 2, which the
    // user hides.
    const std::string plain = Write("plain") + ".zem";
    const std::string plainName = Name(2);
    ASSERT_NE(plainName, "予備B");
    std::strcpy(CZemInfo::_tbl->layer[2].name, "予備B");
    CChildFrame* spare = LiveFrame();

    OpenSetting(*frame);
    List().Click(2);
    Pump();
    dialog_input::Press(Dialog(), CLayerSetDlg::kHidden);
    Pump();
    ASSERT_EQ(CZemInfo::_tbl->layer[2].state, kStateHidden);
    EXPECT_EQ(DialogItemText(Dialog(), CLayerSetDlg::kName), "予備B");
    EXPECT_EQ(Ticked(), CLayerSetDlg::kHidden);
    End();

    // The other drawing: its own layer 2 beside its row.
    ASSERT_EQ(CMainFrame::OpenFile(plain.c_str()), 1);
    Pump();
    ASSERT_NE(LiveFrame(), spare);
    OpenSetting(*frame);
    EXPECT_EQ(List().GetItemText(2, 1), "○");
    EXPECT_EQ(List().GetItemText(2, 2), plainName);
    EXPECT_EQ(DialogItemText(Dialog(), CLayerSetDlg::kNumber), "2");
    EXPECT_EQ(DialogItemText(Dialog(), CLayerSetDlg::kName), plainName);
    EXPECT_EQ(Ticked(), CLayerSetDlg::kShown);
    // Enter takes the fields and leaves the table as it was.
    QTest::keyClick(CQtWindowLayer::Widget(Dialog().GetDlgItem(CLayerSetDlg::kName)->GetSafeHwnd()), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Name(2), plainName);
    EXPECT_EQ(CZemInfo::_tbl->layer[2].state, kStateEditable);
    End();
    EXPECT_EQ(Name(2), plainName);
    EXPECT_EQ(CZemInfo::_tbl->layer[2].state, kStateEditable);

    // Back on the first drawing: its spare layer again.
    spare->MDIActivate();
    Pump();
    ASSERT_EQ(LiveFrame(), spare);
    OpenSetting(*frame);
    EXPECT_EQ(List().GetItemText(2, 1), "×");
    EXPECT_EQ(DialogItemText(Dialog(), CLayerSetDlg::kName), "予備B");
    EXPECT_EQ(Ticked(), CLayerSetDlg::kHidden);
    End();
    EXPECT_EQ(Name(2), "予備B");
    EXPECT_EQ(CZemInfo::_tbl->layer[2].state, kStateHidden);
}

}  // namespace
