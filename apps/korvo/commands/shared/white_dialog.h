// The command modules' dialogs and bars: drawn in the program's dialog
// colours (dialogs/dialog_colours.h), and bringing the main window forward
// when first made.
#pragma once

#include "PeerLink/PeerLink.h"
#include "dialogs/dialog_colours.h"
#include "platform/dialog.h"

// A command's modeless dialog made for the first time brings the main
// program window to the front: the user goes on drawing there, and the
// keys typed next go to the program.
inline void BringMainWindowToFront() {
    if (CPeerLink::Fwnd != nullptr) SetForegroundWindow(CPeerLink::Fwnd->GetSafeHwnd());
}

// A command module's dialog or bar in those colours.
class CWhiteDialog : public CDialog {
public:
    explicit CWhiteDialog(UINT templateId) : CDialog(templateId, nullptr) {}

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override {
        if (HBRUSH white = WhiteDialogBrush(dc, kind)) return white;
        return CDialog::OnCtlColor(dc, control, kind);
    }
};
