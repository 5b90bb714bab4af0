// The pen palette's window: what it shows of the current pen, the edits it
// keeps to its copy until "更新 (&D)", and the colour, width and list
// choices it takes into that copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "dialogs/drawing_search_dlg.h"
#include "dialogs/pen_palette_dlg.h"
#include "geomkit/texts.h"
#include "mode_dispatcher.h"
#include "workset/workset.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

namespace {

using Palette = CPenPaletteDlg;

// Runs the real palette window against a small drawing table with known scales, layers and widths.
// Cases open it through Shown(), play user input into its controls, and then compare the palette's
// own copy, Pen(), with the current pen CPenSpec::hfig, which changes only on apply. The table and
// the current pen are static, so the set-up saves what the tear-down puts back.
class PenPaletteDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        CZemInfo zem;  // the drawing table exists from here
        saved_pen_ = CPenSpec::hfig;
        saved_head_ = CZemInfo::_tbl->head;
        // Four groups, their scales kept as 1/n: 1:100; 1:100 by 1:50; the
        // enlargement 2:1 by 1:2.5; a damaged group of scale 0. Two layers.
        CZemInfo::_tbl->head.groups = 4;
        CZemInfo::_tbl->head.layers = 2;
        ASSERT_EQ(zem.AllocLocalMemory1(), 1);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        // The loop below writes group[0] to group[3], so the table must have room for four.
        ASSERT_GE(CZemInfo::TableCapacity(0), 4);
        const double scales[4][2] = {{0.01, 0.01}, {0.01, 0.02}, {2, 0.4}, {0, 0}};
        for (int g = 0; g < 4; ++g) {
            CZemInfo::_tbl->group[g].scale_x = scales[g][0];
            CZemInfo::_tbl->group[g].scale_y = scales[g][1];
        }
        std::strcpy(CZemInfo::_tbl->layer[0].name, "壁");
        std::strcpy(CZemInfo::_tbl->layer[1].name, "寸法");
        // The ten widths run from 0.10 to 0.55 in steps of 0.05, so no two entries hold the same
        // value.
        for (int w = 0; w < 10; ++w) CZemInfo::_tbl->line_width[w] = 0.1 + 0.05 * w;
        CPenSpec::hfig = Current();
        // Connects the hooks to the real window; Shown() relies on it, as the start command
        // reaches the palette only through them.
        InstallPenPalette();
    }
    void TearDown() override {
        CPenSpec::hfig = saved_pen_;
        CZemInfo::_tbl->head.groups = saved_head_.groups;
        CZemInfo::_tbl->head.layers = saved_head_.layers;
        ResetPenPalette();
        ClearCommonDialogAnswers();
        AppDialogTest::TearDown();
    }
    // Group, layer and line kind are list indexes from 0, but the width counts from 1: width 3
    // stands at track position 2.
    static H_FIG Current() {
        H_FIG pen{};
        pen.group = 1;
        pen.layer = 1;
        pen.colour = static_cast<int32_t>(RGB(0, 0, 255));
        pen.line_kind = 4;
        pen.line_width = 3;
        return pen;
    }
    static bool Same(const H_FIG& a, const H_FIG& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // Opens the palette by command 310, as the program does. There is one instance, so a second
    // call gives the same object, started afresh from the current pen.
    static Palette& Shown() {
        CPenPaletteCommand().Start(310);
        return Palette::Instance();
    }
    static std::vector<std::string> Items(Palette& p, int id) {
        auto* list = dynamic_cast<CComboBox*>(p.GetDlgItem(id));
        std::vector<std::string> items;
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string text;
            list->GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    }
    static int Selected(Palette& p, int id) { return dynamic_cast<CComboBox*>(p.GetDlgItem(id))->GetCurSel(); }
    static int TrackPos(Palette& p) { return dynamic_cast<CSliderCtrl*>(p.GetDlgItem(Palette::kWidth))->GetPos(); }
    // Plays the choice as user input, so the dialog is told of it; setting the list's selection
    // directly would not test that path. A failed ASSERT here leaves only this helper, not the
    // case.
    static void Choose(Palette& p, int id, int index) {
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(p.GetDlgItem(id)->GetSafeHwnd(), input));
    }
    static void Track(Palette& p, int pos) {
        ControlInput input;
        input.kind = ControlInput::Kind::kTrack;
        input.index = pos;
        // Marks the movement of the track bar as finished, not still being dragged.
        input.done = true;
        ASSERT_TRUE(ApplyControlInput(p.GetDlgItem(Palette::kWidth)->GetSafeHwnd(), input));
    }
    // A left click at (dx, dy) from the top left corner of control `id`.
    static void ClickAt(Palette& p, int id, int dx, int dy) {
        RECT r{};
        p.GetDlgItem(id)->GetWindowRect(&r);
        // GetWindowRect() gives screen coordinates, while the message carries client coordinates.
        // It is sent to the dialog and not to the control, because the dialog itself finds out
        // which swatch was hit.
        p.ScreenToClient(&r);
        p.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + dx, r.top + dy));
    }
    // The expected text for a width entry counted from 1: Width(3) formats line_width[2], which is
    // 0.1 + 0.05 * 2 = 0.2. The format comes from CPeerLink::prt_pos, so the text follows that
    // setting.
    static std::string Width(int entry) {
        char number[50] = "";
        set_sform(CPeerLink::prt_pos, number, CZemInfo::_tbl->line_width[entry - 1]);
        return std::string(number) + "mm";
    }

    H_FIG saved_pen_{};
    TABLE_HEAD saved_head_{};
};

