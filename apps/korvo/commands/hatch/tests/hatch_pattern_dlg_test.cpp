// The pattern chooser offscreen: its pattern table, the two pages of the
// spin, choosing a cell by click and double click, the refusal of a decision
// with nothing chosen, and the records it hands to the hatching command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "hatch/hatch_param_dlgs.h"
#include "hatch/hatch_pattern_dlg.h"
#include "hatch/hatch_pattern_files.h"
#include "hatch/tests/hatch_block_fields.h"
#include "hatch/tests/hatch_dialog_fixture.h"
#include "PenSpec/PenSpec.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/ui.h"

namespace {

// Compared whole with the messages collected in told, so any change of the dialog's wording fails
// the tests that decide with nothing chosen.
constexpr const char* kNothingChosen = "パターンが選択されていません。";

// Each test starts with the dialog made and shown, no settings file for the single pattern in the
// home, and the delivery hook filling records. Tests act through the helpers below and then read
// the dialog's state, the records, and the told and beeps of the base fixture.
class HatchPatternDlgTest : public HatchDialogTest {
protected:
    void SetUp() override {
        HatchDialogTest::SetUp();
        // Values stored by an earlier run would otherwise be there to fill the single pattern's
        // dialog. TearDown removes the file again for the same reason.
        std::remove(hatch_files::HomeFile(hatch_files::PatternFile::kSingle).c_str());
        // The record is copied, since the tests look at it after the call that passed the pointer
        // has returned.
        CHatchPatternDlg::deliver = [this](DDE_BUF* record) {
            records.push_back(*record);
            return 1;
        };
        ASSERT_EQ(dlg.Open(), 1);
        ASSERT_EQ(dlg.Show(1), 1);
    }
    void TearDown() override {
        // The hook belongs to the class, not to this dialog, and holds this fixture's pointer. It
        // must be cleared before the fixture goes away, or a later delivery would write to a dead
        // records vector.
        CHatchPatternDlg::deliver = nullptr;
        dlg.DestroyWindow();
        std::remove(hatch_files::HomeFile(hatch_files::PatternFile::kSingle).c_str());
        HatchDialogTest::TearDown();
    }
    POINT Centre(int cell) const {
        const RECT r = dlg.CellRect(cell);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Chooses through SelectCell directly, while DoubleClick goes through the window message and
    // so covers the handler too.
    void Click(int cell) { dlg.SelectCell(Centre(cell)); }
    // Takes a point rather than a cell, so that a test can also aim between cells.
    void DoubleClick(POINT at) { dlg.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y)); }
    // The position must be set before the message goes out: the message carries 0 for either page,
    // so the page turned to can only follow from the control's own position.
    void Spin(int pos) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(CHatchPatternDlg::kPageSpin));
        ASSERT_NE(spin, nullptr);
        spin->SetPos(pos);
        dlg.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), static_cast<LPARAM>(spin->GetSafeHwnd()));
    }
    static int Code(const DDE_BUF& r) { return r.code; }
    static int Length(const DDE_BUF& r) { return r.length; }
    static int Command(const DDE_BUF& r) { return r.command; }
    static int Kind(const DDE_BUF& r) { return r.kind; }
    // Copies the block out of the payload bytes, which need not be aligned for it. Use it on
    // decision records; a cancel record is only 16 long.
    static B_HATCH BlockOf(const DDE_BUF& r) {
        B_HATCH b;
        std::memcpy(&b, r.payload, sizeof b);
        return b;
    }

    CHatchPatternDlg dlg;
    std::vector<DDE_BUF> records;
};

TEST(HatchPatternTable, NamesKindsAndCaptions) {
    struct Case {
        int page, cell;
        const char* name;
        const char* caption;
        int kind;
    };
    // Each row is page, cell, name, caption and kind. Cell numbers repeat on both pages, so a cell
    // means nothing without its page: 956 is single on page 956 and cirl1 on page 957.
    const Case cases[] = {
        {956, 956, "single", "シングル", 100},    {956, 958, "3line", "Ｎ本線", 120},
        {956, 961, "solid", "塗り潰し", 125},     {956, 963, "hch_sym2", "４５度重ねあじろ", 140},
        {956, 964, "hch_4line", "４本線", 271},   {957, 956, "cirl1", "円", 200},
        {957, 958, "hanen", "半円", 180},         {957, 961, "mixed", "ミックス", 240},
        {957, 962, "ziguzagu", "ジグザク", 270},  {957, 964, "dan2", "断熱材２", 230},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CHatchPatternDlg::CellName(c.page, c.cell), c.name);
        EXPECT_EQ(CHatchPatternDlg::GetKind(c.name), c.kind) << c.name;
        EXPECT_STREQ(CHatchPatternDlg::GetCaption(c.name), c.caption) << c.name;
    }
    // Unknown names and pages give 0 or an empty string. A null pointer would fail these string
    // comparisons.
    EXPECT_EQ(CHatchPatternDlg::GetKind(""), 0);
    EXPECT_EQ(CHatchPatternDlg::GetKind("rock"), 0);
    EXPECT_STREQ(CHatchPatternDlg::GetCaption("rock"), "");
    EXPECT_STREQ(CHatchPatternDlg::CellName(958, 956), "");
}

