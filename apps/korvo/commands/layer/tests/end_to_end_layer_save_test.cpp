// The layer setting and the overwrite save of a drawing opened from a 2.0
// file: looking at the layers changes nothing the save would write; a layer
// hidden is a change, which the save asks about before the file becomes
// 5.0, and the hidden layer comes back hidden from the file kept in 2.0.
// Each case runs in a process of its own.
#include <string>

#include "layer/layer_command_register.h"
#include "layer/layer_set_dlg.h"
#include "platform/listview.h"
#include "shared/tests/dialog_input.h"
#include "layer/tests/layer_end_to_end.h"

namespace {

class LayerSaveEndToEnd : public LayerCommandEndToEnd {
protected:
    void PressSaveKey() {
        QTest::keyClick(CQtWindowLayer::Widget(LiveWindow()), Qt::Key_S, Qt::ControlModifier);
        Pump();
    }
};

TEST_F(LayerSaveEndToEnd, LookingAtTheLayersIsNoChangeAndHidingOneIsAskedAbout) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(2);
    const std::string file = Write("old20", "Korvo-2D-Vr2.0") + ".zem";
    ASSERT_EQ(CMainFrame::OpenFile(file.c_str()), 1);
    Pump();
    const std::string before = FileBytesOf(file);

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 307));
    Pump();
    CLayerSetDlg& dialog = LayerSetDialog();
    ASSERT_TRUE(dialog.IsWindowVisible());
    dialog_input::Press(dialog, CLayerSetDlg::kEnd);
    Pump();
    PressSaveKey();
    EXPECT_TRUE(FileBytesOf(file) == before) << "nothing changed";
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 307));
    Pump();
    auto& list = *dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CLayerSetDlg::kList));
    list.Click(2);
    Pump();
    dialog_input::Press(dialog, CLayerSetDlg::kHidden);
    dialog_input::Press(dialog, CLayerSetDlg::kEnd);
    Pump();
    answer = IDNO;  // keeps Ver2.0
    PressSaveKey();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Ver2.0"), std::string::npos) << boxes[0];
    EXPECT_FALSE(FileBytesOf(file) == before);
    EXPECT_NE(FileBytesOf(file).compare(0, 6, "Korvo-"), 0) << "a 2.0 file starts with its counts, no tag";

    // The window closed, the file opened again: layer 2 hidden, the others
    // shown.
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CMainFrame::OpenFile(file.c_str()), 1);
    Pump();
    EXPECT_EQ(CZemInfo::_tbl->layer[2].state, kStateHidden);
    for (int l : {0, 1, 3, 255}) EXPECT_EQ(CZemInfo::_tbl->layer[l].state, kStateEditable) << l;
}

}  // namespace
