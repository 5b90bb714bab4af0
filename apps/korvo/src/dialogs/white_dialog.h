// The colours of the command modules' dialogs: while the mode settings ask
// for white dialogs (not "灰色"), every control but a scroll bar is drawn
// on the white stock brush with a transparent text background.
#pragma once

#include "PeerLink/PeerLink.h"
#include "platform/dialog.h"
#include "zeminfo/zeminfo.h"

// The white brush, the text background of `dc` made transparent; null where
// the default colours stay.
inline HBRUSH WhiteDialogBrush(CDC* dc, UINT kind) {
    if (CZemInfo::b_mode.grey_dialogs == 1 || kind == CTLCOLOR_SCROLLBAR) return nullptr;
    if (dc != nullptr) dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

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
