// The pattern parameter dialogs offscreen, run by the runner as the chooser
// runs them: each dialog's refusals on OK, what it writes into the block and
// its file, the fields it leaves alone, and the four-line dialog's lists,
// sliders and reversed size flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "hatch/tests/hatch_block_fields.h"
#include "hatch/hatch_four_line_dlg.h"
#include "hatch/hatch_param_dlgs.h"
#include "hatch/hatch_pattern_files.h"
#include "hatch/tests/hatch_dialog_fixture.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

using hatch_files::PatternFile;
using hatch_files::Values;

namespace {

class HatchParamDlgTest : public HatchDialogTest {
protected:
    void SetUp() override {
        HatchDialogTest::SetUp();
        RemoveFiles();
        // Every field but the kind marked, to see which ones a dialog writes.
        std::memset(&block, 0, sizeof block);
        block.size_mode = 7;
        block.count = 77;
        block.style = 55;
        block.len1 = block.len2 = block.len3 = block.len4 = -1;
        block.angle1 = block.angle2 = -2;
        std::strcpy(block.name, "kept");
    }
    void TearDown() override {
        RemoveFiles();
        HatchDialogTest::TearDown();
    }
    static void RemoveFiles() {
        for (int f = 0; f < hatch_files::kPatternFiles; ++f) {
            std::remove(hatch_files::HomeFile(static_cast<PatternFile>(f)).c_str());
        }
        std::remove(hatch_files::HomeFile(hatch_files::kFourLineFileName).c_str());
    }
    // Runs the block's dialog with `script` answering it.
    int Run(int kind, UINT templ, DialogScript script) {
        block.kind = kind;
        AnswerNextDialog(templ, std::move(script));
        CHatchParamRunner runner(&block);
        return runner.Run();
    }
    static void Type(CDialog& d, int id, const char* text) { EXPECT_TRUE(SetDialogEditText(d, id, text)) << id; }
    static void Choose(CDialog& d, int id, int index) {
        auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        ASSERT_NE(list, nullptr) << id;
        list->SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), static_cast<LPARAM>(list->GetSafeHwnd()));
    }
    static int Selected(CDialog& d, int id) {
        auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        return list != nullptr ? list->GetCurSel() : -2;
    }

    B_HATCH block{};
};

struct Edit {
    int id;
    const char* text;
};

// One accepted entry per dialog: what is typed, and the block afterwards.
struct DialogCase {
    int kind;
    UINT templ;
    std::vector<Edit> typed;
    int size_button;  // 0: none
    B_HATCH expected;  // kind as run; fields not written keep the marks
};

B_HATCH Marked() {
    B_HATCH b{};
    b.size_mode = 7;
    b.count = 77;
    b.style = 55;
    b.len1 = b.len2 = b.len3 = b.len4 = -1;
    b.angle1 = b.angle2 = -2;
    std::strcpy(b.name, "kept");
    return b;
}

B_HATCH With(int kind, void (*set)(B_HATCH&)) {
    B_HATCH b = Marked();
    b.kind = kind;
    set(b);
    return b;
}

