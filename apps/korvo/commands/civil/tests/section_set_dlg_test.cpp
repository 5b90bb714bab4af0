// The section settings dialogs 336 and 334 through the test driver over a
// drawing of three layers and two fonts: the pen choice with its colour,
// layer and line kind, every edit into its field of the file, the fields
// without a control kept, and OK, cancel, damaged and unwritable files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "civil/tests/settings_dialog_fixture.h"
#include "civil/section_set_dlg.h"
#include "listcommon/test_drawing.h"
#include "platform/controls.h"

namespace {

std::string Folder() { return listcommon::testing::TestFolder("section_set_dlg"); }

// Compares a whole record as raw bytes, so a field that has no control in the dialog is checked
// along with the edited ones, without naming it.
template <class Block>
std::string Image(const Block& b) {
    return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

// A case seeds the file with Put, drives one modal run with a script, then reads the file back
// through section_settings, so the checks see what was stored and not what the dialog holds.
class SectionSetDlgTest : public CivilSettingsDialogTest {
protected:
    SectionSetDlgTest() : CivilSettingsDialogTest(Folder() + "/param.dat", "font A", "font B") {}

    // DoModal returns only once the dialog is closed, so the script has to be queued first and
    // must itself end with OK or cancel. A dialog of another class makes the reference cast throw.
    template <class Dialog>
    int Run(UINT templ, std::function<void(CSectionSetDlg&)> script) {
        AnswerNextDialog(templ, [script](CDialog& d) { script(dynamic_cast<CSectionSetDlg&>(d)); });
        Dialog dialog;
        dialog.SetFile(path_);
        return static_cast<int>(dialog.DoModal());
    }
    int RunCross(std::function<void(CSectionSetDlg&)> script) {
        return Run<CCrossSectionSetDlg>(kCrossSectionSetTemplate, std::move(script));
    }
    int RunLong(std::function<void(CSectionSetDlg&)> script) {
        return Run<CLongSectionSetDlg>(kLongSectionSetTemplate, std::move(script));
    }
    static CComboBox& Combo(CDialog& d, int id) { return *dynamic_cast<CComboBox*>(d.GetDlgItem(id)); }
    // SetCurSel alone sends no CBN_SELCHANGE, so the notification is sent by hand; without it the
    // dialog would not learn of the choice.
    static void Choose(CDialog& d, int id, int index) {
        Combo(d, id).SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // dialog opens the file.
    void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
    B_CROSS_SECTION Cross() const {
        B_CROSS_SECTION s;
        EXPECT_EQ(section_settings::ReadCross(path_, &s), SectionSettingsRead::kRead);
        return s;
    }
    B_SECTION Long() const {
        B_SECTION s;
        EXPECT_EQ(section_settings::ReadLong(path_, &s), SectionSettingsRead::kRead);
        return s;
    }

};

TEST_F(SectionSetDlgTest, WithoutAFileTheCrossSectionDialogStartsFromZerosAndOkWritesThem) {
    EXPECT_EQ(RunCross([](CSectionSetDlg& d) {
                  EXPECT_EQ(Combo(d, CSectionSetDlg::kPen).GetCount(), 4);
                  // Colour 0 is black, which stands at entry 13, so a zeroed pen does not select
                  // entry 0.
                  EXPECT_EQ(Combo(d, CSectionSetDlg::kPenColour).GetCurSel(), 13);  // 黒色
                  EXPECT_EQ(Combo(d, CSectionSetDlg::kLineKind).GetCount(), 16);
                  EXPECT_EQ(Combo(d, CSectionSetDlg::kLineKind).GetCurSel(), 0);
                  EXPECT_EQ(Combo(d, CSectionSetDlg::kPenLayer).GetCurSel(), 0);
                  EXPECT_EQ(Combo(d, 271).GetCurSel(), 0);
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Image(Cross()), Image(B_CROSS_SECTION{}));
}

TEST_F(SectionSetDlgTest, APensBoxesChangeOnlyThatPenAndThePensWithoutControlsAreKept) {
    B_CROSS_SECTION start{};
    // Each pen gets its own group and line kind, so a value that lands on the wrong pen shows in
    // the byte comparison.
    for (int p = 0; p < kSectionPens; ++p) {
        start.pens[p].unused = 1;
        start.pens[p].group = 40 + p;
        start.pens[p].line_kind = p;
    }
    start.text.style.group = 77;
    Put(Image(start));
    RunCross([](CSectionSetDlg& d) {
        Choose(d, CSectionSetDlg::kPen, 3);
        EXPECT_EQ(Combo(d, CSectionSetDlg::kLineKind).GetCurSel(), 3);
        Choose(d, CSectionSetDlg::kPenColour, 6);  // 牡丹
        Choose(d, CSectionSetDlg::kLineKind, 7);
        Choose(d, CSectionSetDlg::kPenLayer, 2);
        Choose(d, CSectionSetDlg::kPen, 1);
        // Pen 1 still shows its own kind 1, not the 7 just given to pen 3: the boxes reload on
        // each change of pen.
        EXPECT_EQ(Combo(d, CSectionSetDlg::kLineKind).GetCurSel(), 1);
        SetDialogEditText(d, 106, "2.25");
        // Text that is no number leaves no trace in the file: the expected record has no change
        // for this edit.
        SetDialogEditText(d, 107, "abc");
        Choose(d, 275, 4);
        PressDialogButton(d, IDOK);
    });
    B_CROSS_SECTION expected = start;
    // Colours are stored as 0xBBGGRR: 0x8000C0 is blue 80, green 0, red C0.
    expected.pens[3].colour = 0x8000C0;
    expected.pens[3].line_kind = 7;
    expected.pens[3].layer = 2;
    expected.text.style.char_width = 2.25;
    expected.text.style.colour = 0xFF0000;  // 青色
    EXPECT_EQ(Image(Cross()), Image(expected));
    RunCross([](CSectionSetDlg& d) {
        Choose(d, CSectionSetDlg::kPen, 3);
        EXPECT_EQ(Combo(d, CSectionSetDlg::kPenColour).GetCurSel(), 6);
        PressDialogButton(d, IDCANCEL);
    });
}

TEST_F(SectionSetDlgTest, EveryEditOfTheLongitudinalDialogFillsItsField) {
    RunLong([](CSectionSetDlg& d) {
        const std::pair<int, const char*> typed[] = {{106, "3.5"}, {110, "20"}, {111, "4"},  {112, "5"},
                                                     {113, "2"},   {108, "1.5"}, {109, "1.75"}, {116, "12"},
                                                     {117, "8"},   {114, "2.5"}, {115, "3"}};
        for (const auto& [id, text] : typed) EXPECT_TRUE(SetDialogEditText(d, id, text)) << id;
        // 220 pressed once ends with gradient_row at 1, 222 pressed twice is back at 0, and the
        // superelevation flag, never pressed, stays 0.
        PressDialogButton(d, 220);
        PressDialogButton(d, 222);
        PressDialogButton(d, 222);
        Choose(d, 277, 1);
        Choose(d, 276, 0);
        Choose(d, 272, 2);
        PressDialogButton(d, IDOK);
    });
    const B_SECTION s = Long();
    // In the cross section dialog the same edit 106 changed char_width alone. The unary plus hands
    // gtest a copy, as its macros bind their arguments by reference.
    EXPECT_EQ(+s.text.style.char_width, 3.5);
    EXPECT_EQ(+s.text.style.char_height, 3.5);  // one edit for both
    EXPECT_EQ(+s.tick.major_step, 20.0);
    EXPECT_EQ(+s.tick.major_tick, 4.0);
    EXPECT_EQ(+s.tick.minor_step, 5.0);
    EXPECT_EQ(+s.tick.minor_tick, 2.0);
    EXPECT_EQ(+s.tick.style.char_width, 1.5);
    EXPECT_EQ(+s.tick.style.char_height, 1.75);
    EXPECT_EQ(+s.scale.dx, 12.0);
    EXPECT_EQ(+s.scale.dy, 8.0);
    EXPECT_EQ(+s.scale.style.char_width, 2.5);
    EXPECT_EQ(+s.scale.style.char_height, 3.0);
    EXPECT_EQ(s.text.gradient_row, 1);
    EXPECT_EQ(s.text.curvature_flag, 0);
    EXPECT_EQ(s.text.superelevation_flag, 0);
    EXPECT_EQ(+s.tick.style.font, 1);
    EXPECT_EQ(+s.scale.style.colour, 0x0000FF);  // 赤色
    EXPECT_EQ(+s.tick.style.layer, 2);
}

TEST_F(SectionSetDlgTest, AColourOfNoEntryShowsFirstAndCancelKeepsTheFile) {
    B_SECTION start{};
    start.pens[0].colour = 0x123456;
    start.scale.dx = 7;
    Put(Image(start));
    RunLong([](CSectionSetDlg& d) {
        // 0x123456 matches no entry, so the box falls back to entry 0. That is display only: the
        // OK in the second run must still keep 0x123456.
        EXPECT_EQ(Combo(d, CSectionSetDlg::kPenColour).GetCurSel(), 0);
        SetDialogEditText(d, 116, "99");
        PressDialogButton(d, IDCANCEL);
    });
    EXPECT_EQ(Image(Long()), Image(start));
    RunLong([](CSectionSetDlg& d) {
        // Compared as a number, so the count of decimals shown does not matter.
        EXPECT_EQ(std::stod(DialogItemText(d, 116)), 7.0);
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(+Long().pens[0].colour, 0x123456);
}

TEST_F(SectionSetDlgTest, DamagedAndUnwritableFilesAreTold) {
    // A full-size record of zeros reads well, so here the length makes the file damaged, not the
    // zeros. The dialog still opens after the message.
    Put(std::string(100, '\0'));
    RunCross([](CSectionSetDlg& d) { PressDialogButton(d, IDCANCEL); });
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], CSectionSetDlg::kDamaged);

    std::filesystem::remove_all(path_);
    // A directory in the file's place makes the write fail whatever the user's rights; the old
    // file has to go first, or the directory could not be created.
    std::filesystem::create_directories(path_);
    boxes_.clear();
    EXPECT_EQ(RunLong([this](CSectionSetDlg& d) {
                  PressDialogButton(d, IDOK);
                  // Exactly one box after OK also shows that opening over the directory reported
                  // nothing.
                  ASSERT_EQ(boxes_.size(), 1u);
                  EXPECT_NE(boxes_[0].find(path_), std::string::npos);
                  // The failed save leaves the dialog open, so it takes this second button to end
                  // the run, and the result is IDCANCEL.
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

}  // namespace
