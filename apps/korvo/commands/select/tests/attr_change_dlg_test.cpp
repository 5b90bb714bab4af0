// The attribute change's dialogs offscreen, installed as the program
// installs them: the first values, the width text, the slider and lists,
// a swatch's colour read from the dialog where it is clicked, the choice
// of attributes in "変更属性" (its cancel sends nothing) and the record the
// update hands the running command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "select/attr_change_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using AttrChangeDlgTest = CommandDialogTest<CAttrChangeCommand, InstallAttrChangeDialog, ResetAttrChangeHooks>;

void Choose(CDialog& dlg, int id, ControlInput::Kind kind, int index) {
    ControlInput input;
    input.kind = kind;
    input.index = index;
    input.done = true;
    ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(id)->GetSafeHwnd(), input)) << id;
}

// The first values, which the dialog keeps from one use to the next; the
// width text comes from the drawing's width table, not the template.
TEST_F(AttrChangeDlgTest, StartsWithEveryAttributeChosenAndKeepsItsValues) {
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    // The drawing's tables exist once a drawing state is made, whichever
    // case ran before.
    CZemInfo zem;
    _TABLE* t = CZemInfo::_tbl;
    ASSERT_NE(t, nullptr);
    const double saved[2] = {t->line_width[0], t->line_width[2]};
    const int saved_decimals = CPeerLink::prt_pos;
    t->line_width[0] = 0.13;
    t->line_width[2] = 0.5;
    CPeerLink::prt_pos = 2;
    ASSERT_EQ(dlg.Prepare(), 1);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "made hidden";
    const ATTR_CHANGE& r = dlg.Record();
    EXPECT_EQ(+r.change_group + r.change_layer + r.change_line_kind + r.change_colour + r.change_line_width, 5);
    EXPECT_EQ(+r.header.line_width, 1);
    EXPECT_EQ(+r.header.line_kind, 0);
    EXPECT_EQ(+r.header.colour, 0);
    EXPECT_EQ(+r.group_index, 0);
    EXPECT_EQ(+r.layer_index, 0);
    EXPECT_EQ(DialogItemText(dlg, CAttrChangeDlg::kWidthText), "0.13mm");
    EXPECT_EQ(DialogItemText(dlg, CAttrChangeDlg::kLineKinds), "実線");

    Choose(dlg, CAttrChangeDlg::kWidth, ControlInput::Kind::kTrack, 2);
    EXPECT_EQ(+dlg.Record().header.line_width, 3);
    EXPECT_EQ(DialogItemText(dlg, CAttrChangeDlg::kWidthText), "0.50mm");
    Choose(dlg, CAttrChangeDlg::kLineKinds, ControlInput::Kind::kSelect, 4);
    EXPECT_EQ(+dlg.Record().header.line_kind, 4);
    if (t->head.groups > 1) {
        Choose(dlg, CAttrChangeDlg::kGroups, ControlInput::Kind::kSelect, 1);
        EXPECT_EQ(+dlg.Record().group_index, 1);
    }

    ASSERT_EQ(dlg.Prepare(), 1);
    EXPECT_EQ(+dlg.Record().header.line_width, 3) << "kept for the next use";
    EXPECT_EQ(+dlg.Record().header.line_kind, 4);
    t->line_width[0] = saved[0];
    t->line_width[2] = saved[1];
    CPeerLink::prt_pos = saved_decimals;
}

// A swatch gives the colour the dialog shows under the click, whatever
// colour that is.
TEST_F(AttrChangeDlgTest, ASwatchGivesTheColourShownWhereItIsClicked) {
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    ASSERT_EQ(dlg.ShowFor(CAttrChangeCommand::kRange), 1);
    Pump();
    RECT r{};
    dlg.GetDlgItem(CAttrChangeDlg::kFirstSwatch + 2)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    {
        CClientDC dc(dlg.GetSafeHwnd());
        EXPECT_EQ(dc.GetPixel(at.x, at.y), RGB(0, 255, 0)) << "the third swatch is painted green";
        RECT inner{at.x - 1, at.y - 1, at.x + 2, at.y + 2};
        dc.FillSolidRect(&inner, RGB(10, 20, 30));
    }
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(static_cast<COLORREF>(dlg.Record().header.colour), RGB(10, 20, 30));
    dlg.Show(0);
}

// "更新" opens "変更属性": its cancel sends nothing and the dialog stays;
// its OK writes the ticks and hands the record, named 260, to the running
// command and hides the dialog.
TEST_F(AttrChangeDlgTest, TheUpdateSendsTheTickedAttributesOnlyAfterOK) {
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    ModuleBinding module = BindModule<CAttrChangeCommand>();
    ASSERT_EQ(module.start(CAttrChangeCommand::kSingle), 1);
    ASSERT_TRUE(dlg.IsWindowVisible());

    AnswerNextDialog(kAttrChoiceTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    ASSERT_TRUE(PressDialogButton(dlg, CAttrChangeDlg::kDecide));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(CAttrChangeCommand::Step(), 1) << "nothing was sent";

    std::string ticks;
    AnswerNextDialog(kAttrChoiceTemplate, [&ticks](CDialog& d) {
        for (int id : {CAttrChoiceDlg::kGroup, CAttrChoiceDlg::kLayer, CAttrChoiceDlg::kLineWidth,
                       CAttrChoiceDlg::kLineKind, CAttrChoiceDlg::kColour})
            ticks += d.IsDlgButtonChecked(id) == BST_CHECKED ? '1' : '0';
        PressDialogButton(d, CAttrChoiceDlg::kColour);
        PressDialogButton(d, CAttrChoiceDlg::kLineWidth);
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(PressDialogButton(dlg, CAttrChangeDlg::kDecide));
    EXPECT_EQ(ticks, "11111");
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(CAttrChangeCommand::Step(), 2) << "the single-figure mode took the record";
    const ATTR_CHANGE& r = dlg.Record();
    EXPECT_EQ(+r.change_colour, 0);
    EXPECT_EQ(+r.change_line_width, 0);
    EXPECT_EQ(+r.change_group, 1);

    // The next opening shows the ticks as left.
    AnswerNextDialog(kAttrChoiceTemplate, [](CDialog& d) {
        EXPECT_NE(d.IsDlgButtonChecked(CAttrChoiceDlg::kColour), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CAttrChoiceDlg::kLayer), BST_CHECKED);
        PressDialogButton(d, IDCANCEL);
    });
    dlg.Show(1);
    ASSERT_TRUE(PressDialogButton(dlg, CAttrChangeDlg::kDecide));

    // Its cancel button ends the command.
    ASSERT_TRUE(PressDialogButton(dlg, CAttrChangeDlg::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
}

}  // namespace
