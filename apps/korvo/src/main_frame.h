// korvo's main frame and the child frame of a drawing, as far as the
// program's start needs them now: the MDI main window with menu 157, its
// accelerator table, the status bar, the pen bar's host and the three
// toolbars; a drawing's child frame holding its drawing window. The
// settings, the shared stores, the command routing and the rest of the
// start-up grow here as the program's parts are built.
#pragma once

class CMainFrame;

#include "child_frame.h"
#include "platform/bars.h"
#include "platform/frame.h"

class CMainFrame : public CMDIFrameWnd {
public:
    // The resources of the main window: icon, menu and accelerator table.
    static constexpr UINT kResourceId = 157;
    // Toolbar resources of bars 1 to 3; 1 and 2 at the top, 3 at the bottom.
    static constexpr UINT kToolbarResources[3] = {255, 254, 193};
    // The profile under which the bars' layout is kept.
    static constexpr const char* kBarProfile = "TEMBROVA";

    // The creation of the start-up: the window class (CS_BYTEALIGNWINDOW |
    // CS_DBLCLKS, arrow, white, icon 157), the title "KORVO professional
    // 5.0", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, menu and accelerators 157.
    BOOL CreateMainWindow();

    CStatusBar& StatusBar() { return statusBar_; }
    CToolBar& ToolBar(int index) { return toolBars_[index]; }
    CHostBar& PenBar() { return penBar_; }

    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();

protected:
    // A main frame made on the heap is deleted with its window.
    void PostNcDestroy() override {
        if (autoDelete_) delete this;
    }

private:
    friend CMainFrame* StartMainWindow(CWinApp*, int);
    bool autoDelete_ = false;
    CStatusBar statusBar_;
    CHostBar penBar_;
    // Four toolbar objects, of which the first three are made.
    CToolBar toolBars_[4];

    DECLARE_MESSAGE_MAP()
};

// What the application's start does with the windows for now: the main
// frame made, shown (`showCommand`) and updated, made the application's
// main window, and one empty drawing's child frame in it. Null when the
// main frame cannot be made.
CMainFrame* StartMainWindow(CWinApp* app, int showCommand);
