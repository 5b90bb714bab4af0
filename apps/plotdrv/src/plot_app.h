// The print manager's application: a hidden frame attached to the main
// program that started it; the run loop is the application's own.
#pragma once

#include "platform/wnd.h"
#include "print_frame.h"

class CPlotApp : public CWinApp {
public:
    // `instance`: the main program's instance number from the command line.
    explicit CPlotApp(int instance);

    // Reads the settings and attaches the frame; FALSE (the program ends) when the instance has no
    // main program.
    BOOL InitInstance() override;

private:
    int instance_;
    CPrintFrame frame_;
};
