#include "child_frame.h"

BOOL CChildFrame::CreateDrawingFrame(const char* title, UINT style, CMDIFrameWnd* parent) {
    return Create(nullptr, title, style, rectDefault, parent);
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    CBrush white(RGB(255, 255, 255));
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, IDC_ARROW, &white, 276);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT) {
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    return view_.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, this, AFX_IDW_PANE_FIRST);
}
