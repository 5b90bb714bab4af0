// The child frame of one open drawing. Its drawing window fills it.
#pragma once

#include "draw_wnd.h"
#include "platform/frame.h"

class CMainFrame;
class CWinApp;
CMainFrame* StartMainWindow(CWinApp* app, int showCommand);

// The child frame of one drawing: its drawing window (child id
// AFX_IDW_PANE_FIRST) fills it.
class CChildFrame : public CMDIChildWnd {
public:
    // Makes a child frame of the main window with `title` (CP932).
    BOOL CreateDrawingFrame(const char* title, UINT style, CMDIFrameWnd* parent = nullptr);
    CDrawWnd& DrawWindow() { return view_; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs) override;
    // A frame made on the heap deletes itself when its window is gone.
    void PostNcDestroy() override {
        if (autoDelete_) delete this;
    }

private:
    friend CMainFrame* StartMainWindow(CWinApp*, int);
    bool autoDelete_ = false;
    CDrawWnd view_;
};
