// Dialog 246 with the contour module as the program binds them: rows typed
// in (Enter inserts), made arc middles and straight again by the rules of
// their neighbours, deleted; the elevation written into every row; a
// picked line's rows loaded; and "OK" handing the list over, closing it at
// the first point when asked, refusing what the module could not walk.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "civil/contour_dlg.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "civil/tests/contour_fixture.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/listview.h"

namespace contour_dlg_test {

using contour_test::C;
using contour_test::Form;
using contour_test::SameVertices;
using contour_test::V;
using D = CContourDlg;

class ContourDlgTest : public CivilDialogTest<ContourCommandTest> {
protected:
    ContourDlgTest() : CivilDialogTest(0x5e62) {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        // The base fixture's hooks only record the calls. They are dropped before the real dialog
        // is installed, so that the module talks to the dialog alone.
        ResetContourHooks();
        InstallContourDialog();
    }
    std::vector<CDialog*> Dialogs() const override { return {&Dlg()}; }
    static D& Dlg() { return D::Instance(); }
    static CListCtrl& List() { return *Dlg().List(); }
    static void Press(int id) { ASSERT_TRUE(PressDialogButton(Dlg(), id)) << id; }
    static bool Enabled(int id) { return DialogItemEnabled(Dlg(), id); }
    // A new row goes in after the selected one, or at the end when none is selected, so a row
    // clicked beforehand decides where this one lands.
    static void Row(const char* x, const char* y) {
        SetDialogEditText(Dlg(), D::kX, x);
        SetDialogEditText(Dlg(), D::kY, y);
        Press(D::kInsert);
    }
    // The cells of one column from top to bottom: 0 is the kind, 1 and 2 are x and y, 3 is the
    // elevation.
    static std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int i = 0; i < List().GetItemCount(); ++i) cells.push_back(List().GetItemText(i, column));
        return cells;
    }
    static void ClickRow(int row) { CivilDialogTest::ClickRow(List(), row); }
};

