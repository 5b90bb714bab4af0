/*
 * Keeps a typed division count up to date while the user edits it and sends it to the command as a
 * parameter record. Each change of the field refreshes count_ and typed_, ValuesPass judges them
 * when the button or Enter sends, and Deliver passes the record to the mode dispatcher.
 * InstallDivisionCountDialog ties the dialog to a command through its hooks.
 */
#include "edit/division_count_dlg.h"

#include <cstdio>
#include <limits>

#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "records/dde_buf.h"
#include "shared/command_popup.h"
#include "shared/count_field.h"

CDivisionCountDlg::CDivisionCountDlg() : CModuleDialog(kDivisionCountTemplate) {}

CDivisionCountDlg& CDivisionCountDlg::For(int command) {
    static CDivisionCountDlg join;
    static CDivisionCountDlg parallel;
    return command == kDivideJoinCommand ? join : parallel;
}

BOOL CDivisionCountDlg::OnInitDialog() {
    CModuleDialog::OnInitDialog();
    // Written once: a later ShowFor shows the text as the user left it.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(count_));
    SetDlgItemText(kCount, text);
    return TRUE;
}

BOOL CDivisionCountDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    const int id = static_cast<int>(LOWORD(wParam));
    if (id == kCount && (code == EN_UPDATE || code == EN_CHANGE)) {
        // The notification still goes on to the base class below.
        typed_ = ReadCountField(*this, kCount, 1, std::numeric_limits<int32_t>::max(), &count_);
    }
    if (id == kDecide && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CModuleDialog::OnCommand(wParam, lParam);
}

// A refused count is selected again for the next try.
void CDivisionCountDlg::OnOK() {
    if (SendParameters(kDecide) == 0) Show(1);
}

bool CDivisionCountDlg::ValuesPass(int) const { return typed_ && count_ > 0; }

int CDivisionCountDlg::RecordKind(int) const { return kDdeKindValues; }

// RecordCount reads these bytes back as an int32 at the start of the record's payload.
std::vector<uint8_t> CDivisionCountDlg::Payload(int) const { return PayloadOf(count_); }

int CDivisionCountDlg::Deliver(DDE_BUF* record) {
    CModeDispatcher dispatcher;
    return dispatcher.DispatchEvent(record->command, record);
}

void InstallDivisionCountDialog(int command, DivisionHooks& hooks) {
    // `command`, fixed at binding, picks the dialog object, while `id` from the call names the
    // command that object will serve.
    hooks.show_dialog = [command](int id) { CDivisionCountDlg::For(command).ShowFor(id); };
    hooks.hide_dialog = [command] { CDivisionCountDlg::For(command).Show(0); };
    hooks.popup = [](int x, int y) { return TrackCommandPopup(kDivisionMenu, x, y); };
    hooks.start_command = StartInterruptCommand;
}
