// The manager's application: its frame, attached to the main program that
// started it; the run loop is the application's own.
#pragma once

#include "manager_frame.h"
#include "platform/wnd.h"

namespace libmanager {

class CManagerApp : public CWinApp {
public:
    // `instance`: the main program's instance number from the command line.
    explicit CManagerApp(int instance);

    // Makes the frame, in the show state the program was started with;
    // FALSE (the program ends) when the frame cannot be made.
    BOOL InitInstance() override;

private:
    CManagerFrame frame_;
};

}  // namespace libmanager
