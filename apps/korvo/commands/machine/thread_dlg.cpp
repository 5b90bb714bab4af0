/*
 * Lets the user enter a thread's three measures and its winding. The measures are bound to the
 * record's values by index, while the winding goes into the option through the list's own message.
 */
#include "machine/thread_dlg.h"

#include "machine/spring_figures.h"
#include "platform/controls.h"

// Built on the first call; later calls return the same dialog.
CThreadDlg& ThreadDialog() {
    static CThreadDlg dialog;
    return dialog;
}

// The winding's list is the kinds' list of this dialog: its choice is the
// record's option, the kind name stays empty.
CThreadDlg::CThreadDlg()
    : CPartDialogOf(Setup{CThreadCommand::kDialog,
                          &CThreadCommand::Table(),
                          {},
                          {},
                          library_preview::kThread,
                          false,
                          false}) {
    for (int k = 0; k < 3; ++k) BindNumber(kFields[k], k);
}

void CThreadDlg::ResetFields() {
    values_[0] = 2;
    values_[1] = 8;
    values_[2] = 10;
    // Set by hand, since SetCurSel sends no CBN_SELCHANGE.
    record_.option = 0;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kKindList))) {
        list->ResetContent();
        for (const char* w : spring_figures::kWindings) list->AddString(w);
        list->SetCurSel(0);
    }
}

BOOL CThreadDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kKindList) {
        const auto* list = dynamic_cast<const CComboBox*>(GetDlgItem(kKindList));
        const int item = list != nullptr ? list->GetCurSel() : -1;
        // Without a selection the index is -1 and the option stays as it was.
        if (item == 0 || item == 1) record_.option = item;
        return TRUE;
    }
    return CPartDialogOf::OnCommand(wParam, lParam);
}
