// The symbol dialogs offscreen: 328 (fitting and opening marks) with its
// kinds, texts cut on whole characters, numbers, font list and records;
// 244 (the six symbols) with its kinds, captions, labels, enabled sizes and
// the kind switch its decide carries; both with Enter, Esc and the close
// box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "shared/library_preview.h"
#include "shared/tests/part_drawing_fixture.h"
#include "structure/arch_symbol_dlg.h"
#include "structure/fitting_mark_dlg.h"
#include "zeminfo/zeminfo.h"

namespace arch_symbol_dlg_test {

namespace {

// The record's fields, copied: DDE_BUF is packed.
struct Sent {
    // The length counts 16 bytes ahead of the payload: a cancel has 16 and nothing more, a symbol
    // decide 16 + 4 * 8 = 48.
    int length, command, code, kind;
    std::vector<uint8_t> payload;  // all of it, whatever the length says
};

// Drives both dialogs without a command behind them: the records they deliver are caught through
// SetDelivery and kept in `sent`. The current table gets this fixture's fonts for the length of a
// test, so the font list has known contents.
class SymbolDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // The hook holds this fixture, so TearDown takes it out again before the object goes.
        SetMessageBeepHook([this](UINT) { ++beeps; });
        // The drawing state's own tables are made before this case puts a
        // table in their place: made later, under it, they would be lost
        // when the case gives the place back.
        const CZemInfo made;
        kept_table_ = CZemInfo::_tbl;
        // own_table_ serves only when no table is current. Either way table_ remembers the one
        // whose fonts are replaced, so that TearDown gives fonts and count back to the right one.
        if (kept_table_ == nullptr) CZemInfo::_tbl = &own_table_;
        table_ = CZemInfo::_tbl;
        kept_fonts_ = table_->font;
        kept_count_ = table_->head.fonts;
        std::memset(fonts_, 0, sizeof fonts_);
        std::strcpy(fonts_[0].name, "明朝");
        std::strcpy(fonts_[1].name, "ゴシック");
        table_->font = fonts_;
        table_->head.fonts = 3;  // the third is empty: the list ends there
        auto record = [this](DDE_BUF* r) {
            Sent s{r->length, r->command, r->code, r->kind, {}};
            // Copies a fixed 808 bytes, so the helpers below can read a record, its font name or
            // four sizes without looking at the length.
            s.payload.assign(r->payload, r->payload + 808);
            sent.push_back(s);
            return 1;
        };
        marks.SetDelivery(record);
        symbols.SetDelivery(record);
    }
    void TearDown() override {
        // The windows go first, while the table and fonts they were filled from are still in
        // place. A test may have made only one of them, hence the handle checks.
        if (marks.GetSafeHwnd() != 0) marks.DestroyWindow();
        if (symbols.GetSafeHwnd() != 0) symbols.DestroyWindow();
        table_->font = kept_fonts_;
        table_->head.fonts = kept_count_;
        CZemInfo::_tbl = kept_table_;
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }

    static void Choose(CDialog& d, int id, int item) {
        // SetCurSel sends no CBN_SELCHANGE of its own, so the message is sent by hand; without it
        // the dialog would not be told of the new choice.
        dynamic_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(item);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
    static std::vector<std::string> Items(const CDialog& d, int id) {
        const CComboBox* list = dynamic_cast<const CComboBox*>(d.GetDlgItem(id));
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string text;
            list->GetLBText(i, text);
            out.push_back(text);
        }
        return out;
    }
    // Picks by text, because the position in the list need not be that in the font table. A text
    // that is not listed leaves the selection as it was, with no failure here.
    static void ChooseText(CDialog& d, int id, const std::string& text) {
        const std::vector<std::string> items = Items(d, id);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == text) Choose(d, id, static_cast<int>(i));
        }
    }
    static int Selected(const CDialog& d, int id) { return dynamic_cast<const CComboBox*>(d.GetDlgItem(id))->GetCurSel(); }
    // std::stod throws on text that does not begin with a number, so this suits fields known to
    // hold a value.
    static double Number(const CDialog& d, int id) { return std::stod(DialogItemText(d, id)); }
    static std::string Caption(const CDialog& d) {
        char text[100] = {};
        d.GetWindowText(text, sizeof text);
        return text;
    }
    // The record of the last decide.
    B_SIGN MarkRecord() const {
        // At least one record must have come in, as back() on an empty vector is undefined. The
        // bytes are copied out, since a byte buffer need not be aligned for a B_SIGN.
        B_SIGN r{};
        std::memcpy(&r, sent.back().payload.data(), sizeof r);
        return r;
    }
    std::string MarkFont() const { return reinterpret_cast<const char*>(sent.back().payload.data() + sizeof(B_SIGN)); }
    std::vector<double> Sizes() const {
        std::vector<double> v(4);
        std::memcpy(v.data(), sent.back().payload.data(), 4 * sizeof(double));
        return v;
    }

    CFittingMarkDlg marks;
    CArchSymbolDlg symbols;
    std::vector<Sent> sent;
    int beeps = 0;

