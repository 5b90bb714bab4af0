// The point table dialog 267 with the survey module as the program binds
// them: rows typed in at each insert position, changed and deleted; a SIMA
// file read whole or refused with the rows kept; the CSV written; a record
// loaded; and the hand-over to the module, whose plot leaves the dialog
// shown when it refuses. Beside it the module's other dialogs: the change
// 275, the search 435 and the text settings 276.
#include "civil/survey_table_dlg.h"

#include "civil/survey_change_dlg.h"
#include "civil/survey_search_dlg.h"
#include "civil/survey_text_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "civil/tests/survey_command_fixture.h"
#include "korvo_resources.h"
#include "listcommon/test_drawing.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "shared/command_shared.h"

namespace survey_table_dlg_test {

namespace {

using survey_test::C;
using survey_test::kGroup;
using survey_test::Slurp;
using D = CSurveyPointTableDlg;

class SurveyTableDlgTest : public CivilDialogTest<SurveyCommandTest> {
protected:
    SurveyTableDlgTest() : CivilDialogTest(0x5e5a) {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        ResetSurveyHooks();
        InstallSurveyTableDialog();
        InstallSurveyChangeDialog();
        InstallSurveySearchDialog();
        InstallSurveyTextDialog();
        folder_ = listcommon::testing::TestFolder("survey_table_dlg");
        ASSERT_EQ(module.start(C::kCreate), 1);
        ASSERT_TRUE(Dlg().IsWindowVisible());
    }
    std::vector<CDialog*> Dialogs() const override {
        return {&Dlg(), &CSurveyPointChangeDlg::Instance(), &CSurveyPointSearchDlg::Instance(),
                &CSurveyTextSetDlg::Instance()};
    }
    static D& Dlg() { return D::Instance(); }
    static CListCtrl& List() { return *Dlg().List(); }
    static void Type(const char* name, const char* x = "1", const char* y = "2", const char* z = "3") {
        SetDialogEditText(Dlg(), D::kName, name);
        SetDialogEditText(Dlg(), D::kX, x);
        SetDialogEditText(Dlg(), D::kY, y);
        SetDialogEditText(Dlg(), D::kZ, z);
    }
    static void Press(int id) { ASSERT_TRUE(PressDialogButton(Dlg(), id)) << id; }
    static void ClickRow(int row) { CivilDialogTest::ClickRow(List(), row); }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < List().GetItemCount(); ++i) names.push_back(List().GetItemText(i, 0));
        return names;
    }
    std::string File(const char* name, const std::string& bytes) { return CivilDialogTest::File(folder_, name, bytes); }

    std::string folder_;
};

TEST_F(SurveyTableDlgTest, RowsGoWhereTheInsertPositionSays) {
    const struct {
        int position;
        std::vector<std::string> names;
    } cases[] = {{D::kBottom, {"A", "B", "C"}}, {D::kTop, {"C", "B", "A"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_EQ(module.start(C::kCreate), 1);
        Press(c.position);
        for (const char* name : {"A", "B", "C"}) {
            Type(name);
            Press(D::kInsert);
        }
        EXPECT_EQ(Names(), c.names);
    }
    // Above the selected row: the row moves down, and the next insertion
    // lands above it again.
    ClickRow(2);
    Press(D::kAbove);
    Type("X");
    Press(D::kInsert);
    Type("Y");
    Press(D::kInsert);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "B", "X", "Y", "A"}));
    EXPECT_EQ(Dlg().SelectedRow(), 4);
}

TEST_F(SurveyTableDlgTest, ARowClickedIsChangedOrDeleted) {
    for (const char* name : {"A", "B"}) {
        Type(name, "10", "20", "");
        Press(D::kInsert);
    }
    ClickRow(1);
    EXPECT_EQ(DialogItemText(Dlg(), D::kX), "10");
    SetDialogEditText(Dlg(), D::kName, "B2");
    Press(D::kChange);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B2"}));
    EXPECT_EQ(Dlg().InsertPosition(), D::kAtBottom);
    EXPECT_FALSE(Dlg().GetDlgItem(D::kChange)->IsWindowEnabled());
    ClickRow(0);
    Press(D::kDelete);
    ClickRow(0);
    Press(D::kDelete);
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Dlg().GetDlgItem(C::kSurveyAxes)->IsWindowEnabled()) << "an empty table plots nothing";
    // A name longer than a point's field would be cut: refused.
    Type(std::string(49, 'N').c_str());
    Press(D::kInsert);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(beeps, 1);
}