TEST_F(PenPaletteDlgTest, StartShowsTheCurrentPen) {
    Palette& p = Shown();
    ASSERT_TRUE(p.Made());
    EXPECT_TRUE(p.IsWindowVisible());
    // Each scale as the n of its 1/n; a scale of 0 is never divided by.
    EXPECT_EQ(Items(p, Palette::kGroups),
              (std::vector<std::string>{"0  1/100  1/100", "1  1/100  1/50", "2  1/0.5  1/2.5", "3  1/0  1/0"}));
    EXPECT_EQ(Items(p, Palette::kLayers), (std::vector<std::string>{"0  壁", "1  寸法"}));
    EXPECT_EQ(Items(p, Palette::kLineKinds).size(), 16u);
    EXPECT_EQ(Items(p, Palette::kLineKinds)[7], "一点鎖線（１）");
    EXPECT_EQ(Selected(p, Palette::kGroups), 1);
    EXPECT_EQ(Selected(p, Palette::kLayers), 1);
    EXPECT_EQ(Selected(p, Palette::kLineKinds), 4);
    EXPECT_EQ(TrackPos(p), 2);
    EXPECT_EQ(DialogItemText(p, Palette::kWidthText), Width(3));
    EXPECT_TRUE(Same(p.Pen(), Current()));
    EXPECT_EQ(CPenPaletteCommand().HideDialog(), 1);
    EXPECT_FALSE(p.IsWindowVisible());
}

TEST_F(PenPaletteDlgTest, StartedFromTheMenuTheRunningCommandStays) {
    // The running command's mode is static, so it is saved here and put back at the end of the
    // case.
    const int16_t kept = CWorkList::data.mode;
    CWorkList::data.mode = 108;
    CModeDispatcher d;
    d.mode = d.command = 108;
    // Command 310 opens the palette beside command 108 without taking its place, so the mode must
    // still read 108.
    d.StartCommand(310);
    EXPECT_EQ(+CWorkList::data.mode, 108);
    EXPECT_TRUE(Palette::Instance().IsWindowVisible());
    CWorkList::data.mode = kept;
}

TEST_F(PenPaletteDlgTest, TrackBarEndsGiveWidthsOneAndTen) {
    Palette& p = Shown();
    // The ten positions 0 to 9 stand for widths 1 to 10, so the ends would show a missing or
    // doubled step of one.
    Track(p, 0);
    EXPECT_EQ(+p.Pen().line_width, 1);
    EXPECT_EQ(DialogItemText(p, Palette::kWidthText), Width(1));
    Track(p, 9);
    EXPECT_EQ(+p.Pen().line_width, 10);
    EXPECT_EQ(DialogItemText(p, Palette::kWidthText), Width(10));
}

