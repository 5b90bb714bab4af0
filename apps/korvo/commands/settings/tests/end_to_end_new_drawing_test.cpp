// A new drawing through the whole program: korvo's main frame with the
// settings dialogs installed as the program installs them, Ctrl+N pressed
// and dialog 227 answered as a user would: a user pen group, the A3 paper
// and a generated frame. The window is "新規 1" with the group's pens and
// the frame in its group "図枠"; the next one is "新規 2". Each case runs in
// a process of its own.
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "SheetFrameList/SheetFrameList.h"
#include "end_to_end_fixture.h"
#include "PenSpec/PenSpec.h"
#include "platform/controls.h"
#include "platform/treeview.h"
#include "settings/new_drawing_dlg.h"
#include "settings/settings_register.h"
#include "shared/frame_settings_file.h"
#include "shared/pen_group_file.h"
#include "zeminfo/defaults.h"

namespace {

SXFPEN_REC Pen(const char* name, const char* layer) {
    SXFPEN_REC pen{};
    std::strcpy(pen.name, name);
    std::strcpy(pen.layer_name, layer);
    return pen;
}

class NewDrawingEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
        const SXFPEN_REC pens[] = {Pen("外壁", "A-WALL"), Pen("建具", "A-DOOR"), Pen("寸法", "A-DIM")};
        ASSERT_EQ(CPenGroupFile::SaveGroup(CPenGroupFile::HomeFile(), "意匠", pens, 3), PenFileResult::kDone);
        // The shipped defaults: an A3 sheet with 10 mm margins, no frame.
        B_PFRAME frame{};
        frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = 10;
        ASSERT_TRUE(frame_settings::WriteDefaults(frame));
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        EndToEnd::TearDown();
    }
    static void PressCtrlN(CMainFrame* frame) {
        QTest::keyClick(CQtWindowLayer::Widget(*frame), Qt::Key_N, Qt::ControlModifier);
        Pump();
    }
};

TEST_F(NewDrawingEndToEnd, AUserGroupAndTheA3FrameMakeNewDrawingOneAndTheNextIsTwo) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    bool shown = false;
    AnswerNextDialog(kNewDrawingTemplate, [&](CDialog& d) {
        shown = true;
        auto* tree = dynamic_cast<CTreeCtrl*>(d.GetDlgItem(CNewDrawingDlg::kTree));
        ASSERT_NE(tree, nullptr);
        HTREEITEM group = tree->GetChildItem(tree->GetRootItem());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(tree->GetItemText(group), "意匠");
        tree->SelectByUser(group);
        DispatchPendingMessages();
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = 3;  // A3
        ASSERT_TRUE(ApplyControlInput(d.GetDlgItem(CNewDrawingDlg::kPaper)->GetSafeHwnd(), input));
        DispatchPendingMessages();
        PressDialogButton(d, CNewDrawingDlg::kUpdateFrame);
        EXPECT_TRUE(DialogItemEnabled(d, CNewDrawingDlg::kMarginLeft));
        PressDialogButton(d, IDOK);
    });
    PressCtrlN(frame);
    ASSERT_TRUE(shown) << "Ctrl+N opens the dialog";
    ASSERT_EQ(int{CZemInfo::b_mdi.count}, 1);
    EXPECT_NE(Caption(LiveFrame()).find("新規 1"), std::string::npos) << Caption(LiveFrame());
    EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[0].path), CNewDrawingDlg::UserFolder() + "新規 1");
    ASSERT_EQ(int32_t{CPenSpec::_pen.count}, 3);
    EXPECT_STREQ(CPenSpec::_pen.pen[0].name, "外壁");
    EXPECT_STREQ(CPenSpec::_pen.pen[2].layer_name, "A-DIM");
    const DRAW_HEADER& h = CZemInfo::_tbl->head.drawing;
    EXPECT_STREQ(h.paper, "A3");
    EXPECT_EQ(int32_t{h.paper_width}, 420);
    ASSERT_EQ(+CSheetFrameList::No, 1) << "the frame is made";
    const int last = CZemInfo::_tbl->head.groups - 1;
    EXPECT_STREQ(CZemInfo::_tbl->group[last].name, "図枠");

    // The next drawing takes the lowest number left; the first group is
    // chosen already.
    AnswerNextDialog(kNewDrawingTemplate, [](CDialog& d) {
        EXPECT_EQ(DialogItemText(d, CNewDrawingDlg::kFileName), "新規 2");
        PressDialogButton(d, IDOK);
    });
    PressCtrlN(frame);
    ASSERT_EQ(int{CZemInfo::b_mdi.count}, 2);
    EXPECT_NE(Caption(LiveFrame()).find("新規 2"), std::string::npos) << Caption(LiveFrame());
    EXPECT_EQ(int32_t{CPenSpec::_pen.count}, 3);

    // Cancelled, nothing is made and the second drawing stays live.
    AnswerNextDialog(kNewDrawingTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    PressCtrlN(frame);
    EXPECT_EQ(int{CZemInfo::b_mdi.count}, 2);
    EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[0].path), CNewDrawingDlg::UserFolder() + "新規 2");
    EXPECT_EQ(PendingDialogAnswers(), 0);
}

