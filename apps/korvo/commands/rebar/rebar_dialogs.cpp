#include "rebar/rebar_dialogs.h"

#include "rebar/bar_joint_dlg.h"
#include "rebar/hook_shape_dlg.h"
#include "rebar/plan_bar_dlg.h"
#include "rebar/section_bar_dlg.h"

namespace {

CModuleDialog* DialogOf(int dialog) {
    switch (dialog) {
        case kPlanBarDialog: return &CPlanBarDlg::Instance();
        case kBulkPlanBarDialog: return &CBulkPlanBarDlg::Instance();
        case kHookShapeDialog: return &CHookShapeDlg::Instance();
        case kBarJointDialog: return &CBarJointDlg::Instance();
        case kSectionBarDialog: return &CSectionBarDlg::Instance();
        default: return nullptr;
    }
}

}  // namespace

void InstallRebarDialogs() {
    RebarCommandHooks& hooks = RebarHooks();
    hooks.setup_dialog = [](int dialog, int id) {
        if (dialog == kSectionBarDialog) CSectionBarDlg::Instance().SetupFor(id);
        if (CModuleDialog* d = DialogOf(dialog)) d->Open();
    };
    // Shown for the running id, which its decide names.
    hooks.show_dialog = [](int dialog) {
        if (CModuleDialog* d = DialogOf(dialog)) d->ShowFor(CRebarCommand::State().id);
    };
    hooks.hide_dialogs = [] {
        for (int dialog : {kPlanBarDialog, kBulkPlanBarDialog, kHookShapeDialog, kBarJointDialog, kSectionBarDialog}) {
            if (CModuleDialog* d = DialogOf(dialog)) d->Show(0);
        }
    };
}
