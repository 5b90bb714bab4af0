#include "mail_progress_dlg.h"

#include <algorithm>
#include <vector>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/sjis.h"

BEGIN_MESSAGE_MAP(CMailProgressDlg, CDialog)
END_MESSAGE_MAP()

CProgressCtrl* CMailProgressDlg::Bar() const { return dynamic_cast<CProgressCtrl*>(GetDlgItem(kBar)); }

BOOL CMailProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetWindowRect(&window_);
    if (CWnd* line = GetDlgItem(kMessage)) {
        line->GetWindowRect(&line_);
        ScreenToClient(&line_);
    }
    return TRUE;
}

namespace {

// A line may not begin with these: they stay at the end of the line before.
bool EndsALine(const std::string& character) { return character == "\x81\x41" || character == "\x81\x42"; }

}  // namespace

std::string CMailProgressDlg::FitMessage(const std::string& text) {
    CWnd* line = GetDlgItem(kMessage);
    if (line == nullptr || line_.right <= line_.left) return text;
    RECT now{};
    GetWindowRect(&now);
    const int width = line_.right - line_.left;
    const int height = line_.bottom - line_.top;
    // In the dialog's own face and size.
    CClientDC dc(line->GetSafeHwnd());
    CFont face;
    face.CreatePointFont(90, "ＭＳ Ｐゴシック");
    CFont* was = dc.SelectObject(&face);
    std::vector<std::string> lines(1);
    for (size_t at = 0; at < text.size();) {
        const std::string character = text.substr(at, SjisCharLength(text, at));
        at += character.size();
        const std::string longer = lines.back() + character;
        if (!lines.back().empty() && !EndsALine(character) && dc.GetTextExtent(longer.c_str()).cx > width) {
            lines.push_back(character);
        } else {
            lines.back() = longer;
        }
    }
    // A line as the window layer lays several out: the face's height and
    // its leading.
    const int spacing = (dc.GetTextExtent("Ag").cy * 11 + 9) / 10;
    dc.SelectObject(was);
    const int more = lines.size() > 1 ? std::max(0, static_cast<int>(lines.size()) * spacing - height) : 0;
    // The window layer gives a static text as many lines as its height
    // holds lines of the dialog font's pixel size (12 for 9 points), each
    // as tall as the face lays it out: the line asks for just the lines it
    // has, or a taller face would reach below the window grown for them.
    constexpr int kTemplateLine = 12;
    const int asked = lines.size() > 1 ? std::max(height, static_cast<int>(lines.size()) * kTemplateLine) : height;
    line->MoveWindow(line_.left, line_.top, width, asked);
    // The window's size counts its border, its client does not: grown
    // until the client is the template's, taller by the lines added.
    // The lines added keep a margin under them as the bar has over it.
    const int wanted = std::max<int>(window_.bottom - window_.top + more, line_.bottom + more + 3);
    int outer = wanted;
    for (int tries = 0; tries < 2; ++tries) {
        MoveWindow(now.left, now.top, window_.right - window_.left, outer);
        RECT client{};
        GetClientRect(&client);
        if (client.bottom - client.top >= wanted) break;
        outer += wanted - (client.bottom - client.top);
    }
    std::string shown;
    for (const std::string& l : lines) shown += (shown.empty() ? "" : "\n") + l;
    return shown;
}

void CMailProgressDlg::Show() {
    if (m_hWnd == kNoWindow && !Create(kTemplate, nullptr)) return;
    failed_ = false;
    total_ = 0;
    position_ = 0;
    message_.clear();
    SetDlgItemText(kMessage, FitMessage("").c_str());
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
    if (!failed_) {
        message_.clear();
        SetDlgItemText(kMessage, "");
    }
    if (CProgressCtrl* bar = Bar()) bar->SetRange32(0, total);
}

void CMailProgressDlg::SetPosition(int position) {
    position_ = position;
    if (m_hWnd == kNoWindow) return;
    if (CProgressCtrl* bar = Bar()) bar->SetPos(position);
    if (failed_) return;
    message_ = std::to_string(position) + "/" + std::to_string(total_) + " byte";
    SetDlgItemText(kMessage, message_.c_str());
}

void CMailProgressDlg::SetMessage(const std::string& text) {
    if (m_hWnd == kNoWindow || failed_) return;
    message_ = text;
    SetDlgItemText(kMessage, text.c_str());
}

void CMailProgressDlg::Fail(const std::string& text) {
    if (m_hWnd == kNoWindow) Show();
    failed_ = true;
    message_ = text;
    if (m_hWnd != kNoWindow) SetDlgItemText(kMessage, FitMessage(text).c_str());
    if (CWnd* close = GetDlgItem(kClose)) close->ShowWindow(SW_SHOW);
}

void CMailProgressDlg::Finish() {
    if (m_hWnd != kNoWindow && !failed_) ShowWindow(SW_HIDE);
}

std::string CMailProgressDlg::Message() const { return m_hWnd != kNoWindow ? message_ : ""; }

void CMailProgressDlg::OnOK() {}

void CMailProgressDlg::OnCancel() {
    failed_ = false;
    ShowWindow(SW_HIDE);
}
