// "シングルテキスト" (313) and "文字変更項目" (320) offscreen through the
// dialog test driver, with recording stand-ins for the commands they
// serve: the values on creation, the record following each control, the
// refusals of a decide, the decide and cancel events as the commands get
// them through the dispatcher, the palette, the ticks of a change of
// several texts, and the values kept from one use to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "module_registry.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "shared/colour_palette.h"
#include "text/single_text_dlg.h"
#include "text/tests/text_dialog_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

using text_dialog_test::g_events;

class SingleTextDlgTest : public TextDialogTest<CSingleTextDlg> {
protected:
    // The list stops at the first empty name, whatever the count says.
    SingleTextDlgTest()
        : TextDialogTest({"CSingleTextCommand", "CTextChangeCommand", "CDistanceTextCommand"}, {520, 522, 531},
                         {"明朝", "ゴシック", "", "丸ゴシック"}) {}

    static void Choose(CSingleTextDlg& dlg, int id, int index) {
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(id)->GetSafeHwnd(), input)) << id;
    }
    static std::vector<std::string> Items(const CSingleTextDlg& dlg, int id) {
        std::vector<std::string> items;
        auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            std::string item;
            list->GetLBText(i, item);
            items.push_back(item);
        }
        return items;
    }
    static int Selected(const CSingleTextDlg& dlg, int id) {
        auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
        return list != nullptr ? list->GetCurSel() : -2;
    }
    // A known state: angle 0, width 3, height 4, spacing 1, text "ABC".
    static void Known(CSingleTextDlg& dlg) { TextDialogTest::Known(dlg, "ABC"); }
};

// The text change's instance is made here first: its first values, its
// lists and its ticks.
TEST_F(SingleTextDlgTest, AWindowIsMadeOnceWithItsFirstValues) {
    CSingleTextDlg& dlg = CSingleTextDlg::Instance(522);
    ASSERT_FALSE(dlg.Made()) << "this case is the first to make the text change's window";
    std::memset(text_change_items, 0, sizeof text_change_items);
    const int kept_decimals = CPeerLink::prt_pos;
    CPeerLink::prt_pos = 2;
    EXPECT_EQ(dlg.ShowDialog(1), 0) << "no window yet";
    dlg.CreateOnce();
    ASSERT_TRUE(dlg.Made());
    EXPECT_FALSE(dlg.IsWindowVisible()) << "made, not shown";
    const HWND made = dlg.GetSafeHwnd();
    dlg.CreateOnce();
    EXPECT_EQ(dlg.GetSafeHwnd(), made) << "made once";
    for (uint8_t item : text_change_items) EXPECT_EQ(+item, 1);
    const B_WORD& r = dlg.Record();
    EXPECT_EQ(double{r.height}, 3.0);
    EXPECT_EQ(double{r.width}, 3.0);
    EXPECT_EQ(double{r.angle}, 0.0);
    EXPECT_EQ(double{r.spacing}, 0.0);
    EXPECT_EQ(+r.flag, 0);
    EXPECT_STREQ(r.font, "明朝") << "the table's first font";
    EXPECT_EQ(DialogItemText(dlg, CSingleTextDlg::kWidth), "3.00");
    EXPECT_EQ(DialogItemText(dlg, CSingleTextDlg::kAngle), "0.00");
    EXPECT_EQ(Items(dlg, CSingleTextDlg::kDecoration),
              (std::vector<std::string>{"文字修飾をしない", "矩形", "円", "下線"}));
    EXPECT_EQ(Items(dlg, CSingleTextDlg::kFonts).size(), 2u) << "up to the empty name";
    EXPECT_EQ(DialogItemText(dlg, CSingleTextDlg::kFonts), "明朝");
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSingleTextDlg::kHorizontal), BST_CHECKED);
    EXPECT_NE(dlg.IsDlgButtonChecked(CSingleTextDlg::kVertical), BST_CHECKED);
    CPeerLink::prt_pos = kept_decimals;
}

