// The start dialog: after the program's start it offers the usual first
// steps (a new drawing, the drawing search, opening a drawing, reading a
// P21, SFC, DXF or JWC file). A button closes the dialog, and only then
// does the File menu's command of the same name run, so its own dialogs
// show after this one has gone.
#pragma once

#include "platform/dialog.h"

constexpr UINT kStartupTemplate = 389;

class CStartupDlg : public CDialog {
public:
    // The buttons and the File menu command each one stands for.
    struct Button {
        int control;
        int command;
    };
    static constexpr Button kButtons[] = {{212, 360}, {213, 351}, {214, 383}, {215, 372},
                                          {216, 374}, {217, 365}, {218, 368}};

    explicit CStartupDlg(CWnd* parent = nullptr) : CDialog(kStartupTemplate, parent) {}

    // A button whose command the program cannot carry out yet is greyed,
    // as its menu item is.
    BOOL OnInitDialog() override;
    // The command of the button chosen; 0 after Cancel or Esc.
    int Chosen() const { return chosen_; }

    void OnNewDrawing();
    void OnOpenDrawing();
    void OnSearchDrawings();
    void OnImportP21();
    void OnImportSfc();
    void OnImportDxf();
    void OnImportJwc();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int control);
    int chosen_ = 0;
};

// Runs the start dialog, then the chosen command on a main frame made for
// the call. The command that ran; 0 when none did.
int RunStartupDialog();