TEST_F(HatchPatternDlgTest, TheSpinSwitchesPagesAndClearsTheChoice) {
    EXPECT_EQ(dlg.Page(), CHatchPatternDlg::kPage1);
    // A caption's item number is its cell's plus 9: cell 956 has its caption in 965, cell 964 in
    // 973.
    EXPECT_EQ(DialogItemText(dlg, 965), "シングル");
    EXPECT_EQ(DialogItemText(dlg, 973), "４本線");
    Click(957);
    EXPECT_EQ(dlg.ChosenCell(), 957);
    EXPECT_STREQ(dlg.ChosenName(), "cross");
    // Position -1 is the second page and 0 the first. A choice kept across the turn would name
    // another pattern, as the cell numbers are the same on both pages.
    Spin(-1);
    EXPECT_EQ(dlg.Page(), CHatchPatternDlg::kPage2);
    EXPECT_EQ(DialogItemText(dlg, 965), "円");
    EXPECT_EQ(DialogItemText(dlg, 972), "断熱材１");
    EXPECT_EQ(dlg.ChosenCell(), 0);
    // Deciding without a new click: nothing chosen.
    PressDialogButton(dlg, kDdeCodeDecide);
    EXPECT_EQ(told, std::vector<std::string>{kNothingChosen});
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(records.empty());
    Spin(0);
    EXPECT_EQ(dlg.Page(), CHatchPatternDlg::kPage1);
    EXPECT_EQ(DialogItemText(dlg, 966), "クロス");
}

TEST_F(HatchPatternDlgTest, SolidIsSentAtOnceWithTheFieldsEarlierChoicesLeft) {
    // The answer has to be lined up before the decision, because dialog 332 opens and closes
    // inside the button press further down.
    AnswerNextDialog(332, [](CDialog& d) {
        SetDialogEditText(d, 106, "30");
        SetDialogEditText(d, 139, "4");
        PressDialogButton(d, IDOK);
    });
    Click(956);
    PressDialogButton(dlg, kDdeCodeDecide);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "hidden after the decision";
    EXPECT_EQ(dlg.ChosenCell(), 0);
    // The first decision hid the window and dropped the choice, so it is shown again and a cell
    // clicked anew.
    dlg.Show(1);
    Click(961);
    PressDialogButton(dlg, kDdeCodeDecide);
    ASSERT_EQ(records.size(), 2u);
    const DDE_BUF& r = records[1];
    EXPECT_EQ(Length(r), 130);
    EXPECT_EQ(Command(r), 119);
    EXPECT_EQ(Code(r), 902);
    EXPECT_EQ(Kind(r), 6);
    // The block lives on between decisions: 30 and 4, typed for the single pattern, come back as
    // angle1 and len3, and only the kind moves on to 125.
    const HatchFields b = U(BlockOf(r));
    EXPECT_EQ(b.kind, 125);
    EXPECT_EQ(b.angle1, 30) << "the single dialog's values stay";
    EXPECT_EQ(b.len3, 4);
}