private:
    _TABLE* table_ = nullptr;
    _TABLE* kept_table_ = nullptr;
    _TABLE own_table_{};
    FONT_REC fonts_[3];
    FONT_REC* kept_fonts_ = nullptr;
    int16_t kept_count_ = 0;
};

// ---- 328 ----

TEST_F(SymbolDialogTest, MarkDialogOpensHiddenWithItsFirstValues) {
    // ShowDialog cannot replace OpenDialog: it gives 0 until the window has been made. OpenDialog
    // makes it hidden, so getting it on the screen takes both calls in that order.
    EXPECT_EQ(marks.ShowDialog(1), 0) << "never made";
    ASSERT_EQ(marks.OpenDialog(), 1);
    EXPECT_FALSE(marks.IsWindowVisible());
    EXPECT_EQ(Caption(marks), "記号");
    EXPECT_EQ(Items(marks, CFittingMarkDlg::kKind), (std::vector<std::string>{"建具記号", "開口部記号"}));
    EXPECT_EQ(Selected(marks, CFittingMarkDlg::kKind), 0);
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText1), "SD");
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText2), "1");
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText3), "2");
    EXPECT_FALSE(DialogItemVisible(marks, CFittingMarkDlg::kText3));
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText3Label), "");
    EXPECT_DOUBLE_EQ(Number(marks, CFittingMarkDlg::kRadius), 5);
    EXPECT_DOUBLE_EQ(Number(marks, CFittingMarkDlg::kAngle), 0);
    // The drawing's fonts up to the first empty name, sorted; the first selected.
    EXPECT_EQ(Items(marks, CFittingMarkDlg::kFonts).size(), 2u);
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kFonts), "明朝");
    EXPECT_STREQ(marks.Font(), "明朝");
    ASSERT_EQ(marks.ShowDialog(1), 1);
    EXPECT_TRUE(marks.IsWindowVisible());
}

TEST_F(SymbolDialogTest, OpeningMarkShowsTheThirdTextAndAFittingMarkStillSendsIt) {
    ASSERT_EQ(marks.OpenDialog(), 1);
    marks.ShowDialog(1);
    Choose(marks, CFittingMarkDlg::kKind, 1);
    EXPECT_TRUE(DialogItemVisible(marks, CFittingMarkDlg::kText3));
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText3Label), "t3");
    // Typed while the field is visible, then sent with kind 0 although the field is hidden again:
    // changing the kind must not lose the text.
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kText3, "W3"));
    Choose(marks, CFittingMarkDlg::kKind, 0);
    EXPECT_FALSE(DialogItemVisible(marks, CFittingMarkDlg::kText3));
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText3Label), "");
    ASSERT_TRUE(PressDialogButton(marks, CFittingMarkDlg::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(MarkRecord().type, 0);
    EXPECT_STREQ(MarkRecord().texts[2], "W3");
}

TEST_F(SymbolDialogTest, MarkDecideCarriesTheRecordAndTheFontBehindIt) {
    ASSERT_EQ(marks.OpenDialog(), 1);
    marks.ShowDialog(1);
    Choose(marks, CFittingMarkDlg::kKind, 1);
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kText1, "AW"));
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kRadius, "7.5"));
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kAngle, "30"));
    ChooseText(marks, CFittingMarkDlg::kFonts, "ゴシック");
    ASSERT_TRUE(PressDialogButton(marks, CFittingMarkDlg::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    const Sent& s = sent[0];
    EXPECT_EQ(s.length, 16 + 552);
    EXPECT_EQ(s.command, 639);
    EXPECT_EQ(s.code, 902);
    EXPECT_EQ(s.kind, 6);
    const B_SIGN r = MarkRecord();
    EXPECT_EQ(r.type, 1);
    EXPECT_STREQ(r.texts[0], "AW");
    EXPECT_STREQ(r.texts[1], "1");
    EXPECT_STREQ(r.texts[2], "2");
    EXPECT_DOUBLE_EQ(r.sizes[0], 7.5);
    // Sent in degrees as typed; the command turns it into radians for the stored mark.
    EXPECT_DOUBLE_EQ(r.angle, 30);
    EXPECT_EQ(MarkFont(), "ゴシック");
    EXPECT_FALSE(marks.IsWindowVisible()) << "hidden on decide";
    EXPECT_EQ(beeps, 0) << "no value is refused";
}

TEST_F(SymbolDialogTest, MarkTextsAreCutToNinetyNineBytesOnAWholeCharacter) {
    ASSERT_EQ(marks.OpenDialog(), 1);
    std::string odd = "AA";
    for (int i = 0; i < 50; ++i) odd += "あ";  // 102 bytes
    std::string even = "A";
    for (int i = 0; i < 50; ++i) even += "あ";  // 101 bytes
    // At two bytes a kana, a cut at 99 falls inside one after "AA", so 2 + 2 * 48 = 98 are kept;
    // after "A" it falls between two, as 1 + 2 * 49 = 99. The plain x's are simply cut at 99.
    struct Case {
        std::string typed;
        size_t kept;
    } cases[] = {{odd, 98}, {even, 99}, {std::string(120, 'x'), 99}};
    for (const Case& c : cases) {
        sent.clear();
        ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kText2, c.typed.c_str()));
        ASSERT_TRUE(PressDialogButton(marks, CFittingMarkDlg::kDecide));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(std::strlen(MarkRecord().texts[1]), c.kept);
        EXPECT_EQ(std::string(MarkRecord().texts[1]), c.typed.substr(0, c.kept));
    }
}

