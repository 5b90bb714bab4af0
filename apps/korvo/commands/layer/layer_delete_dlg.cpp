#include "layer/layer_delete_dlg.h"

#include <cstring>
#include <string>

#include "layer/layer_edit_end.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

namespace {
// No field of the dialog takes the typing focus when it shows.
constexpr int kNoFocusField = 0;
}  // namespace

CLayerDeleteDlg::CLayerDeleteDlg() : CModuleDialogOf(kLayerDeleteTemplate) { SetFocusField(kNoFocusField); }

CLayerDeleteDlg& CLayerDeleteDlg::Instance() {
    static CLayerDeleteDlg dialog;
    return dialog;
}

int CLayerDeleteDlg::Setup() { return ShowFor(CLayerDeleteCommand::kCommand); }

int CLayerDeleteDlg::ShowDlg(int show) { return Show(show == 0 ? 0 : 1); }

LAY_DEL CLayerDeleteDlg::Request() const {
    return LAY_DEL{choice_.group_flag, choice_.layer_flag, choice_.group, choice_.layer};
}

void CLayerDeleteDlg::ShowValues() { choice_.Show(*this); }

int CLayerDeleteDlg::Execute(int code) {
    const LAY_DEL request = Request();
    if (request.group_flag != 1 && request.layer_flag != 1) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    // A number chosen from lists the drawing no longer matches could name
    // other data than the user saw: the lists are shown anew to choose from.
    if (TableMovedUnderTheLists()) {
        ShowValues();
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    DDE_BUF record = DialogRecord(CLayerDeleteCommand::kCommand, code, &request, sizeof request);
    record.kind = CLayerDeleteCommand::kRequestKind;
    Deliver(&record);
    return 1;
}

void CLayerDeleteDlg::OnOK() { Execute(kDecide); }

BOOL CLayerDeleteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (choice_.Take(*this, wParam)) return TRUE;
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kDecide) {
        Execute(kDecide);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallLayerDeleteDialog() {
    LayerDeleteHooks& hooks = LayerDeleteDialogHooks();
    hooks.setup = [] { CLayerDeleteDlg::Instance().Setup(); };
    hooks.show = [](int show) { CLayerDeleteDlg::Instance().ShowDlg(show); };
}
