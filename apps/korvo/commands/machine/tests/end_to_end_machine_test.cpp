// The placed parts through the whole program: korvo's main frame with the
// machine modules installed as the program installs them, each command
// chosen in the menu bar, its dialog's fields typed with keys and its
// buttons clicked, the part placed with real Qt mouse events on the
// drawing window and taken back with Ctrl+Z. Each case runs in a process
// of its own, in a home of its own.
#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "machine/bolt_plan_command_register.h"
#include "machine/finish_symbol_command_register.h"
#include "machine/gear_command_register.h"
#include "machine/hole_command_register.h"
#include "machine/hole_dlg.h"
#include "machine/nut_command_register.h"
#include "machine/nut_dlg.h"
#include "machine/pin_command_register.h"
#include "machine/spring_command_register.h"
#include "machine/spring_dlg.h"
#include "machine/thread_command_register.h"
#include "machine/thread_dlg.h"
#include "machine/tolerance_command_register.h"
#include "machine/tolerance_dlg.h"
#include "objset/objset.h"
#include "qt_file_dialog_steps.h"
#include "shared/command_shared.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class MachineEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallBoltPlanCommand();
            InstallSpringCommand();
            InstallGearCommand();
            InstallHoleCommand();
            InstallToleranceCommand();
            InstallNutCommand();
            InstallThreadCommand();
            InstallPinCommand();
            InstallFinishSymbolCommand();
        };
    }
    void TearDown() override {
        for (CDialog* d : {static_cast<CDialog*>(&SpringDialog()), static_cast<CDialog*>(&HoleDialog()),
                           static_cast<CDialog*>(&ThreadDialog()), static_cast<CDialog*>(&ToleranceDialog()),
                           static_cast<CDialog*>(&NutDialog())}) {
            if (d->GetSafeHwnd() != 0) d->DestroyWindow();
        }
        CObjectList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // The window point of the base point (x, y) given in pixels.
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(DPT{x * u_, y * u_}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void MoveTo(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const {
        MoveTo(drawing, x + 1, y);
        MoveTo(drawing, x, y);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    static QWidget* Control(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
    }
    static void ClickButton(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    static void Type(CDialog& dialog, int id, const std::string& text) {
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr) edit = control->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLocal8Bit(text.c_str()));
        Pump();
    }
    static std::string Text(const CDialog& d, int id) {
        char text[128] = {};
        d.GetDlgItem(id)->GetWindowText(text, sizeof text);
        return text;
    }

    // The live drawing saved as 5.0 by 名前を付けて保存, the name typed into
    // Qt's file dialog and its Save button clicked.
    void SaveAs50(const std::string& stem) {
        namespace fds = qt_file_dialog_steps;
        auto fd = std::make_shared<QFileDialog*>(nullptr);
        fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                       [fd] { return fds::ChooseType(*fd, 0); },
                       [fd, stem] {
                           if (!fds::TypeNameByKeys(*fd, QString::fromStdString(stem))) return false;
                           fds::Click(fds::Button(*fd, QDialogButtonBox::AcceptRole));
                           return true;
                       }},
                      fds::CancelShownFileDialog);
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 350));
        Pump();
    }
    // The drawing `path` opened by 開く; false when it did not become the
    // live drawing.
    bool OpenByDialog(const std::string& path) {
        namespace fds = qt_file_dialog_steps;
        auto fd = std::make_shared<QFileDialog*>(nullptr);
        fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                       [fd, path] {
                           if (!fds::TypeNameByKeys(*fd, QString::fromStdString(path))) return false;
                           fds::PressEnter(*fd);
                           return true;
                       }},
                      fds::CancelShownFileDialog);
        if (!ChooseMenuBarItem(*frame_, 351)) return false;
        Pump();
        return CZemInfo::b_mdi.count >= 1;
    }
    // Every placed block: its name, point, angle and figure counts.
    static std::vector<std::string> Blocks() {
        std::vector<std::string> out;
        for (int i = 0; i < CObjectList::No; ++i) {
            const LINK& l = CObjectList::insert[i];
            const OBJECT& o = CObjectList::data[i];
            char text[200];
            std::snprintf(text, sizeof text, "%s %.6f %.6f %.9f %d %d %d", l.head.name, +l.head.point.x,
                          +l.head.point.y, +l.head.angle, +o.counts.line_count, +o.counts.circle_count,
                          +o.counts.text_count);
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
};

TEST_F(MachineEndToEnd, ASpringIsPlacedTurnedAQuarterAndTakenBackByUndo) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CSpringCommand::kCommand);
    CSpringDlg& dialog = SpringDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ClickButton(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    MoveTo(drawing, -40, 10);
    Click(drawing, -50, 0);
    MoveTo(drawing, -52, 150);
    Click(drawing, -51, 160);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::insert[0].head.name, "圧縮コイルばね");
    EXPECT_NEAR(+CObjectList::insert[0].head.angle, kPi / 2, 1e-9);
    EXPECT_EQ(+CObjectList::master[0].counts.line_count, 52);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(MachineEndToEnd, BadInputInTheHoleDialogBeepsAndChangesNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CHoleCommand::kCommand);
    CHoleDlg& dialog = HoleDialog();
    for (const char* text : {"nan", "0"}) {
        SCOPED_TRACE(text);
        const int before = beeps;
        Type(dialog, 106, text);
        ClickButton(dialog, 902);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_TRUE(dialog.IsWindowVisible() != FALSE);
        EXPECT_EQ(Text(dialog, 106), text) << "the text stays as typed";
        EXPECT_EQ(CHoleCommand::Shared().step, placed_part::kStepParameters);
    }
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

TEST_F(MachineEndToEnd, AThreadCoversWholePitchesAndAClickOnItsStartPlacesNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CThreadCommand::kCommand);
    ThreadDialog();
    ClickButton(ThreadDialog(), 902);
    Click(drawing, -100, 0);
    const int before = beeps;
    Click(drawing, -100, 0);
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(CObjectList::No, 0);
    MoveTo(drawing, 0, 2);
    Click(drawing, 60, 1);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::master[0].head.name, "ネジ切り込み");
    const int lines = CObjectList::master[0].counts.line_count;
    EXPECT_EQ((lines - 3) % 6, 0) << "whole pitches";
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
    Click(drawing, 0, 0);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::master[0].head.name, "UnNamed");
    EXPECT_EQ(+CObjectList::master[0].counts.text_count, 2);
    EXPECT_EQ(+CObjectList::insert[0].head.angle, 0);
    std::string path;
    ASSERT_TRUE(HomePath("DATA\\kousa1.dat", &path));
    std::ifstream in(path, std::ios::binary);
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
    const std::vector<std::string> placed = Blocks();
    ASSERT_EQ(placed.size(), 3u);
    const std::string stem = folder + "machine_parts";
    ASSERT_NO_FATAL_FAILURE(SaveAs50(stem));
    ASSERT_TRUE(FileExists((stem + ".zem").c_str()));
    // Closed without saving again: what the save wrote opens again.
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    boxes.clear();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(CObjectList::No, 0) << "the blocks went with their window";
    ASSERT_TRUE(OpenByDialog(stem + ".zem"));
    EXPECT_EQ(Blocks(), placed);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
