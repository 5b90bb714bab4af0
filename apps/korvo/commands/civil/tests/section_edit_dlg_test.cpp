// The section edit dialog 439 and its height bar 441 with the section
// module as the program binds them: a change shows the profile's heights
// (below the datum level blank) and keeps a cross section's reference row
// aside, an add lists the stations without heights, the bar replaces one
// row, the name a cross section needs, and a longitudinal profile changed
// from the pick to the stored record.
#include "civil/section_edit_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CrossList/CrossList.h"
#include "PeerLink/PeerLink.h"
#include "civil/section_work_file.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "civil/tests/section_fixtures.h"
#include "korvo_resources.h"
#include "listcommon/test_drawing.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "shared/command_shared.h"
#include "shared/tests/command_surface_fixture.h"

namespace section_edit_dlg_test {

namespace section_edit_test {

using D = CSectionEditDlg;
using Bar_ = CSectionHeightDlg;
using C = CSectionCommand;
using Cells = std::vector<std::string>;

class SectionEditDlgTest : public CivilDialogTest<CommandSurfaceTest> {
protected:
    SectionEditDlgTest() : CivilDialogTest(0x5e5e, "/home/user/section_edit.zem") {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        CCrossList().FreeMemory();
        InstallSectionEditDialog();
        module = BindModule<C>();
    }
    void TearDown() override {
        CivilDialogTest::TearDown();
        ResetSectionHooks();
        CCrossList().FreeMemory();
    }
    std::vector<CDialog*> Dialogs() const override { return {&Dlg(), &Bar()}; }
    static D& Dlg() { return D::Instance(); }
    static Bar_& Bar() { return Bar_::Instance(); }
    static CListCtrl& List() { return *Dlg().List(); }
    static Cells Row(int i) { return {List().GetItemText(i, 0), List().GetItemText(i, 1), List().GetItemText(i, 2)}; }
    static void ClickRow(int row) { CivilDialogTest::ClickRow(List(), row); }
    // Command `id` started and the hand-over of `rows` loaded as the
    // module hands a pick over.
    void Load(int id, const std::vector<SectionTextRow>& rows, double datum = 10, const char* profile = "地盤高") {
        ASSERT_EQ(module.start(id), 1);
        SectionHandOver h;
        h.command = id;
        h.type = 0x10;
        h.text_offset = 20;
        h.datum_level = datum;
        h.profile = profile;
        h.rows = rows;
        ASSERT_TRUE(section_work::WriteHandOver(section_work::Path(), h));
        ASSERT_TRUE(Dlg().LoadStations(section_work::Path()));
    }
    static SectionTable Written() {
        SectionTable table;
        EXPECT_TRUE(section_work::ReadTable(section_work::Path(), &table));
        return table;
    }
};

const std::vector<SectionTextRow> kCross = {
    {"No.1", "100.000000", "12.000000"}, {"L", "-6.000000", "12.300000"}, {"R", "6.000000", "8.000000"}};

// A change of a cross section: the reference row kept aside, a height
// below the datum level blank and written back empty; the plot (which
// the module does not take yet for this command) leaves the dialog shown.
TEST_F(SectionEditDlgTest, AChangeShowsTheProfilesHeightsAndWritesThemBack) {
    Load(C::kCrossChange, kCross);
    ASSERT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(DialogItemText(Dlg(), D::kName), "地盤高");
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Row(0), (Cells{"L", "-6.000000", "12.300"}));
    EXPECT_EQ(Row(1)[2], "") << "below the datum level";
    ASSERT_TRUE(PressDialogButton(Dlg(), CModuleDialog::kDecide));
    const SectionTable t = Written();
    EXPECT_EQ(t.name, "地盤高");
    EXPECT_EQ(t.type, 0x10);
    EXPECT_EQ(t.text_offset, 20.0);
    EXPECT_EQ(t.reference.distance, "100.000000");
    EXPECT_EQ(t.reference.height, "12.000000");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].height, "");
}

