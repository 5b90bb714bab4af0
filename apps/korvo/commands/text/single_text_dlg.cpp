#include "text/single_text_dlg.h"

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "shared/colour_palette.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "text/text_dialog_fonts.h"
#include "zeminfo/zeminfo.h"

uint8_t text_change_items[6] = {1, 1, 1, 1, 1, 1};

namespace {

constexpr int kNumberEdits = 4;
constexpr int kNumberIds[kNumberEdits] = {CSingleTextDlg::kAngle, CSingleTextDlg::kWidth, CSingleTextDlg::kHeight,
                                          CSingleTextDlg::kSpacing};
// The decoration list's items and the codes they stand for.
constexpr int kDecorations = 4;
const char* const kDecorationNames[kDecorations] = {"文字修飾をしない", "矩形", "円", "下線"};
constexpr uint8_t kDecorationCodes[kDecorations] = {0, 1, 2, 4};

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The one decoration a flag shows: the highest of its bits, 0x04 before
// 0x02 before 0x01.
uint8_t CleanDecoration(uint8_t flag) {
    if (flag & 0x04) return 4;
    if (flag & 0x02) return 2;
    if (flag & 0x01) return 1;
    return 0;
}

int DecorationItem(uint8_t flag) {
    switch (CleanDecoration(flag)) {
        case 4: return 3;
        case 2: return 2;
        case 1: return 1;
        default: return 0;
    }
}

// The leading bytes of `text` that fit `bytes`, never half a character.
size_t WholeCharacters(std::string_view text, size_t bytes) {
    size_t end = 0;
    for (auto it = SjisChars(text).begin(); it != SjisChars(text).end(); ++it) {
        const size_t next = it.offset() + (*it).size();
        if (next > bytes) break;
        end = next;
    }
    return end;
}

using text_dialog::FieldName;

}  // namespace

// ---- "文字変更項目" ----

CTextItemsDlg::CTextItemsDlg() : CWhiteDialog(kTextItemsTemplate) {}

