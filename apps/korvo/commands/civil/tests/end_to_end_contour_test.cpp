// The contour lines through the whole program: korvo's main frame with the
// contour commands installed as the program installs them. 1000 chosen in
// the menu bar, its rows typed into dialog 246 (Enter inserts) and "OK"
// pressed: the line is drawn, undone and redone. 1002 takes three clicks on
// the drawing and the right button, "OK" makes the line; 1001 picks it,
// takes a new elevation and replaces it, and one undo brings the old back.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_image.h"
#include "platform/sjis.h"
#include "real_screen_end.h"

#include "IsoLineList/IsoLineList.h"
#include "UndoStack/UndoStack.h"
#include "civil/contour_command_register.h"
#include "civil/contour_dlg.h"
#include "civil/tests/civil_dialog_steps.h"
#include "civil/tests/civil_end_to_end.h"
#include "platform/listview.h"

namespace contour_e2e {

using C = CContourCommand;
using D = CContourDlg;

class ContourEndToEnd : public CivilEndToEnd {
protected:
    void SetUp() override {
        CivilEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallContourCommand(); };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        if (D::Instance().Made()) D::Instance().DestroyWindow();
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        CIsoLineList().FreeMemory();
        CivilEndToEnd::TearDown();
    }
    static void ClickButton(int id) {
        civil_dialog_steps::ClickButton(D::Instance(), id);
        Pump();
    }
    static int Rows() { return D::Instance().List()->GetItemCount(); }
    // 1000's rows typed and sent: a closed line with an arc over the
    // paper's middle.
    void MakeArcLine() {
        Type(D::Instance(), D::kName, "GL12");
        Type(D::Instance(), D::kElevation, "12");
        const int rows[][2] = {{-120, -40}, {0, 90}, {120, -40}, {0, -110}};
        for (const auto& r : rows) {
            Type(D::Instance(), D::kX, std::to_string(r[0]).c_str());
            Type(D::Instance(), D::kY, std::to_string(r[1]).c_str(), true);
        }
        D::Instance().List()->Click(1);
        Pump();
        ClickButton(D::kArc);
        ClickButton(D::kDecide);
    }
    // The live drawing saved by the auto-save tick and copied to `path`.
    void SaveUnder(const std::string& path) {
        std::string written;
        ASSERT_TRUE(SjisToUtf8(SaveAndReadBack(frame_), &written));
        std::error_code failed;
        std::filesystem::copy_file(written, path, std::filesystem::copy_options::overwrite_existing, failed);
        ASSERT_FALSE(failed) << failed.message() << " " << written;
    }
};

TEST_F(ContourEndToEnd, TypedRowsBecomeAContourLineUndoneAndRedone) {
    QWidget* drawing = Choose(C::kMake);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(D::Instance().IsWindowVisible());
    Type(D::Instance(), D::kName, "GL100");
    Type(D::Instance(), D::kElevation, "100");
    const int rows[][2] = {{0, 0}, {40000, 20000}, {80000, 0}};
    for (const auto& r : rows) {
        Type(D::Instance(), D::kX, std::to_string(r[0]).c_str());
        Type(D::Instance(), D::kY, std::to_string(r[1]).c_str(), true);
    }
    ASSERT_EQ(Rows(), 3);
    ClickButton(D::kDecide);
    ASSERT_FALSE(D::Instance().IsWindowVisible());
    ASSERT_EQ(CIsoLineList::No, 1);
    const CONTOUR& c = CIsoLineList::data[0];
    EXPECT_STREQ(c.head.name, "GL100");
    EXPECT_EQ(+c.head.elevation, 100);
    ASSERT_EQ(+c.head.vertex_count, 4) << "closed at the first point";
    EXPECT_EQ(+c.vertices[1].point.x, 40000);
    EXPECT_EQ(+c.vertices[3].point.x, 0);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Undo(drawing);
        EXPECT_EQ(CIsoLineList::No, 0);
        Redo(drawing);
        ASSERT_EQ(CIsoLineList::No, 1);
        EXPECT_EQ(+CIsoLineList::data[0].head.vertex_count, 4);
    }
}

TEST_F(ContourEndToEnd, PickedPointsMakeALineThatIsThenChanged) {
    QWidget* drawing = Choose(C::kPickPoints);
    ASSERT_NE(drawing, nullptr);
    EXPECT_FALSE(D::Instance().IsWindowVisible());
    const QPoint clicks[] = {QPoint(150, 120), QPoint(300, 200), QPoint(450, 120)};
    for (const QPoint& p : clicks) Click(drawing, p.x(), p.y());
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(450, 300));
    Pump();
    ASSERT_TRUE(D::Instance().IsWindowVisible());
    ASSERT_EQ(Rows(), 3);
    Type(D::Instance(), D::kName, "P");
    Type(D::Instance(), D::kElevation, "5");
    ClickButton(D::kClosed);
    ClickButton(D::kDecide);
    ASSERT_EQ(CIsoLineList::No, 1);
    ASSERT_EQ(+CIsoLineList::data[0].head.vertex_count, 3);
    const DPT first = ToBase(150, 120);
    EXPECT_NEAR(+CIsoLineList::data[0].vertices[0].point.x, first.x, 0.01);
    EXPECT_NEAR(+CIsoLineList::data[0].vertices[0].point.y, first.y, 0.01);

    // 1001: the line picked on its first piece, a new elevation, OK.
    ASSERT_NE(Choose(C::kChange), nullptr);
    Click(drawing, 225, 160);
    ASSERT_EQ(C::Step(), C::kStepThird);
    ASSERT_TRUE(D::Instance().IsWindowVisible());
    ASSERT_EQ(Rows(), 3);
    Type(D::Instance(), D::kElevation, "7.5");
    ClickButton(D::kDecide);
    ASSERT_EQ(CIsoLineList::No, 1);
    EXPECT_EQ(+CIsoLineList::data[0].head.elevation, 7.5);
    EXPECT_STREQ(CIsoLineList::data[0].head.name, "P");
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    Undo(drawing);
    ASSERT_EQ(CIsoLineList::No, 1);
    EXPECT_EQ(+CIsoLineList::data[0].head.elevation, 5);
    // Esc in the drawing window ends the command.
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// A saved contour line opened again shows as its golden, and the real
// program on a virtual X server shows the same.
TEST_F(ContourEndToEnd, AContourLineShowsOnARealScreenAsItsGolden) {
    QWidget* drawing = Choose(C::kMake);
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeArcLine());
    ASSERT_EQ(CIsoLineList::No, 1);
    ASSERT_EQ(+CIsoLineList::data[0].vertices[1].kind, kContourArcMiddle);
    const std::string saved = HomeDir() + "contour_line.zem";
    ASSERT_NO_FATAL_FAILURE(SaveUnder(saved));
    ASSERT_NO_FATAL_FAILURE(CloseDrawing());
    EXPECT_EQ(CIsoLineList::No, 0);
    ASSERT_TRUE(OpenByDialog(frame_, saved));
    ASSERT_EQ(CIsoLineList::No, 1);
    EXPECT_STREQ(CIsoLineList::data[0].head.name, "GL12");
    EXPECT_EQ(+CIsoLineList::data[0].head.vertex_count, 5);
    const char* const golden_path = KORVO_COMMAND_GOLDEN_DIR "/contour_line.png";
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()), golden_path));

    const real_screen::Shown shown = EndThenShowOnARealScreen(
        frame_, [&] { return PumpUntil([&] { return Closed(); }); }, [&] { app.ExitInstance(); }, saved, golden_path,
        HomeDir());
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace contour_e2e