TEST_F(HatchPatternDlgTest, ADoubleClickDecidesAndACancelledDialogKeepsTheChoice) {
    AnswerNextDialog(332, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    DoubleClick(Centre(956));
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.ChosenCell(), 956);
    // The kind is set in the block even though the pattern's dialog was cancelled and no record
    // went out.
    EXPECT_EQ(U(dlg.Block()).kind, 100) << "only the kind is new";
    // A double click in the gap between cells decides on the choice held.
    const RECT first = dlg.CellRect(956), second = dlg.CellRect(959);
    const POINT gap{(first.left + first.right) / 2, (first.bottom + second.top) / 2};
    // Halving rounds down, so a gap of one pixel would put the point on the first cell's edge: (50
    // + 51) / 2 is 50. These checks stop the test if the layout leaves no real gap.
    ASSERT_LT(first.bottom, gap.y);
    ASSERT_GT(second.top, gap.y);
    AnswerNextDialog(332, [](CDialog& d) { PressDialogButton(d, IDOK); });
    DoubleClick(gap);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Code(records[0]), 902);
    EXPECT_EQ(U(BlockOf(records[0])).kind, 100);
    // With nothing chosen, the same double click is told.
    dlg.Show(1);
    DoubleClick(gap);
    EXPECT_EQ(told, std::vector<std::string>{kNothingChosen});
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(HatchPatternDlgTest, CancelAndEscapeSendTheCancelRecordAndHide) {
    Click(958);
    PressDialogButton(dlg, kDdeCodeCancel);
    ASSERT_EQ(records.size(), 1u);
    // A cancel is told from a decision by its code, 323 against 902, and by its length, 16 against
    // 130; the command is 119 in both.
    EXPECT_EQ(Code(records[0]), 323);
    EXPECT_EQ(Length(records[0]), 16);
    EXPECT_EQ(Command(records[0]), 119);
    EXPECT_EQ(dlg.ChosenCell(), 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.Show(1);
    PressDialogKey(dlg, 0, VK_ESCAPE);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Code(records[1]), 323);
    // Enter decides as the button does: with nothing chosen, it is told.
    dlg.Show(1);
    PressDialogKey(dlg, 0, VK_RETURN);
    EXPECT_EQ(told, std::vector<std::string>{kNothingChosen});
    EXPECT_EQ(records.size(), 2u);
}

// The colours in a cell's middle band, on the cell's own surface.
std::vector<COLORREF> CellColours(CDialog& dlg, int cell) {
    // Lists each colour once, in the order met from the left. A result of one colour therefore
    // means the whole scanned row has it; an empty result means there is no such item.
    std::vector<COLORREF> seen;
    CWnd* item = dlg.GetDlgItem(cell);
    if (item == nullptr) return seen;
    RECT r{};
    item->GetClientRect(&r);
    CClientDC dc(item->GetSafeHwnd());
    // Two pixels are left out at either end, which keeps the cell's edges from adding colours.
    for (int x = r.left + 2; x < r.right - 2; ++x) {
        const COLORREF c = dc.GetPixel(x, (r.top + r.bottom) / 2);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return seen;
}

TEST_F(HatchPatternDlgTest, CellsShowTheirSamplesTheSolidFillAndNothingForAMissingFile) {
    std::string single;
    ASSERT_TRUE(HomePath("DATA\\single.zem", &single));
    std::remove(single.c_str());
    {
        std::FILE* in = std::fopen((std::string(KORVO_DEFAULTS_BUILD_DIR) + "/single.zem").c_str(), "rb");
        ASSERT_NE(in, nullptr);
        // Room for one mebibyte; a larger sample would be copied cut short.
        std::vector<char> bytes(1 << 20);
        const size_t n = std::fread(bytes.data(), 1, bytes.size(), in);
        std::fclose(in);
        std::FILE* out = std::fopen(single.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, n, out), n);
        std::fclose(out);
    }
    std::string cross;
    ASSERT_TRUE(HomePath("DATA\\cross.zem", &cross));
    std::remove(cross.c_str());
    // The current pen is shared by the whole program, so it is put back as soon as the cells have
    // been read.
    const H_FIG kept = CPenSpec::hfig;
    // A COLORREF keeps red in its low byte, so this is pure red, which cannot be mistaken for the
    // black lines or the white ground.
    CPenSpec::hfig.colour = 0x0000FF;
    // Sent straight to the window, so the cells are drawn with the red pen before their pixels are
    // read.
    dlg.SendMessage(WM_PAINT, 0, 0);
    const std::vector<COLORREF> sample = CellColours(dlg, 956);
    const std::vector<COLORREF> solid = CellColours(dlg, 961);
    const std::vector<COLORREF> missing = CellColours(dlg, 957);  // no cross.zem
    CPenSpec::hfig = kept;
    std::remove(single.c_str());
    EXPECT_NE(std::find(sample.begin(), sample.end(), RGB(0, 0, 0)), sample.end()) << "the sample's lines";
    EXPECT_NE(std::find(sample.begin(), sample.end(), RGB(255, 255, 255)), sample.end()) << "between them";
    EXPECT_EQ(solid, std::vector<COLORREF>{0x0000FF}) << "the current pen's colour";
    EXPECT_EQ(missing, std::vector<COLORREF>{RGB(255, 255, 255)});
}

TEST_F(HatchPatternDlgTest, ShowAnswersZeroBeforeTheWindowIsMade) {
    // Unlike the fixture's dialog, this one is never opened, so showing and hiding both have no
    // window to act on.
    CHatchPatternDlg fresh;
    EXPECT_EQ(fresh.Show(1), 0);
    EXPECT_EQ(fresh.Show(0), 0);
}

}  // namespace