// An add lists every station without heights; a cross section needs a
// name, a longitudinal one does not, and its reference carries zeros.
TEST_F(SectionEditDlgTest, AnAddStartsWithoutHeightsAndACrossSectionNeedsAName) {
    Load(C::kCrossAdd, kCross, 10, "");
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Row(0)[2], "");
    EXPECT_EQ(Row(1)[2], "");
    ASSERT_TRUE(PressDialogButton(Dlg(), CModuleDialog::kDecide));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], D::kNoName);
    SetDialogEditText(Dlg(), D::kName, "計画");
    ASSERT_TRUE(PressDialogButton(Dlg(), CModuleDialog::kDecide));
    EXPECT_EQ(Written().name, "計画");
    EXPECT_EQ(Written().rows[0].height, "");

    Load(C::kLongAdd, {{"No.0", "0.000000", "20.000000"}, {"No.1", "100.000000", "21.000000"}}, 0, "");
    ASSERT_EQ(List().GetItemCount(), 2) << "no reference row";
    boxes.clear();
    ASSERT_TRUE(PressDialogButton(Dlg(), CModuleDialog::kDecide));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Written().reference.distance, "0.000000");
    EXPECT_EQ(Written().reference.height, "0.000000");
}

// A click on a row opens the bar on it; its OK replaces the row with the
// distance as the bar formats it; a height that is no number beeps and
// the bar stays; Esc leaves the row as it was.
TEST_F(SectionEditDlgTest, TheHeightBarReplacesTheRowClicked) {
    Load(C::kCrossChange, kCross);
    ClickRow(1);
    ASSERT_TRUE(Bar().IsWindowVisible());
    EXPECT_EQ(Bar().Row(), 1);
    EXPECT_EQ(DialogItemText(Bar(), Bar_::kName), "R");
    EXPECT_EQ(DialogItemText(Bar(), Bar_::kDistance), "6.000");
    EXPECT_EQ(DialogItemText(Bar(), Bar_::kHeight), "");
    SetDialogEditText(Bar(), Bar_::kHeight, "abc");
    ASSERT_TRUE(PressDialogButton(Bar(), Bar_::kOk));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Bar().IsWindowVisible());
    SetDialogEditText(Bar(), Bar_::kHeight, "10.5");
    ASSERT_TRUE(PressDialogButton(Bar(), Bar_::kOk));
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_EQ(Row(1), (Cells{"R", "6.000", "10.5"}));
    EXPECT_EQ(List().GetItemCount(), 2);

    ClickRow(0);
    EXPECT_EQ(DialogItemText(Bar(), Bar_::kHeight), "12.300");
    SetDialogEditText(Bar(), Bar_::kHeight, "1");
    PressDialogKey(Bar(), 0, VK_ESCAPE);
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_EQ(Row(0)[2], "12.300");
    // The cancel ends the command and hides both.
    ClickRow(0);
    ASSERT_TRUE(PressDialogButton(Dlg(), CModuleDialog::kCancel));
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_FALSE(Bar().IsWindowVisible());
}

// 1018 the way the user goes: the plan profile of a stored longitudinal
// section clicked, one height changed in the bar, "プロット": the record's
// plan column takes it, the ground column stays.
TEST_F(SectionEditDlgTest, AProfileChangedThroughTheDialogReachesTheRecord) {
    crosstest::CallerSection s = section_fixtures::Longitudinal();
    CCrossList list;
    ASSERT_EQ(list.Extend(&s.record, s.SizeForBuild()), 1);
    ASSERT_EQ(list.MakeSection(&s.record), 1);

    ASSERT_EQ(module.start(C::kLongChange), 1);
    const LINE& l = CCrossList::data[0].blocks[1].lines[0];
    const DPT w = command_shared::ToWindow(DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}, l.header.group);
    const int x = static_cast<int>(std::lround(w.x)), y = static_cast<int>(std::lround(w.y));
    Move(x, y);
    Click(x, y);
    ASSERT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(DialogItemText(Dlg(), D::kName), "計画高");
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(Row(1)[2], "60.000");
    ClickRow(1);
    SetDialogEditText(Bar(), Bar_::kHeight, "65");
    ASSERT_TRUE(PressDialogButton(Bar(), Bar_::kOk));
    ASSERT_TRUE(PressDialogButton(Dlg(), CModuleDialog::kDecide));
    EXPECT_FALSE(Dlg().IsWindowVisible());
    ASSERT_EQ(CCrossList::No, 1);
    EXPECT_EQ(+CCrossList::data[0].rows[1].values[2], 65.0);
    EXPECT_EQ(+CCrossList::data[0].rows[1].values[0], 20.0);
    EXPECT_EQ(C::Step(), C::kStepPick);
}

}  // namespace section_edit_test

}  // namespace section_edit_dlg_test
