/*
 * Runs the version dialog modally and ignores how it was closed.
 */
#include "dialogs/version_info_dlg.h"

void ShowVersionInfo() {
    CVersionInfoDlg dialog;
    dialog.DoModal();
}
