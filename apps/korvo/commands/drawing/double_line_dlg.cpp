/*
 * Asks for the width of the double line and passes it to the command. Each edit of the field is
 * read into `width`, OK and cancel are turned into records for the command module, and the hooks
 * set by InstallDoubleLineDialog let the command show and hide the one shared dialog.
 */
#include "drawing/double_line_dlg.h"

#include <cstring>

#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/white_dialog.h"
#include "platform/controls.h"
#include "platform/ui.h"

BEGIN_MESSAGE_MAP(CDoubleLineDlg, CWhiteDialog)
ON_CONTROL(EN_UPDATE, CDoubleLineDlg::kWidthField, OnWidthChange)
ON_COMMAND(CDoubleLineCommand::kWidthOk, OnOkButton)
ON_COMMAND(CDoubleLineCommand::kEscape, OnCancelButton)
END_MESSAGE_MAP()

CDoubleLineDlg::CDoubleLineDlg() : CWhiteDialog(kDoubleLineTemplate) {}

CDoubleLineDlg& CDoubleLineDlg::Instance() {
    static CDoubleLineDlg dialog;
    return dialog;
}

BOOL CDoubleLineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kWidthField, width);
    return TRUE;
}

void CDoubleLineDlg::ShowForInput() {
    // A window the window system took away is made again.
    if (!Made()) {
        created_ = Create(kDoubleLineTemplate, nullptr) != FALSE;
        if (created_) BringMainWindowToFront();
    }
    // When the window could not be made, the call ends here and the command goes on without a
    // dialog.
    if (!created_) return;
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
    SelectNumberField(*this, kWidthField);
}

int CDoubleLineDlg::HideIfMade() {
    if (!Made()) return 0;
    ShowWindow(SW_HIDE);
    return 1;
}

void CDoubleLineDlg::OnWidthChange() { ReadNumberField(*this, kWidthField, &parsed_, &width); }

void CDoubleLineDlg::OnOkButton() { OnOK(); }

void CDoubleLineDlg::OnOK() {
    // Written as a negation so that a NaN is refused along with 0 and negative widths; the dialog
    // stays open and nothing is sent.
    if (!(width > 0)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    HideIfMade();
    SendToModule<CDoubleLineCommand>(CDoubleLineCommand::kCommand, CDoubleLineCommand::kWidthOk, &width, sizeof width);
}

void CDoubleLineDlg::OnCancelButton() { OnCancel(); }

void CDoubleLineDlg::OnCancel() {
    SendToModule<CDoubleLineCommand>(CDoubleLineCommand::kCommand, CDoubleLineCommand::kEscape);
    HideIfMade();
}

void InstallDoubleLineDialog() {
    DoubleLineHooks& hooks = DoubleLineDialogs();
    hooks.show_dialog = [] { CDoubleLineDlg::Instance().ShowForInput(); };
    hooks.hide_dialog = [] { return CDoubleLineDlg::Instance().HideIfMade(); };
    InstallDoubleLineBar();
}