TEST_F(SurveyTableDlgTest, ASimaFileFillsTheTableOrIsRefusedWithTheRowsKept) {
    Type("typed");
    Press(D::kInsert);
    const std::string damaged =
        File("damaged.sim", "A00,\r\nA01,1,P1,1,2,3,\r\nA01,2,P2,4,5,6,\r\nA01,3,P3,7,8,9,\r\nA01,4,P4,1,1,1,\r\n"
                            "A01,5,P5,1,1,1,\r\nA01,6,P6,12,3a,1,\r\nA99\r\n");
    AnswerFile(damaged);
    Press(D::kSima);
    EXPECT_EQ(Names(), std::vector<std::string>{"typed"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("7行目"), std::string::npos) << boxes[0];

    const std::string good = File("good.sim", "A01,0,early,0,0,0,\nA00,\nA01,1,P 1,-12.5,3.25,10,\nA01,2,P2,1,2\nA99\n"
                                              "A01,3,late,0,0,0,\n");
    AnswerFile(good);
    Press(D::kSima);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(List().GetItemText(0, 1), "-12.5");
    EXPECT_EQ(List().GetItemText(0, 3), "10");
    EXPECT_EQ(List().GetItemText(1, 2), "2");
    EXPECT_EQ(List().GetItemText(1, 3), "");
    EXPECT_TRUE(Dlg().GetDlgItem(D::kCsv)->IsWindowEnabled());

    boxes.clear();
    AnswerFile(File("empty.sim", ""));
    Press(D::kSima);
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_EQ(boxes.size(), 1u) << "an empty file says so";
}

TEST_F(SurveyTableDlgTest, TheCsvHoldsTheHeaderAndTheRowsWithoutTheKind) {
    Type("P,1", "1.5", "2", "");
    Press(D::kInsert);
    const std::string path = folder_ + "/out.csv";
    AnswerFile(path);
    Press(D::kCsv);
    EXPECT_EQ(Slurp(path), "測点名,Ｘ座標,Ｙ座標,標高\r\n\"P,1\",1.5,2,\r\n");
    // A target that cannot be written is told.
    std::filesystem::create_directories(folder_ + "/dir.csv");
    AnswerFile(folder_ + "/dir.csv");
    Press(D::kCsv);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SurveyTableDlgTest, ARecordLoadsItsUnitNamesSizeAndRows) {
    SurveyRecordForm form;
    form.head.options = 0x10;  // millimetres, names hidden
    form.head.figure_group = kGroup;
    form.head.symbol_size = 150;  // 1.5 mm in a group of 1:100
    form.head.point_count = 2;
    form.points.resize(2);
    form.figures.resize(2);
    std::memset(form.points.data(), 0, 2 * sizeof(PT_SRV));
    std::memset(form.figures.data(), 0, 2 * sizeof(SRV_FIG));
    std::strcpy(form.points[0].name, "K1");
    form.points[0].position = DPT{123456.789, -2.5};
    form.points[0].style = 4;
    std::strcpy(form.points[1].name, "K2");
    form.points[1].style = 9;
    const std::string path = survey_work::Path();
    ASSERT_TRUE(survey_work::WriteRecord(path, form));
    ASSERT_TRUE(Dlg().LoadRecord(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Names(), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(List().GetItemText(0, 1), "123456.789");
    EXPECT_EQ(List().GetItemText(0, 4), "4");
    EXPECT_EQ(dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kUnit))->GetCurSel(), 1);
    EXPECT_EQ(Dlg().IsDlgButtonChecked(D::kNamesHidden), BST_CHECKED);
    EXPECT_DOUBLE_EQ(Dlg().PointSize(), 1.5);
    EXPECT_EQ(Dlg().PointKind(), 9);
    EXPECT_FALSE(Dlg().LoadRecord(path)) << "no file";
}

// A loaded record shows its numbers with the decimals of the setting, and
// with more where they hold more (up to six), so that plotting the table
// again does not move its points by the rounding.
TEST_F(SurveyTableDlgTest, ALoadedRecordKeepsTheDigitsItsNumbersHold) {
    CPeerLink::prt_pos = 2;
    const struct {
        double value;
        const char* shown;
    } cases[] = {{7.25, "7.25"}, {12.345, "12.345"}, {-0.1234567, "-0.123457"}, {123456.789, "123456.789"}};
    SurveyRecordForm form;
    form.head.figure_group = kGroup;
    form.head.point_count = static_cast<int32_t>(std::size(cases));
    form.points.resize(std::size(cases));
    form.figures.resize(std::size(cases));
    std::memset(form.points.data(), 0, form.points.size() * sizeof(PT_SRV));
    std::memset(form.figures.data(), 0, form.figures.size() * sizeof(SRV_FIG));
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::snprintf(form.points[i].name, sizeof form.points[i].name, "PT_%d", static_cast<int>(i + 1));
        form.points[i].position = DPT{cases[i].value, 1.5};
        form.points[i].elevation = cases[i].value;
        form.points[i].style = 3;
    }
    const std::string path = survey_work::Path();
    ASSERT_TRUE(survey_work::WriteRecord(path, form));
    ASSERT_TRUE(Dlg().LoadRecord(path));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_EQ(List().GetItemText(static_cast<int>(i), 1), cases[i].shown);
        EXPECT_EQ(List().GetItemText(static_cast<int>(i), 3), cases[i].shown);
    }
}

