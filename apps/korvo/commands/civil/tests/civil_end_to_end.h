// What the civil flows through the whole program share: the program with a
// new drawing and a command chosen in its menu bar, undo and redo by their
// keys, and the drawing saved under a name through the file dialog, closed
// and opened again.
#pragma once

#include <gtest/gtest.h>

#include <QtTest/QtTest>

#include <string>

#include "civil/tests/civil_dialog_steps.h"
#include "shared/tests/end_to_end_window_lines.h"

class CivilEndToEnd : public WindowLinesEndToEnd {
protected:
    // The program with a new drawing, `id` chosen in the menu bar: the
    // drawing window, or nullptr when the command could not be chosen.
    QWidget* Choose(int id) {
        if (frame_ == nullptr) frame_ = StartWithNewDrawing();
        if (frame_ == nullptr || !IsCommandEnabled(frame_, id)) return nullptr;
        if (!ChooseMenuBarItem(*frame_, id)) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // Ctrl+Z and Ctrl+A on the drawing window.
    static void Undo(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
    }
    static void Redo(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
    }
    // 名前を付けて保存 with `stem` typed into the file dialog.
    void SaveAs(const std::string& stem) {
        civil_dialog_steps::AnswerFileDialog(stem);
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 350));
        Pump();
        ASSERT_TRUE(FileExists((stem + ".zem").c_str()));
    }
    // The drawing's window closed, its prompt answered "no".
    void CloseDrawing() {
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    }
    void SaveAndClose(const std::string& stem) {
        ASSERT_NO_FATAL_FAILURE(SaveAs(stem));
        ASSERT_NO_FATAL_FAILURE(CloseDrawing());
    }
    void SaveCloseAndOpen(const std::string& stem) {
        ASSERT_NO_FATAL_FAILURE(SaveAndClose(stem));
        ASSERT_TRUE(OpenByDialog(frame_, stem + ".zem"));
        ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    }

    CMainFrame* frame_ = nullptr;
};
