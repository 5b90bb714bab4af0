/*
 * Keeps the array point dialog's values in step with its fields: the edit handlers read their
 * controls into `param` as the user types, so OK has only to send the whole struct to the command
 * and hide the window. Prepare has to come first, because it makes the window and records the
 * command id that later decides how the amount field is read and where the messages go. Without a
 * window, showing and hiding do nothing.
 */
#include "drawing/array_point_dlg.h"

#include <cstdio>
#include <cstring>

#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/white_dialog.h"
#include "shared/point_shapes.h"
#include "platform/controls.h"

namespace {
constexpr int kFieldBytes = 100;
}  // namespace

BEGIN_MESSAGE_MAP(CArrayPointDlg, CDialog)
ON_CONTROL(EN_CHANGE, CArrayPointDlg::kAmount, OnAmountChange)
ON_CONTROL(EN_CHANGE, CArrayPointDlg::kSize, OnSizeChange)
ON_CONTROL(CBN_SELCHANGE, CArrayPointDlg::kShape, OnShapeChange)
ON_COMMAND(CArrayPointCommand::kTakeParameters, OnOkButton)
ON_COMMAND(CArrayPointCommand::kRelease, OnCancelButton)
END_MESSAGE_MAP()

CArrayPointDlg::CArrayPointDlg() : CDialog(kArrayPointTemplate, nullptr) {
    param.count = 2;
    param.pitch = 10.0;
    param.size = 0.5;
    param.shape = kPointDot;
}

CArrayPointDlg& CArrayPointDlg::Instance() {
    static CArrayPointDlg dialog;
    return dialog;
}

BOOL CArrayPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Size and shape serve both commands, so they are filled once per window; the amount differs
    // by command and is left to Prepare.
    FillPointShapes(*this, kShape, param.shape);
    ShowNumberField(*this, kSize, param.size);
    return TRUE;
}

bool CArrayPointDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

void CArrayPointDlg::Prepare(int id) {
    if (!Made()) created_ = Create(kArrayPointTemplate, nullptr) != FALSE;
    // Kept before the amount field is written: setting its text raises EN_CHANGE, and
    // OnAmountChange chooses between pitch and count by this id.
    command_ = id;
    if (!Made()) return;
    BringMainWindowToFront();
    if (id == CArrayPointCommand::kByPitch) {
        SetDlgItemText(kLabel, "点を配列する間隔");
        ShowNumberField(*this, kAmount, param.pitch);
    } else {
        SetDlgItemText(kLabel, "２点間の分割り数");
        char text[kFieldBytes] = {};
        std::snprintf(text, sizeof text, "%d", param.count);
        SetDlgItemText(kAmount, text);
    }
}

void CArrayPointDlg::ShowForInput() {
    if (!Made()) return;
    ShowWindow(SW_SHOW);
    if (CWnd* amount = GetDlgItem(kAmount)) amount->SetFocus();
}

int CArrayPointDlg::HideIfMade() {
    if (!Made()) return 0;
    ShowWindow(SW_HIDE);
    return 1;
}

void CArrayPointDlg::OnAmountChange() {
    if (command_ == CArrayPointCommand::kByPitch) {
        ReadNumberField(*this, kAmount, &parsed_, &param.pitch);
        return;
    }
    char text[kFieldBytes] = {};
    GetDlgItemText(kAmount, text, kFieldBytes);
    param.count = ParseArrayCount(text, param.count);
}

void CArrayPointDlg::OnSizeChange() { ReadNumberField(*this, kSize, &parsed_, &param.size); }

void CArrayPointDlg::OnShapeChange() { ReadPointShape(*this, kShape, &param.shape); }

void CArrayPointDlg::OnOkButton() { OnOK(); }

// The base version is not called, as it would end the dialog; the window is only hidden, ready for
// the next start.
void CArrayPointDlg::OnOK() {
    SendToModule<CArrayPointCommand>(command_, CArrayPointCommand::kTakeParameters, &param, sizeof param);
    HideIfMade();
}

void CArrayPointDlg::OnCancelButton() { OnCancel(); }

void CArrayPointDlg::OnCancel() {
    SendToModule<CArrayPointCommand>(command_, CArrayPointCommand::kRelease);
    HideIfMade();
}

void InstallArrayPointDialog() {
    ArrayPointDialogHooks& hooks = ArrayPointDialog();
    hooks.prepare = [](int id) { CArrayPointDlg::Instance().Prepare(id); };
    hooks.show = [] { CArrayPointDlg::Instance().ShowForInput(); };
    hooks.hide = [] { return CArrayPointDlg::Instance().HideIfMade(); };
}
