// The longitudinal-section dialog 333 with the section module as the
// program binds them: the cut or fill height of ground and plan, rows typed
// at each insert position with the columns switched on and off, the kind
// box changing the row selected at once, the H01 stations of a SIMA file
// (a damaged file told, the table kept), the CSV's six columns, and the
// longitudinal table file handed over.
#include "civil/long_section_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "civil/csv_file.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "combo_text_checks.h"
#include "civil/section_settings.h"
#include "civil/section_work_file.h"
#include "korvo_resources.h"
#include "listcommon/test_drawing.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "shared/tests/command_surface_fixture.h"

namespace long_section_dlg_test {

namespace long_dlg_test {

using D = CLongSectionDlg;
using C = CSectionCommand;
using Cells = std::vector<std::string>;

class LongSectionDlgTest : public CivilDialogTest<CommandSurfaceTest> {
protected:
    LongSectionDlgTest() : CivilDialogTest(0x5e5d, "/home/user/long_dlg.zem") {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        InstallLongSectionDialog();
        module = BindModule<C>();
        folder_ = listcommon::testing::TestFolder("long_section_dlg");
        ASSERT_EQ(module.start(C::kLongMake), 1);
        ASSERT_TRUE(Dlg().IsWindowVisible());
    }
    void TearDown() override {
        // The dialog object lives on: the switches go back for the next case.
        if (IsWindow(Dlg().GetSafeHwnd())) {
            if (Dlg().IsDlgButtonChecked(D::kPlanOn) == BST_CHECKED) Press(D::kPlanOn);
            if (Dlg().IsDlgButtonChecked(D::kGroundOn) != BST_CHECKED) Press(D::kGroundOn);
            ChooseKind(0);
        }
        CivilDialogTest::TearDown();
        ResetSectionHooks();
    }
    std::vector<CDialog*> Dialogs() const override { return {&Dlg()}; }
    static D& Dlg() { return D::Instance(); }
    static CListCtrl& List() { return *Dlg().List(); }
    static void Type(int id, const char* text) { SetDialogEditText(Dlg(), id, text); }
    static void TypeRow(const char* name, const char* distance, const char* ground, const char* plan = "") {
        Type(D::kStation, name);
        Type(D::kDistance, distance);
        Type(D::kGround, ground);
        Type(D::kPlan, plan);
    }
    static void Press(int id) { ASSERT_TRUE(PressDialogButton(Dlg(), id)) << id; }
    static void ClickRow(int row) { CivilDialogTest::ClickRow(List(), row); }
    static void ChooseKind(int entry) {
        dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kKind))->SetCurSel(entry);
        Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(D::kKind, CBN_SELCHANGE), 0);
    }
    static Cells Row(int i) {
        Cells cells;
        for (int c = 0; c < D::kColumns; ++c) cells.push_back(List().GetItemText(i, c));
        return cells;
    }
    static Cells Names() {
        Cells names;
        for (int i = 0; i < List().GetItemCount(); ++i) names.push_back(List().GetItemText(i, 0));
        return names;
    }
    std::string File(const char* name, const std::string& bytes) { return CivilDialogTest::File(folder_, name, bytes); }
    static void Answer(const std::string& path) { AnswerFile(path); }

    std::string folder_;
};

// With both columns on, plan less ground shows as a fill height when above
// 0 and as a cut height when below; the other box is emptied.
TEST_F(LongSectionDlgTest, GroundAndPlanGiveTheCutOrFillHeight) {
    EXPECT_EQ(Dlg().IsDlgButtonChecked(D::kGroundOn), BST_CHECKED);
    EXPECT_FALSE(Dlg().GetDlgItem(D::kPlan)->IsWindowEnabled()) << "the plan column starts off";
    Press(D::kPlanOn);
    EXPECT_TRUE(Dlg().GetDlgItem(D::kPlan)->IsWindowEnabled());
    const struct {
        const char* ground;
        const char* plan;
        const char* cut;
        const char* fill;
    } cases[] = {{"10.5", "12.0", "", "1.500"}, {"10.5", "9.0", "1.500", ""}, {"", "8", "2.500", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " " + c.plan);
        Type(D::kGround, c.ground);
        Type(D::kPlan, c.plan);
        EXPECT_EQ(DialogItemText(Dlg(), D::kCut), c.cut);
        EXPECT_EQ(DialogItemText(Dlg(), D::kFill), c.fill);
    }
    TypeRow("No.0", "0", "10", "11");
    Press(D::kInsert);
    EXPECT_EQ(Row(0), (Cells{"No.0", "0.000", "10.000", "1", "11.000", "", "1.000"}));
}

