// The cross-section dialog 321 with the section module as the program binds
// them: rows typed in with and without a height, a SIMA file's sections in
// the name box, a damaged file refused with the table kept, "ＯＫ" without a
// name refused, and the table handed over for the section to be placed.
#include "civil/cross_section_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CrossList/CrossList.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "PeerLink/PeerLink.h"
#include "korvo_resources.h"
#include "listcommon/test_drawing.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "shared/tests/command_surface_fixture.h"

namespace cross_dlg_test {

using D = CCrossSectionDlg;
using C = CSectionCommand;

class CrossSectionDlgTest : public CivilDialogTest<CommandSurfaceTest> {
protected:
    CrossSectionDlgTest() : CivilDialogTest(0x5e5c, "/home/user/cross_dlg.zem") {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        CCrossList().FreeMemory();
        InstallCrossSectionDialog();
        module = BindModule<C>();
        folder_ = listcommon::testing::TestFolder("cross_section_dlg");
        ASSERT_EQ(module.start(C::kCrossMake), 1);
        ASSERT_TRUE(Dlg().IsWindowVisible());
    }
    void TearDown() override {
        CivilDialogTest::TearDown();
        ResetSectionHooks();
        CCrossList().FreeMemory();
    }
    std::vector<CDialog*> Dialogs() const override { return {&Dlg()}; }
    static D& Dlg() { return D::Instance(); }
    static CListCtrl& List() { return *Dlg().List(); }
    static void Type(const char* name, const char* distance, const char* height) {
        SetDialogEditText(Dlg(), D::kPoint, name);
        SetDialogEditText(Dlg(), D::kDistance, distance);
        SetDialogEditText(Dlg(), D::kHeight, height);
    }
    static void Press(int id) { ASSERT_TRUE(PressDialogButton(Dlg(), id)) << id; }
    static std::vector<std::string> Row(int i) {
        return {List().GetItemText(i, 0), List().GetItemText(i, 1), List().GetItemText(i, 2)};
    }
    void ReadSima(const std::string& bytes) {
        AnswerFile(File(folder_, "sections.sim", bytes));
        Press(D::kSima);
    }

    std::string folder_;
};

TEST_F(CrossSectionDlgTest, RowsAreTypedWithOrWithoutAHeight) {
    Type("L", "-6", "10.5");
    Press(D::kInsert);
    Type("C", "0", "");
    Press(D::kInsert);
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"L", "-6.000", "10.500"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"C", "0.000", ""}));
    // A distance that is no number, or a name too long for a row, beeps.
    Type("X", "abc", "1");
    Press(D::kInsert);
    Type(std::string(50, 'N').c_str(), "1", "1");
    Press(D::kInsert);
    EXPECT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(beeps, 2);
}

// The name box holds the sections in file order; choosing one lists its
// points and takes its reference values.
TEST_F(CrossSectionDlgTest, TheSimaSectionsFillTheNameBox) {
    ReadSima("I00,\r\nI01,A,100,12.5,\r\nI02,a1,-5,10,\r\nI02,a2,5,11,\r\nI01,B,200,13,\r\nI02,b1,0,9,\r\nI99,\r\n");
    auto* names = dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kName));
    ASSERT_EQ(names->GetCount(), 2);
    EXPECT_EQ(Dlg().SectionName(), "A");
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"a2", "5", "11"}));
    names->SetCurSel(1);
    Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(D::kName, CBN_SELCHANGE), 0);
    EXPECT_EQ(Dlg().SectionName(), "B");
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(Row(0)[0], "b1");

    // A damaged file is told and the table stays.
    ReadSima("I00,\r\nI01,C,1,2,\r\nI02,c1,x1,3,\r\nI99,\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("3行目"), std::string::npos) << boxes[0];
    EXPECT_EQ(Dlg().SectionName(), "B");
    EXPECT_EQ(List().GetItemCount(), 1);
}

TEST_F(CrossSectionDlgTest, OkWithoutANameIsRefusedAndWithOneBuildsTheSection) {
    Type("L", "-6", "10");
    Press(D::kInsert);
    Press(CModuleDialog::kDecide);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], D::kNoName);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(C::Built(), nullptr);

    ReadSima("I00,\r\nI01,No.1,100,12,\r\nI02,L,-6,10,\r\nI02,R,6,16,\r\nI99,\r\n");
    Press(CModuleDialog::kDecide);
    ASSERT_NE(C::Built(), nullptr);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepEdit);
    EXPECT_EQ(+C::Built()->head.row_count, 3);
    EXPECT_STREQ(C::Built()->rows[2].name, "R");
    // A click places it; the next click in the first step shows the dialog
    // again with its table.
    Move(300, 200);
    Click(300, 200);
    EXPECT_EQ(CCrossList::No, 1);
    Click(300, 200);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(List().GetItemCount(), 2);
}

}  // namespace cross_dlg_test
