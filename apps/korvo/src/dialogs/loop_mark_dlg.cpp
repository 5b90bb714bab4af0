/*
 * Keeps one modeless dialog that collects pitch, size and shape in param and passes them to
 * CLoopMarkCommand as a record. The command side reaches it through the hooks set at the end:
 * prepare notes the command and shows the window, the change handlers update param, and OK or
 * Cancel sends a record and hides the window. The window is hidden and not destroyed, so the
 * values are still there the next time.
 */
#include "dialogs/loop_mark_dlg.h"

#include <cstring>

#include "dialogs/command_popup.h"
#include "dialogs/number_field.h"
#include "dialogs/white_dialog.h"
#include "platform/controls.h"

namespace {
// The order matters: param.shape is the index plus one, so "dot" at index 2 is shape 3.
const char* const kShapes[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "X"};
constexpr int kShapeCount = static_cast<int>(sizeof kShapes / sizeof kShapes[0]);
}  // namespace

BEGIN_MESSAGE_MAP(CLoopMarkDlg, CDialog)
ON_CONTROL(EN_CHANGE, CLoopMarkDlg::kPitch, OnPitchChange)
ON_CONTROL(EN_CHANGE, CLoopMarkDlg::kSize, OnSizeChange)
ON_CONTROL(CBN_SELCHANGE, CLoopMarkDlg::kShape, OnShapeChange)
ON_COMMAND(CLoopMarkCommand::kTakeParameters, OnOkButton)
END_MESSAGE_MAP()

CLoopMarkDlg::CLoopMarkDlg() : CDialog(kLoopMarkTemplate, nullptr) {}

CLoopMarkDlg& CLoopMarkDlg::Instance() {
    static CLoopMarkDlg dialog;
    return dialog;
}

BOOL CLoopMarkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* shapes = dynamic_cast<CComboBox*>(GetDlgItem(kShape))) {
        for (const char* s : kShapes) shapes->AddString(s);
        shapes->SetCurSel(param.shape - 1);
    }
    ShowNumberField(*this, kPitch, param.pitch);
    ShowNumberField(*this, kSize, param.size);
    return TRUE;
}

void CLoopMarkDlg::Prepare(int id) {
    // Created at the first use; after a failure the next call tries again.
    if (!created_) created_ = Create(kLoopMarkTemplate, nullptr) != FALSE;
    command_ = id;
    if (!created_) return;
    // Size and shape count only for the polyline points command and are disabled for the others.
    const BOOL with_points = id == CLoopMarkCommand::kPolylinePoints;
    if (CWnd* size = GetDlgItem(kSize)) size->EnableWindow(with_points);
    if (CWnd* shapes = GetDlgItem(kShape)) shapes->EnableWindow(with_points);
    ShowWindow(SW_SHOW);
    if (auto* pitch = dynamic_cast<CEdit*>(GetDlgItem(kPitch))) {
        // Selects the whole text, so that typing replaces the old pitch.
        pitch->SetSel(0, 65535);
        pitch->SetFocus();
    }
}

void CLoopMarkDlg::HideIfMade() {
    // May be called before the window was ever made.
    if (created_) ShowWindow(SW_HIDE);
}

void CLoopMarkDlg::OnPitchChange() { ReadNumberField(*this, kPitch, &parsed_, &param.pitch); }

void CLoopMarkDlg::OnSizeChange() { ReadNumberField(*this, kSize, &parsed_, &param.size); }

void CLoopMarkDlg::OnShapeChange() {
    auto* shapes = dynamic_cast<CComboBox*>(GetDlgItem(kShape));
    const int i = shapes != nullptr ? shapes->GetCurSel() : -1;
    // With no selection the index is -1 and the shape stays as it was.
    if (i >= 0 && i < kShapeCount) param.shape = static_cast<uint8_t>(i + 1);
}

void CLoopMarkDlg::Send(int code, int length) {
    DDE_BUF record{};
    record.length = length;
    record.command = command_;
    record.code = code;
    record.kind = 6;
    // A length of 16 means a record without parameters, as Cancel sends it; its payload stays
    // zero.
    if (length > 16) std::memcpy(record.payload, &param, sizeof param);
    CLoopMarkCommand module;
    module.OnCommand(&record);
}

void CLoopMarkDlg::OnOkButton() { OnOK(); }

void CLoopMarkDlg::OnOK() {
    // A pitch that is not positive sends nothing and leaves the dialog open.
    if (!(param.pitch > 0)) return;
    // The size is checked only for the command that has its field enabled.
    if (command_ == CLoopMarkCommand::kPolylinePoints && !(param.size > 0)) return;
    Send(CLoopMarkCommand::kTakeParameters, 16 + static_cast<int>(sizeof param));
    HideIfMade();
}

void CLoopMarkDlg::OnCancel() {
    Send(CLoopMarkCommand::kRelease, 16);
    HideIfMade();
}

HBRUSH CLoopMarkDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // A null brush means the kind is left to the base class.
    if (HBRUSH white = WhiteDialogBrush(dc, kind)) return white;
    return CDialog::OnCtlColor(dc, control, kind);
}

void InstallLoopMarkDialog() {
    LoopMarkHooks& hooks = LoopMarkDialogHooks();
    // The dialog object is made when a hook first runs, not at installation.
    hooks.prepare = [](int id) { CLoopMarkDlg::Instance().Prepare(id); };
    hooks.hide = [] { CLoopMarkDlg::Instance().HideIfMade(); };
    hooks.popup = [](int x, int y) { return TrackCommandPopup(kLoopMarkMenu, x, y); };
    hooks.start_command = StartInterruptCommand;
}