BOOL CTextItemsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 6; ++i) CheckDlgButton(kFirstItem + i, text_change_items[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CTextItemsDlg::OnOK() {
    for (uint8_t item : text_change_items) {
        if (item == 1) {
            CDialog::OnOK();
            return;
        }
    }
    MessageBeep(static_cast<UINT>(-1));
}

BOOL CTextItemsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstItem && id < kFirstItem + 6) {
        uint8_t& item = text_change_items[id - kFirstItem];
        item = item == 1 ? 0 : 1;
        CheckDlgButton(id, item == 1 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

// ---- "シングルテキスト" ----

BEGIN_MESSAGE_MAP(CSingleTextDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSingleTextDlg::CSingleTextDlg() : CWhiteDialog(kSingleTextTemplate) {}

CSingleTextDlg& CSingleTextDlg::Instance(int command) {
    static CSingleTextDlg single_text;
    static CSingleTextDlg text_change;
    static CSingleTextDlg distance_text;
    if (command == kTextChange) return text_change;
    if (command == kDistanceText || command == kLineText) return distance_text;
    return single_text;
}

bool CSingleTextDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

BOOL CSingleTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    for (uint8_t& item : text_change_items) item = 1;
    record_ = B_WORD{};
    record_.height = 3.0;
    record_.width = 3.0;
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr && t->head.fonts > 0 && t->font != nullptr) {
        const std::string first = FieldName(t->font[0].name, sizeof t->font[0].name);
        std::memcpy(record_.font, first.data(), first.size());
    }
    if (CComboBox* list = Combo(*this, kDecoration)) {
        list->ResetContent();
        for (const char* name : kDecorationNames) list->AddString(name);
    }
    FillControls();
    return TRUE;
}

void CSingleTextDlg::CreateOnce() {
    if (!Made()) created_ = Create(kSingleTextTemplate, nullptr) != FALSE;
    if (!Made()) return;
    BringMainWindowToFront();
    FillFonts();
}

void CSingleTextDlg::FillFonts() { text_dialog::FillFonts(*this, kFonts, record_.font, sizeof record_.font); }

void CSingleTextDlg::Open(int command) {
    command_ = command;
    Activate();
}

void CSingleTextDlg::OpenWith(const B_WORD* record) {
    command_ = kTextChange;
    if (record != nullptr) std::memcpy(&record_, record, sizeof record_);
    // A record from elsewhere ends its names inside their fields.
    record_.font[sizeof record_.font - 1] = '\0';
    record_.text[sizeof record_.text - 1] = '\0';
    FillControls();
    Activate();
}

void CSingleTextDlg::Activate() {
    if (Made()) text_dialog::Activate(*this, kAngle);
}

int CSingleTextDlg::ShowDialog(int show) {
    if (!Made()) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
    } else if (show == 1) {
        Activate();
    }
    return 1;
}

void CSingleTextDlg::FillControls() {
    if (GetSafeHwnd() == 0) return;
    filling_ = true;
    const double numbers[kNumberEdits] = {record_.angle, record_.width, record_.height, record_.spacing};
    for (int i = 0; i < kNumberEdits; ++i) {
        char text[100] = {};
        set_sform(decimals_, text, numbers[i]);
        SetDlgItemText(kNumberIds[i], text);
    }
    if (record_.text[0] != '\0') SetDlgItemText(kText, FieldName(record_.text, sizeof record_.text).c_str());
    text_dialog::SelectFont(*this, kFonts, record_.font, sizeof record_.font);
    if (CComboBox* list = Combo(*this, kDecoration)) list->SetCurSel(DecorationItem(record_.flag));
    const bool vertical = (record_.flag & kWordVertical) != 0;
    CheckDlgButton(kHorizontal, vertical ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kVertical, vertical ? BST_CHECKED : BST_UNCHECKED);
    filling_ = false;
}

// The record is packed: its numbers go through a local.
void CSingleTextDlg::ReadNumber(int edit) {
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

void CSingleTextDlg::ReadText() {
    std::string typed;
    GetDlgItemText(kText, typed);
    std::memset(record_.text, 0, sizeof record_.text);
    std::memcpy(record_.text, typed.data(), WholeCharacters(typed, kWordTextBytes));
}

void CSingleTextDlg::TakeDecoration() {
    const CComboBox* list = Combo(*this, kDecoration);
    const int item = list != nullptr ? list->GetCurSel() : -1;
    const uint8_t code = item >= 0 && item < kDecorations ? kDecorationCodes[item] : 0;
    record_.flag = static_cast<uint8_t>(code | (record_.flag & kWordVertical));
}

void CSingleTextDlg::TakeFont() { text_dialog::TakeFont(*this, kFonts, record_.font, sizeof record_.font); }

void CSingleTextDlg::TakeDirection(bool vertical) {
    CheckDlgButton(kHorizontal, vertical ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kVertical, vertical ? BST_CHECKED : BST_UNCHECKED);
    const uint8_t code = CleanDecoration(record_.flag);
    record_.flag = static_cast<uint8_t>(vertical ? code | kWordVertical : code);
}

BOOL CSingleTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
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
        if (id == kDecoration) TakeDecoration();
        if (id == kFonts) TakeFont();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kHorizontal: TakeDirection(false); return TRUE;
            case kVertical: TakeDirection(true); return TRUE;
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

void CSingleTextDlg::OnOK() { Decide(kDecide); }

void CSingleTextDlg::OnCancel() { Abort(); }

int CSingleTextDlg::Decide(int code) {
    // Written so that a size that is no number is refused too.
    const bool sized = record_.height > 0 && record_.width > 0;
    const bool texted = command_ == kDistanceText || record_.text[0] != '\0';
    if (!sized || !texted) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    if (command_ == kTextChange && record_.several == 1) {
        CTextItemsDlg items;
        if (items.DoModal() == IDOK) std::memcpy(record_.items, text_change_items, sizeof record_.items);
    }
    if (Made()) ShowWindow(SW_HIDE);
    Send(code, &record_, sizeof record_);
    return 1;
}

void CSingleTextDlg::Abort() {
    Send(kCancel, nullptr, 0);
    if (Made()) ShowWindow(SW_HIDE);
}

void CSingleTextDlg::Send(int code, const void* payload, size_t bytes) {
    DDE_BUF event = DialogRecord(command_, code, payload, bytes);
    CModeDispatcher dispatcher;
    dispatcher.DispatchEvent(command_, &event);
}

void CSingleTextDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kStandardPaletteIds, static_cast<COLORREF>(record_.colour));
}

void CSingleTextDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = record_.colour;
    PickPaletteColour(*this, kStandardPaletteIds, POINT{point.x, point.y}, &colour);
    record_.colour = colour;
}
