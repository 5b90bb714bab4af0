#include "layer/layer_delete_dlg.h"

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/group_layer_lists.h"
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

void CLayerDeleteDlg::FillGroupList() {
    ::FillGroupList(dynamic_cast<CComboBox*>(GetDlgItem(kGroupList)), request_.group);
}

void CLayerDeleteDlg::FillLayerList() {
    ::FillLayerList(dynamic_cast<CComboBox*>(GetDlgItem(kLayerList)), request_.layer);
}

void CLayerDeleteDlg::ShowValues() {
    FillGroupList();
    FillLayerList();
    CheckDlgButton(kGroupCheck, request_.group_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kLayerCheck, request_.layer_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

int CLayerDeleteDlg::Execute(int code) {
    if (request_.group_flag != 1 && request_.layer_flag != 1) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    DDE_BUF record = DialogRecord(CLayerDeleteCommand::kCommand, code, &request_, sizeof request_);
    record.kind = CLayerDeleteCommand::kRequestKind;
    Deliver(&record);
    return 1;
}

void CLayerDeleteDlg::OnOK() { Execute(kDecide); }

BOOL CLayerDeleteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kGroupCheck || id == kLayerCheck)) {
        int32_t& flag = id == kGroupCheck ? request_.group_flag : request_.layer_flag;
        flag = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == kGroupList || id == kLayerList)) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id));
        const int chosen = list != nullptr ? list->GetCurSel() : -1;
        if (chosen < 0) return TRUE;
        if (id == kGroupList) {
            request_.group = chosen;
            FillLayerList();
        } else {
            request_.layer = chosen;
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == kDecide) {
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
