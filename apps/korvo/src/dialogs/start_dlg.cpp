/*
 * Turns a button press into a File menu command. Each handler passes its control id to Choose,
 * which looks the command up in kButtons and closes the dialog; RunStartupDialog routes that
 * command after the dialog object has been destroyed.
 */
#include "dialogs/start_dlg.h"

#include "PeerLink/PeerLink.h"
#include "main_frame.h"

BEGIN_MESSAGE_MAP(CStartupDlg, CDialog)
    ON_COMMAND(212, OnNewDrawing)
    ON_COMMAND(213, OnOpenDrawing)
    ON_COMMAND(214, OnSearchDrawings)
    ON_COMMAND(215, OnImportP21)
    ON_COMMAND(216, OnImportSfc)
    ON_COMMAND(217, OnImportDxf)
    ON_COMMAND(218, OnImportJwc)
END_MESSAGE_MAP()

BOOL CStartupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const Button& button : kButtons) {
        if (CWnd* item = GetDlgItem(button.control)) item->EnableWindow(CMainFrame::CommandEnabled(button.command) != 0);
    }
    return TRUE;
}

void CStartupDlg::Choose(int control) {
    // Button 213, for example, stores command 351. An id not in the table would leave chosen_ at
    // 0, and RunStartupDialog then routes nothing.
    for (const Button& button : kButtons) {
        if (button.control == control) chosen_ = button.command;
    }
    EndDialog(IDOK);
}

void CStartupDlg::OnNewDrawing() { Choose(212); }
void CStartupDlg::OnOpenDrawing() { Choose(213); }
void CStartupDlg::OnSearchDrawings() { Choose(214); }
void CStartupDlg::OnImportP21() { Choose(215); }
void CStartupDlg::OnImportSfc() { Choose(216); }
void CStartupDlg::OnImportDxf() { Choose(217); }
void CStartupDlg::OnImportJwc() { Choose(218); }

int RunStartupDialog() {
    int chosen = 0;
    {
        CStartupDlg dialog(CPeerLink::Pwnd);
        if (dialog.DoModal() != IDOK) return 0;
        chosen = dialog.Chosen();
    }
    if (chosen == 0) return 0;
    CMainFrame router;
    router.RouteCommand(chosen);
    return chosen;
}