// 901 answered Yes exchanges X and Y in the table form; a plot the module
// refuses (here a group of scale 0) keeps the dialog shown with its table.
TEST_F(SurveyTableDlgTest, TheHandOverWritesTheTableFormAndARefusalKeepsTheDialog) {
    // The unit chosen last stays with the dialog: metres for this table.
    auto* unit = dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kUnit));
    unit->SetCurSel(0);
    Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(D::kUnit, CBN_SELCHANGE), 0);
    Type("P1", "11", "22", "33");
    Press(D::kInsert);
    CZemInfo::_tbl->group[kGroup].scale_x = 0;
    answer = IDYES;
    Press(C::kMathAxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], D::kExchangeQuestion);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    SurveyTable table;
    ASSERT_TRUE(survey_work::ReadTable(survey_work::Path(), &table));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].x, "22");
    EXPECT_EQ(table.rows[0].y, "11");
    EXPECT_EQ(+table.kind, 1);

    // 902 never asks; a sound group plots, and the dialog hides.
    CZemInfo::_tbl->group[kGroup].scale_x = 0.01;
    boxes.clear();
    Press(C::kSurveyAxes);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(CSurveyPtList::No, 1);
    EXPECT_EQ(+CSurveyPtList::data[0].points[0].position.x, 11.0);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    // A click in the drawing brings it back with its table.
    Click(100, 100);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(Names(), std::vector<std::string>{"P1"});
}

TEST_F(SurveyTableDlgTest, CancelEndsTheCommandAndHides) {
    Press(CModuleDialog::kCancel);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_FALSE(Dlg().IsWindowVisible());
}

// 1007 through dialog 275: the point clicked fills its fields, the file
// it came in is gone, and "ＯＫ" changes the point.
TEST_F(SurveyTableDlgTest, TheChangeDialogShowsThePointAndChangesIt) {
    Type("P1", "11", "22", "33");
    Press(D::kInsert);
    Press(C::kSurveyAxes);
    ASSERT_EQ(CSurveyPtList::No, 1);
    ASSERT_EQ(module.start(C::kSingleChange), 1);
    const SURVEY& s = CSurveyPtList::data[0];
    const DPT w = command_shared::ToWindow(s.figures[0].position, s.head.figure_group);
    const int x = static_cast<int>(std::lround(w.x)), y = static_cast<int>(std::lround(w.y));
    Move(x, y);
    Click(x, y);
    CSurveyPointChangeDlg& change = CSurveyPointChangeDlg::Instance();
    ASSERT_TRUE(change.IsWindowVisible());
    EXPECT_EQ(DialogItemText(change, CSurveyPointChangeDlg::kName), "P1");
    EXPECT_EQ(DialogItemText(change, CSurveyPointChangeDlg::kX), "11.000");
    EXPECT_EQ(change.PointKind(), 1);
    SetDialogEditText(change, CSurveyPointChangeDlg::kX, "12.25");
    ASSERT_TRUE(PressDialogButton(change, CModuleDialog::kDecide));
    EXPECT_FALSE(change.IsWindowVisible());
    EXPECT_EQ(+CSurveyPtList::data[0].points[0].position.x, 12.25);
    EXPECT_EQ(+CSurveyPtList::data[0].points[0].position.y, 22.0);
}

