// What the flows over several families share: korvo's main frame with every
// family's modules installed as the program installs them, a new drawing,
// and the user's steps on it: the menu bar, the keys, the right-button menu
// and real Qt mouse events on the drawing window.
#pragma once

#include "end_to_end_fixture.h"

#include <QApplication>
#include <QMenu>

#include <sys/stat.h>

#include <cmath>

#include "UndoStack/UndoStack.h"
#include "command_modules.h"
#include "shared/command_shared.h"
#include "wall/wall_command.h"
#include "wall/wall_dlg.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

class WholeProgram : public EndToEnd {
protected:
    void SetUp() override {
        setenv("FONTCONFIG_FILE", KORVO_FONTCONFIG_FILE, 0);
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = RegisterCommandModules;
    }
    void TearDown() override {
        // The live drawing's lists outlive its window in the test's process.
        CPolyList().FreeMemory();
        CMeasureList().FreeMemory();
        CHatchingList().FreeMemory();
        CPillarList().FreeMemory();
        CWallList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing, every snap off; the drawing window's
    // widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        return CQtWindowLayer::Widget(LiveWindow());
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
    }
    // The pointer brought to `at` from beside it, then clicked there.
    static void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(w, at + QPoint(1, 0));
        Pump();
        QTest::mouseMove(w, at);
        Pump();
        QTest::mouseClick(w, button, Qt::NoModifier, at);
        Pump();
    }
    // One straight wall from `a` to `b`, not continued.
    void DrawWall(QWidget* w, QPoint a, QPoint b) {
        Choose(CWallCommand::kCreate);
        CWallDlg& dialog = CWallCommand::WallDialog();
        if (dialog.IsWindowVisible()) {
            if (dialog.IsDlgButtonChecked(CWallDlg::kContinuous) != 0) dialog.CheckDlgButton(CWallDlg::kContinuous, 0);
            PressDialogButton(dialog, CWallDlg::kDecide);
            Pump();
        }
        Click(w, a);
        Click(w, b);
        Key(w, Qt::Key_Escape);
    }
    // Where the drawing window shows base point (x, y).
    static QPoint Shown(double x, double y) {
        const DPT p = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(w, key, mods);
        Pump();
    }
    // The item of the open right-button menu that starts with `text`
    // chosen; false when no menu or no such item is open.
    static bool ChoosePopup(const QString& text) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) return false;
        for (QAction* a : popup->actions()) {
            if (!a->text().startsWith(text)) continue;
            a->trigger();
            if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
            Pump();
            return true;
        }
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
        return false;
    }
    // A window from `a` to `b` in the selection mode, then the right-button
    // menu at `b` and its item `text`; false when the menu did not offer it
    // (nothing was selected).
    static bool SelectAndChoose(QWidget* w, QPoint a, QPoint b, const char16_t* text) {
        Click(w, a);
        Click(w, b);
        Click(w, b, Qt::RightButton);
        return ChoosePopup(QString::fromUtf16(text));
    }
    // The size of the live drawing's history file; -1 when it has none.
    static long long UndoFileSize() {
        struct stat st {};
        const std::string file = CUndoStack::FileOf(LiveWindow());
        if (file.empty() || ::stat(OsPath(file).c_str(), &st) != 0) return -1;
        return static_cast<long long>(st.st_size);
    }

    CMainFrame* frame_ = nullptr;
};
