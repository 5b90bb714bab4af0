/*
 * Keeps the text settings in one record, record_, and moves values between it and the window's
 * controls. FillControls writes record to controls; ReadText, TakeDecoration and TakeDirection
 * carry the user's changes back as they come. Decide then checks the record, asks for the items
 * when several texts are changed, and sends the whole record to the command. The ticks of the
 * items dialog live in the global text_change_items, which making a text window sets back to 1.
 */
#include "text/single_text_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/dialog_fonts.h"

uint8_t text_change_items[6] = {1, 1, 1, 1, 1, 1};

namespace {

// The decoration list's items and the codes they stand for.
constexpr int kDecorations = 4;
// Parallel to kDecorationCodes: the item at index 3 has code 4. DecorationItem holds the same
// order as literal returns, so a new or moved item must be changed in all three places.
const char* const kDecorationNames[kDecorations] = {"文字修飾をしない", "矩形", "円", "下線"};
constexpr uint8_t kDecorationCodes[kDecorations] = {0, 1, 2, 4};

// Null when the control is absent or is not a combo box, so callers test the result before using
// it.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The one decoration a flag shows: the highest of its bits, 0x04 before
// 0x02 before 0x01.
uint8_t CleanDecoration(uint8_t flag) {
    if (flag & 0x04) return 4;
    if (flag & 0x02) return 2;
    if (flag & 0x01) return 1;
    return 0;
}

// The inverse of kDecorationCodes, for any flag byte: 0x05 is cleaned to 4 and gives item 3, 0x03
// is cleaned to 2 and gives item 2.
int DecorationItem(uint8_t flag) {
    switch (CleanDecoration(flag)) {
        case 4: return 3;
        case 2: return 2;
        case 1: return 1;
        default: return 0;
    }
}

using dialog_fonts::FieldName;
using dialog_fonts::WholeCharacters;

}  // namespace

// ---- "文字変更項目" ----

CTextItemsDlg::CTextItemsDlg() : CWhiteDialog(kTextItemsTemplate) {}

BOOL CTextItemsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 6; ++i) CheckDlgButton(kFirstItem + i, text_change_items[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Judges by the shared array, not the buttons; OnCommand keeps the two in step. With all six at 0
// the base OnOK is not reached, so the dialog stays open.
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
        // The tick is set from the array, so the two agree whatever state the button had; id 222
        // toggles index 2.
        CheckDlgButton(id, item == 1 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

// ---- "シングルテキスト" ----

BEGIN_MESSAGE_MAP(CSingleTextDlg, CTextDialog<B_WORD>)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSingleTextDlg::CSingleTextDlg() : CTextDialog(kSingleTextTemplate, kSingleText, kSpacing, kFonts) {}

// Any code other than 522, 531 and 532 gets the 520 object.
CSingleTextDlg& CSingleTextDlg::Instance(int command) {
    static CSingleTextDlg single_text;
    static CSingleTextDlg text_change;
    static CSingleTextDlg distance_text;
    if (command == kTextChange) return text_change;
    if (command == kDistanceText || command == kLineText) return distance_text;
    return single_text;
}

BOOL CSingleTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (uint8_t& item : text_change_items) item = 1;
    // The record and the list items must both be ready before FillControls, which shows the record
    // and selects an item by index.
    StartRecord();
    if (CComboBox* list = Combo(*this, kDecoration)) {
        list->ResetContent();
        for (const char* name : kDecorationNames) list->AddString(name);
    }
    FillControls();
    return TRUE;
}

void CSingleTextDlg::OpenWith(const B_WORD* record) {
    command_ = kTextChange;
    // A null record keeps the values already held, and these are shown.
    if (record != nullptr) std::memcpy(&record_, record, sizeof record_);
    // A record from elsewhere ends its names inside their fields.
    record_.font[sizeof record_.font - 1] = '\0';
    record_.text[sizeof record_.text - 1] = '\0';
    FillControls();
    Activate();
}

void CSingleTextDlg::FillControls() {
    if (GetSafeHwnd() == 0) return;
    // filling_ spans every write to the controls below; a return added in between would leave it
    // set.
    filling_ = true;
    FillNumbers();
    if (record_.text[0] != '\0') SetDlgItemText(kText, FieldName(record_.text, sizeof record_.text).c_str());
    SelectFont();
    if (CComboBox* list = Combo(*this, kDecoration)) list->SetCurSel(DecorationItem(record_.flag));
    const bool vertical = (record_.flag & kWordVertical) != 0;
    CheckDlgButton(kHorizontal, vertical ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kVertical, vertical ? BST_CHECKED : BST_UNCHECKED);
    filling_ = false;
}

void CSingleTextDlg::ReadText() {
    std::string typed;
    GetDlgItemText(kText, typed);
    // Clearing first removes the tail of a longer earlier text and leaves zeros behind the copied
    // bytes, since memcpy adds no terminator.
    std::memset(record_.text, 0, sizeof record_.text);
    std::memcpy(record_.text, typed.data(), WholeCharacters(typed, kWordTextBytes));
}

void CSingleTextDlg::TakeDecoration() {
    const CComboBox* list = Combo(*this, kDecoration);
    const int item = list != nullptr ? list->GetCurSel() : -1;
    // No list or no selection (-1) counts as no decoration, and the range test keeps the index
    // inside the table.
    const uint8_t code = item >= 0 && item < kDecorations ? kDecorationCodes[item] : 0;
    record_.flag = static_cast<uint8_t>(code | (record_.flag & kWordVertical));
}

void CSingleTextDlg::TakeDirection(bool vertical) {
    CheckDlgButton(kHorizontal, vertical ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kVertical, vertical ? BST_CHECKED : BST_UNCHECKED);
    // Rebuilds the flag from one decoration code and the direction, so other bits are dropped:
    // decoration bits 0x03 become 2.
    const uint8_t code = CleanDecoration(record_.flag);
    record_.flag = static_cast<uint8_t>(vertical ? code | kWordVertical : code);
}

// The decoration list and the direction buttons are this dialog's own; the
// rest is the text dialogs' shared handling.
BOOL CSingleTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kDecoration) {
        TakeDecoration();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == kHorizontal || id == kVertical)) {
        TakeDirection(id == kVertical);
        return TRUE;
    }
    return CTextDialog::OnCommand(wParam, lParam);
}

int CSingleTextDlg::Decide(int code) {
    // Written so that a size that is no number is refused too.
    const bool sized = record_.height > 0 && record_.width > 0;
    // 531 and 532 share one object, so command_ decides here: an empty text passes for 531 but is
    // refused for 532.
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
