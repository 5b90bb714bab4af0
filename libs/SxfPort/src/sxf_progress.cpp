// The progress window of an SXF conversion: the edition's template where
// the program has it (1010 "Ｐ２１変換", 1000 "ＳＦＣ変換"), else the
// platform's own converter layout under the same caption, and the
// throttled message pump of the passes' loops.
#include <string>

#include "PeerLink/PeerLink.h"
#include "SxfPort/SxfPortBase.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace {

// A pump per feature would cost more than the conversion; at this rate the
// window stays as live.
constexpr DWORD kPumpIntervalMs = 30;

// The caption of the edition's window: its form name in full-width letters
// and digits, then "変換" ("P21" gives "Ｐ２１変換").
std::string Caption(const char* formName) {
    std::string caption;
    for (const char* p = formName; p != nullptr && *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= '0' && c <= '9') {
            caption += '\x82';
            caption += static_cast<char>(0x4F + (c - '0'));
        } else if (c >= 'A' && c <= 'Z') {
            caption += '\x82';
            caption += static_cast<char>(0x60 + (c - 'A'));
        } else {
            caption += static_cast<char>(c);
        }
    }
    return caption + "変換";
}

}  // namespace

CSxfProgressDlg::~CSxfProgressDlg() { Destroy(); }

int CSxfProgressDlg::Create(const SxfEdition& edition) {
    CWnd* owner = CPeerLink::Fwnd;
    pumped_ = false;
    // The platform's window stops on IDCANCEL and on a push button "中止",
    // so the SFC template's 1005 cancels as the P21 template's 2 does.
    if (!window_.Open(edition.dialogTemplate, &goOn, owner)) {
        // A program without the template (the parts-library manager, the
        // mail program, tests) shows the same controls in the platform's
        // own layout.
        if (!window_.Open(kDefaultProgressTemplate, &goOn, owner)) return 0;
        if (CWnd* dialog = CWnd::FromHandle(window_.GetSafeHwnd())) {
            dialog->SetWindowText(Caption(edition.formName).c_str());
        }
    }
    return 1;
}

void CSxfProgressDlg::Destroy() { window_.Close(); }

int CSxfProgressDlg::SetMessage(const char* text) {
    window_.SetMessage(text);
    return 1;
}

int CSxfProgressDlg::SetFileName(const char* text) {
    window_.SetFileName(text);
    return 1;
}

int CSxfProgressDlg::SetPos(int n) {
    window_.SetPos(n);
    return 1;
}

int CSxfProgressDlg::SetRange(int n) {
    window_.SetRange(n);
    return 1;
}

int CSxfProgressDlg::CheckMessage() {
    const DWORD now = GetTickCount();
    // Unsigned difference: the tick count wraps about every 49.7 days.
    if (pumped_ && static_cast<DWORD>(now - lastPump_) < kPumpIntervalMs) return goOn;
    pumped_ = true;
    lastPump_ = now;
    ::CheckMessage();
    return goOn;
}

int CSxfProgressDlg::Settle() {
    ::CheckMessage();
    pumped_ = true;
    lastPump_ = GetTickCount();
    return goOn;
}