TEST_F(SymbolDialogTest, MarkNumberThatIsNoNumberKeepsItsOwnFieldsValue) {
    ASSERT_EQ(marks.OpenDialog(), 1);
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kRadius, "8"));
    // "abc" gives no number, so the angle stays at its earlier 0; the radius typed beside it is
    // still taken, and the decide goes through.
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kAngle, "abc"));
    ASSERT_TRUE(PressDialogButton(marks, CFittingMarkDlg::kDecide));
    EXPECT_DOUBLE_EQ(MarkRecord().sizes[0], 8);
    EXPECT_DOUBLE_EQ(MarkRecord().angle, 0);
}

TEST_F(SymbolDialogTest, MarkValuesStayForTheNextStartAndTheFontsFollowTheDrawing) {
    ASSERT_EQ(marks.OpenDialog(), 1);
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kText1, "WD"));
    ASSERT_TRUE(SetDialogEditText(marks, CFittingMarkDlg::kRadius, "9"));
    ChooseText(marks, CFittingMarkDlg::kFonts, "ゴシック");
    ASSERT_TRUE(PressDialogButton(marks, CFittingMarkDlg::kDecide));
    // Another drawing without that font becomes current.
    std::strcpy(CZemInfo::_tbl->font[0].name, "丸ゴシック");
    // The table changes under the dialog, which fills its font list anew on OpenDialog, while the
    // texts and numbers are the ones kept from the last decide.
    std::strcpy(CZemInfo::_tbl->font[1].name, "明朝");
    ASSERT_EQ(marks.OpenDialog(), 1);
    EXPECT_EQ(DialogItemText(marks, CFittingMarkDlg::kText1), "WD");
    EXPECT_DOUBLE_EQ(Number(marks, CFittingMarkDlg::kRadius), 9);
    const std::vector<std::string> listed = Items(marks, CFittingMarkDlg::kFonts);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0] == "丸ゴシック" || listed[1] == "丸ゴシック");
    // No item matches the kept name, so none is selected; any selected item would show a font
    // other than the one that is sent.
    EXPECT_EQ(Selected(marks, CFittingMarkDlg::kFonts), -1);
    EXPECT_STREQ(marks.Font(), "ゴシック") << "kept and sent though the drawing has no such font";
}

// ---- 244 ----

