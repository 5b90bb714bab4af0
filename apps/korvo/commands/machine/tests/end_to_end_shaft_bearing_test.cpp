// Shafts, bearings, welding symbols and V-pulleys through the whole program
// (the fixture: machine_end_to_end.h): kinds chosen in the dialog's list
// with the keys, numbers typed, OK clicked, the part placed and turned on
// the drawing window, undone and redone, saved and opened again. Each case
// runs in a process of its own, in a home of its own.
#include "machine/tests/machine_end_to_end.h"

#include <QLineEdit>

#include <cmath>

#include "machine/bearing_figures.h"

namespace end_to_end_shaft_bearing_test {
namespace {

using machine_end_to_end::MachineEndToEnd;

// Each case chooses a kind by its place in the dialog's list, confirms with button 902 and clicks
// twice on the drawing, once for the point and once for the direction. The dialog's record shows
// whether the keys reached the wanted kind before anything is placed; afterwards CObjectList holds
// the result. The dialogs and commands are shared objects that keep their state between parts,
// which the bearing case uses to place one kind after another. The last case places nothing and
// checks that bad numbers are refused.
TEST_F(MachineEndToEnd, AShaftIsPlacedTurnedUndoneAndRedone) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CShaftCommand::kCommand);
    CShaftDlg& dialog = ShaftDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    // Items count from 0, so 2 is the third kind in the list. The name is checked next, because a
    // change in the list's order would otherwise place another kind unnoticed.
    ASSERT_NO_FATAL_FAILURE(ChooseKindByKeys(dialog, 2));
    ASSERT_STREQ(dialog.Record().kind, "２段軸");
    Type(dialog, 106, "20");
    ClickButton(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    MoveTo(drawing, -40, 10);
    Click(drawing, -50, 0);
    MoveTo(drawing, -52, 150);
    Click(drawing, -51, 160);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::insert[0].head.name, "２段軸");
    // The second click lies 1 pixel left and 160 up from the first, yet the angle must be exactly
    // a quarter turn.
    EXPECT_NEAR(+CObjectList::insert[0].head.angle, 1.5707963267948966, 1e-9);
    EXPECT_EQ(+CObjectList::master[0].counts.line_count, 16);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CObjectList::No, 0);
    // Ctrl+A is redo in this program. It must bring back the block that Ctrl+Z took away, with its
    // name.
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::insert[0].head.name, "２段軸");
    EXPECT_EQ(beeps, 0);
}

TEST_F(MachineEndToEnd, ElevenBearingsOneOfEachKindAreSavedAndOpenedAgain) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CBearingCommand::kCommand);
    CBearingDlg& dialog = BearingDialog();
    for (int item = 0; item < bearing_figures::kKinds; ++item) {
        SCOPED_TRACE(item);
        // Placing a part leaves the dialog hidden, and a click then shows it again. In the first
        // round it is still open from the menu, so no click is made.
        if (!dialog.IsWindowVisible()) Click(drawing, 0, 0);
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        ASSERT_NO_FATAL_FAILURE(ChooseKindByKeys(dialog, item));
        ASSERT_STREQ(dialog.Record().kind, bearing_figures::kKindNames[item]);
        ClickButton(dialog, 902);
        // Makes sure the next click is taken as the bearing's point. In another step the clicks
        // would mean something else and every later round would be out of step.
        ASSERT_EQ(CBearingCommand::Shared().step, placed_part::kStepPosition);
        // Six bearings go in the upper row and five in the lower, 50 pixels apart. Item 7, for
        // example, has 7 % 6 = 1 and stands at x = -200, y = -60.
        const double x = -250 + 50 * (item % 6), y = item < 6 ? 60 : -60;
        Click(drawing, x, y);
        Click(drawing, x + 100, y);
    }
    const std::vector<std::string> placed = Blocks();
    ASSERT_EQ(placed.size(), 11u);
    // Ends the placing before the picture is taken, so that the golden image is compared with the
    // placed bearings alone.
    Key(drawing, Qt::Key_Escape);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/bearings_eleven_kinds.png"));
    const std::string stem = folder + "bearings";
    ASSERT_NO_FATAL_FAILURE(SaveAs50(stem));
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    boxes.clear();
    // No drawing may be left open here, since OpenByDialog takes any open drawing as success.
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    ASSERT_TRUE(OpenByDialog(stem + ".zem"));
    EXPECT_EQ(Blocks(), placed);
    EXPECT_EQ(beeps, 0);
}

TEST_F(MachineEndToEnd, AFilletWeldIsSizedOnPaperAndEscInItsDialogOnlyHidesIt) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    // Set before the command is chosen, so that the symbol is built at this scale. It is put back
    // at the end of the case.
    CZemInfo::_tbl->group[0].scale_x = 2;
    Choose(CWeldSymbolCommand::kCommand);
    CWeldSymbolDlg& dialog = WeldSymbolDialog();
    ASSERT_NO_FATAL_FAILURE(ChooseKindByKeys(dialog, 9));
    ASSERT_STREQ(dialog.Record().kind, "すみ肉");
    // Esc hides the dialog; the command waits, a click shows it again.
    QWidget* size = Control(dialog, 106);
    ASSERT_NE(size, nullptr);
    // The control may be the line edit itself or a widget holding one, and the key has to go to
    // the edit.
    QWidget* edit = qobject_cast<QLineEdit*>(size) != nullptr ? size : size->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    Key(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, CWeldSymbolCommand::kCommand);
    Click(drawing, 0, 0);
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    EXPECT_EQ(+dialog.Record().value[0], 8) << "the size it held";
    ClickButton(dialog, 902);
    Click(drawing, 0, 0);
    Click(drawing, 100, 1);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::master[0].head.name, "すみ肉");
    const LINE leg = CObjectList::master[0].lines[0];
    // The size 8 is meant for the paper, so at scale 2 the leg is 8 / 2 = 4 long in the drawing.
    // Its length is measured, not its end points, so the turn does not matter.
    EXPECT_NEAR(std::hypot(leg.x2 - leg.x1, leg.y2 - leg.y1), 4, 1e-9);
    CZemInfo::_tbl->group[0].scale_x = 1;
}

TEST_F(MachineEndToEnd, APulleyOfThirteenGroovesOrNoNumberBeepsAndChangesNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CPulleyCommand::kCommand);
    // 13 is a readable number but one groove too many, while nan is no number. Both must end the
    // same way, with the command still at its parameters.
    ExpectRefusedAsTyped(PulleyDialog(), 106, {"13", "nan"}, CPulleyCommand::Shared());
}

}  // namespace
}  // namespace end_to_end_shaft_bearing_test
