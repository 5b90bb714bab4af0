// The slope dialogs with the slope module as the program binds them: rows
// typed in at each insert position, changed and deleted, refused when
// they are no numbers or one too many, handed over and emptied at "OK";
// the text size dialog's values, its font kept from an earlier use, and
// its refusals; the picture of the rows dialog.
#include "civil/slope_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <memory>
#include <vector>

#include "civil/tests/civil_dialog_fixture.h"
#include "civil/tests/drawing_fonts.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "shared/library_preview.h"
#include "shared/part_drawing.h"
#include "shared/tests/part_drawing_fixture.h"
#include "listcommon/test_drawing.h"
#include "shared/tests/command_surface_fixture.h"

namespace slope_dlg_test {

using C = CSlopeCommand;
using D = CSlopeDlg;
using T = CSlopeTextDlg;

class SlopeDlgTest : public CivilDialogTest<CommandSurfaceTest> {
protected:
    SlopeDlgTest() : CivilDialogTest(0x5e63, "/home/user/slope_dlg.zem") {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        fonts_ = std::make_unique<DrawingFonts>();
        InstallSlopeDialogs();
        module = BindModule<C>();
    }
    void TearDown() override {
        fonts_.reset();
        CivilDialogTest::TearDown();
        ResetSlopeHooks();
    }
    std::unique_ptr<DrawingFonts> fonts_;
    std::vector<CDialog*> Dialogs() const override { return {&D::Instance(), &T::Instance()}; }
    static D& Dlg() { return D::Instance(); }
    static CListCtrl& List() { return *Dlg().List(); }
    static void Type(const char* height, const char* gradient, const char* berm) {
        SetDialogEditText(Dlg(), D::kHeight, height);
        SetDialogEditText(Dlg(), D::kGradient, gradient);
        SetDialogEditText(Dlg(), D::kBerm, berm);
    }
    static void Press(CDialog& d, int id) { ASSERT_TRUE(PressDialogButton(d, id)) << id; }
    static void Insert(const char* height, int position = D::kBottom) {
        Press(Dlg(), position);
        Type(height, "1", "0");
        Press(Dlg(), D::kInsert);
    }
    static std::vector<std::string> Heights() {
        std::vector<std::string> h;
        for (int i = 0; i < List().GetItemCount(); ++i) h.push_back(List().GetItemText(i, 0));
        return h;
    }
    void Select(int row) { ClickRow(List(), row); }
    static std::string EditText(CDialog& d, int id) {
        std::string text;
        d.GetDlgItemText(id, text);
        return text;
    }
};

TEST_F(SlopeDlgTest, RowsGoWhereTheInsertPositionSays) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    ASSERT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(Dlg().IsDlgButtonChecked(D::kBottom), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Dlg().IsDlgButtonChecked(D::kCut), static_cast<UINT>(BST_CHECKED));
    for (const char* h : {"1", "2", "3"}) Insert(h);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"1", "2", "3"}));
    Insert("0", D::kTop);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"0", "1", "2", "3"}));
    // Below the last row selected: the end.
    Select(3);
    EXPECT_EQ(EditText(Dlg(), D::kHeight), "3");
    Insert("4", D::kBelow);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    Select(1);
    Insert("0.5", D::kAbove);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"0", "0.5", "1", "2", "3", "4"}));
    // A change keeps the row's place; a delete takes it out; both need the
    // row chosen again.
    Select(2);
    Type("7", "2", "0.5");
    Press(Dlg(), D::kChange);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"0", "0.5", "7", "2", "3", "4"}));
    EXPECT_EQ(List().GetItemText(2, 1), "2");
    EXPECT_EQ(List().GetItemText(2, 2), "0.5");
    EXPECT_FALSE(Dlg().GetDlgItem(D::kChange)->IsWindowEnabled());
    Select(0);
    Press(Dlg(), D::kDelete);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"0.5", "7", "2", "3", "4"}));
    EXPECT_EQ(beeps, 0);
}

TEST_F(SlopeDlgTest, ValuesThatAreNoNumbersAndAFiftyFirstRowBeep) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    const struct {
        const char *height, *gradient, *berm;
    } refused[] = {{"", "1", "0"}, {"abc", "1", "0"}, {"1", "nan", "0"}, {"1", "1", "inf"}, {"1", "1e999", "0"}};
    int expected = 0;
    for (const auto& r : refused) {
        SCOPED_TRACE(r.height);
        Type(r.height, r.gradient, r.berm);
        Press(Dlg(), D::kInsert);
        EXPECT_EQ(beeps, ++expected);
        EXPECT_EQ(List().GetItemCount(), 0);
    }
    Type(std::string(100, '1').c_str(), "1", "0");
    Press(Dlg(), D::kInsert);
    EXPECT_EQ(beeps, ++expected) << "a text too long for its field";
    // Above or below the selected row, change and delete need a row chosen.
    for (int id : {D::kAbove, D::kBelow}) {
        Press(Dlg(), id);
        Type("1", "1", "0");
        Press(Dlg(), D::kInsert);
        EXPECT_EQ(beeps, ++expected) << id;
    }
    Press(Dlg(), D::kBottom);
    for (int i = 0; i < 50; ++i) Insert("1");
    EXPECT_EQ(List().GetItemCount(), 50);
    EXPECT_EQ(beeps, expected);
    Insert("1");
    EXPECT_EQ(List().GetItemCount(), 50);
    EXPECT_EQ(beeps, ++expected);
}

