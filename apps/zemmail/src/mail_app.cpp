#include "mail_app.h"

#include "client_transport.h"

CMailApp::CMailApp(int instance) : CWinApp("zemmail"), instance_(instance) {}

BOOL CMailApp::InitInstance() {
    if (!frame_.Attach(instance_, true)) return FALSE;
    m_pMainWnd = &frame_;
    SetMailTransportMaker(MakeClientTransport);
    frame_.SetWindowText(CMainFrame::kTitle);
    // Without its stores a preview has nowhere to read a drawing: the
    // program still sends and receives.
    frame_.MapStores(instance_);
    companion::TakeTestHooks(frame_, [] { return true; });
    return TRUE;
}