TEST_F(LongSectionDlgTest, RowsGoWhereTheInsertPositionSaysAndOffColumnsStayEmpty) {
    TypeRow("B", "20", "10.5", "12");
    Press(D::kInsert);
    EXPECT_EQ(Row(0), (Cells{"B", "20.000", "10.500", "1", "", "", ""})) << "the plan column is off";
    TypeRow("A", "0", "");
    Press(D::kTop);
    Press(D::kInsert);
    ClickRow(1);
    TypeRow("A2", "10", "9");
    Press(D::kAbove);
    Press(D::kInsert);
    TypeRow("C", "30", "8");
    Press(D::kBottom);
    Press(D::kInsert);
    EXPECT_EQ(Names(), (Cells{"A", "A2", "B", "C"}));
    EXPECT_EQ(Row(0)[2], "") << "an empty ground height stays empty";
    // The ground column off: its cells stay empty.
    Press(D::kGroundOn);
    EXPECT_FALSE(Dlg().GetDlgItem(D::kGround)->IsWindowEnabled());
    TypeRow("D", "40", "7");
    Press(D::kInsert);
    EXPECT_EQ(Row(4), (Cells{"D", "40.000", "", "1", "", "", ""}));

    // A distance or a height that is no number, or a name too long, beeps.
    Press(D::kGroundOn);
    for (const Cells& bad : {Cells{"X", "abc", "1"}, Cells{"X", "1", "nan"}, Cells{std::string(50, 'N'), "1", "1"}}) {
        TypeRow(bad[0].c_str(), bad[1].c_str(), bad[2].c_str());
        Press(D::kInsert);
    }
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(List().GetItemCount(), 5);

    ClickRow(4);
    EXPECT_EQ(DialogItemText(Dlg(), D::kStation), "D");
    Press(D::kDelete);
    EXPECT_EQ(Names(), (Cells{"A", "A2", "B", "C"}));
    EXPECT_FALSE(Dlg().GetDlgItem(D::kChange)->IsWindowEnabled());
}

// Choosing a kind changes the row selected at once, with its other cells
// from the edits; with no row selected it only sets the next row's kind.
TEST_F(LongSectionDlgTest, TheKindBoxChangesTheRowSelectedAtOnce) {
    TypeRow("A", "0", "10");
    Press(D::kInsert);
    TypeRow("B", "20", "11");
    Press(D::kInsert);
    ClickRow(0);
    Type(D::kGround, "10.25");
    ChooseKind(1);
    EXPECT_EQ(Row(0), (Cells{"A", "0.000", "10.250", "2", "", "", ""}));
    EXPECT_EQ(Row(1)[3], "1");
    EXPECT_EQ(List().GetItemCount(), 2);
    ChooseKind(0);
    EXPECT_EQ(Row(0)[3], "2") << "the change ended the selection";
    ChooseKind(1);
    TypeRow("C", "40", "12");
    Press(D::kInsert);
    EXPECT_EQ(Row(2)[3], "2");
    ClickRow(1);
    EXPECT_EQ(dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kKind))->GetCurSel(), 0) << "B is a station";
}

TEST_F(LongSectionDlgTest, TheSimaStationsFillTheTableOrAreRefusedWithTheRowsKept) {
    TypeRow("typed", "0", "1");
    Press(D::kInsert);
    Answer(File("bad.sim", "H00,\r\nH01,No.0,0,10.5,,1,\r\nH01,No.1,abc,11,,1,\r\nH99,\r\n"));
    Press(D::kSima);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("3行目"), std::string::npos) << boxes[0];
    EXPECT_EQ(Names(), Cells{"typed"});

    Answer(File("good.sim", "H00,\r\nH01,No.0,0,10.5,,1,\r\nH01,No.1,20,,,2\r\nH01,No.2,40,11\r\nH99,\r\n"));
    Press(D::kSima);
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(Row(0), (Cells{"No.0", "0", "10.5", "1", "", "", ""}));
    EXPECT_EQ(Row(1), (Cells{"No.1", "20", "", "2", "", "", ""}));
    EXPECT_EQ(Row(2), (Cells{"No.2", "40", "11", "", "", "", ""})) << "too few fields: no kind";
    EXPECT_TRUE(Dlg().GetDlgItem(CModuleDialog::kDecide)->IsWindowEnabled());
    EXPECT_TRUE(Dlg().GetDlgItem(D::kCsv)->IsWindowEnabled());
}

TEST_F(LongSectionDlgTest, TheCsvHasSixColumnsWithoutTheKind) {
    Press(D::kPlanOn);
    TypeRow("No.0", "0", "10", "12");
    Press(D::kInsert);
    const std::string path = folder_ + "/stations.csv";
    Answer(path);
    Press(D::kCsv);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, CCsvFile::Text(civil_csv::kLongSectionHeader,
                                      {{"No.0", "0.000", "10.000", "12.000", "", "2.000"}}));
}

