/*
 * Runs a modeless dialog that edits one mark record and a font name, then hands both to the symbol
 * module. Creating the window sets the defaults and writes them into the controls; from then on
 * each edit notification updates the record at once, so the decide packs what is already there
 * without reading the controls again. Decide and cancel both leave through one delivery function
 * and only hide the window, which keeps the record for the next use.
 */
#include "structure/fitting_mark_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/dialog_fonts.h"
#include "shared/library_preview.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "structure/arch_symbol_command.h"
#include "zeminfo/zeminfo.h"

namespace {

// The index is the record's type: TakeKind finds it by text, RefreshControls selects by position,
// so the list must keep this order.
constexpr const char* kKindNames[2] = {"建具記号", "開口部記号"};

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// `field` must be one of the record's texts, because the size is taken from that member and not
// from the pointer. Clearing it first and copying one byte less keeps the closing zero.
void SetText(char* field, const char* text) {
    std::memset(field, 0, sizeof(B_SIGN::texts[0]));
    std::strncpy(field, text, sizeof(B_SIGN::texts[0]) - 1);
}

}  // namespace

CFittingMarkDlg& FittingMarkDialog() {
    static CFittingMarkDlg dialog;
    return dialog;
}

BEGIN_MESSAGE_MAP(CFittingMarkDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CFittingMarkDlg::CFittingMarkDlg() : CWhiteDialog(kFittingMarkTemplate) {}

// The flag alone is not enough: it stays true if the window is destroyed later, and OpenDialog
// must then create a new one.
bool CFittingMarkDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

std::string CFittingMarkDlg::PictureOf(int kind) {
    if (kind == 0) return "SIGN1.zem";
    if (kind == 1) return "SIGN2.zem";
    return std::string();
}

int CFittingMarkDlg::OpenDialog() {
    if (!Made()) created_ = Create(kFittingMarkTemplate, nullptr) != FALSE;
    if (!created_) return 0;
    BringMainWindowToFront();
    // The drawing may have changed since: its own fonts are listed.
    dialog_fonts::FillFonts(*this, kFonts, font_, sizeof font_);
    return 1;
}

int CFittingMarkDlg::ShowDialog(int mode) {
    if (!Made()) return 0;
    if (mode == 0) {
        ShowWindow(SW_HIDE);
        return 1;
    }
    dialog_fonts::Activate(*this, kText1);
    return 1;
}

BOOL CFittingMarkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    record_ = B_SIGN{};
    record_.type = 0;
    SetText(record_.texts[0], "SD");
    SetText(record_.texts[1], "1");
    SetText(record_.texts[2], "2");
    record_.angle = 0;
    record_.sizes[0] = 5;
    std::memset(font_, 0, sizeof font_);
    // With no drawing table or no fonts in it, the font name stays empty.
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr && t->font != nullptr && t->head.fonts > 0) {
        const std::string first = dialog_fonts::FieldName(t->font[0].name, sizeof t->font[0].name);
        std::memcpy(font_, first.data(), std::min(first.size(), sizeof font_ - 1));
    }
    if (CComboBox* kinds = Combo(*this, kKind)) {
        kinds->ResetContent();
        for (const char* name : kKindNames) kinds->AddString(name);
    }
    RefreshControls();
    return TRUE;
}

void CFittingMarkDlg::RefreshControls() {
    // Setting a field's text sends the same notifications as typing; while this flag is up
    // OnCommand swallows them, so a half-filled dialog is not read back into the record.
    filling_ = true;
    SetDlgItemText(kText1, record_.texts[0]);
    SetDlgItemText(kText2, record_.texts[1]);
    SetDlgItemText(kText3, record_.texts[2]);
    ShowNumberField(*this, kRadius, record_.sizes[0]);
    ShowNumberField(*this, kAngle, record_.angle);
    filling_ = false;
    // The fields hold the values as shown.
    ReadNumberField(*this, kRadius, &parsed_radius_, &record_.sizes[0]);
    ReadNumberField(*this, kAngle, &parsed_angle_, &record_.angle);
    if (CComboBox* kinds = Combo(*this, kKind)) kinds->SetCurSel(record_.type == 1 ? 1 : 0);
    UpdateKindControls();
}