TEST_F(HatchParamDlgTest, EachDialogWritesItsOwnFieldsIntoTheBlock) {
    const DialogCase cases[] = {
        {100, 332, {{106, "30"}, {139, "2.5"}}, 220, With(100, [](B_HATCH& b) {
             b.angle1 = 30;
             b.len3 = 2.5;
             b.size_mode = 1;
         })},
        {110, 285, {{106, "10"}, {139, "2"}, {108, "-20"}, {110, "4"}}, 221, With(110, [](B_HATCH& b) {
             b.angle1 = 10;
             b.len3 = 2;
             b.angle2 = -20;
             b.len4 = 4;
             b.size_mode = 0;
         })},
        // A count past the int32 range is no count: the field keeps 5.
        {120, 286, {{110, "5"}, {110, "99999999999"}, {106, "15"}, {139, "8"}, {108, "1.5"}}, 220, With(120, [](B_HATCH& b) {
             b.count = 5;
             b.angle1 = 15;
             b.len3 = 8;
             b.len4 = 1.5;
             b.size_mode = 1;
         })},
        {170, 287, {{141, "5"}, {106, "30"}, {139, "15"}, {108, "0"}, {110, "-1"}}, 220, With(170, [](B_HATCH& b) {
             b.angle1 = 5;
             b.len1 = 30;
             b.len2 = 15;
             b.len3 = 0;
             b.len4 = -1;
             b.size_mode = 1;
         })},
        {200, 288, {{106, "0"}, {139, "3"}, {108, "-2"}, {110, "0"}}, 221, With(200, [](B_HATCH& b) {
             b.angle1 = 0;
             b.len1 = 3;
             b.len3 = -2;
             b.len4 = 0;
             b.size_mode = 0;
         })},
        {260, 295, {{106, "40"}, {139, "60"}, {108, "9"}, {110, "3"}}, 220, With(260, [](B_HATCH& b) {
             b.angle1 = 40;
             b.angle2 = 60;
             b.len3 = 9;
             b.len4 = 3;
             b.size_mode = 1;
         })},
        // The count dialogs write the count alone.
        {270, 292, {{106, "6"}}, 0, With(270, [](B_HATCH& b) { b.count = 6; })},
        {250, 296, {{106, "2"}}, 0, With(250, [](B_HATCH& b) { b.count = 2; })},
        {230, 293, {{106, "9"}}, 0, With(230, [](B_HATCH& b) { b.count = 9; })},
    };
    for (const DialogCase& c : cases) {
        block = Marked();
        const int result = Run(c.kind, c.templ, [&](CDialog& d) {
            for (const Edit& e : c.typed) Type(d, e.id, e.text);
            if (c.size_button != 0) {
                EXPECT_TRUE(PressDialogButton(d, c.size_button));
            }
            PressDialogButton(d, IDOK);
        });
        ASSERT_EQ(result, IDOK) << c.kind;
        const HatchFields got = U(block);
        const HatchFields e = U(c.expected);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.size_mode, e.size_mode) << c.kind;
        EXPECT_EQ(got.count, e.count) << c.kind;
        EXPECT_EQ(got.style, e.style) << c.kind;
        EXPECT_EQ(got.len1, e.len1) << c.kind;
        EXPECT_EQ(got.len2, e.len2) << c.kind;
        EXPECT_EQ(got.len3, e.len3) << c.kind;
        EXPECT_EQ(got.len4, e.len4) << c.kind;
        EXPECT_EQ(got.angle1, e.angle1) << c.kind;
        EXPECT_EQ(got.angle2, e.angle2) << c.kind;
        EXPECT_EQ(got.name, "kept") << c.kind;
        EXPECT_EQ(beeps, 0) << c.kind;
    }
}

TEST_F(HatchParamDlgTest, OkRefusesLengthsWithABeepAndAnglesWithTheMessage) {
    struct Case {
        int kind;
        UINT templ;
        int edit;
        const char* text;
        bool message;  // else a beep alone
    };
    const Case refused[] = {
        {100, 332, 139, "0", false},    {100, 332, 106, "-90.5", true}, {100, 332, 106, "90.01", true},
        {110, 285, 110, "-1", false},   {110, 285, 108, "91", true},    {120, 286, 110, "0", false},
        {120, 286, 108, "0", false},    {120, 286, 106, "-90.5", true}, {160, 287, 106, "0", false},
        {160, 287, 139, "-3", false},   {160, 287, 141, "-90.5", true}, {200, 288, 139, "0", false},
        {200, 288, 106, "-90.5", true}, {210, 289, 139, "0", false},    {210, 289, 108, "0", false},
        {210, 289, 110, "-1", false},   {210, 289, 106, "-90.5", true}, {240, 294, 106, "0", false},
        {240, 294, 139, "-90.5", true}, {260, 295, 110, "0", false},    {260, 295, 139, "-90.5", true},
        {270, 292, 106, "0", false},    {250, 296, 106, "-2", false},   {230, 293, 106, "0", false},
    };
    for (const Case& c : refused) {
        block = Marked();
        beeps = 0;
        told.clear();
        bool stayed = false;
        const int result = Run(c.kind, c.templ, [&](CDialog& d) {
            Type(d, c.edit, c.text);
            PressDialogButton(d, IDOK);
            stayed = ::IsWindow(d.GetSafeHwnd()) && d.IsWindowVisible();
            PressDialogButton(d, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL) << c.kind << " " << c.text;
        EXPECT_TRUE(stayed) << c.kind << " " << c.text;
        EXPECT_EQ(beeps, 1) << c.kind << " " << c.text;
        const std::vector<std::string> shown = told;
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u) << c.kind << " " << c.text;
            EXPECT_EQ(shown[0], "角度は－９０～９０の範囲となります。");
        } else {
            EXPECT_TRUE(shown.empty()) << c.kind << " " << c.text;
        }
        // Cancelled: neither the file nor the block's fields.
        hatch_files::PatternFile file;
        ASSERT_TRUE(HatchParamFileOf(c.kind, &file));
        hatch_files::FileRead how;
        hatch_files::Read(file, hatch_files::HomeFile(file), &how);
        EXPECT_EQ(how, hatch_files::FileRead::kMissing) << c.kind;
        EXPECT_EQ(U(block).len3, -1) << c.kind;
        EXPECT_EQ(U(block).count, 77) << c.kind;
    }
}