// The Part's cases on the numbers and the text: a number edit whose text is
// no number keeps its own field's value (never the number another edit
// read last); a decide beeps and sends nothing while a size is not
// positive or the text is empty.
TEST_F(SingleTextDlgTest, EditsFeedTheRecordAndADecideRefusesWhatCannotBeATextsValues) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::string>> typed;
        double angle, width, height, spacing;
        bool sent;
    } cases[] = {
        {"the values as typed", {{106, "30"}, {139, "2.5"}}, 30, 2.5, 4, 1, true},
        {"a cleared height keeps its own value, not the width's", {{139, "2"}, {108, ""}}, 0, 2, 4, 1, true},
        {"a height that is no number keeps its value", {{108, "x1"}}, 0, 3, 4, 1, true},
        {"a cleared angle after a spacing keeps the angle", {{106, "15"}, {141, "7"}, {106, ""}}, 15, 3, 4, 7, true},
        {"a height of 0", {{108, "0"}}, 0, 3, 0, 1, false},
        {"a negative width", {{139, "-2"}}, 0, -2, 4, 1, false},
        {"an empty text for 520", {{110, ""}}, 0, 3, 4, 1, false},
    };
    CSingleTextDlg& dlg = Opened(520);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlg.Open(520);
        Known(dlg);
        g_events.clear();
        beeps = 0;
        for (const auto& [id, text] : c.typed) Type(dlg, id, text);
        const B_WORD& r = dlg.Record();
        EXPECT_DOUBLE_EQ(double{r.angle}, c.angle);
        EXPECT_DOUBLE_EQ(double{r.width}, c.width);
        EXPECT_DOUBLE_EQ(double{r.height}, c.height);
        EXPECT_DOUBLE_EQ(double{r.spacing}, c.spacing);
        ASSERT_TRUE(PressDialogButton(dlg, CSingleTextDlg::kDecide));
        EXPECT_EQ(g_events.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(beeps, c.sent ? 0 : 1);
        EXPECT_EQ(dlg.IsWindowVisible(), !c.sent) << "a refused decide keeps the dialog open";
    }
}

// 531 writes the measured distance where the text is empty; 532, sharing
// its window, needs a text.
TEST_F(SingleTextDlgTest, OnlyTheDistanceTextDecidesWithoutAText) {
    for (const int command : {531, 532}) {
        SCOPED_TRACE(command);
        CSingleTextDlg& dlg = Opened(command);
        EXPECT_EQ(&dlg, &CSingleTextDlg::Instance(531));
        Known(dlg);
        Type(dlg, CSingleTextDlg::kText, "");
        g_events.clear();
        beeps = 0;
        EXPECT_EQ(dlg.Decide(CSingleTextDlg::kDecide), command == 531 ? 1 : 0);
        ASSERT_EQ(g_events.size(), command == 531 ? 1u : 0u);
        EXPECT_EQ(beeps, command == 531 ? 0 : 1);
        if (command == 531) {
            EXPECT_EQ(+g_events[0].command, 531);
        }
    }
}

// The events as the command gets them: the decide (button, Enter) with the
// whole record, the cancel (button, Esc, close box) without payload; the
// dialog hidden after each.
TEST_F(SingleTextDlgTest, DecideAndCancelReachTheCommandThroughTheDispatcher) {
    CSingleTextDlg& dlg = Opened(520);
    Known(dlg);
    PressDialogKey(dlg, CSingleTextDlg::kAngle, VK_RETURN);
    ASSERT_EQ(g_events.size(), 1u);
    const DDE_BUF& decide = g_events[0];
    EXPECT_EQ(+decide.length, 722);
    EXPECT_EQ(+decide.command, 520);
    EXPECT_EQ(+decide.code, 902);
    EXPECT_EQ(+decide.kind, 6);
    EXPECT_EQ(std::memcmp(decide.payload, &dlg.Record(), sizeof(B_WORD)), 0);
    B_WORD sent;
    std::memcpy(&sent, decide.payload, sizeof sent);
    EXPECT_STREQ(sent.text, "ABC");
    EXPECT_EQ(double{sent.height}, 4.0);
    EXPECT_FALSE(dlg.IsWindowVisible());

    const struct {
        const char* how;
        void (*act)(CSingleTextDlg&);
    } cancels[] = {
        {"the button", [](CSingleTextDlg& d) { ASSERT_TRUE(PressDialogButton(d, CSingleTextDlg::kCancel)); }},
        {"Esc", [](CSingleTextDlg& d) { PressDialogKey(d, CSingleTextDlg::kAngle, VK_ESCAPE); }},
        {"the close box",
         [](CSingleTextDlg& d) {
             d.SendMessage(WM_CLOSE, 0, 0);
             Pump();
         }},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.how);
        dlg.Open(520);
        g_events.clear();
        c.act(dlg);
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(+g_events[0].length, 16);
        EXPECT_EQ(+g_events[0].code, 323);
        EXPECT_EQ(+g_events[0].kind, 6);
        EXPECT_EQ(+g_events[0].command, 520);
        EXPECT_FALSE(dlg.IsWindowVisible());
    }
    EXPECT_EQ(beeps, 0);
}