void CFittingMarkDlg::UpdateKindControls() {
    const bool opening = record_.type == 1;
    // Hiding the third field leaves its text in the record, so it is back when the user returns to
    // the opening kind.
    if (CWnd* third = GetDlgItem(kText3)) third->ShowWindow(opening ? SW_SHOW : SW_HIDE);
    SetDlgItemText(kText3Label, opening ? "t3" : "");
    for (int id : {kText1, kText2}) {
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(TRUE);
    }
}

void CFittingMarkDlg::TakeKind() {
    const CComboBox* kinds = Combo(*this, kKind);
    const int item = kinds != nullptr ? kinds->GetCurSel() : -1;
    // With nothing selected the index is -1 and the record keeps its type.
    if (item < 0) return;
    std::string chosen;
    kinds->GetLBText(item, chosen);
    for (int k = 0; k < 2; ++k) {
        if (chosen == kKindNames[k]) record_.type = k;
    }
    UpdateKindControls();
    library_preview::InvalidateCell(this, kCell);
}

void CFittingMarkDlg::ReadText(int id, char* field) {
    std::string typed;
    GetDlgItemText(id, typed);
    std::memset(field, 0, sizeof(B_SIGN::texts[0]));
    // The count returned must not exceed kTextBytes, so that the cleared tail still ends the text.
    std::memcpy(field, typed.data(), dialog_fonts::WholeCharacters(typed, kTextBytes));
}

BOOL CFittingMarkDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_UPDATE || code == EN_CHANGE) {
        if (filling_) return TRUE;
        switch (id) {
            case kText1: ReadText(id, record_.texts[0]); return TRUE;
            case kText2: ReadText(id, record_.texts[1]); return TRUE;
            case kText3: ReadText(id, record_.texts[2]); return TRUE;
            case kRadius: ReadNumberField(*this, id, &parsed_radius_, &record_.sizes[0]); return TRUE;
            case kAngle: ReadNumberField(*this, id, &parsed_angle_, &record_.angle); return TRUE;
            default: break;
        }
    }
    if (code == CBN_SELCHANGE) {
        if (id == kKind) {
            TakeKind();
            return TRUE;
        }
        if (id == kFonts) {
            dialog_fonts::TakeFont(*this, kFonts, font_, sizeof font_);
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        if (id == kDecide) {
            SendDecide();
            return TRUE;
        }
        if (id == kCancel) {
            SendCancel();
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

// The base handlers are not called: they would end the dialog, while this window is kept for
// reuse.
void CFittingMarkDlg::OnOK() { SendDecide(); }
void CFittingMarkDlg::OnCancel() { SendCancel(); }

int CFittingMarkDlg::Deliver(DDE_BUF* record) {
    if (deliver_) return deliver_(record);
    // Without a delivery function the module object lives for this one call, so it can keep
    // nothing in itself between records.
    CArchSymbolCommand module;
    return module.OnCommand(record);
}

int CFittingMarkDlg::SendDecide() {
    if (Made()) ShowWindow(SW_HIDE);
    uint8_t payload[sizeof(B_SIGN) + kFontBytes] = {};
    std::memcpy(payload, &record_, sizeof record_);
    // The font name starts at offset sizeof(B_SIGN), directly after the record.
    std::memcpy(payload + sizeof record_, font_, sizeof font_);
    DDE_BUF record = DialogRecord(kCommand, kDecide, payload, sizeof payload);
    // The length counts the record; the font name rides behind it.
    record.length = kDdeHeadSize + static_cast<int32_t>(sizeof(B_SIGN));
    Deliver(&record);
    return 1;
}

void CFittingMarkDlg::SendCancel() {
    DDE_BUF record = DialogRecord(kCommand, kCancel);
    Deliver(&record);
    if (Made()) ShowWindow(SW_HIDE);
}

void CFittingMarkDlg::OnPaint() {
    // Constructed before either branch, since this is what validates the window's dirty area;
    // without it Windows would keep sending paint messages.
    CPaintDC dc(GetSafeHwnd());
    const std::string picture = PictureOf(record_.type);
    RECT cell{};
    if (picture.empty()) {
        // No picture for the kind: the cell stays plain.
        if (library_preview::CellRect(*this, kCell, &cell)) {
            // The fill works in logical coordinates, so the cell's device rectangle is converted
            // first.
            dc.DPtoLP(&cell);
            CBrush fill(library_preview::kFittingMark.background);
            dc.FillRect(&cell, &fill);
        }
        return;
    }
    library_preview::PaintCell(*this, &dc, library_preview::PartDrawingPath(picture), library_preview::kFittingMark);
}
