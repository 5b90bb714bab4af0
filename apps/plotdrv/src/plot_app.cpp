#include "plot_app.h"

CPlotApp::CPlotApp(int instance) : CWinApp("plotdrv"), instance_(instance) {}

BOOL CPlotApp::InitInstance() {
    LoadSettings(&frame_.Settings());
    if (!frame_.Attach(instance_, true)) return FALSE;
    m_pMainWnd = &frame_;
    // The dialog is the one window the user sees; once it ends the hidden
    // frame waits for the main program's end.
    if (!frame_.Dialog().Open(companion::ShowFlag())) frame_.End();
    companion::TakeTestHooks(frame_, [this] { return frame_.Dialog().IsWindowVisible() != FALSE; });
    return TRUE;
}
