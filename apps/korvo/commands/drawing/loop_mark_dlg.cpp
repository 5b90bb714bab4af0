/*
 * Field changes are read into `param`, and OK sends its bytes to the command module under the id
 * that Prepare kept, while Cancel sends a release under the same id. In the other direction the
 * module reaches the one dialog object through the hooks bound at the end.
 */
#include "drawing/loop_mark_dlg.h"

#include <cstring>

#include "shared/command_popup.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/point_shapes.h"
#include "shared/white_dialog.h"
#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CLoopMarkDlg, CWhiteDialog)
ON_CONTROL(EN_CHANGE, CLoopMarkDlg::kPitch, OnPitchChange)
ON_CONTROL(EN_CHANGE, CLoopMarkDlg::kSize, OnSizeChange)
ON_CONTROL(CBN_SELCHANGE, CLoopMarkDlg::kShape, OnShapeChange)
ON_COMMAND(CLoopMarkCommand::kTakeParameters, OnOkButton)
END_MESSAGE_MAP()

CLoopMarkDlg::CLoopMarkDlg() : CWhiteDialog(kLoopMarkTemplate) {}

CLoopMarkDlg& CLoopMarkDlg::Instance() {
    static CLoopMarkDlg dialog;
    return dialog;
}

BOOL CLoopMarkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FillPointShapes(*this, kShape, param.shape);
    ShowNumberField(*this, kPitch, param.pitch);
    ShowNumberField(*this, kSize, param.size);
    return TRUE;
}

void CLoopMarkDlg::Prepare(int id) {
    // A failed Create leaves `created_` false, so the next Prepare tries again and HideIfMade does
    // nothing until one succeeds.
    if (!created_) created_ = Create(kLoopMarkTemplate, nullptr) != FALSE;
    command_ = id;
    if (!created_) return;
    BringMainWindowToFront();
    const BOOL with_points = id == CLoopMarkCommand::kPolylinePoints;
    if (CWnd* size = GetDlgItem(kSize)) size->EnableWindow(with_points);
    if (CWnd* shapes = GetDlgItem(kShape)) shapes->EnableWindow(with_points);
    ShowWindow(SW_SHOW);
    if (auto* pitch = dynamic_cast<CEdit*>(GetDlgItem(kPitch))) {
        pitch->SetSel(0, 65535);
        pitch->SetFocus();
    }
}

void CLoopMarkDlg::HideIfMade() {
    if (created_) ShowWindow(SW_HIDE);
}

void CLoopMarkDlg::OnPitchChange() { ReadNumberField(*this, kPitch, &parsed_, &param.pitch); }

void CLoopMarkDlg::OnSizeChange() { ReadNumberField(*this, kSize, &parsed_, &param.size); }

void CLoopMarkDlg::OnShapeChange() { ReadPointShape(*this, kShape, &param.shape); }

void CLoopMarkDlg::OnOkButton() { OnOK(); }

void CLoopMarkDlg::OnOK() {
    // The negated test also refuses NaN, which `param.pitch <= 0` would let through; a refusal
    // sends nothing and leaves the dialog open.
    if (!(param.pitch > 0)) return;
    // Size counts for 140 only: a size of 0 stops 140 here, but 139 goes on, its size field being
    // disabled.
    if (command_ == CLoopMarkCommand::kPolylinePoints && !(param.size > 0)) return;
    SendToModule<CLoopMarkCommand>(command_, CLoopMarkCommand::kTakeParameters, &param, sizeof param);
    HideIfMade();
}

void CLoopMarkDlg::OnCancel() {
    SendToModule<CLoopMarkCommand>(command_, CLoopMarkCommand::kRelease);
    HideIfMade();
}

void InstallLoopMarkDialog() {
    LoopMarkHooks& hooks = LoopMarkDialogHooks();
    // Instance() runs inside the lambda, so installing the hooks does not yet construct the
    // dialog.
    hooks.prepare = [](int id) { CLoopMarkDlg::Instance().Prepare(id); };
    hooks.hide = [] { CLoopMarkDlg::Instance().HideIfMade(); };
    hooks.popup = [](int x, int y) { return TrackCommandPopup(kLoopMarkMenu, x, y); };
    hooks.start_command = StartInterruptCommand;
}
