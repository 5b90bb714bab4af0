// The placed parts of the fasteners, springs, gears, holes, frames, nuts,
// threads, pins and finish symbols through the whole program (the fixture:
// machine_end_to_end.h). Each case runs in a process of its own, in a home
// of its own.
#include "machine/tests/machine_end_to_end.h"

#include <QLineEdit>

#include "real_screen.h"

namespace end_to_end_machine_test {
namespace {

// Cases open a drawing, choose a command by its id, fill in the dialog and leave it with button
// 902, then click on the drawing to place the part. What was placed is read back from the shared
// CObjectList, the undo steps from CUndoStack and refusals from the beep count. StartDrawing has
// to come first, because it sets the frame that Choose works on and the scale by which pixel
// positions become drawing points. The later cases go on to save and reopen a drawing, to press
// Esc in the dialogs and to start a second program on a real screen.
constexpr double kPi = 3.14159265358979323846;
using machine_end_to_end::MachineEndToEnd;

TEST_F(MachineEndToEnd, ASpringIsPlacedTurnedAQuarterAndTakenBackByUndo) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CSpringCommand::kCommand);
    CSpringDlg& dialog = SpringDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ClickButton(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    MoveTo(drawing, -40, 10);
    // The first click fixes the spring's point. The second, made after the move, only gives its
    // direction.
    Click(drawing, -50, 0);
    MoveTo(drawing, -52, 150);
    Click(drawing, -51, 160);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::insert[0].head.name, "圧縮コイルばね");
    // The pointer is 1 pixel left and 160 up from the spring's point, about 90.36 degrees. A
    // tolerance of 1e-9 therefore passes only if the turn is caught to the exact quarter, since
    // the raw direction is off by about 0.006 radians.
    EXPECT_NEAR(+CObjectList::insert[0].head.angle, kPi / 2, 1e-9);
    EXPECT_EQ(+CObjectList::master[0].counts.line_count, 52);
    // Both clicks together make one undo step, so a single Ctrl+Z below is enough to empty the
    // drawing.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(MachineEndToEnd, BadInputInTheHoleDialogBeepsAndChangesNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CHoleCommand::kCommand);
    // Both texts go through the same dialog in turn. The helper also checks that the command's
    // step stays at its parameters, so a refused value can't let a later click place a hole.
    ExpectRefusedAsTyped(HoleDialog(), 106, {"nan", "0"}, CHoleCommand::Shared());
}

TEST_F(MachineEndToEnd, AThreadCoversWholePitchesAndAClickOnItsStartPlacesNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CThreadCommand::kCommand);
    ThreadDialog();
    ClickButton(ThreadDialog(), 902);
    Click(drawing, -100, 0);
    const int before = beeps;
    // A second click on the same point gives a thread of no length. It is refused with one beep,
    // counted from the value taken just before.
    Click(drawing, -100, 0);
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(CObjectList::No, 0);
    MoveTo(drawing, 0, 2);
    // The refused click did not use up the start at (-100, 0): one more click, away from it,
    // completes the thread.
    Click(drawing, 60, 1);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::master[0].head.name, "ネジ切り込み");
    const int lines = CObjectList::master[0].counts.line_count;
    // The thread is 3 fixed lines plus 6 for each pitch, so 9 lines are one pitch and 15 are two.
    // A part of a pitch at the end would leave a remainder.
    EXPECT_EQ((lines - 3) % 6, 0) << "whole pitches";
    // Needed beside the remainder check, because 3 lines alone would pass that one with no pitch
    // drawn.
    EXPECT_GT(lines, 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(MachineEndToEnd, OneClickPlacesAToleranceFrameAndItsPresetIsWritten) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CToleranceCommand::kCommand);
    CToleranceDlg& dialog = ToleranceDialog();
    Type(dialog, 106, "5");
    Type(dialog, 108, "0.05");
    Type(dialog, 110, "A");
    ClickButton(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    MoveTo(drawing, 10, 10);
    // The frame has no turning step, so this one click both fixes its point and places it, and the
    // angle below is exactly 0.
    Click(drawing, 0, 0);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::master[0].head.name, "UnNamed");
    EXPECT_EQ(+CObjectList::master[0].counts.text_count, 2);
    EXPECT_EQ(+CObjectList::insert[0].head.angle, 0);
    std::string path;
    // The name is given with a backslash, and HomePath turns it into a path the stream can open in
    // this case's own home.
    ASSERT_TRUE(HomePath("DATA\\kousa1.dat", &path));
    std::ifstream in(path, std::ios::binary);
    // Only the length is compared, not the content. The stream is opened as binary so that each
    // byte counts as it was written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()).size(), 580u);
}