TEST_F(SymbolDialogTest, SymbolDialogShowsTheStartedKind) {
    struct Case {
        int id;
        const char* caption;
        const char* label;
        bool enabled[4];
    } cases[] = {
        {641, "通し柱", "ｻｲｽﾞ", {true, false, false, false}},
        {642, "筋かい", "ｻｲｽﾞ", {true, false, false, false}},
        {643, "筋かい", "ｻｲｽﾞ", {true, false, false, false}},
        {644, "破断線", "A", {true, true, true, false}},
        {645, "矢印", "A", {true, true, true, true}},
        {646, "方位", "ｻｲｽﾞ", {true, false, false, false}},
    };
    // One dialog object runs through all the kinds: each OpenDialog switches it and leaves it
    // hidden. 642 and 643 share their caption, so the selected item, id - 641, is what tells them
    // apart.
    for (const Case& c : cases) {
        ASSERT_EQ(symbols.OpenDialog(c.id), 1);
        EXPECT_FALSE(symbols.IsWindowVisible());
        EXPECT_EQ(Caption(symbols), c.caption) << c.id;
        EXPECT_EQ(DialogItemText(symbols, CArchSymbolDlg::kFirstLabel), c.label) << c.id;
        EXPECT_EQ(Selected(symbols, CArchSymbolDlg::kKind), c.id - 641);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(DialogItemEnabled(symbols, CArchSymbolDlg::kSizeFields[k]), c.enabled[k]) << c.id << " " << k;
        }
    }
    EXPECT_EQ(Items(symbols, CArchSymbolDlg::kKind).size(), 6u);
    EXPECT_EQ(Items(symbols, CArchSymbolDlg::kKind)[2], "筋かい（タスキガケ）");
    // All four sizes have a first value, even the three that the kind opened last, 646, keeps
    // disabled.
    const double first[4] = {10, 5, 10, 5};
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(Number(symbols, CArchSymbolDlg::kSizeFields[k]), first[k]);
}