// 1045 through dialog 435: the record's points listed, a name found
// exactly, a point hidden (its figures gone, one undo step), and a point
// clicked in the drawing shown in the list.
TEST_F(SurveyTableDlgTest, TheSearchDialogFindsHidesAndShowsPoints) {
    for (const char* name : {"P1", "P2"}) {
        Type(name, name[1] == '1' ? "10" : "30", "20", "");
        Press(D::kInsert);
    }
    Press(C::kSurveyAxes);
    ASSERT_EQ(CSurveyPtList::No, 1);
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(C::kSearch), 1);
    CSurveyPointSearchDlg& search = CSurveyPointSearchDlg::Instance();
    ASSERT_TRUE(search.IsWindowVisible());
    ASSERT_EQ(search.List()->GetItemCount(), 2);
    EXPECT_FALSE(search.GetDlgItem(CSurveyPointSearchDlg::kRecord)->IsWindowEnabled()) << "one record";

    SetDialogEditText(search, CSurveyPointSearchDlg::kName, "p2");
    ASSERT_TRUE(PressDialogButton(search, CSurveyPointSearchDlg::kSearch));
    EXPECT_EQ(search.List()->GetNextItem(-1, LVNI_SELECTED), -1) << "the search is exact";
    SetDialogEditText(search, CSurveyPointSearchDlg::kName, "P2");
    ASSERT_TRUE(PressDialogButton(search, CSurveyPointSearchDlg::kSearch));
    ASSERT_EQ(search.List()->GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(search.IsDlgButtonChecked(CSurveyPointSearchDlg::kShown), BST_CHECKED);

    ASSERT_TRUE(PressDialogButton(search, CSurveyPointSearchDlg::kHidden));
    const SURVEY& s = CSurveyPtList::data[0];
    EXPECT_EQ(+s.points[1].display, 1);
    EXPECT_EQ(+s.figures[1].point_count, 0);
    EXPECT_EQ(search.List()->GetItemText(1, 4), "OFF");
    ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(+CSurveyPtList::data[0].points[1].display, 0);

    // The point clicked in the drawing is shown in the list.
    const SURVEY& back = CSurveyPtList::data[0];
    const DPT w = command_shared::ToWindow(back.figures[0].position, back.head.figure_group);
    const int x = static_cast<int>(std::lround(w.x)), y = static_cast<int>(std::lround(w.y));
    Move(x, y);
    Click(x, y);
    EXPECT_EQ(DialogItemText(search, CSurveyPointSearchDlg::kName), "P1");
    EXPECT_EQ(search.List()->GetNextItem(-1, LVNI_SELECTED), 0);
    // The module's cancel leaves the search shown.
    RightClick(5, 5);
    EXPECT_TRUE(search.IsWindowVisible());
}

// 1009 through dialog 276: 3 x 3 mm and the first font at first; a text
// that is no number keeps its value, a font named twice gives its first
// place, "ＯＫ" hands the sizes to the module, a size of 0 beeps and stays,
// and the next text command shows the values typed before.
TEST_F(SurveyTableDlgTest, TheTextSettingsGoToTheModuleAndStayForTheNextCommand) {
    _TABLE* t = CZemInfo::_tbl;
    const int16_t fonts = t->head.fonts;
    t->head.fonts = 3;
    CZemInfo zem;
    ASSERT_EQ(zem.AllocLocalMemory3(), 1);
    const char* names[] = {"明朝", "ゴシック", "明朝"};
    for (int f = 0; f < 3; ++f) std::snprintf(t->font[f].name, sizeof t->font[f].name, "%s", names[f]);
    using T = CSurveyTextSetDlg;
    T& text = T::Instance();
    ASSERT_EQ(module.start(C::kListTable), 1);
    ASSERT_TRUE(text.IsWindowVisible());
    EXPECT_EQ(DialogItemText(text, T::kWidth), "3.000");
    EXPECT_EQ(DialogItemText(text, T::kHeight), "3.000");
    auto* fonts_list = dynamic_cast<CComboBox*>(text.GetDlgItem(T::kFont));
    ASSERT_NE(fonts_list, nullptr);
    EXPECT_EQ(fonts_list->GetCount(), 3);
    EXPECT_EQ(fonts_list->GetCurSel(), 0);

    fonts_list->SetCurSel(1);
    text.SendMessage(WM_COMMAND, MAKEWPARAM(T::kFont, CBN_SELCHANGE), 0);
    EXPECT_EQ(text.Values().font, 1);
    fonts_list->SetCurSel(2);
    text.SendMessage(WM_COMMAND, MAKEWPARAM(T::kFont, CBN_SELCHANGE), 0);
    EXPECT_EQ(text.Values().font, 0) << "the first font of that name";
    fonts_list->SetCurSel(1);
    text.SendMessage(WM_COMMAND, MAKEWPARAM(T::kFont, CBN_SELCHANGE), 0);

    SetDialogEditText(text, T::kWidth, "0");
    ASSERT_TRUE(PressDialogButton(text, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(text.IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepFirst);

    SetDialogEditText(text, T::kWidth, "4.5");
    SetDialogEditText(text, T::kHeight, "abc");
    ASSERT_TRUE(PressDialogButton(text, CModuleDialog::kDecide));
    EXPECT_FALSE(text.IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepSecond);
    EXPECT_EQ(C::TextSettings().font, 1);
    EXPECT_EQ(C::TextSettings().width, 4.5);
    EXPECT_EQ(C::TextSettings().height, 3.0);

    ASSERT_EQ(module.start(C::kAngleDistance), 1);
    ASSERT_TRUE(text.IsWindowVisible());
    EXPECT_EQ(DialogItemText(text, T::kWidth), "4.500");
    EXPECT_EQ(fonts_list->GetCurSel(), 1);
    // Its cancel ends the command.
    ASSERT_TRUE(PressDialogButton(text, CModuleDialog::kCancel));
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_FALSE(text.IsWindowVisible());
    t->head.fonts = fonts;
}

}  // namespace

}  // namespace survey_table_dlg_test
