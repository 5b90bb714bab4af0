/*
 * Connects four drawing commands to their dialogs by filling each command's hook table with
 * lambdas. Nothing is shown at install time: the commands call the hooks later, and each lambda
 * fetches the dialog's single instance at that moment. The bar module names its dialog by template
 * number, while the dimension, mark and assembly commands have one dialog each and pass 1 to show
 * it.
 */
#include "rebar/rebar_dialogs.h"

#include "rebar/assembly_bar_command_register.h"
#include "rebar/assembly_bar_dlg.h"
#include "rebar/bar_joint_dlg.h"
#include "rebar/hook_shape_dlg.h"
#include "rebar/plan_bar_dlg.h"
#include "rebar/rebar_dim_command_register.h"
#include "rebar/rebar_dim_dlg.h"
#include "rebar/rebar_mark_command_register.h"
#include "rebar/rebar_mark_dlg.h"
#include "rebar/section_bar_dlg.h"
#include "platform/menu.h"
#include "platform/progress.h"
#include "shared/command_popup.h"

namespace {

// An unlisted number gives null, and the callers test for it, so such a request is silently
// ignored.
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
        // The section dialog is the one that gets the id, and it gets it before Open; the others
        // are opened without it.
        if (dialog == kSectionBarDialog) CSectionBarDlg::Instance().SetupFor(id);
        if (CModuleDialog* d = DialogOf(dialog)) d->Open();
    };
    // Shown for the running id, which its decide names.
    hooks.show_dialog = [](int dialog) {
        if (CModuleDialog* d = DialogOf(dialog)) d->ShowFor(CRebarCommand::State().id);
    };
    hooks.hide_dialogs = [] {
        // Repeats the cases of DialogOf: a dialog added there but not here would stay on screen
        // when the others are hidden.
        for (int dialog : {kPlanBarDialog, kBulkPlanBarDialog, kHookShapeDialog, kBarJointDialog, kSectionBarDialog}) {
            if (CModuleDialog* d = DialogOf(dialog)) d->Show(0);
        }
    };
    hooks.popup = [](int x, int y, int pick_mode, bool can_execute) {
        TrackCommandPopup(361, x, y, [pick_mode, can_execute](CMenu& popup) {
            // The check goes by position, the greying by command id: moving the popup's first two
            // items would put the mark on the wrong one. Mode 957 checks position 1, any other
            // value position 0.
            popup.CheckMenuItem(pick_mode == CRebarCommand::kFrameByPoints ? 1 : 0, MF_BYPOSITION | MF_CHECKED);
            popup.EnableMenuItem(CRebarCommand::kExecuteItem, MF_BYCOMMAND | (can_execute ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks.notice = [](const char* text, int milliseconds) {
        ShowTransientMessage(text, static_cast<DWORD>(milliseconds));
    };
}

void InstallRebarDimHooks() {
    RebarDimHooks& hooks = RebarDimCommandHooks();
    hooks.open_dialog = [] { CRebarDimDlg::Instance().Open(); };
    hooks.show_dialog = [](int how) {
        CRebarDimDlg& dialog = CRebarDimDlg::Instance();
        if (how == 1) {
            dialog.ShowFor(CRebarDimCommand::kId);
        } else {
            dialog.Show(0);
        }
    };
    // A result other than 1 becomes false, which the command's right button takes as a cancel.
    hooks.popup = [](int x, int y) { return TrackCommandPopup(376, x, y) == 1; };
    hooks.start_command = StartInterruptCommand;
}

void InstallRebarMarkHooks() {
    RebarMarkHooks& hooks = RebarMarkCommandHooks();
    hooks.open_dialog = [] { CRebarMarkDlg::Instance().Open(); };
    hooks.show_dialog = [](int how) {
        CRebarMarkDlg& dialog = CRebarMarkDlg::Instance();
        if (how == 1) {
            dialog.ShowFor(CRebarMarkCommand::kId);
        } else {
            dialog.Show(0);
        }
    };
    hooks.popup = [](int x, int y) { return TrackCommandPopup(376, x, y) == 1; };
    hooks.start_command = StartInterruptCommand;
}

void InstallAssemblyBarHooks() {
    AssemblyBarHooks& hooks = AssemblyBarCommandHooks();
    hooks.setup_dialog = [] { CAssemblyBarDlg::Instance().Open(); };
    hooks.show_dialog = [](int how) {
        CAssemblyBarDlg& dialog = CAssemblyBarDlg::Instance();
        if (how == 1) {
            dialog.ShowFor(CAssemblyBarCommand::kId);
        } else {
            dialog.Show(0);
        }
    };
}