// A row clicked gives its own ground height to the cut and fill shown,
// changed and written, never the height typed last for another row; a row
// without a ground height has neither.
TEST_F(LongSectionDlgTest, TheCutAndFillOfARowFollowItsOwnGroundHeight) {
    TypeRow("typed", "0", "50");
    Press(D::kInsert);
    Answer(File("long.sim", "H00,\r\nH01,No.0,0,50.5,,1,\r\nH01,No.1,20,51.5,,1,\r\nH01,No.2,40,,,1,\r\nH99,\r\n"));
    Press(D::kSima);
    ASSERT_EQ(List().GetItemCount(), 3);
    ClickRow(1);
    Press(D::kPlanOn);
    Type(D::kPlan, "52");
    EXPECT_EQ(DialogItemText(Dlg(), D::kFill), "0.500");
    EXPECT_EQ(DialogItemText(Dlg(), D::kCut), "");
    Press(D::kChange);
    EXPECT_EQ(Row(1), (Cells{"No.1", "20.000", "51.500", "1", "52.000", "", "0.500"}));
    ClickRow(0);
    Type(D::kPlan, "49");
    EXPECT_EQ(DialogItemText(Dlg(), D::kCut), "1.500");
    Press(D::kChange);
    ClickRow(2);
    EXPECT_EQ(DialogItemText(Dlg(), D::kCut), "");
    EXPECT_EQ(DialogItemText(Dlg(), D::kFill), "");
    Type(D::kPlan, "53");
    EXPECT_EQ(DialogItemText(Dlg(), D::kFill), "") << "no ground height, no fill";
    Press(D::kChange);
    ClickRow(1);
    EXPECT_EQ(DialogItemText(Dlg(), D::kFill), "0.500");
    const std::string path = folder_ + "/long.csv";
    Answer(path);
    Press(D::kCsv);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, CCsvFile::Text(civil_csv::kLongSectionHeader, {{"No.0", "0.000", "50.500", "49.000", "1.500", ""},
                                                                      {"No.1", "20.000", "51.500", "52.000", "", "0.500"},
                                                                      {"No.2", "40.000", "", "53.000", "", ""}}));
}

// "プロット" writes the longitudinal table file: the unit, the switches,
// the datum level and the rows with their kinds. Without the settings the
// module refuses it, naming them, and the dialog stays with its table. An
// empty table cannot be plotted: Enter beeps at the greyed button.
TEST_F(LongSectionDlgTest, ThePlotWritesTheLongitudinalTableFile) {
    const std::string settings = section_settings::LongHomeFile();
    std::string kept;
    const bool had = std::filesystem::exists(settings);
    if (had) {
        std::ifstream in(settings, std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(settings);
    }
    const std::string path = section_work::Path();
    std::filesystem::remove(path);
    PressDialogKey(Dlg(), 0, VK_RETURN);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(path));

    Press(D::kPlanOn);
    Type(D::kDatum, "5.5");
    dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kUnit))->SetCurSel(1);
    Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(D::kUnit, CBN_SELCHANGE), 0);
    TypeRow("No.0", "0", "10", "");
    Press(D::kInsert);
    ChooseKind(1);
    TypeRow("No.1", "20", "11", "12.5");
    Press(D::kInsert);
    PressDialogKey(Dlg(), 0, VK_RETURN);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(settings), std::string::npos) << boxes[0];
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(List().GetItemCount(), 2);
    LongTable table;
    ASSERT_TRUE(section_work::ReadLongTable(path, &table));
    EXPECT_EQ(table.type, 0x10);
    EXPECT_EQ(table.switches[0], 1);
    EXPECT_EQ(table.switches[1], 1);
    EXPECT_EQ(table.datum_level, 5.5);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].kind, 1);
    EXPECT_EQ(table.rows[0].plan, "");
    EXPECT_EQ(table.rows[1].name, "No.1");
    EXPECT_EQ(table.rows[1].distance, "20.000");
    EXPECT_EQ(table.rows[1].ground, "11.000");
    EXPECT_EQ(table.rows[1].kind, 2);
    EXPECT_EQ(table.rows[1].plan, "12.500");
    if (had) std::ofstream(settings, std::ios::binary | std::ios::trunc) << kept;
}

TEST_F(LongSectionDlgTest, APrepareEmptiesTheTableAndCancelEndsTheCommand) {
    TypeRow("A", "0", "10");
    Press(D::kInsert);
    Type(D::kDatum, "3");
    ASSERT_EQ(module.start(C::kLongChange), 1);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(DialogItemText(Dlg(), D::kStation), "");
    EXPECT_FALSE(Dlg().GetDlgItem(D::kCsv)->IsWindowEnabled());
    ASSERT_EQ(module.start(C::kLongMake), 1);
    ASSERT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(DialogItemText(Dlg(), D::kDatum), "3.000") << "the datum level stays";
    RightClick(5, 5);
    EXPECT_FALSE(Dlg().IsWindowVisible()) << "the module's cancel hides it";
    ASSERT_EQ(module.start(C::kLongMake), 1);
    Press(CModuleDialog::kCancel);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_FALSE(Dlg().IsWindowVisible());
}

// Both kinds of row show whole in the closed kind box.
TEST_F(LongSectionDlgTest, TheKindBoxShowsEachKindWhole) { EXPECT_EQ(CutComboEntries(Dlg()), ""); }

}  // namespace long_dlg_test

}  // namespace long_section_dlg_test
