#include "plot_app.h"

CPlotApp::CPlotApp(int instance) : CWinApp("plotdrv"), instance_(instance) {}

BOOL CPlotApp::InitInstance() {
    LoadSettings(&frame_.Settings());
    if (!frame_.Attach(instance_, true)) return FALSE;
    m_pMainWnd = &frame_;
    return TRUE;
}
