// An earth and stone mark through the whole program: korvo's main frame
// with the earth and stone command and the hatching family's fill installed
// as the program installs them, on a drawing of a rectangle opened from its
// file. 1052 from the menu bar, a pattern chosen in dialog 451 with the
// mouse and its size typed, the four sides picked and the right button:
// one hatching of the pattern inside the rectangle, undone and redone,
// saved, closed and opened again whole.
#include "hatch/tests/hatch_end_to_end.h"

#include <QLineEdit>

#include "golden_image.h"
#include "real_screen_end.h"

#include <string>

#include "civil/earth_pattern_command_register.h"
#include "civil/earth_pattern_dlg.h"
#include "civil/tests/civil_dialog_steps.h"
#include "hatch/hatch_commit_register.h"
#include "hatchset/hatchset.h"
#include "shared/library_preview.h"
#include "shared/pattern_fill.h"
#include "UndoStack/UndoStack.h"

namespace earth_pattern_end_to_end_test {

using C = CSoilPatternCommand;
using D = CSoilPatternDlg;

class EarthPatternEndToEnd : public HatchFamilyEndToEnd {
protected:
    EarthPatternEndToEnd()
        : HatchFamilyEndToEnd([] {
              InstallSoilPatternCommand();
              InstallPatternFill();
          }) {}
    void TearDown() override {
        if (D::Instance().Made()) D::Instance().DestroyWindow();
        command_shared::PatternFill() = nullptr;
        HatchFamilyEndToEnd::TearDown();
    }
    // The program with the rectangle (0, 0)-(120, 80) opened from its file,
    // 1052 from the menu bar, pattern 4 (a lattice of triangles) clicked
    // with the mouse, size 20 typed, OK, the four sides picked and the
    // right button inside.
    void FillRectangle(QWidget** drawing_out) {
        frame_ = StartWithNewDrawing();
        ASSERT_NE(frame_, nullptr);
        StoreLines(LineRecords(Rectangle(0, 0, 120, 80), 0x000000));
        QWidget* drawing = OpenWritten("earth");
        *drawing_out = drawing;
        ASSERT_NE(drawing, nullptr);
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, C::kCommand));
        Pump();
        ASSERT_TRUE(D::Instance().IsWindowVisible());
        RECT cell{};
        ASSERT_TRUE(library_preview::CellRect(D::Instance(), 959, &cell));
        QTest::mouseClick(CQtWindowLayer::Widget(D::Instance().GetSafeHwnd()), Qt::LeftButton, Qt::NoModifier,
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        Pump();
        ASSERT_EQ(D::Instance().Chosen(), "cvl_mark_4");
        auto* size = CQtWindowLayer::Widget(*D::Instance().GetDlgItem(D::kSize))->findChild<QLineEdit*>();
        ASSERT_NE(size, nullptr);
        size->selectAll();
        QTest::keyClicks(size, "20");
        civil_dialog_steps::ClickButton(D::Instance(), D::kSend);
        Pump();
        ASSERT_EQ(C::Step(), C::kStepFrame);

        // The four sides; while the loop is open the guide says how it
        // closes, and the first side again closes it.
        const QPoint sides[] = {At(60, 0), At(120, 40), At(60, 80), At(0, 40)};
        for (const QPoint& p : sides) {
            Click(drawing, p);
            EXPECT_EQ(frame_->StatusBar().GetPaneText(0), std::string("枠を選択してください。") + CFrameLine::kCloseHint);
        }
        EXPECT_EQ(CFrameLine::f_closed, 0);
        Click(drawing, sides[0]);
        ASSERT_EQ(CFrameLine::f_closed, 1);
        EXPECT_EQ(frame_->StatusBar().GetPaneText(0), "枠を選択してください。  枠の選択が終了したら右ボタンで作図されます。");
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(60, 40));
        Pump();
    }
    // Saved under `stem` by 名前を付けて保存, closed, and opened again.
    void SaveCloseAndOpen(const std::string& stem) {
        civil_dialog_steps::AnswerFileDialog(stem);
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 350));
        Pump();
        ASSERT_TRUE(FileExists((stem + ".zem").c_str()));
        const int open = CZemInfo::b_mdi.count;
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CZemInfo::b_mdi.count, open - 1);
        civil_dialog_steps::AnswerFileDialog(stem + ".zem");
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 351));
        Pump();
        ASSERT_EQ(CZemInfo::b_mdi.count, open);
    }
    // What a save must keep of the hatching.
    static std::string Held() {
        if (CHatchingList::No != 1) return "hatchings: " + std::to_string(CHatchingList::No);
        const HATCH& h = CHatchingList::data[0];
        return std::string(h.head.text) + " kind " + std::to_string(h.head.pattern) + " size " +
               std::to_string(h.head.parameters[0]) + " boundary " + std::to_string(h.boundary_line_count) +
               " lines " + std::to_string(h.line_count);
    }
};

TEST_F(EarthPatternEndToEnd, ARectangleIsFilledWithTheChosenMarkSavedAndOpenedAgain) {
    QWidget* drawing = nullptr;
    ASSERT_NO_FATAL_FAILURE(FillRectangle(&drawing));
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& h = CHatchingList::data[0];
    EXPECT_EQ(+h.head.pattern, 275);
    EXPECT_STREQ(h.head.text, "cvl_mark_4");
    const GROUP_REC& g = CZemInfo::_tbl->group[0];
    EXPECT_DOUBLE_EQ(+h.head.parameters[0], 20 / (g.scale_x + g.scale_y) / 2);
    EXPECT_EQ(+h.boundary_line_count, 4);
    ASSERT_GT(+h.line_count, 0);
    for (int32_t k = 0; k < h.line_count; ++k) {
        const LINE& l = h.lines[k];
        for (const double x : {+l.x1, +l.x2}) EXPECT_TRUE(x > -1e-6 && x < 120 + 1e-6) << x;
        for (const double y : {+l.y1, +l.y2}) EXPECT_TRUE(y > -1e-6 && y < 80 + 1e-6) << y;
    }
    EXPECT_EQ(C::Step(), C::kStepChoose);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    const std::string held = Held();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CHatchingList::No, 0);
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(Held(), held);
    }
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    // Saved under a name, closed, opened again: the same hatching.
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen(folder + "earth_marked"));
    EXPECT_EQ(Held(), held);
}

// The filled rectangle, saved and opened again, shows as its golden, and
// the real program on a virtual X server shows the same.
TEST_F(EarthPatternEndToEnd, AFilledLoopShowsOnARealScreenAsItsGolden) {
    QWidget* drawing = nullptr;
    ASSERT_NO_FATAL_FAILURE(FillRectangle(&drawing));
    ASSERT_EQ(CHatchingList::No, 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const std::string stem = HomeDir() + "earth_marked";
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen(stem));
    ASSERT_EQ(CHatchingList::No, 1);
    const char* const golden_path = KORVO_GOLDEN_DIR "/earth_pattern_filled.png";
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()), golden_path));
    const real_screen::Shown shown = EndThenShowOnARealScreen(
        frame_, [&] { return PumpUntil([&] { return Closed(); }); }, [&] { app.ExitInstance(); }, stem + ".zem", golden_path,
        HomeDir());
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace earth_pattern_end_to_end_test