// "OK" hands the rows over and empties the list; the shape follows the
// cursor and the next slope needs its rows again.
TEST_F(SlopeDlgTest, OkHandsTheRowsOverAndEmptiesTheList) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    Press(Dlg(), D::kFill);
    EXPECT_EQ(Dlg().IsDlgButtonChecked(D::kCut), static_cast<UINT>(BST_UNCHECKED));
    Insert("0.02");
    Type("0.03", "0.5", "0");
    Press(Dlg(), D::kInsert);
    EXPECT_EQ(Dlg().Rows().rows.size(), 2u);
    EXPECT_FALSE(Dlg().Rows().cut);
    Press(Dlg(), CModuleDialog::kDecide);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(List().GetItemCount(), 0);
    ASSERT_EQ(C::Step(), C::kStepPlace);
    Move(300, 200);
    EXPECT_EQ(C::Shown().size(), 2u);
    // The fill choice stays for the next start; the rows do not.
    ASSERT_EQ(module.start(C::kSlope), 1);
    EXPECT_EQ(Dlg().IsDlgButtonChecked(D::kFill), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(List().GetItemCount(), 0);
    // The cancel button ends the command.
    Press(Dlg(), CModuleDialog::kCancel);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(SlopeDlgTest, TheTextSizeIsSentWithTheFontChosenInAnEarlierUse) {
    ASSERT_EQ(module.start(C::kSlopeValue), 1);
    T& t = T::Instance();
    ASSERT_TRUE(t.IsWindowVisible());
    EXPECT_EQ(EditText(t, T::kDecimals), "2");
    auto* fonts = dynamic_cast<CComboBox*>(t.GetDlgItem(T::kFont));
    ASSERT_NE(fonts, nullptr);
    ASSERT_GE(fonts->GetCount(), 1);
    EXPECT_EQ(fonts->GetCurSel(), 0);
    // Untouched, the font is sent empty: the drawing's first.
    EXPECT_STREQ(t.Values().font, "");
    EXPECT_DOUBLE_EQ(t.Values().height, 3.0);
    SetDialogEditText(t, T::kHeight, "4.5");
    SetDialogEditText(t, T::kDecimals, "3");
    SetDialogEditText(t, T::kWidth, "abc");
    EXPECT_DOUBLE_EQ(t.Values().height, 4.5);
    EXPECT_DOUBLE_EQ(t.Values().width, 3.0) << "a text that is no number keeps the value";
    EXPECT_EQ(t.Values().decimals, 3);
    std::string first;
    fonts->GetLBText(0, first);
    t.SendMessage(WM_COMMAND, MAKEWPARAM(T::kFont, CBN_SELCHANGE), 0);
    EXPECT_EQ(std::string(t.Values().font), first);
    Press(t, CModuleDialog::kDecide);
    EXPECT_FALSE(t.IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepPickLine);
    // The next start selects entry 0 again and keeps the values and font.
    ASSERT_EQ(module.start(C::kSlopeValue), 1);
    EXPECT_EQ(fonts->GetCurSel(), 0);
    EXPECT_EQ(std::string(t.Values().font), first);
    EXPECT_EQ(EditText(t, T::kDecimals), "3");
    // A size not above 0 beeps and the dialog stays.
    SetDialogEditText(t, T::kHeight, "0");
    Press(t, CModuleDialog::kDecide);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(t.IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepParameters);
}

// The installation's picture is drawn in its frame; one whose lines have no
// extent in x or y, or one that is missing or damaged, leaves the frame
// blank.
TEST_F(SlopeDlgTest, ThePictureOfTheRowsIsDrawnInItsFrameOrLeftBlank) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    CClientDC dc(Dlg().GetSafeHwnd());
    const std::string installed = library_preview::PartDrawingPath("secslope.zem");
    part_drawing::Figures f;
    ASSERT_TRUE(part_drawing::Read(installed, part_drawing::kAllKinds, &f));
    EXPECT_FALSE(f.lines.empty());
    EXPECT_FALSE(f.texts.empty());
    EXPECT_EQ(Dlg().PaintPicture(&dc, installed), 1);

    using part_drawing_test::Line;
    const std::string folder = listcommon::testing::TestFolder("slope_picture");
    const struct {
        const char* what;
        std::vector<LINE> lines;
        bool drawn;
    } cases[] = {
        {"a slope", {Line(0, 0, 30, 20), Line(30, 20, 50, 20)}, true},
        {"upright lines alone", {Line(5, 0, 5, 20), Line(5, 20, 5, 40)}, false},
        {"level lines alone", {Line(0, 5, 20, 5)}, false},
        {"no lines", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        part_drawing_test::PartDrawing d;
        d.lines = c.lines;
        const std::string path = folder + "/picture.zem";
        part_drawing_test::Write(path, d);
        EXPECT_EQ(Dlg().PaintPicture(&dc, path), c.drawn ? 1 : 0);
    }
    EXPECT_EQ(Dlg().PaintPicture(&dc, folder + "/missing.zem"), 0);
}

}  // namespace slope_dlg_test
