// The end-to-end cases' fixture: korvo's main frame as its start makes it,
// with the program's own file commands, a new home's settings and a folder
// for the drawings a case writes. Each case runs in a process of its own.
#pragma once

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_frame_fixture.h"
#include "child_frame.h"
#include "golden_image.h"
#include "korvo_app.h"
#include "korvo_resources.h"
#include "PeerLink/PeerLink.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/menu.h"
#include "platform/progress.h"
#include "zeminfo/defaults.h"


// The file versions a user opens, as the writer names them; "5.0" is a 5.0
// file from before the service packs (no mark in its first bytes).
struct Version {
    const char* name;
    const char* tag;
    bool unmarked;
};
constexpr Version kVersions[] = {
    {"5.0-sp", "Korvo-3D-Vr5.0", false},
    {"5.0", "Korvo-3D-Vr5.0", true},
    {"4.0", "Korvo-2D-Vr4.0", false},
    {"3.56", "Korvo-2D-Vr3.56", false},
    {"2.0", "Korvo-2D-Vr2.0", false},
};

class EndToEnd : public AppFrameTest {
protected:
    void SetUp() override {
        RefuseASecondCaseInThisProcess();
        AppFrameTest::SetUp();
        // The program installs its own file commands at its start.
        CMainFrame::ResetHooks();
        // The settings a new home starts with.
        std::string param;
        ASSERT_TRUE(HomePath("DATA\\init_param.dat", &param));
        const std::vector<uint8_t> defaults = DefaultInitParam();
        std::ofstream(param, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(defaults.data()), static_cast<std::streamsize>(defaults.size()));
        folder = HomeDir() + "drawings/";
        CreateDirectories(folder.c_str());
    }

    // The drawing window of the live drawing and its child frame.
    static HWND LiveWindow() { return CZemInfo::b_mdi.wnd[0].window; }
    static CChildFrame* LiveFrame() { return CMainFrame::FrameOfDrawingWindow(LiveWindow()); }
    static std::string Caption(CChildFrame* frame) {
        char text[400] = "";
        if (frame != nullptr) frame->GetWindowText(text, sizeof text);
        return text;
    }
    static int LiveLines() { return CSingleList::data.pos.count[kSingleLines]; }

    // The live drawing written as `name`.zem in `tag`'s version; the path
    // without its extension.
    std::string Write(const std::string& name, const char* tag = "Korvo-3D-Vr5.0") {
        const std::string stem = folder + name;
        EXPECT_EQ(store.WriteFile((stem + ".zem").c_str(), tag, CZemInfo::_tbl), 1) << name;
        return stem;
    }

    // The program started, with a new drawing in its window.
    CMainFrame* StartWithNewDrawing() {
        CMainFrame* frame = Start();
        if (frame == nullptr) return nullptr;
        // With the new-drawing dialog installed, the user takes what it
        // offers, without a paper frame: the plain new drawing.
        if (CMainFrame::ToolDialogs().new_drawing) {
            AnswerNextDialog(227, [](CDialog& dialog) {
                if (dialog.IsDlgButtonChecked(226) != 0) PressDialogButton(dialog, 226);
                PressDialogButton(dialog, IDOK);
            });
        }
        if (!ChooseMenuBarItem(*frame, 360)) return nullptr;
        Pump();
        return CZemInfo::b_mdi.count == 1 ? frame : nullptr;
    }

    // `files` dropped from the desktop on the main window; the program takes
    // the drop in a later round of its loop.
    static void DropFiles(CMainFrame* frame, const std::vector<std::string>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
        data.setUrls(urls);
        QWidget* widget = CQtWindowLayer::Widget(*frame);
        QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
    }

    std::string folder;

private:
    // The program starts once in a process, as it does for a user: its
    // instance lock, its stores, its companions and the frame's statics
    // stay with the process. A second case in the same process would start
    // from what the first left, so the run stops with a word on how to run
    // them (CTest gives each its own process).
    static void RefuseASecondCaseInThisProcess() {
        static const testing::TestInfo* first = nullptr;
        const testing::TestInfo* now = testing::UnitTest::GetInstance()->current_test_info();
        if (first == nullptr) {
            first = now;
            return;
        }
        std::fprintf(stderr,
                     "%s.%s: an end-to-end case runs in a process of its own, and %s.%s ran before it in "
                     "this one. Run one case per process: ctest does, or --gtest_filter=%s.%s.\n",
                     now->test_suite_name(), now->name(), first->test_suite_name(), first->name(),
                     now->test_suite_name(), now->name());
        std::fflush(nullptr);
        std::_Exit(2);
    }
};

// The cases that convert foreign files through the program: the converters'
// progress windows and the batch export's dialog registered as the program
// registers them, and the converted drawing's objects, which live in memory
// of their own, given back after the case.
class ConvertingEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        SetProgressCancelRule({});
        store.EmptyDrawing();
        EndToEnd::TearDown();
    }
};