TEST_F(SymbolDialogTest, ChoosingAKindSwitchesTheCommandTheDecideCarries) {
    ASSERT_EQ(symbols.OpenDialog(641), 1);
    symbols.ShowDialog(1);
    // Item 2 stands for 641 + 2 = 643. The choice sends nothing by itself: the single record
    // checked below comes from the decide.
    Choose(symbols, CArchSymbolDlg::kKind, 2);
    EXPECT_EQ(Caption(symbols), "筋かい");
    EXPECT_EQ(symbols.Command(), 643);
    ASSERT_TRUE(SetDialogEditText(symbols, 106, "12"));
    ASSERT_TRUE(PressDialogButton(symbols, CArchSymbolDlg::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 48);
    EXPECT_EQ(sent[0].command, 643);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(sent[0].kind, 6);
    // The sizes of disabled edits go too.
    EXPECT_EQ(Sizes(), (std::vector<double>{12, 5, 10, 5}));
    EXPECT_FALSE(symbols.IsWindowVisible());
}

TEST_F(SymbolDialogTest, SizesStayAcrossKindsAndStarts) {
    ASSERT_EQ(symbols.OpenDialog(645), 1);
    const char* typed[4] = {"8", "20", "6", "3"};
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(SetDialogEditText(symbols, CArchSymbolDlg::kSizeFields[k], typed[k]));
    // Going to 646 and back disables and enables the last three edits, and opening under 644
    // disables the fourth: none of that may alter what was typed.
    Choose(symbols, CArchSymbolDlg::kKind, 5);
    Choose(symbols, CArchSymbolDlg::kKind, 4);
    ASSERT_EQ(symbols.OpenDialog(644), 1);
    const double kept[4] = {8, 20, 6, 3};
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(Number(symbols, CArchSymbolDlg::kSizeFields[k]), kept[k]);
    ASSERT_TRUE(SetDialogEditText(symbols, 107, "x"));  // no number: B keeps 20
    ASSERT_TRUE(PressDialogButton(symbols, CArchSymbolDlg::kDecide));
    EXPECT_EQ(Sizes(), (std::vector<double>{8, 20, 6, 3}));
}

// Enter decides, Esc and the close box cancel, on both dialogs.
TEST_F(SymbolDialogTest, EnterDecidesAndEscAndTheCloseBoxCancel) {
    ASSERT_EQ(marks.OpenDialog(), 1);
    ASSERT_EQ(symbols.OpenDialog(641), 1);
    // Item 3 makes the command 644, so the cancels below must name the kind chosen, not the 641
    // the dialog was opened with.
    Choose(symbols, CArchSymbolDlg::kKind, 3);
    struct Case {
        CDialog* dialog;
        int how;  // 0 Enter, 1 Esc, 2 close box
        int command, code;
    } cases[] = {
        {&marks, 0, 639, 902}, {&marks, 1, 639, 323}, {&marks, 2, 639, 323},
        {&symbols, 0, 644, 902}, {&symbols, 1, 644, 323}, {&symbols, 2, 644, 323},
    };
    for (const Case& c : cases) {
        sent.clear();
        // A decide or a cancel hides the dialog, so it is shown again for each case.
        c.dialog->ShowWindow(SW_SHOW);
        if (c.how == 0) PressDialogKey(*c.dialog, 0, VK_RETURN);
        if (c.how == 1) PressDialogKey(*c.dialog, 0, VK_ESCAPE);
        if (c.how == 2) {
            c.dialog->SendMessage(WM_CLOSE, 0, 0);
            Pump();
        }
        ASSERT_EQ(sent.size(), 1u) << c.how;
        EXPECT_EQ(sent[0].command, c.command);
        EXPECT_EQ(sent[0].code, c.code);
        if (c.code == 323) {
            EXPECT_EQ(sent[0].length, 16);
        }
        EXPECT_FALSE(c.dialog->IsWindowVisible());
    }
}

// The cell shows the picture of the kind chosen, white figures in black,
// at scale 1 when it fits at 1.2 times its size, else the brace's half of
// the fitting scale.
TEST_F(SymbolDialogTest, SymbolCellShowsTheChosenKindsPicture) {
    using part_drawing_test::Line;
    using part_drawing_test::PartDrawing;
    using part_drawing_test::Write;
    // Item 0 takes its picture from SIGN3.zem and item 2 from SIGN5.zem; the test writes both
    // files and removes them at the end.
    const std::string ring = library_preview::PartDrawingPath("SIGN3.zem");
    const std::string cross = library_preview::PartDrawingPath("SIGN5.zem");
    ASSERT_FALSE(ring.empty());
    ASSERT_TRUE(CreateDirectories(ring.substr(0, ring.rfind('/')).c_str()));
    auto rectangle = [](double w, double h) {
        // The figures are white so that the change to black is put to the test: left white, they
        // would vanish on the cell's white ground.
        const int32_t white = 0xFFFFFF;
        PartDrawing d;
        d.lines = {Line(0, 0, w, 0, white), Line(w, 0, w, h, white), Line(w, h, 0, h, white), Line(0, h, 0, 0, white)};
        return d;
    };
    Write(ring, rectangle(40, 20));
    Write(cross, rectangle(400, 200));
    ASSERT_EQ(symbols.OpenDialog(641), 1);
    symbols.ShowDialog(1);
    RECT cell{};
    ASSERT_TRUE(library_preview::CellRect(symbols, CArchSymbolDlg::kCell, &cell));
    // Repaints the dialog and returns the bounding box of whatever is not white in the cell. The
    // colour check is an EXPECT, since a fatal ASSERT needs a function that returns void.
    auto ink = [&] {
        symbols.InvalidateRect(nullptr, TRUE);
        symbols.UpdateWindow();
        Pump();
        CClientDC dc(symbols.GetSafeHwnd());
        // The box starts inside out, so the first inked pixel sets all four sides. Without any,
        // right - left is -1 - 2^20, and the width checks fail.
        RECT box{1 << 20, 1 << 20, -1, -1};
        // Two pixels on each side are left out, so that an edge drawn around the cell does not
        // count as part of the picture.
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
            for (int x = cell.left + 2; x < cell.right - 2; ++x) {
                const COLORREF at = dc.GetPixel(x, y);
                if (at == RGB(255, 255, 255)) continue;
                EXPECT_EQ(at, RGB(0, 0, 0)) << x << ", " << y;
                box = RECT{std::min(box.left, static_cast<LONG>(x)), std::min(box.top, static_cast<LONG>(y)),
                           std::max(box.right, static_cast<LONG>(x)), std::max(box.bottom, static_cast<LONG>(y))};
            }
        }
        return box;
    };
    const double cx = (cell.left + cell.right) / 2.0;
    RECT shown = ink();
    // 1.2 times 40 by 20 is 48 by 24, which the cell has to hold for the scale to be 1. The
    // tolerance leaves about one pixel for rounding.
    EXPECT_NEAR(shown.right - shown.left, 40, 1.01) << "the ring's picture at scale 1";
    EXPECT_NEAR((shown.left + shown.right) / 2.0, cx, 1.01);
    Choose(symbols, CArchSymbolDlg::kKind, 2);
    shown = ink();
    const double w = cell.right - cell.left, h = cell.bottom - cell.top;
    // The smaller of the two ratios is the scale that fits, halved for the brace. In a cell of 200
    // by 100, for example, the ratio is 0.5 and the picture 400 * 0.25 = 100 wide.
    const double half = 0.5 * std::min(w / 400, h / 200);
    EXPECT_NEAR(shown.right - shown.left, 400 * half, 1.5) << "the cross brace's picture at half the fit";
    std::remove(ring.c_str());
    std::remove(cross.c_str());
}

}  // namespace

}  // namespace arch_symbol_dlg_test
