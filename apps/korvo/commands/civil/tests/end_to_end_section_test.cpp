// The cross sections through the whole program: korvo's main frame with
// the civil commands installed as the program installs them. 1015 chosen
// in the menu bar, a SIMA file's section read into dialog 321, "ＯＫ" and a
// click on the drawing place it, undone and redone.
#include <QAbstractButton>
#include <QFileDialog>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "CrossList/CrossList.h"
#include "UndoStack/UndoStack.h"
#include "civil/civil_settings_register.h"
#include "civil/cross_section_dlg.h"
#include "civil/section_command_register.h"
#include "civil/tests/civil_dialog_steps.h"
#include "shared/command_shared.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace section_e2e {

using D = CCrossSectionDlg;

class SectionEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallCivilSettingsDialogs();
            InstallSectionCommand();
        };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        if (D::Instance().Made()) D::Instance().DestroyWindow();
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        CCrossList().FreeMemory();
        WindowLinesEndToEnd::TearDown();
    }

    // The program with a new drawing, `id` chosen in the menu bar.
    QWidget* Choose(int id) {
        if (frame_ == nullptr) frame_ = StartWithNewDrawing();
        if (frame_ == nullptr || !IsCommandEnabled(frame_, id)) return nullptr;
        if (!ChooseMenuBarItem(*frame_, id)) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // The dialog's button clicked with the mouse.
    static void ClickButton(int id) {
        civil_dialog_steps::ClickButton(D::Instance(), id);
        Pump();
    }
    static void AnswerFileDialog(const std::string& path) { civil_dialog_steps::AnswerFileDialog(path); }
    // SIMA入力 with the file of `bytes`.
    void ReadSima(const std::string& bytes) {
        const std::string path = folder + "sections.sim";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        AnswerFileDialog(path);
        ClickButton(D::kSima);
    }
    static int Rows() { return D::Instance().List()->GetItemCount(); }
    static void Click(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at + QPoint(1, 0));
        Pump();
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }

    CMainFrame* frame_ = nullptr;
};

// The window point of base point `base` of group 0.
QPoint Pixel(const DPT& base) {
    const DPT w = command_shared::ToWindow(base, 0);
    return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
}

TEST_F(SectionEndToEnd, ASimaSectionIsPlacedByAClick) {
    QWidget* drawing = Choose(CSectionCommand::kCrossMake);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(D::Instance().IsWindowVisible());
    ReadSima("I00,\r\nI01,No.1,100,12,\r\nI02,L,-6,10,\r\nI02,C,0,13,\r\nI02,R,6,16,\r\nI99,\r\n");
    ASSERT_EQ(Rows(), 3);
    ClickButton(CModuleDialog::kDecide);
    ASSERT_EQ(CSectionCommand::Step(), CSectionCommand::kStepEdit);
    const DPT at{-50, 20};
    Click(drawing, Pixel(at));
    ASSERT_EQ(CCrossList::No, 1);
    // The reference point lies at the click: the metre table's C point 0 m
    // across at 13 m, a metre above the 12 m reference.
    const SECTION& s = CCrossList::data[0];
    ASSERT_GE(+s.blocks[0].line_count, 2);
    const LINE& second = s.blocks[0].lines[1];
    const DPT click = command_shared::ToBase(Pixel(at).x(), Pixel(at).y(), 0);
    EXPECT_NEAR(+second.x1, click.x, 1e-6);
    EXPECT_NEAR(+second.y1, click.y + 1000, 1e-6);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CCrossList::No, 0) << round;
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CCrossList::No, 1) << round;
    }

}

}  // namespace section_e2e
