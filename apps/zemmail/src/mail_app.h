// The mail program's application: a hidden frame attached to the main
// program that started it, serving its requests until it ends.
#pragma once

#include "mail_frame.h"
#include "platform/wnd.h"

class CMailApp : public CWinApp {
public:
    // `instance`: the main program's instance number from the command line.
    explicit CMailApp(int instance);

    // Attaches the frame and maps the stores; FALSE (the program ends) when
    // the instance has no main program.
    BOOL InitInstance() override;

    CMainFrame& Frame() { return frame_; }

private:
    int instance_;
    CMainFrame frame_;
};
