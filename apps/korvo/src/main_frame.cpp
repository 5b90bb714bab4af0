#include "main_frame.h"

#include <memory>

#include "platform/resource.h"

namespace {

// The guide the status bar shows until a command says more.
constexpr const char* kIdleGuide = "コマンドの選択を行ってください。";

}  // namespace

// ---------------------------------------------------------------------------
// CMainFrame

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CMainFrame::CreateMainWindow() {
    CBrush white(RGB(255, 255, 255));
    const char* cls = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_DBLCLKS, IDC_ARROW, &white, kResourceId);
    if (!Create(cls, "KORVO professional 5.0", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, rectDefault, nullptr,
                kResourceId)) {
        return FALSE;
    }
    LoadAccelTable(kResourceId);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;

    // The status bar: two plain panes, the guide and the pointer's place.
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusBar_.SetIndicators(indicators, 2)) {
        return -1;
    }
    statusBar_.SetPaneText(0, kIdleGuide);

    // The pen bar's host; its six lists come with the pen library.
    if (!penBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kHostBarId)) return -1;

    // The toolbars: 1 and 2 at the top, 3 at the bottom; 1 shows the
    // status prompts.
    for (int i = 0; i < 3; ++i) {
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC |
                            (i == 2 ? CBRS_BOTTOM : CBRS_TOP) | (i == 0 ? CBRS_FLYBY : 0);
        if (!toolBars_[i].CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !toolBars_[i].LoadToolBar(kToolbarResources[i])) {
            return -1;
        }
        toolBars_[i].EnableDocking(CBRS_ALIGN_ANY);
    }
    EnableDocking(CBRS_ALIGN_ANY);
    for (int i = 0; i < 3; ++i) DockControlBar(&toolBars_[i]);
    // Where the user left the bars last time.
    LoadBarState(kBarProfile);
    DragAcceptFiles();
    return 0;
}

void CMainFrame::OnClose() {
    SaveBarState(kBarProfile);
    Default();
}

CMainFrame* StartMainWindow(CWinApp* app, int showCommand) {
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->CreateMainWindow()) return nullptr;
    CMainFrame* main = frame.release();
    main->autoDelete_ = true;
    main->ShowWindow(showCommand);
    main->UpdateWindow();
    if (app != nullptr) app->m_pMainWnd = main;

    auto child = std::make_unique<CChildFrame>();
    if (child->CreateDrawingFrame("新規 1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, main)) {
        child.release()->autoDelete_ = true;
    }
    return main;
}
