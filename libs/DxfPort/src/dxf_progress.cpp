#include "dxf_progress.h"

#include <utility>

#include "PeerLink/PeerLink.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/wnd.h"

CDxfMessagePump::CDxfMessagePump(std::function<int()> pump) : pump_(std::move(pump)) {}

int CDxfMessagePump::Pump() {
    const DWORD now = GetTickCount();
    // Unsigned difference: the tick count wraps about every 49.7 days.
    if (pumped_ && static_cast<DWORD>(now - last_) < kIntervalMs) return 0;
    pumped_ = true;
    last_ = now;
    if (pump_)
        pump_();
    else
        ::CheckMessage();
    return 1;
}

namespace {

// The caption of dialog 1290, for the platform's layout standing in for it.
const char kCaption[] = "DXF変換";

}  // namespace

CDxfProgressDlg::CDxfProgressDlg() {
    CWnd* owner = CPeerLink::Fwnd;
    if (!window_.Open(kTemplateId, &goOn, owner)) {
        // A program without the template (the parts-library manager, the
        // mail program, tests) shows the same controls in the platform's
        // own layout.
        window_.Open(kDefaultProgressTemplate, &goOn, owner);
        if (CWnd* dialog = CWnd::FromHandle(window_.GetSafeHwnd())) dialog->SetWindowText(kCaption);
    }
}

CDxfProgressDlg::~CDxfProgressDlg() { window_.Close(); }

void CDxfProgressDlg::SetFileName(const char* text) { window_.SetFileName(text); }

void CDxfProgressDlg::SetMessage(const char* text) { window_.SetMessage(text); }

void CDxfProgressDlg::SetRange(int n) { window_.SetRange(n); }

void CDxfProgressDlg::SetPos(int n) { window_.SetPos(n); }

int CDxfProgressDlg::CheckMessage() {
    pump_.Pump();
    return goOn;
}
