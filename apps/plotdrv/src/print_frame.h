// The print manager's hidden frame: its end of the link with the main
// program, the request it was last sent, the settings in force and the
// print-control dialog that shows them.
#pragma once

#include "companion/companion.h"
#include "print_control_dlg.h"
#include "print_request.h"
#include "settings_load.h"

// What TEMP holds for a job: the drawing the main program wrote, and
// whether a job took it into the program's stores.
struct PrintJobFiles {
    // True once a job read the drawing into the stores; only then does a
    // clean-up from outside the job free them.
    bool stores_taken = false;

    // Frees what a job took and deletes TEMP\PrtMgrData.zem; nothing while
    // no job took the drawing. Answers whether it acted.
    bool CleanUp();
    // Deletes TEMP\PrtMgrData.zem whatever a job did: the process is done
    // with it.
    static void DeleteDrawing();
};

class CPrintFrame : public companion::CCompanionFrame {
public:
    CPrintFrame();

    // The last request taken (a refused one leaves it as it was); empty texts
    // until the first.
    const PrintRequest& Request() const { return request_; }

    // The settings, read before the frame attaches.
    PrintSettings& Settings() { return settings_; }

    CPrintControlDlg& Dialog() { return dialog_; }
    PrintJobFiles& Job() { return job_; }

private:
    PrintRequest request_;
    PrintSettings settings_;
    PrintJobFiles job_;
    CPrintControlDlg dialog_;
};
