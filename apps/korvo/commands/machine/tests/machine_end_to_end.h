// The placed parts through the whole program: korvo's main frame with the
// machine modules installed as the program installs them, commands chosen
// in the menu bar, dialogs' fields typed with keys and their buttons
// clicked, parts placed with real Qt mouse events on the drawing window,
// drawings saved and opened through Qt's file dialogs.
#pragma once

#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "machine/bearing_command_register.h"
#include "machine/bearing_dlg.h"
#include "machine/bolt_plan_command_register.h"
#include "machine/bolt_plan_dlg.h"
#include "machine/bolt_side_command_register.h"
#include "machine/bolt_side_dlg.h"
#include "machine/finish_symbol_command_register.h"
#include "machine/finish_symbol_dlg.h"
#include "machine/gear_command_register.h"
#include "machine/gear_dlg.h"
#include "machine/hole_command_register.h"
#include "machine/hole_dlg.h"
#include "machine/nut_command_register.h"
#include "machine/nut_dlg.h"
#include "machine/pin_command_register.h"
#include "machine/pin_dlg.h"
#include "machine/pulley_command_register.h"
#include "machine/pulley_dlg.h"
#include "machine/shaft_command_register.h"
#include "machine/shaft_dlg.h"
#include "machine/spring_command_register.h"
#include "machine/spring_dlg.h"
#include "machine/tapped_hole_command_register.h"
#include "machine/tapped_hole_dlg.h"
#include "machine/thread_command_register.h"
#include "machine/thread_dlg.h"
#include "machine/tolerance_command_register.h"
#include "machine/tolerance_dlg.h"
#include "machine/weld_symbol_command_register.h"
#include "machine/weld_symbol_dlg.h"
#include "objset/objset.h"
#include "platform/sjis.h"
#include "qt_file_dialog_steps.h"
#include "shared/tests/dialog_input.h"
#include "shared/command_shared.h"

namespace machine_end_to_end {

class MachineEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallBoltSideCommand();
            InstallBoltPlanCommand();
            InstallSpringCommand();
            InstallGearCommand();
            InstallHoleCommand();
            InstallToleranceCommand();
            InstallNutCommand();
            InstallThreadCommand();
            InstallPinCommand();
            InstallFinishSymbolCommand();
            InstallTappedHoleCommand();
            InstallShaftCommand();
            InstallBearingCommand();
            InstallWeldSymbolCommand();
            InstallPulleyCommand();
        };
    }
    void TearDown() override {
        for (CDialog* d : {static_cast<CDialog*>(&BoltSideDialog()), static_cast<CDialog*>(&SpringDialog()),
                           static_cast<CDialog*>(&HoleDialog()),
                           static_cast<CDialog*>(&ThreadDialog()), static_cast<CDialog*>(&ToleranceDialog()),
                           static_cast<CDialog*>(&NutDialog()), static_cast<CDialog*>(&TappedHoleDialog()),
                           static_cast<CDialog*>(&ShaftDialog()), static_cast<CDialog*>(&BearingDialog()),
                           static_cast<CDialog*>(&WeldSymbolDialog()), static_cast<CDialog*>(&PulleyDialog()),
                           static_cast<CDialog*>(&BoltPlanDialog()), static_cast<CDialog*>(&GearDialog()),
                           static_cast<CDialog*>(&PinDialog()), static_cast<CDialog*>(&FinishSymbolDialog())}) {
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
    // Item `item` of the dialog's kind list chosen with the arrow keys from
    // the first item.
    static void ChooseKindByKeys(CDialog& dialog, int item) { dialog_input::ChooseByKeys(dialog, 266, item); }
    // Each of `texts` typed into edit `id` and 決定 clicked: a beep each,
    // the dialog stays with the text as typed, the module at its
    // parameters, nothing placed.
    void ExpectRefusedAsTyped(CDialog& dialog, int id, std::initializer_list<const char*> texts,
                              const placed_part::State& state) {
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            const int before = beeps;
            Type(dialog, id, text);
            ClickButton(dialog, 902);
            EXPECT_EQ(beeps, before + 1);
            EXPECT_TRUE(dialog.IsWindowVisible() != FALSE);
            EXPECT_EQ(Text(dialog, id), text) << "the text stays as typed";
            EXPECT_EQ(state.step, placed_part::kStepParameters);
        }
        EXPECT_EQ(CObjectList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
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
    // The live drawing saved by the auto-save tick and copied to `path`, a
    // plain name: the program names its files in its 8-bit code.
    void SaveUnder(const std::string& path, std::string* saved) {
        const std::string tick = LivePath() + ".zem";
        CZemInfo::b_mode.auto_save = 1;
        frame_->OnTimer(0);
        std::string written;
        ASSERT_TRUE(SjisToUtf8(tick, &written));
        std::error_code failed;
        std::filesystem::copy_file(written, path, std::filesystem::copy_options::overwrite_existing, failed);
        ASSERT_FALSE(failed) << failed.message() << " " << written;
        *saved = path;
    }
    // The program in this process ended, so that a real one started next
    // opens its drawing itself rather than handing it over.
    void EndThisProgram() {
        SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
            return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
        });
        frame_->RouteCommand(355);
        ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
        app.ExitInstance();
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

}  // namespace machine_end_to_end
