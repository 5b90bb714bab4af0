/*
 * Connects the frame offset command with its dialog in both directions. Towards the command, the
 * typed count and pitch are held as doubles, tested in ValuesPass and packed by Payload into one
 * FRAME_OFFSET_PARAM. Towards the dialog, InstallFrameOffsetDialog fills the command's hooks with
 * functions that reach the single dialog object, the menu and the notices.
 */
#include "shape/frame_offset_dlg.h"

#include <cmath>
#include <cstdio>

#include "platform/controls.h"
#include "platform/progress.h"
#include "records/dde_buf.h"
#include "shared/command_popup.h"

CFrameOffsetDlg::CFrameOffsetDlg() : CModuleDialogOf(kFrameOffsetTemplate) {
    NumberField(kCount, &count);
    NumberField(kPitch, &pitch);
}

CFrameOffsetDlg& CFrameOffsetDlg::Instance() {
    static CFrameOffsetDlg dialog;
    return dialog;
}

// The count is taken as a whole number: checked in range before it
// becomes one.
bool CFrameOffsetDlg::ValuesPass(int) const {
    const double whole = std::trunc(count);
    // The fraction is dropped before the test, so 1000.7 passes as 1000 while 0.9 becomes 0 and is
    // refused. NaN and infinity fail isfinite.
    return std::isfinite(whole) && whole >= 1 && whole <= CFrameOffsetCommand::kMaxCount && pitch > 0 &&
           std::isfinite(pitch);
}

int CFrameOffsetDlg::RecordKind(int) const { return kDdeKindValues; }

std::vector<uint8_t> CFrameOffsetDlg::Payload(int) const {
    FRAME_OFFSET_PARAM p{};
    // The conversion to int32_t is defined only for a count within the limits of ValuesPass.
    p.count = static_cast<int32_t>(std::trunc(count));
    p.pitch = pitch;
    return PayloadOf(p);
}

// A count is a whole number and is shown as one.
void CFrameOffsetDlg::ShowValues() {
    char text[64];
    // A refused count far beyond an int stays as it was typed.
    if (std::fabs(count) < 1e9) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::trunc(count)));
    } else {
        std::snprintf(text, sizeof text, "%.0f", count);
    }
    SetDlgItemText(kCount, text);
}

BOOL CFrameOffsetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // This button sends its own code, 901; other messages, other buttons included, go to the base
    // class.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == CFrameOffsetCommand::kSameAttribute) {
        SendParameters(CFrameOffsetCommand::kSameAttribute);
        return TRUE;
    }
    return CModuleDialogOf<CFrameOffsetCommand>::OnCommand(wParam, lParam);
}

void InstallFrameOffsetDialog() {
    FrameOffsetHooks& hooks = FrameOffsetDialogHooks();
    hooks.show_dialog = [] { CFrameOffsetDlg::Instance().ShowFor(CFrameOffsetCommand::kCommand); };
    hooks.hide_dialog = [] { CFrameOffsetDlg::Instance().Show(0); };
    hooks.popup = [](int x, int y, bool can_confirm) {
        return TrackCommandPopup(kFrameOffsetMenu, x, y, [can_confirm](CMenu& popup) {
            popup.EnableMenuItem(CFrameOffsetCommand::kConfirm,
                                 MF_BYCOMMAND | (can_confirm ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks.start_command = StartInterruptCommand;
    hooks.notice = [](const char* text) {
        CTransientMessage message;
        message.Show(text);
    };
}