TEST_F(PenPaletteDlgTest, ColourFromSwatchesAndTheColourDialog) {
    Palette& p = Shown();
    // A swatch's corner counts; a click above the swatches changes nothing.
    ClickAt(p, Palette::kFirstSwatch, 0, 0);
    EXPECT_EQ(static_cast<COLORREF>(p.Pen().colour), RGB(255, 0, 0));
    ClickAt(p, Palette::kFirstSwatch + 13, 1, 1);
    EXPECT_EQ(static_cast<COLORREF>(p.Pen().colour), RGB(0, 0, 0));
    // Aimed above the first swatch, which is red, while the pen is black: a false hit would turn
    // the pen red.
    ClickAt(p, Palette::kFirstSwatch, 1, -20);
    EXPECT_EQ(static_cast<COLORREF>(p.Pen().colour), RGB(0, 0, 0));
    AnswerNextColorDialog(RGB(1, 2, 3));
    EXPECT_TRUE(PressDialogButton(p, Palette::kMoreColours));
    EXPECT_EQ(static_cast<COLORREF>(p.Pen().colour), RGB(1, 2, 3));
    // An empty answer is a cancelled colour dialog, which must leave the colour chosen before.
    AnswerNextColorDialog(std::nullopt);
    EXPECT_TRUE(PressDialogButton(p, Palette::kMoreColours));
    EXPECT_EQ(static_cast<COLORREF>(p.Pen().colour), RGB(1, 2, 3));
    EXPECT_TRUE(Same(CPenSpec::hfig, Current())) << "nothing applied yet";
}

TEST_F(PenPaletteDlgTest, CancelAndRestartDiscardTheEdits) {
    // The second round leaves the palette open with its edits and starts it again, so the start
    // itself has to drop them, not the hiding.
    for (const char* how : {"cancel", "start again while shown"}) {
        SCOPED_TRACE(how);
        Palette& p = Shown();
        ClickAt(p, Palette::kFirstSwatch + 2, 1, 1);
        Track(p, 9);
        Choose(p, Palette::kLineKinds, 0);
        if (std::string(how) == "cancel") {
            EXPECT_TRUE(PressDialogButton(p, Palette::kHide));
            EXPECT_FALSE(p.IsWindowVisible());
            EXPECT_TRUE(Same(CPenSpec::hfig, Current()));
        }
        Palette& again = Shown();
        // The same window object is reused, so its copy and its controls must both be reset from
        // the current pen.
        EXPECT_EQ(&again, &p);
        EXPECT_TRUE(Same(again.Pen(), Current()));
        EXPECT_EQ(TrackPos(again), 2);
        EXPECT_EQ(Selected(again, Palette::kLineKinds), 4);
    }
}

TEST_F(PenPaletteDlgTest, ApplyMakesTheEditedPenCurrent) {
    Palette& p = Shown();
    // Each choice differs from Current(), so a field that was not applied would keep its old value
    // and fail below. Track position 4 becomes width 5.
    Choose(p, Palette::kGroups, 0);
    Choose(p, Palette::kLayers, 0);
    Choose(p, Palette::kLineKinds, 7);
    Track(p, 4);
    ClickAt(p, Palette::kFirstSwatch + 8, 2, 2);
    EXPECT_TRUE(PressDialogButton(p, Palette::kApply));
    EXPECT_FALSE(p.IsWindowVisible());
    const H_FIG& pen = CPenSpec::hfig;
    EXPECT_EQ(+pen.group, 0);
    EXPECT_EQ(+pen.layer, 0);
    EXPECT_EQ(+pen.line_kind, 7);
    EXPECT_EQ(+pen.line_width, 5);
    EXPECT_EQ(static_cast<COLORREF>(pen.colour), RGB(255, 128, 0));
    EXPECT_EQ(CPenSpec::CurrentPens(), &CPenSpec::_pen);
}

TEST_F(PenPaletteDlgTest, PaletteAndSearchDialogsAreWhiteUnlessGreyIsAsked) {
    CDrawingSearchDlg search;
    CDialog* dialogs[] = {&Palette::Instance(), &search};
    // The grey setting is shared by all dialogs, so it is kept here and put back after the loop.
    const uint8_t kept = CZemInfo::b_mode.grey_dialogs;
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    for (CDialog* d : dialogs) {
        CRecordingSurface surface{10, 10};
        CZemInfo::b_mode.grey_dialogs = 0;
        CDC dc(&surface);
        EXPECT_EQ(d->OnCtlColor(&dc, nullptr, CTLCOLOR_STATIC), white);
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        // Scroll bars do not get the white brush even while the dialogs are white.
        EXPECT_NE(d->OnCtlColor(&dc, nullptr, CTLCOLOR_SCROLLBAR), white);
        CZemInfo::b_mode.grey_dialogs = 1;
        // A fresh device context, so the background mode set on the first one does not carry over.
        CDC grey(&surface);
        EXPECT_NE(d->OnCtlColor(&grey, nullptr, CTLCOLOR_EDIT), white);
    }
    CZemInfo::b_mode.grey_dialogs = kept;
}

}  // namespace