// The decoration and the direction share the flag: a direction keeps one
// decoration, the highest of the bits a text change brought.
TEST_F(SingleTextDlgTest, DecorationAndDirectionShareTheFlag) {
    CSingleTextDlg& dlg = Opened(520);
    Choose(dlg, CSingleTextDlg::kDecoration, 3);
    EXPECT_EQ(+dlg.Record().flag, 0x04);
    ASSERT_TRUE(PressDialogButton(dlg, CSingleTextDlg::kVertical));
    EXPECT_EQ(+dlg.Record().flag, 0x14);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSingleTextDlg::kVertical), BST_CHECKED);
    EXPECT_NE(dlg.IsDlgButtonChecked(CSingleTextDlg::kHorizontal), BST_CHECKED);
    Choose(dlg, CSingleTextDlg::kDecoration, 1);
    EXPECT_EQ(+dlg.Record().flag, 0x11) << "the direction stays";
    ASSERT_TRUE(PressDialogButton(dlg, CSingleTextDlg::kHorizontal));
    EXPECT_EQ(+dlg.Record().flag, 0x01);

    const struct {
        uint8_t flag;
        int item;
        uint8_t after_vertical;
    } shown[] = {{0x07, 3, 0x14}, {0x03, 2, 0x12}, {0x11, 1, 0x11}, {0x10, 0, 0x10}};
    CSingleTextDlg& change = CSingleTextDlg::Instance(522);
    change.CreateOnce();
    for (const auto& s : shown) {
        SCOPED_TRACE(+s.flag);
        B_WORD r = change.Record();
        r.flag = s.flag;
        change.OpenWith(&r);
        EXPECT_EQ(Selected(change, CSingleTextDlg::kDecoration), s.item);
        EXPECT_EQ(change.IsDlgButtonChecked(CSingleTextDlg::kVertical), (s.flag & 0x10) ? BST_CHECKED : BST_UNCHECKED);
        ASSERT_TRUE(PressDialogButton(change, CSingleTextDlg::kVertical));
        EXPECT_EQ(+change.Record().flag, s.after_vertical) << "cleaned to one decoration";
    }
}

// A text longer than the record's 400 bytes is cut, never inside a
// character.
TEST_F(SingleTextDlgTest, ALongTextIsCutOnAWholeCharacter) {
    const struct {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"400 bytes", std::string(400, 'a'), std::string(400, 'a')},
        {"402 one-byte characters", std::string(402, 'b'), std::string(400, 'b')},
        {"a two-byte character over the end", std::string(399, 'c') + "あ", std::string(399, 'c')},
        {"two-byte characters to the end", std::string(398, 'd') + "あい", std::string(398, 'd') + "あ"},
    };
    CSingleTextDlg& dlg = Opened(520);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(dlg, CSingleTextDlg::kText, c.typed);
        EXPECT_EQ(std::string(dlg.Record().text), c.kept);
        EXPECT_EQ(dlg.Record().text[400], '\0');
    }
}

// The palette runs on the record's colour: a swatch clicked where the
// dialog shows it, the colour dialog's OK and Cancel.
TEST_F(SingleTextDlgTest, TheColourComesFromTheSwatchesOrTheColourDialog) {
    CSingleTextDlg& dlg = Opened(520);
    Pump();
    RECT r{};
    dlg.GetDlgItem(kStandardPaletteIds.swatches[4])->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(static_cast<COLORREF>(dlg.Record().colour), RGB(0, 0, 255)) << "青";
    AnswerNextColorDialog(RGB(10, 20, 30));
    ASSERT_TRUE(PressDialogButton(dlg, CSingleTextDlg::kOtherColour));
    EXPECT_EQ(static_cast<COLORREF>(dlg.Record().colour), RGB(10, 20, 30));
    AnswerNextColorDialog(std::nullopt);
    ASSERT_TRUE(PressDialogButton(dlg, CSingleTextDlg::kOtherColour));
    EXPECT_EQ(static_cast<COLORREF>(dlg.Record().colour), RGB(10, 20, 30)) << "a cancelled colour dialog keeps it";
}

