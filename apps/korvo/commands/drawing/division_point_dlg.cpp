/*
 * Reads the number of parts at each edit, remembers whether the text was valid, and hands the
 * count to the command when the user decides. ValuesPass and Payload supply the base dialog with
 * that verdict and the bytes to send.
 */
#include "drawing/division_point_dlg.h"

#include <cstdio>
#include <limits>

#include "platform/controls.h"
#include "shared/count_field.h"
#include "shared/number_field.h"
#include "shared/white_dialog.h"

CDivisionPointDlg::CDivisionPointDlg() : CModuleDialogOf(kDivisionPointTemplate) {}

CDivisionPointDlg& CDivisionPointDlg::Instance() {
    static CDivisionPointDlg dialog;
    return dialog;
}

void CDivisionPointDlg::Prepare(int id) {
    // Nothing is picked yet that could take a count, so the window is hidden until the command's
    // show hook.
    if (ShowFor(id) == 1) ShowWindow(SW_HIDE);
    BringMainWindowToFront();
}

void CDivisionPointDlg::ShowValues() {
    // The longest int32_t text, a sign and ten digits, takes 12 bytes with its zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(count));
    SetDlgItemText(kCount, text);
    // The field now shows the stored count, so a verdict left by earlier bad text no longer
    // applies.
    valid_ = true;
}

bool CDivisionPointDlg::ValuesPass(int) const { return valid_; }

std::vector<uint8_t> CDivisionPointDlg::Payload(int) const { return PayloadOf(count); }

void CDivisionPointDlg::Decide() {
    if (SendParameters(CDivisionPointCommand::kDecide) == 0) SelectNumberField(*this, kCount);
}

void CDivisionPointDlg::OnOK() { Decide(); }

BOOL CDivisionPointDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kCount && (code == EN_CHANGE || code == EN_UPDATE)) {
        valid_ = ReadCountField(*this, kCount, 1, std::numeric_limits<int32_t>::max(), &count);
        return TRUE;
    }
    if (id == CDivisionPointCommand::kDecide && code == BN_CLICKED) {
        Decide();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallDivisionPointDialog() {
    DivisionPointHooks& hooks = DivisionPointDialogHooks();
    hooks.prepare = [](int id) { CDivisionPointDlg::Instance().Prepare(id); };
    hooks.show = [] { CDivisionPointDlg::Instance().Show(1); };
    hooks.hide = [] { CDivisionPointDlg::Instance().Show(0); };
}