TEST_F(HatchParamDlgTest, AnglesOfExactlyNinetyPassAndACorrectedPitchCloses) {
    for (const char* angle : {"-90", "90"}) {
        beeps = 0;
        const int result = Run(100, 332, [&](CDialog& d) {
            Type(d, 106, angle);
            Type(d, 139, "0");
            PressDialogButton(d, IDOK);  // the pitch beeps
            Type(d, 139, "0.1");
            PressDialogButton(d, IDOK);
        });
        EXPECT_EQ(result, IDOK) << angle;
        EXPECT_EQ(beeps, 1) << angle;
        EXPECT_EQ(U(block).angle1, std::atof(angle));
    }
    // 0.1 read as a single-precision number, in the block and the file.
    EXPECT_EQ(U(block).len3, static_cast<double>(0.1f));
    EXPECT_NEAR(U(block).len3, 0.100000001490116, 1e-15);
    const Values saved = hatch_files::Read(PatternFile::kSingle, hatch_files::HomeFile(PatternFile::kSingle));
    EXPECT_EQ(saved[1], static_cast<double>(0.1f));
    EXPECT_EQ(saved[0], 90);
}

TEST_F(HatchParamDlgTest, ATextThatIsNoNumberKeepsItsOwnFieldsValue) {
    ASSERT_TRUE(hatch_files::Write(PatternFile::kCross, hatch_files::HomeFile(PatternFile::kCross), {10, 20, 3, 4, 1}));
    std::string shown;
    const int result = Run(110, 285, [&](CDialog& d) {
        shown = DialogItemText(d, 110);
        Type(d, 139, "7");    // pitch1, the last number read
        Type(d, 110, "abc");  // pitch2 keeps 4
        Type(d, 108, "");     // angle2 keeps 20
        PressDialogButton(d, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(shown, "4.000");
    EXPECT_EQ(U(block).len3, 7);
    EXPECT_EQ(U(block).len4, 4);
    EXPECT_EQ(U(block).angle2, 20);
    EXPECT_EQ(U(block).angle1, 10);
    EXPECT_EQ(U(block).size_mode, 1);
}

TEST_F(HatchParamDlgTest, ListsStoreTheirIndexAndTheBlockItsMeaning) {
    // The point shape: the file keeps 0-6, the block 1-7.
    int shown = -1;
    ASSERT_EQ(Run(210, 289,
                  [&](CDialog& d) {
                      shown = Selected(d, 266);
                      Choose(d, 266, 6);
                      PressDialogButton(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(shown, 2) << "a new home's shape";
    EXPECT_EQ(U(block).style, 7);
    Values saved = hatch_files::Read(PatternFile::kPoint, hatch_files::HomeFile(PatternFile::kPoint));
    EXPECT_EQ(saved[4], 6);
    // Reopened, the list shows the stored shape.
    ASSERT_EQ(Run(210, 289,
                  [&](CDialog& d) {
                      shown = Selected(d, 266);
                      PressDialogButton(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(shown, 6);

    // The mixed line kinds: each item the kind its name reads.
    const int kinds[7] = {0, 1, 7, 10, 4, 8, 11};
    for (int item = 0; item < 7; ++item) {
        ASSERT_EQ(Run(240, 294,
                      [&](CDialog& d) {
                          Choose(d, 266, item);
                          PressDialogButton(d, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(U(block).style, kinds[item]) << item;
        saved = hatch_files::Read(PatternFile::kMixed, hatch_files::HomeFile(PatternFile::kMixed));
        EXPECT_EQ(saved[2], item);
    }
}

TEST_F(HatchParamDlgTest, ASymbolIsAnActualSizeOfTwoHundredByOneHundredTimesTheScale) {
    for (const int kind : {130, 140}) {
        block = Marked();
        std::string shown;
        ASSERT_EQ(Run(kind, 357,
                      [&](CDialog& d) {
                          shown = DialogItemText(d, 108);
                          Type(d, 108, kind == 130 ? "2" : "-1");  // not checked
                          PressDialogButton(d, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(shown, kind == 130 ? "1.000" : "2.000") << "both kinds share the file";
        EXPECT_EQ(U(block).kind, kind);
        EXPECT_EQ(U(block).size_mode, 1);
        EXPECT_EQ(U(block).len1, kind == 130 ? 200 : -100);
        EXPECT_EQ(U(block).len2, U(block).len1);
        EXPECT_EQ(U(block).len3, 0);
        EXPECT_EQ(U(block).count, 0) << "the rest of the block cleared";
        EXPECT_EQ(U(block).name, "");
    }
}

TEST_F(HatchParamDlgTest, TheBrickKindsShareOneFileAndCancelWritesNothing) {
    std::vector<std::string> shown;
    ASSERT_EQ(Run(160, 287,
                  [&](CDialog& d) {
                      Type(d, 106, "40");
                      PressDialogButton(d, IDOK);
                  }),
              IDOK);
    const B_HATCH after = block;
    ASSERT_EQ(Run(170, 287,
                  [&](CDialog& d) {
                      shown.push_back(DialogItemText(d, 106));
                      Type(d, 106, "99");
                      PressDialogButton(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(shown, std::vector<std::string>{"40.000"});
    EXPECT_EQ(U(block).kind, 170) << "only the kind is new";
    EXPECT_EQ(U(block).len1, U(after).len1);
    const Values saved = hatch_files::Read(PatternFile::kBrick, hatch_files::HomeFile(PatternFile::kBrick));
    EXPECT_EQ(saved[0], 40);
}

TEST_F(HatchParamDlgTest, KindsWithoutADialogAreAcceptedAtOnce) {
    for (const int kind : {125, 180, 220}) {
        block = Marked();
        block.kind = kind;
        CHatchParamRunner runner(&block);
        EXPECT_EQ(runner.Run(), IDOK) << kind;
        EXPECT_EQ(U(block).len1, -1) << kind;
    }
    block.kind = 999;
    EXPECT_EQ(CHatchParamRunner(&block).Run(), IDCANCEL);
}

// The four-line dialog.
class HatchFourLineDlgTest : public HatchParamDlgTest {
protected:
    void SetUp() override {
        HatchParamDlgTest::SetUp();
        // The drawing state's own tables are made before this case puts a
        // table in their place: made later, under it, they would be lost
        // when the case gives the place back.
        const CZemInfo made;
        kept_table = CZemInfo::_tbl;
        if (kept_table == nullptr) CZemInfo::_tbl = &own_table;
        std::memcpy(kept_widths, CZemInfo::_tbl->line_width, sizeof kept_widths);
        for (int w = 0; w < kLineWidthCount; ++w) CZemInfo::_tbl->line_width[w] = 0.13 * w;
    }
    void TearDown() override {
        std::memcpy(CZemInfo::_tbl->line_width, kept_widths, sizeof kept_widths);
        CZemInfo::_tbl = kept_table;
        HatchParamDlgTest::TearDown();
    }
    static void Slide(CDialog& d, int id, int pos) {
        auto* slider = dynamic_cast<CSliderCtrl*>(d.GetDlgItem(id));
        ASSERT_NE(slider, nullptr);
        slider->SetPos(pos);
        d.SendMessage(WM_HSCROLL, MAKEWPARAM(0, 0), static_cast<LPARAM>(slider->GetSafeHwnd()));
    }
    static int SliderPos(CDialog& d, int id) {
        auto* slider = dynamic_cast<CSliderCtrl*>(d.GetDlgItem(id));
        return slider != nullptr ? slider->GetPos() : -1;
    }
    static void WriteFile(const hatch_files::FOUR_LINE_FILE& record) {
        ASSERT_TRUE(hatch_files::WriteFourLine(hatch_files::HomeFile(hatch_files::kFourLineFileName), record));
    }

    _TABLE* kept_table = nullptr;
    _TABLE own_table{};
    double kept_widths[kLineWidthCount] = {};
};

TEST_F(HatchFourLineDlgTest, ColoursByNameAndValue) {
    struct Case {
        const char* name;
        COLORREF value;
    };
    const Case colours[16] = {{"赤色", 0x0000FF},   {"黄色", 0x00FFFF},   {"緑色", 0x00FF00},   {"水色", 0xFFFF00},
                              {"青色", 0xFF0000},   {"桃色", 0xFF00FF},   {"牡丹", 0x8000C0},   {"茶色", 0x4080C0},
                              {"橙色", 0x0080FF},   {"薄緑色", 0x80C080}, {"明青色", 0xFF8000}, {"青紫色", 0xFF4080},
                              {"白色", 0xFFFFFF},   {"黒色", 0x000000},   {"明灰色", 0xC0C0C0}, {"暗灰色", 0x808080}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(CHatchFourLineDlg::ColorFromName(colours[i].name), colours[i].value) << i;
        EXPECT_EQ(CHatchFourLineDlg::ColorToIndex(colours[i].value), i) << i;
    }
    EXPECT_EQ(CHatchFourLineDlg::ColorToIndex(0x123456), 0);
}

TEST_F(HatchFourLineDlgTest, ChosenColoursAreKeptAndShownAgain) {
    hatch_files::FOUR_LINE_FILE record = hatch_files::FourLineDefaults();
    record.block.sets[1].colour = 0x123456;  // in no list
    WriteFile(record);
    int second = -1;
    ASSERT_EQ(Run(271, kHatchFourLineTemplate,
                  [&](CDialog& d) {
                      second = Selected(d, CHatchFourLineDlg::kColour[1]);
                      Choose(d, CHatchFourLineDlg::kColour[0], 6);  // 牡丹
                      PressDialogButton(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(second, 0) << "shown as 赤色";
    EXPECT_EQ(U4(block).sets[0].colour, 0x8000C0);
    EXPECT_EQ(U4(block).sets[1].colour, 0x123456) << "unchanged unless another is chosen";
    int first = -1;
    ASSERT_EQ(Run(271, kHatchFourLineTemplate,
                  [&](CDialog& d) {
                      first = Selected(d, CHatchFourLineDlg::kColour[0]);
                      PressDialogButton(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(first, 6);
}

TEST_F(HatchFourLineDlgTest, SlidersKindsPitchesAndTheReversedSizeFlag) {
    hatch_files::FOUR_LINE_FILE record = hatch_files::FourLineDefaults();
    record.block.sets[3].lwidth = 0;   // outside 1-10
    record.block.sets[2].lkind = 40;  // past the list
    WriteFile(record);
    std::string label3, label4, label_after;
    int pos4 = -1, kind3 = -1;
    ASSERT_EQ(Run(271, kHatchFourLineTemplate,
                  [&](CDialog& d) {
                      label4 = DialogItemText(d, CHatchFourLineDlg::kWidthLabel[3]);
                      pos4 = SliderPos(d, CHatchFourLineDlg::kWidth[3]);
                      kind3 = Selected(d, CHatchFourLineDlg::kLineKind[2]);
                      Slide(d, CHatchFourLineDlg::kWidth[2], 9);
                      label3 = DialogItemText(d, CHatchFourLineDlg::kWidthLabel[2]);
                      Choose(d, CHatchFourLineDlg::kLineKind[1], 15);
                      Type(d, CHatchFourLineDlg::kPitch[0], "-2");   // not checked
                      Type(d, CHatchFourLineDlg::kAngle[0], "135");  // nor this
                      Type(d, CHatchFourLineDlg::kAngle[1], "x");    // keeps its -45
                      EXPECT_TRUE(PressDialogButton(d, CHatchFourLineDlg::kActualSize));
                      PressDialogButton(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(label4, "") << "no width for number 0";
    EXPECT_EQ(pos4, 0);
    EXPECT_EQ(kind3, 0);
    EXPECT_EQ(label3, "1.300mm");
    const FourLineFields four = U4(block);
    EXPECT_EQ(four.kind, 271);
    EXPECT_EQ(four.size_mode, 0) << "原寸 is 0 here";
    EXPECT_EQ(four.n_set, 4);
    EXPECT_EQ(U4(block).sets[2].lwidth, 10);
    EXPECT_EQ(U4(block).sets[2].lkind, 40) << "kept until another kind is chosen";
    EXPECT_EQ(U4(block).sets[3].lwidth, 0) << "kept until its slider moves";
    EXPECT_EQ(U4(block).sets[1].lkind, 15);
    EXPECT_EQ(U4(block).sets[0].pitch, -2.0f);
    EXPECT_EQ(U4(block).sets[0].angle, 135.0f);
    EXPECT_EQ(U4(block).sets[1].angle, -45.0f);
    hatch_files::FOUR_LINE_FILE saved{};
    ASSERT_EQ(hatch_files::ReadFourLine(hatch_files::HomeFile(hatch_files::kFourLineFileName), &saved),
              hatch_files::FileRead::kRead);
    const int32_t flag = saved.flag;
    EXPECT_EQ(flag, 0);
    // The sets as sent; the file's kind and size bytes stay as they were read.
    const B_HATCH_4LINE sent = AsFourLine(block);
    EXPECT_EQ(std::memcmp(&saved.block.sets, &sent.sets, sizeof sent.sets), 0);
    const int32_t kept_mode = saved.block.size_mode;
    EXPECT_EQ(kept_mode, 1);
}

TEST_F(HatchFourLineDlgTest, AMissingFileStartsFromZeroAtActualSize) {
    std::string pitch;
    UINT actual = 0;
    ASSERT_EQ(Run(271, kHatchFourLineTemplate,
                  [&](CDialog& d) {
                      pitch = DialogItemText(d, CHatchFourLineDlg::kPitch[2]);
                      actual = d.IsDlgButtonChecked(CHatchFourLineDlg::kActualSize);
                      EXPECT_TRUE(PressDialogButton(d, CHatchFourLineDlg::kPrintSize));
                      PressDialogButton(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(pitch, "0.000");
    EXPECT_EQ(actual, BST_CHECKED);
    const FourLineFields four = U4(block);
    EXPECT_EQ(four.size_mode, 1);
    EXPECT_EQ(four.n_set, 4) << "four sets even with pitches of 0";
    EXPECT_EQ(U4(block).sets[0].colour, 0);
}

}  // namespace

namespace {

std::string Generated(const char* name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name; }

void CopyFile(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    ASSERT_NE(in, nullptr) << from;
    std::vector<char> bytes(4096);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    std::FILE* out = std::fopen(to.c_str(), "wb");
    ASSERT_NE(out, nullptr) << to;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, n, out), n);
    std::fclose(out);
}

TEST(HatchDefaultFiles, EveryGeneratedPatternFileIsReadWhole) {
    for (int f = 0; f < hatch_files::kPatternFiles; ++f) {
        const auto file = static_cast<PatternFile>(f);
        hatch_files::FileRead how = hatch_files::FileRead::kMissing;
        const Values read = hatch_files::Read(file, Generated(hatch_files::Layout(file).file), &how);
        EXPECT_EQ(how, hatch_files::FileRead::kRead) << hatch_files::Layout(file).file;
        EXPECT_EQ(read, hatch_files::Defaults(file)) << hatch_files::Layout(file).file;
    }
    hatch_files::FOUR_LINE_FILE four{};
    ASSERT_EQ(hatch_files::ReadFourLine(Generated(hatch_files::kFourLineFileName), &four), hatch_files::FileRead::kRead);
    const hatch_files::FOUR_LINE_FILE expected = hatch_files::FourLineDefaults();
    EXPECT_EQ(std::memcmp(&four, &expected, sizeof four), 0);
}

}  // namespace

TEST_F(HatchParamDlgTest, EveryDialogAcceptsTheGeneratedFileAsItIs) {
    const struct {
        int kind;
        UINT templ;
    } dialogs[] = {{100, 332}, {110, 285}, {120, 286}, {160, 287}, {200, 288}, {210, 289}, {240, 294},
                   {260, 295}, {270, 292}, {250, 296}, {230, 293}, {130, 357}};
    for (const auto& d : dialogs) {
        PatternFile file;
        ASSERT_TRUE(HatchParamFileOf(d.kind, &file));
        CopyFile(Generated(hatch_files::Layout(file).file), hatch_files::HomeFile(file));
        beeps = 0;
        told.clear();
        EXPECT_EQ(Run(d.kind, d.templ, [](CDialog& dialog) { PressDialogButton(dialog, IDOK); }), IDOK) << d.kind;
        EXPECT_EQ(beeps, 0) << d.kind;
        EXPECT_TRUE(told.empty()) << d.kind;
    }
    CopyFile(Generated(hatch_files::kFourLineFileName), hatch_files::HomeFile(hatch_files::kFourLineFileName));
    EXPECT_EQ(Run(271, kHatchFourLineTemplate, [](CDialog& dialog) { PressDialogButton(dialog, IDOK); }), IDOK);
    const FourLineFields four = U4(block);
    EXPECT_EQ(four.sets[1].colour, 0x0000FF);
    EXPECT_EQ(four.sets[0].lwidth, 1);
    EXPECT_EQ(four.size_mode, 1);
}