// OK as the dialog opens, in a home without pen groups, gives the drawing of
// the start table as 360 gave it before the dialog: its paper, groups,
// layers and fonts, the pens in use, no frame.
TEST_F(NewDrawingEndToEnd, APlainOkGivesTheStartTablesDrawing) {
    ASSERT_EQ(CPenGroupFile::DeleteGroup(CPenGroupFile::HomeFile(), "意匠"), PenFileResult::kDone);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const std::vector<uint8_t> start = DefaultInitParam();
    TABLE_HEAD want{};
    std::memcpy(&want, start.data(), sizeof want);
    const TABLE_HEAD& got = CZemInfo::_tbl->head;
    EXPECT_EQ(int{got.groups}, int{want.groups});
    EXPECT_EQ(int{got.layers}, int{want.layers});
    EXPECT_EQ(int{got.fonts}, int{want.fonts});
    EXPECT_EQ(int{got.pens}, 0);
    EXPECT_EQ(int32_t{CPenSpec::_pen.count}, 0);
    EXPECT_STREQ(got.drawing.paper, want.drawing.paper);
    EXPECT_EQ(int32_t{got.drawing.paper_width}, int32_t{want.drawing.paper_width});
    EXPECT_EQ(int32_t{got.drawing.paper_height}, int32_t{want.drawing.paper_height});
    EXPECT_EQ(int{got.drawing.background}, int{want.drawing.background});
    EXPECT_STREQ(CZemInfo::_tbl->group[0].name, "ｸﾞﾙｰﾌﾟ_0");
    EXPECT_EQ(+CSheetFrameList::No, 0);
}

// A drawing of the standard chosen in the tree: the new drawing takes the
// default pen and the 20 pens of "共同溝詳細設計" > "構造図".
TEST_F(NewDrawingEndToEnd, AStandardDrawingGivesItsPens) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    bool shown = false;
    AnswerNextDialog(kNewDrawingTemplate, [&](CDialog& d) {
        shown = true;
        auto* tree = dynamic_cast<CTreeCtrl*>(d.GetDlgItem(CNewDrawingDlg::kTree));
        ASSERT_NE(tree, nullptr);
        HTREEITEM item = nullptr;
        for (HTREEITEM root : tree->Roots()) {
            if (tree->GetItemText(root) == CNewDrawingDlg::kStandardRoot) item = root;
        }
        for (const char* text : {"共同溝詳細設計", "構造図"}) {
            ASSERT_NE(item, nullptr);
            HTREEITEM child = tree->GetChildItem(item);
            while (child != nullptr && tree->GetItemText(child) != text) child = tree->GetNextSiblingItem(child);
            item = child;
        }
        ASSERT_NE(item, nullptr);
        tree->SelectByUser(item);
        DispatchPendingMessages();
        PressDialogButton(d, IDOK);
    });
    PressCtrlN(frame);
    ASSERT_TRUE(shown);
    ASSERT_EQ(int{CZemInfo::b_mdi.count}, 1);
    ASSERT_EQ(int32_t{CPenSpec::_pen.count}, 21);
    EXPECT_STREQ(CPenSpec::_pen.pen[0].name, "デフォルト");
    EXPECT_STREQ(CPenSpec::_pen.pen[1].name, "外枠");
    EXPECT_STREQ(CPenSpec::_pen.pen[17].name, "共同溝収容物件");
    EXPECT_EQ(PendingDialogAnswers(), 0);
}

}  // namespace
