// The pattern chooser through the whole program: command 119 chosen in the
// menu bar shows the chooser; a cell clicked with the mouse and 決定 pressed
// run the pattern's parameter dialog, whose values reach the hatching
// command and the hatching it makes; the chooser's cancel ends the command.
// Each case runs in a process of its own.
#include "hatch/tests/hatch_end_to_end.h"

#include <QApplication>
#include <QMenu>

#include <cmath>
#include <string>
#include <vector>

#include "shared/tests/dialog_input.h"
#include "hatch/hatch_command_register.h"
#include "hatch/hatch_pattern_dlg.h"
#include "hatchset/hatchset.h"
#include "shared/command_shared.h"

namespace {

class HatchChooserEndToEnd : public HatchFamilyEndToEnd {
protected:
    HatchChooserEndToEnd() : HatchFamilyEndToEnd([] { InstallHatchCommand(); }) {}

    // The program with a drawing of the rectangle's four sides opened from
    // its file; the drawing window's widget.
    QWidget* StartWithRectangle(double x0, double y0, double x1, double y1) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        StoreLines(LineRecords(Rectangle(x0, y0, x1, y1), 0));
        return OpenWritten("chooser");
    }
    // A cell of the chooser clicked in its middle.
    static void ClickCell(int cell) {
        CHatchPatternDlg& chooser = CHatchPatternDlg::Instance();
        const RECT r = chooser.CellRect(cell);
        QWidget* widget = CQtWindowLayer::Widget(chooser);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        Pump();
    }
};

// "single" chosen with the mouse, 30° and a pitch of 4 typed into its
// dialog: the hatching over the rectangle carries them.
TEST_F(HatchChooserEndToEnd, AChosenPatternsValuesReachTheHatching) {
    QWidget* drawing = StartWithRectangle(-50, -30, 50, 30);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    CHatchPatternDlg& chooser = CHatchPatternDlg::Instance();
    ASSERT_TRUE(chooser.IsWindowVisible());
    EXPECT_EQ(DialogItemText(chooser, 965), "シングル");

    ClickCell(956);
    EXPECT_EQ(chooser.ChosenCell(), 956);
    AnswerNextDialog(332, [](CDialog& d) {
        SetDialogEditText(d, 106, "30");
        SetDialogEditText(d, 139, "4");
        PressDialogButton(d, 220);
        PressDialogButton(d, IDOK);
    });
    dialog_input::Press(chooser, 902);
    EXPECT_FALSE(chooser.IsWindowVisible());

    PickRectangle(drawing, -50, -30, 50, 30);
    ASSERT_EQ(CFrameLine::Pt.lines, 4);
    ChoosePopupItem(drawing, At(70, 50), u"ハッチングを実行");
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& h = CHatchingList::data[0];
    EXPECT_EQ(+h.head.pattern, 100);
    ASSERT_GT(+h.line_count, 5);
    const LINE l = h.lines[0];
    const double degrees = std::atan2(l.y2 - l.y1, l.x2 - l.x1) * 180 / 3.14159265358979;
    EXPECT_NEAR(std::fmod(degrees + 360, 180), 30, 1e-6) << "the angle typed";
}

// The chooser's cancel ends the command; the next 119 shows the chooser on
// the page it was left at.
TEST_F(HatchChooserEndToEnd, CancelEndsTheCommandAndThePageStays) {
    QWidget* drawing = StartWithRectangle(-50, -30, 50, 30);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    CHatchPatternDlg& chooser = CHatchPatternDlg::Instance();
    ASSERT_TRUE(chooser.IsWindowVisible());
    chooser.SetPage(CHatchPatternDlg::kPage2);
    dialog_input::Press(chooser, 323);
    EXPECT_FALSE(chooser.IsWindowVisible());
    EXPECT_NE(+CWorkList::data.mode, 119);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    EXPECT_TRUE(chooser.IsWindowVisible());
    EXPECT_EQ(chooser.Page(), CHatchPatternDlg::kPage2);
    EXPECT_EQ(DialogItemText(chooser, 965), "円");
}

}  // namespace
