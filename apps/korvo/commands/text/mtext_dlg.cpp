#include "text/mtext_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/ui.h"
#include "text/mtext_handover.h"
#include "shared/dialog_fonts.h"

BEGIN_MESSAGE_MAP(CMtextDlg, CTextDialog<B_MTEXT>)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMtextDlg::CMtextDlg() : CTextDialog(kMtextTemplate, kMtext, kSpacing, kFonts) {}

CMtextDlg& CMtextDlg::Instance(int command) {
    static CMtextDlg mtext;
    static CMtextDlg text_change;
    return command == kTextChange ? text_change : mtext;
}

BOOL CMtextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    text_.clear();
    StartRecord();
    // A file an earlier run left behind is never shown.
    mtext_handover::Remove();
    FillControls();
    return TRUE;
}

void CMtextDlg::OpenWith(const B_MTEXT* record) {
    command_ = kTextChange;
    if (record != nullptr) std::memcpy(&record_, record, sizeof record_);
    // A record from elsewhere ends its font name inside its field.
    record_.font[sizeof record_.font - 1] = '\0';
    FillControls();
    Activate();
}

void CMtextDlg::FillControls() {
    if (GetSafeHwnd() == 0) return;
    filling_ = true;
    FillNumbers();
    SelectFont();
    std::string handed;
    if (mtext_handover::Read(&handed, mtext_handover::Long::kCut)) {
        text_ = handed;
        SetDlgItemText(kText, text_.c_str());
    }
    filling_ = false;
}

void CMtextDlg::ReadText() {
    std::string typed;
    GetDlgItemText(kText, typed);
    typed.resize(dialog_fonts::WholeCharacters(typed, mtext_handover::kMaxTextBytes));
    text_ = typed;
}

int CMtextDlg::Decide(int code) {
    // Written so that a size that is no number is refused too.
    const bool sized = record_.height > 0 && record_.width > 0;
    if (!sized || text_.empty()) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    // The file is in place before the dialog goes: when it cannot be
    // written the user still has the dialog and the text typed into it.
    std::string why;
    if (!mtext_handover::Write(text_, &why)) {
        const std::string message = "テキストを作業ファイル「TEMP\\mtext.txt」に書き込めません。\n" + why;
        MessageBox(GetSafeHwnd(), message.c_str(), "注意", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (Made()) ShowWindow(SW_HIDE);
    Send(code, &record_, sizeof record_);
    return 1;
}

HBRUSH CMtextDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH white = WhiteDialogBrush(dc, kind);
    // The lines being typed keep an opaque background, so that a line
    // written over another stays readable while the edit scrolls.
    if (white != nullptr && control != nullptr && control->GetDlgCtrlID() == kText && dc != nullptr) {
        dc->SetBkMode(OPAQUE);
        dc->SetBkColor(RGB(255, 255, 255));
    }
    if (white != nullptr) return white;
    return CDialog::OnCtlColor(dc, control, kind);
}
