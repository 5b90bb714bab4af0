#include "mail_progress_dlg.h"

#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CMailProgressDlg, CDialog)
END_MESSAGE_MAP()

CProgressCtrl* CMailProgressDlg::Bar() const { return dynamic_cast<CProgressCtrl*>(GetDlgItem(kBar)); }

BOOL CMailProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CMailProgressDlg::Show() {
    if (m_hWnd == kNoWindow && !Create(kTemplate, nullptr)) return;
    failed_ = false;
    total_ = 0;
    position_ = 0;
    SetDlgItemText(kMessage, "");
    if (CWnd* close = GetDlgItem(kClose)) close->ShowWindow(SW_HIDE);
    if (CProgressCtrl* bar = Bar()) {
        bar->SetRange32(0, 0);
        bar->SetPos(0);
    }
    if (owner_ != nullptr && owner_->GetSafeHwnd() != kNoWindow) {
        RECT over{}, own{};
        owner_->GetWindowRect(&over);
        GetWindowRect(&own);
        const int width = own.right - own.left, height = own.bottom - own.top;
        MoveWindow(over.left + (over.right - over.left - width) / 2, over.top + (over.bottom - over.top - height) / 2,
                   width, height);
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow(m_hWnd);
}

void CMailProgressDlg::SetRange(int total) {
    total_ = total;
    if (m_hWnd == kNoWindow) return;
    if (!failed_) SetDlgItemText(kMessage, "");
    if (CProgressCtrl* bar = Bar()) bar->SetRange32(0, total);
}

void CMailProgressDlg::SetPosition(int position) {
    position_ = position;
    if (m_hWnd == kNoWindow) return;
    if (CProgressCtrl* bar = Bar()) bar->SetPos(position);
    if (failed_) return;
    SetDlgItemText(kMessage, (std::to_string(position) + "/" + std::to_string(total_) + " byte").c_str());
}

void CMailProgressDlg::SetMessage(const std::string& text) {
    if (m_hWnd != kNoWindow && !failed_) SetDlgItemText(kMessage, text.c_str());
}

void CMailProgressDlg::Fail(const std::string& text) {
    if (m_hWnd == kNoWindow) Show();
    failed_ = true;
    if (m_hWnd != kNoWindow) SetDlgItemText(kMessage, text.c_str());
    if (CWnd* close = GetDlgItem(kClose)) close->ShowWindow(SW_SHOW);
}

void CMailProgressDlg::Finish() {
    if (m_hWnd != kNoWindow && !failed_) ShowWindow(SW_HIDE);
}

std::string CMailProgressDlg::Message() const { return m_hWnd != kNoWindow ? DialogItemText(*this, kMessage) : ""; }

void CMailProgressDlg::OnOK() {}

void CMailProgressDlg::OnCancel() {
    failed_ = false;
    ShowWindow(SW_HIDE);
}
