#include "layer/layer_delete_dlg.h"

#include <cstring>
#include <string>

#include "UndoStack/UndoStack.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

namespace {
// No field of the dialog takes the typing focus when it shows.
constexpr int kNoFocusField = 0;

// What the lists show of the drawing table: its groups' scales and its
// layers' names.
std::string ListedTable() {
    std::string image;
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr) return image;
    const auto add = [&image](const void* bytes, size_t n) { image.append(static_cast<const char*>(bytes), n); };
    add(&t->head.groups, sizeof t->head.groups);
    add(&t->head.layers, sizeof t->head.layers);
    for (int g = 0; t->group != nullptr && g < t->head.groups && g < CZemInfo::TableCapacity(0); ++g) {
        add(&t->group[g].scale_x, sizeof(double));
        add(&t->group[g].scale_y, sizeof(double));
    }
    for (int l = 0; t->layer != nullptr && l < t->head.layers && l < CZemInfo::TableCapacity(1); ++l)
        add(t->layer[l].name, sizeof t->layer[l].name);
    return image;
}

// An open edit of the layers ends before the drawing changes, as it does
// before any change is recorded. True when that gave the table other
// layers or groups than the lists show.
bool TableMovedUnderTheLists() {
    if (CUndoStack::BeforeChange == nullptr) return false;
    const std::string shown = ListedTable();
    CUndoStack::BeforeChange();
    return ListedTable() != shown;
}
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
