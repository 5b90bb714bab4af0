#include "text/mtext_dlg.h"

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/colour_palette.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "text/mtext_handover.h"
#include "text/text_dialog_fonts.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kNumberEdits = 4;
constexpr int kNumberIds[kNumberEdits] = {CMtextDlg::kAngle, CMtextDlg::kWidth, CMtextDlg::kHeight,
                                          CMtextDlg::kSpacing};

}  // namespace

BEGIN_MESSAGE_MAP(CMtextDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMtextDlg::CMtextDlg() : CWhiteDialog(kMtextTemplate) {}

CMtextDlg& CMtextDlg::Instance(int command) {
    static CMtextDlg mtext;
    static CMtextDlg text_change;
    return command == kTextChange ? text_change : mtext;
}

bool CMtextDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

BOOL CMtextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    text_.clear();
    record_ = B_MTEXT{};
    record_.height = 3.0;
    record_.width = 3.0;
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr && t->head.fonts > 0 && t->font != nullptr) {
        const std::string first = text_dialog::FieldName(t->font[0].name, sizeof t->font[0].name);
        std::memcpy(record_.font, first.data(), first.size());
    }
    // A file an earlier run left behind is never shown.
    mtext_handover::Remove();
    FillControls();
    return TRUE;
}

void CMtextDlg::CreateOnce() {
    if (!Made()) created_ = Create(kMtextTemplate, nullptr) != FALSE;
    if (!Made()) return;
    BringMainWindowToFront();
    FillFonts();
}

void CMtextDlg::FillFonts() { text_dialog::FillFonts(*this, kFonts, record_.font, sizeof record_.font); }

void CMtextDlg::SelectFont() { text_dialog::SelectFont(*this, kFonts, record_.font, sizeof record_.font); }

void CMtextDlg::Open(int command) {
    command_ = command;
    Activate();
}

void CMtextDlg::OpenWith(const B_MTEXT* record) {
    command_ = kTextChange;
    if (record != nullptr) std::memcpy(&record_, record, sizeof record_);
    // A record from elsewhere ends its font name inside its field.
    record_.font[sizeof record_.font - 1] = '\0';
    FillControls();
    Activate();
}

void CMtextDlg::Activate() {
    if (Made()) text_dialog::Activate(*this, kAngle);
}

int CMtextDlg::ShowDialog(int show) {
    if (!Made()) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
    } else if (show == 1) {
        Activate();
    }
    return 1;
}

void CMtextDlg::FillControls() {
    if (GetSafeHwnd() == 0) return;
    filling_ = true;
    const double numbers[kNumberEdits] = {record_.angle, record_.width, record_.height, record_.spacing};
    for (int i = 0; i < kNumberEdits; ++i) {
        char text[100] = {};
        set_sform(decimals_, text, numbers[i]);
        SetDlgItemText(kNumberIds[i], text);
    }
    SelectFont();
    std::string handed;
    if (mtext_handover::Read(&handed, mtext_handover::Long::kCut)) {
        text_ = handed;
        SetDlgItemText(kText, text_.c_str());
    }
    filling_ = false;
}

// The record is packed: its numbers go through a local.
void CMtextDlg::ReadNumber(int edit) {
    double value = 0;
    switch (edit) {
        case 0: value = record_.angle; break;
        case 1: value = record_.width; break;
        case 2: value = record_.height; break;
        default: value = record_.spacing; break;
    }
    ReadNumberField(*this, kNumberIds[edit], &parsed_[edit], &value);
    switch (edit) {
        case 0: record_.angle = value; break;
        case 1: record_.width = value; break;
        case 2: record_.height = value; break;
        default: record_.spacing = value; break;
    }
}

void CMtextDlg::ReadText() {
    std::string typed;
    GetDlgItemText(kText, typed);
    typed.resize(mtext_handover::WholeCharacters(typed, mtext_handover::kMaxTextBytes));
    text_ = typed;
}

void CMtextDlg::TakeFont() { text_dialog::TakeFont(*this, kFonts, record_.font, sizeof record_.font); }

BOOL CMtextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_UPDATE || code == EN_CHANGE) {
        if (filling_) return TRUE;
        for (int i = 0; i < kNumberEdits; ++i) {
            if (id == kNumberIds[i]) ReadNumber(i);
        }
        if (id == kText) ReadText();
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        if (id == kFonts) TakeFont();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kOtherColour: {
                int32_t colour = record_.colour;
                ChooseOtherColour(*this, kStandardPaletteIds, &colour);
                record_.colour = colour;
                return TRUE;
            }
            case kDecide: Decide(kDecide); return TRUE;
            case kCancel: Abort(); return TRUE;
            default: break;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CMtextDlg::OnOK() { Decide(kDecide); }

void CMtextDlg::OnCancel() { Abort(); }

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

void CMtextDlg::Abort() {
    Send(kCancel, nullptr, 0);
    if (Made()) ShowWindow(SW_HIDE);
}

void CMtextDlg::Send(int code, const void* payload, size_t bytes) {
    DDE_BUF event = DialogRecord(command_, code, payload, bytes);
    CModeDispatcher dispatcher;
    dispatcher.DispatchEvent(command_, &event);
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

void CMtextDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kStandardPaletteIds, static_cast<COLORREF>(record_.colour));
}

void CMtextDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = record_.colour;
    PickPaletteColour(*this, kStandardPaletteIds, POINT{point.x, point.y}, &colour);
    record_.colour = colour;
}