TEST_F(MachineEndToEnd, ANutIsPlacedOnItsWasherFromItsModelessDialog) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CNutCommand::kCommand);
    CNutDlg& dialog = NutDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ClickButton(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    Click(drawing, 0, 0);
    // The second click gives the direction along the x axis. Position and direction again make one
    // undo step.
    Click(drawing, 100, 0);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::insert[0].head.name, "一種３型平座金");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(MachineEndToEnd, PlacedPartsAreSavedAndOpenedAgainAsTheSameBlocks) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    // A spring and a nut by their dialogs' defaults, a thread between two
    // points.
    Choose(CSpringCommand::kCommand);
    ClickButton(SpringDialog(), 902);
    Click(drawing, -150, 0);
    Click(drawing, -100, 0);
    Key(drawing, Qt::Key_Escape);
    Choose(CNutCommand::kCommand);
    ClickButton(NutDialog(), 902);
    Click(drawing, 0, 50);
    Click(drawing, 0, 150);
    Key(drawing, Qt::Key_Escape);
    Choose(CThreadCommand::kCommand);
    ClickButton(ThreadDialog(), 902);
    Click(drawing, 50, -50);
    MoveTo(drawing, 120, -50);
    Click(drawing, 150, -50);
    Key(drawing, Qt::Key_Escape);
    // Taken before the save, as the list to compare with after reopening. Blocks sorts its texts,
    // so the order in which the parts come back from the file does not matter.
    const std::vector<std::string> placed = Blocks();
    ASSERT_EQ(placed.size(), 3u);
    const std::string stem = folder + "machine_parts";
    // An ASSERT that fails inside SaveAs50 returns only from that helper. The wrapper makes the
    // failure end this case too, instead of going on to open a drawing that was not saved.
    ASSERT_NO_FATAL_FAILURE(SaveAs50(stem));
    ASSERT_TRUE(FileExists((stem + ".zem").c_str()));
    // Closed without saving again: what the save wrote opens again.
    answer = IDNO;
    // The answer has to be set before this message, because the prompt on closing is answered
    // while the message is handled.
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    boxes.clear();
    // OpenByDialog reports success when at least one drawing is open, so the count must be 0 first
    // for its result to mean anything.
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(CObjectList::No, 0) << "the blocks went with their window";
    ASSERT_TRUE(OpenByDialog(stem + ".zem"));
    // Points are compared to six decimals and angles to nine, as Blocks prints them, so smaller
    // differences from storing them do not show.
    EXPECT_EQ(Blocks(), placed);
    EXPECT_EQ(beeps, 0);
}

TEST_F(MachineEndToEnd, EscInAPartsDialogHidesItOrEndsTheCommandAsItsModuleSays) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    struct Case {
        int id;
        CDialog& dialog;
        bool ends;  // Esc ends the command; else only the dialog hides
    } const cases[] = {
        {CBoltSideCommand::kCommand, BoltSideDialog(), false},
        {CNutCommand::kCommand, NutDialog(), false},
        {CShaftCommand::kCommand, ShaftDialog(), true},
        {CBearingCommand::kCommand, BearingDialog(), true},
        {CTappedHoleCommand::kCommand, TappedHoleDialog(), true},
        {CPulleyCommand::kCommand, PulleyDialog(), true},
        {CToleranceCommand::kCommand, ToleranceDialog(), true},
        {CPinCommand::kCommand, PinDialog(), true},
        {CFinishSymbolCommand::kCommand, FinishSymbolDialog(), true},
        {CBoltPlanCommand::kCommand, BoltPlanDialog(), false},
        {CSpringCommand::kCommand, SpringDialog(), false},
        {CGearCommand::kCommand, GearDialog(), false},
        {CHoleCommand::kCommand, HoleDialog(), false},
        {CThreadCommand::kCommand, ThreadDialog(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Choose(c.id);
        ASSERT_TRUE(c.dialog.IsWindowVisible() != FALSE);
        // Esc where the user types: the dialog's first edit.
        QWidget* edit = nullptr;
        // The search also reaches edits nested inside other controls. Hidden and disabled ones are
        // passed over, since the key must go where a user could be typing.
        for (QLineEdit* e : CQtWindowLayer::Widget(c.dialog)->findChildren<QLineEdit*>()) {
            if (e->isEnabled() && e->isVisible()) {
                edit = e;
                break;
            }
        }
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        Key(edit, Qt::Key_Escape);
        EXPECT_FALSE(c.dialog.IsWindowVisible());
        if (c.ends) {
            EXPECT_EQ(+CWorkList::data.mode, 0) << "the command ended";
        } else {
            EXPECT_EQ(+CWorkList::data.mode, c.id) << "the command waits";
            // With the dialog hidden the command takes this click as a call for its dialog, not as
            // a position. The empty object list after the loop confirms that no such click placed
            // a part.
            Click(drawing, 0, 0);
            EXPECT_TRUE(c.dialog.IsWindowVisible() != FALSE) << "a click shows the dialog again";
            // Leaves the waiting command, so the next round starts from the menu without it.
            Key(drawing, Qt::Key_Escape);
        }
    }
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// 812's dialog, opened from the menu with the keys by the real program on a
// virtual X server, shows coil1's picture in its cell as the offscreen
// dialog does.
TEST_F(MachineEndToEnd, TheSpringDialogShowsItsPictureOnARealScreen) {
    ASSERT_NE(StartDrawing(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SaveAs50(folder + "empty"));
    const std::string saved = folder + "empty.zem";
    const QString cell = KORVO_COMMAND_GOLDEN_DIR "/preview_coil1.png";
    const QImage golden(cell);
    // Checked before this program is ended, so a missing picture fails at once and not as a poor
    // match later.
    ASSERT_FALSE(golden.isNull());
    ASSERT_NO_FATAL_FAILURE(EndThisProgram());
    const QString kept = korvo_testing::MismatchStem(cell) + ".screen.png";
    // 専用(&X) > 機械(&M) > コイルばね: the tenth item, after the bolt submenu
    // and eight commands.
    const auto keys = [](const QString& display) {
        QStringList menu = {"alt+x", "m"};
        // Opening the submenu puts the mark on its first item, so nine steps down reach the tenth.
        // An item added or removed above this command changes the count.
        for (int k = 0; k < 9; ++k) menu << "Down";
        real_screen::PressKeys(display, menu << "Return");
    };
    const real_screen::Shown shown =
        real_screen::ShowOnARealScreen(KORVO_EXECUTABLE, saved, golden, HomeDir(), kept, keys);
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace
}  // namespace end_to_end_machine_test