// A change of several texts asks which items apply: OK writes the ticks
// into the record, a cancelled 320 still sends the decide with the items
// as they were, and OK with nothing ticked beeps.
TEST_F(SingleTextDlgTest, AChangeOfSeveralTextsAsksWhichItemsApply) {
    CSingleTextDlg& dlg = CSingleTextDlg::Instance(522);
    dlg.CreateOnce();
    B_WORD r{};
    r.several = 1;
    r.width = r.height = 2.0;
    std::strcpy(r.text, "T");
    std::strcpy(r.font, "ゴシック");
    for (uint8_t& item : text_change_items) item = 1;

    AnswerNextDialog(kTextItemsTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    dlg.OpenWith(&r);
    EXPECT_EQ(DialogItemText(dlg, CSingleTextDlg::kFonts), "ゴシック");
    EXPECT_EQ(DialogItemText(dlg, CSingleTextDlg::kText), "T");
    ASSERT_EQ(dlg.Decide(CSingleTextDlg::kDecide), 1);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(+g_events[0].command, 522);
    B_WORD sent;
    std::memcpy(&sent, g_events[0].payload, sizeof sent);
    for (uint8_t item : sent.items) EXPECT_EQ(+item, 0) << "the items as they were";

    int refused = -1;
    AnswerNextDialog(kTextItemsTemplate, [this, &refused](CDialog& d) {
        for (int id = CTextItemsDlg::kFirstItem; id < CTextItemsDlg::kFirstItem + 6; ++id) {
            EXPECT_EQ(d.IsDlgButtonChecked(id), BST_CHECKED) << id;
            PressDialogButton(d, id);
        }
        const int before = beeps;
        PressDialogButton(d, IDOK);
        refused = beeps - before;
        PressDialogButton(d, CTextItemsDlg::kFirstItem + 3);  // テキスト
        PressDialogButton(d, CTextItemsDlg::kFirstItem + 4);  // 色
        PressDialogButton(d, IDOK);
    });
    dlg.OpenWith(&r);
    ASSERT_EQ(dlg.Decide(CSingleTextDlg::kDecide), 1);
    EXPECT_EQ(refused, 1) << "OK with nothing ticked beeps";
    ASSERT_EQ(g_events.size(), 2u);
    std::memcpy(&sent, g_events[1].payload, sizeof sent);
    const uint8_t want[6] = {0, 0, 0, 1, 1, 0};
    EXPECT_EQ(std::memcmp(sent.items, want, sizeof want), 0);

    // One text: no question.
    r.several = 0;
    dlg.OpenWith(&r);
    ASSERT_EQ(dlg.Decide(CSingleTextDlg::kDecide), 1);
    EXPECT_EQ(g_events.size(), 3u);
}

// The record follows every change, so a restart shows the values as the
// user left them, decided or not; the font list is filled again from the
// drawing's table at every start.
TEST_F(SingleTextDlgTest, ARestartShowsTheValuesAsLeft) {
    CSingleTextDlg& dlg = Opened(520);
    Known(dlg);
    Type(dlg, CSingleTextDlg::kHeight, "6.5");
    Choose(dlg, CSingleTextDlg::kFonts, 1);  // sorted: ゴシック, 明朝
    EXPECT_STREQ(dlg.Record().font, "明朝");
    Choose(dlg, CSingleTextDlg::kFonts, 0);
    EXPECT_STREQ(dlg.Record().font, "ゴシック");
    ASSERT_TRUE(PressDialogButton(dlg, CSingleTextDlg::kCancel));

    std::strcpy(fonts[1].name, "角ゴシック");
    CSingleTextDlg& again = Opened(520);
    EXPECT_EQ(&again, &dlg);
    EXPECT_TRUE(again.IsWindowVisible());
    EXPECT_EQ(double{again.Record().height}, 6.5);
    EXPECT_EQ(DialogItemText(again, CSingleTextDlg::kText), "ABC");
    EXPECT_EQ(Items(again, CSingleTextDlg::kFonts).size(), 2u);
    EXPECT_STREQ(again.Record().font, "ゴシック") << "kept though the table no longer has it";
    EXPECT_EQ(Selected(again, CSingleTextDlg::kFonts), -1) << "no entry equals it";
    EXPECT_EQ(again.ShowDialog(0), 1);
    EXPECT_FALSE(again.IsWindowVisible());
    EXPECT_EQ(again.ShowDialog(1), 1);
    EXPECT_TRUE(again.IsWindowVisible());
}

}  // namespace

namespace {

// White controls on transparent text backgrounds unless the mode asks for
// grey dialogs; a scroll bar keeps its own colours.
TEST_F(SingleTextDlgTest, ControlsAreWhiteUnlessGreyDialogsAreSet) {
    CSingleTextDlg& dlg = Opened(520);
    const uint8_t kept = CZemInfo::b_mode.grey_dialogs;
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    CRecordingSurface surface{10, 10};
    CZemInfo::b_mode.grey_dialogs = 0;
    CDC dc(&surface);
    EXPECT_EQ(dlg.OnCtlColor(&dc, nullptr, CTLCOLOR_EDIT), white);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_NE(dlg.OnCtlColor(&dc, nullptr, CTLCOLOR_SCROLLBAR), white);
    CZemInfo::b_mode.grey_dialogs = 1;
    CDC grey(&surface);
    EXPECT_NE(dlg.OnCtlColor(&grey, nullptr, CTLCOLOR_STATIC), white);
    CZemInfo::b_mode.grey_dialogs = kept;
}

}  // namespace
