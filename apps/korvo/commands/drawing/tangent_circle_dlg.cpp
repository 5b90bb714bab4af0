/*
 * Builds the command's two radius dialogs and binds them, with the right-button menu, to the hooks
 * through which the command reaches them. The modeless dialog is one static object that keeps its
 * radius between uses, while the modal one lives for a single question and hands its radius back
 * on OK.
 */
#include "drawing/tangent_circle_dlg.h"

#include "navigate/navigate.h"
#include "shared/command_popup.h"
#include "shared/number_field.h"
#include "platform/controls.h"
#include "platform/menu.h"

CTangentCircleDlg::CTangentCircleDlg() : CModuleDialogOf(kTangentCircleTemplate) {
    NumberField(kRadiusEdit, &radius);
}

CTangentCircleDlg& CTangentCircleDlg::Instance() {
    static CTangentCircleDlg dialog;
    return dialog;
}

// Only kDecide is recorded as a set of values; other codes keep the base class's answer.
int CTangentCircleDlg::RecordKind(int code) const {
    return code == kDecide ? kDdeKindValues : CModuleDialog::RecordKind(code);
}

BEGIN_MESSAGE_MAP(CRadiusDlg, CDialog)
ON_CONTROL(EN_UPDATE, CRadiusDlg::kRadiusEdit, OnUpdateRadius)
END_MESSAGE_MAP()

CRadiusDlg::CRadiusDlg(CWnd* parent) : CDialog(kRadiusTemplate, parent) {
    SetPlacement(DialogPlacement::kCentred);
}

CRadiusDlg::~CRadiusDlg() { CNavigate::UnPrtMessage(); }

BOOL CRadiusDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kRadiusEdit, radius);
    SelectNumberField(*this, kRadiusEdit);
    return TRUE;
}

void CRadiusDlg::OnUpdateRadius() { ReadNumberField(*this, kRadiusEdit, &parsed_, &radius); }

void InstallTangentCircleDialog() {
    TangentCircleHooks& hooks = TangentCircleDialogHooks();
    // The hooks hold no dialog themselves: Instance() builds the modeless one on its first call.
    hooks.show_dialog = [](int id) { CTangentCircleDlg::Instance().ShowFor(id); };
    hooks.show_again = [] { CTangentCircleDlg::Instance().Show(1); };
    hooks.hide_dialog = [] { CTangentCircleDlg::Instance().Show(0); };
    hooks.popup = [](int x, int y, bool radius_item) {
        return TrackCommandPopup(kTangentCircleMenu, x, y, [radius_item](CMenu& popup) {
            popup.EnableMenuItem(CTangentCircleCommand::kRadius,
                                 MF_BYCOMMAND | (radius_item ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks.ask_radius = [](double* radius) {
        CRadiusDlg dialog;
        dialog.radius = *radius;
        // On anything but OK the caller's radius stays as it was.
        if (dialog.DoModal() != IDOK) return false;
        *radius = dialog.radius;
        return true;
    };
    hooks.start_command = StartInterruptCommand;
}