TEST_F(ContourDlgTest, RowsAreTypedInAndTheRowButtonsFollowTheirNeighbours) {
    ASSERT_EQ(module.start(C::kMake), 1);
    ASSERT_TRUE(Dlg().IsWindowVisible());
    EXPECT_TRUE(Dlg().Closed());
    // Nothing is selected in the empty list, so no button that works on a row may be enabled.
    for (int id : {D::kDelete, D::kArc, D::kLine}) EXPECT_FALSE(Enabled(id)) << id;

    SetDialogEditText(Dlg(), D::kElevation, "15");
    Row("0", "0");
    Row("50", "30");
    // Enter in an edit inserts too.
    SetDialogEditText(Dlg(), D::kX, "100");
    SetDialogEditText(Dlg(), D::kY, "0");
    PressDialogKey(Dlg(), D::kY, VK_RETURN);
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.000", "50.000", "100.000"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"15.000", "15.000", "15.000"}));

    // Rows 0 and 2 are the ends and lack a neighbour on one side, so they cannot be an arc's
    // middle; row 1 has a straight row on either side and can. All three are straight already,
    // which keeps the button for straight rows off.
    const struct {
        int row;
        bool arc, line;
    } clicks[] = {{0, false, false}, {2, false, false}, {1, true, false}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.row);
        ClickRow(c.row);
        EXPECT_TRUE(Enabled(D::kDelete));
        EXPECT_EQ(Enabled(D::kArc), c.arc);
        EXPECT_EQ(Enabled(D::kLine), c.line);
    }
    Press(D::kArc);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"", "円弧", ""}));
    ClickRow(1);
    EXPECT_TRUE(Enabled(D::kLine)) << "an arc row can be made straight again";
    Press(D::kLine);
    EXPECT_EQ(Column(0)[1], "");
    // Makes row 1 an arc again, so that the row inserted next ends up beside one.
    ClickRow(1);
    Press(D::kArc);

    // A row inserted after the selected one.
    ClickRow(0);
    Row("10", "10");
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.000", "10.000", "50.000", "100.000"}));
    ClickRow(1);
    EXPECT_FALSE(Enabled(D::kArc)) << "beside an arc row: never two middles side by side";
    Press(D::kDelete);
    EXPECT_EQ(List().GetItemCount(), 3);

    // The elevation typed goes into every row as typed.
    SetDialogEditText(Dlg(), D::kElevation, "16.5");
    // The text is copied unchanged, "16.5", whereas a row being inserted gets its elevation
    // formatted with three decimals, as "15.000" above.
    EXPECT_EQ(Column(3), (std::vector<std::string>{"16.5", "16.5", "16.5"}));
    Press(D::kClear);
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(ContourDlgTest, OkHandsTheListOverClosedAtTheFirstPoint) {
    // The expected coordinates can be compared exactly because small whole numbers survive single
    // precision. 0.05 does not, hence the cast to float in its case.
    const struct {
        const char* name;
        bool closed;
        std::vector<std::pair<const char*, const char*>> rows;
        std::vector<CONTOUR_VERTEX> made;
    } cases[] = {
        {"three rows with an arc, closed: a fourth vertex at the first point",
         true,
         {{"0", "0"}, {"50", "30"}, {"100", "0"}},
         {V(0, 0), V(50, 30, 1), V(100, 0), V(0, 0)}},
        {"closed when the last row lies within 0.08 of the first: no extra vertex",
         true,
         {{"0", "0"}, {"50", "30"}, {"100", "0"}, {"0.05", "0"}},
         {V(0, 0), V(50, 30, 1), V(100, 0), V(static_cast<float>(0.05), 0)}},
        {"open", false, {{"0", "0"}, {"50", "30"}, {"100", "0"}}, {V(0, 0), V(50, 30, 1), V(100, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the line of the case before out of the list, so that index 0 is the line this case
        // made.
        CIsoLineList().FreeMemory();
        ASSERT_EQ(module.start(C::kMake), 1);
        // The dialog opens with the closing box ticked, so one press unticks it.
        if (!c.closed) Press(D::kClosed);
        EXPECT_EQ(Dlg().Closed(), c.closed);
        SetDialogEditText(Dlg(), D::kName, "C");
        SetDialogEditText(Dlg(), D::kElevation, "7.5");
        for (const auto& r : c.rows) Row(r.first, r.second);
        // The arc is made only once all rows are in: row 1 needs a row on both sides, and
        // selecting it earlier would send the later rows to the place right after it.
        ClickRow(1);
        Press(D::kArc);
        Press(D::kDecide);
        EXPECT_FALSE(Dlg().IsWindowVisible());
        EXPECT_EQ(List().GetItemCount(), 0) << "OK empties the list";
        ASSERT_EQ(CIsoLineList::No, 1);
        EXPECT_TRUE(SameVertices(Vertices(0), c.made));
        EXPECT_STREQ(CIsoLineList::data[0].head.name, "C");
        EXPECT_EQ(+CIsoLineList::data[0].head.elevation, 7.5);
        module.release();
    }
}

// Two lists that cannot be walked: an arc's middle left without an end, and a closed line of one
// point. In both cases the dialog beeps and keeps what was typed, so the user can put it right.
TEST_F(ContourDlgTest, WhatTheModuleCouldNotWalkIsRefusedWithTheRowsKept) {
    ASSERT_EQ(module.start(C::kMake), 1);
    Row("0", "0");
    Row("50", "30");
    Row("100", "0");
    ClickRow(1);
    Press(D::kArc);
    // Deleting the end of the arc is allowed; the list is checked as a whole only when OK is
    // pressed.
    ClickRow(2);
    Press(D::kDelete);
    // The arc row is last now: it has no vertex to run to.
    Press(D::kDecide);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(List().GetItemCount(), 2);
    Press(D::kClear);
    Row("0", "0");
    Press(D::kDecide);
    EXPECT_EQ(beeps, 2) << "a closed line of one row";
    EXPECT_EQ(CIsoLineList::No, 0);
}

TEST_F(ContourDlgTest, NumbersPassThroughSinglePrecision) {
    ASSERT_EQ(module.start(C::kMake), 1);
    // Unticks the closing box, so that exactly the two typed rows arrive and no vertex is added at
    // the first point.
    Press(D::kClosed);
    Row("123456.789", "-0.1");
    Row("abc", "2");
    Press(D::kDecide);
    ASSERT_EQ(CIsoLineList::No, 1);
    const std::vector<CONTOUR_VERTEX> v = Vertices(0);
    ASSERT_EQ(v.size(), 2u);
    // Near this value a float moves in steps of 1/128, so 123456.789 arrives as 123456.7890625.
    // Comparing with the plain double would fail.
    EXPECT_EQ(+v[0].point.x, static_cast<double>(static_cast<float>(123456.789)));
    EXPECT_EQ(+v[0].point.y, static_cast<double>(static_cast<float>(-0.1)));
    EXPECT_EQ(+v[1].point.x, +v[0].point.x) << "a text that does not scan keeps the value before";
}

TEST_F(ContourDlgTest, APickedLineIsLoadedInFileOrderAndReplacedByOk) {
    // Five vertices forming an arc, 0-1-2, followed by a spline piece, 2-3-4. The click below
    // lands on the arc's middle vertex at (200, 50), because a spline piece cannot be picked.
    Store(Form("P", 3, {V(B(100, 100).x, B(100, 100).y), V(B(200, 50).x, B(200, 50).y, 1),
                        V(B(300, 100).x, B(300, 100).y), V(B(300, 200).x, B(300, 200).y, 2),
                        V(B(100, 200).x, B(100, 200).y)}));
    ASSERT_EQ(module.start(C::kChange), 1);
    // The change command has no values to show until a line is picked, so the dialog stays hidden
    // at the start.
    EXPECT_FALSE(Dlg().IsWindowVisible());
    MoveClick(200, 50);
    ASSERT_EQ(C::Step(), C::kStepThird);
    ASSERT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(Column(0), (std::vector<std::string>{"", "円弧", "", "スプライン", ""}));
    // The window's y runs down and the drawing's y up, so window y 50 becomes 148.5 - 50 = 98.5.
    EXPECT_EQ(Column(2)[1], "98.500");
    EXPECT_EQ(Column(3)[0], "3.000");
    EXPECT_FALSE(std::filesystem::exists(contour_work::Path())) << "the dialog deletes the file it read";
    // Typing an elevation after the load overwrites every row's.
    SetDialogEditText(Dlg(), D::kElevation, "4");
    EXPECT_EQ(Column(3), (std::vector<std::string>(5, "4")));
    Press(D::kClosed);
    Press(D::kDecide);
    // Still one line: OK replaced the picked one and did not add a second.
    ASSERT_EQ(CIsoLineList::No, 1);
    EXPECT_STREQ(CIsoLineList::data[0].head.name, "P") << "the name stays unless edited";
    EXPECT_EQ(+CIsoLineList::data[0].head.elevation, 4);
    // The kind of row 3 came through the file, the list and back, although the dialog's row
    // buttons make only arcs and straight rows.
    EXPECT_EQ(+Vertices(0)[3].kind, kContourSplineMiddle);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

}  // namespace contour_dlg_test
