// The print manager's hidden frame: its end of the link with the main
// program, the request it was last sent, the settings in force and the
// print-control dialog that shows them and starts the runs.
#pragma once

#include "companion/companion.h"
#include "print_control_dlg.h"
#include "print_request.h"
#include "settings_load.h"

class CPrintFrame : public companion::CCompanionFrame {
public:
    CPrintFrame();

    // The last request taken (a refused one leaves it as it was); empty texts
    // until the first.
    const PrintRequest& Request() const { return request_; }

    // The settings, read before the frame attaches.
    PrintSettings& Settings() { return settings_; }

    CPrintControlDlg& Dialog() { return dialog_; }

    // While a run works the drawing stays its own: an end of the
    // conversation is not taken then, and the main program's window gone
    // stops the run's output and ends the program once the run returned.
    LRESULT OnTerminate(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    PrintRequest request_;
    PrintSettings settings_;
    CPrintControlDlg dialog_;
    bool end_after_run_ = false;
};
