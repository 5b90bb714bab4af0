/*
 * Runs the window in which the user picks a symbol kind and its four sizes. A table row per kind
 * drives the caption, the enabled edits and the picture, and the command id serves as the index
 * into it. Edits are parsed into the size array as they are typed, so a decide only packs that
 * array with the current id into a record. Decide and cancel both leave through one delivery
 * function, which a caller may replace; otherwise a module object made for that call takes the
 * record.
 */
#include "structure/arch_symbol_dlg.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/dialog_fonts.h"
#include "shared/library_preview.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "structure/arch_symbol_command.h"

namespace {

// One row per symbol kind; sizes is how many edits, counted from the first, the kind leaves
// enabled.
struct Kind {
    const char* item;
    const char* caption;
    const char* label;
    int sizes;
    const char* picture;
};

// 641-646 in the list's order.
const Kind kKinds[6] = {
    {"通し柱", "通し柱", "ｻｲｽﾞ", 1, "SIGN3.zem"},
    {"筋かい", "筋かい", "ｻｲｽﾞ", 1, "SIGN4.zem"},
    {"筋かい（タスキガケ）", "筋かい", "ｻｲｽﾞ", 1, "SIGN5.zem"},
    {"破断線", "破断線", "A", 3, "SIGN6.zem"},
    {"矢印", "矢印", "A", 4, "SIGN7.zem"},
    {"方位", "方位", "ｻｲｽﾞ", 1, "SIGN8.zem"},
};

bool IsKind(int id) { return id >= CArchSymbolDlg::kFirstKind && id <= CArchSymbolDlg::kLastKind; }
// Ids outside 641-646 give null, so callers must test the result; 644 gives row 3.
const Kind* KindOf(int id) { return IsKind(id) ? &kKinds[id - CArchSymbolDlg::kFirstKind] : nullptr; }

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

CArchSymbolDlg& ArchSymbolDialog() {
    static CArchSymbolDlg dialog;
    return dialog;
}

BEGIN_MESSAGE_MAP(CArchSymbolDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CArchSymbolDlg::CArchSymbolDlg() : CWhiteDialog(kArchSymbolTemplate) {}

// The flag alone is not enough: once the window is destroyed IsWindow fails, and the next
// OpenDialog creates it again.
bool CArchSymbolDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

std::string CArchSymbolDlg::PictureOf(int id) { return KindOf(id) ? KindOf(id)->picture : std::string(); }

int CArchSymbolDlg::OpenDialog(int id) {
    if (!Made()) created_ = Create(kArchSymbolTemplate, nullptr) != FALSE;
    if (!created_) return 0;
    // Creation has already run OnInitDialog with the previous id, so the controls are filled again
    // after this assignment.
    command_ = IsKind(id) ? id : 0;
    FillControls();
    BringMainWindowToFront();
    return 1;
}

int CArchSymbolDlg::ShowDialog(int mode) {
    if (!Made()) return 0;
    if (mode == 0) {
        ShowWindow(SW_HIDE);
        return 1;
    }
    dialog_fonts::Activate(*this, kSizeFields[0]);
    return 1;
}

BOOL CArchSymbolDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    sizes_[0] = 10;
    sizes_[1] = 5;
    sizes_[2] = 10;
    sizes_[3] = 5;
    if (CComboBox* kinds = Combo(*this, kKind)) {
        kinds->ResetContent();
        for (const Kind& k : kKinds) kinds->AddString(k.item);
    }
    FillControls();
    return TRUE;
}

void CArchSymbolDlg::FillControls() {
    if (GetSafeHwnd() == 0) return;
    const Kind* kind = KindOf(command_);
    if (kind != nullptr) {
        if (CComboBox* kinds = Combo(*this, kKind)) kinds->SetCurSel(command_ - kFirstKind);
    }
    SetWindowText(kind != nullptr ? kind->caption : "");
    SetDlgItemText(kFirstLabel, kind != nullptr && kind->sizes == 1 ? "ｻｲｽﾞ" : "A");
    if (kind != nullptr) {
        for (int k = 0; k < 4; ++k) {
            // For 644, with three sizes, edits 106-108 are enabled and 109 is disabled.
            if (CWnd* edit = GetDlgItem(kSizeFields[k])) edit->EnableWindow(k < kind->sizes ? TRUE : FALSE);
        }
    }
    // Setting an edit's text sends its change notifications at once; the flag keeps OnCommand from
    // parsing them while the fields are being filled.
    filling_ = true;
    for (int k = 0; k < 4; ++k) ShowNumberField(*this, kSizeFields[k], sizes_[k]);
    filling_ = false;
    // The sizes hold the values as shown.
    for (int k = 0; k < 4; ++k) ReadNumberField(*this, kSizeFields[k], &parsed_[k], &sizes_[k]);
}

void CArchSymbolDlg::TakeKind() {
    const CComboBox* kinds = Combo(*this, kKind);
    const int item = kinds != nullptr ? kinds->GetCurSel() : -1;
    // The list index is taken as the table index, so the entries must stand in the order of
    // kKinds: item 4 becomes 645. Without a selection the kind stays.
    if (item >= 0 && item < 6) command_ = kFirstKind + item;
    FillControls();
    library_preview::InvalidateCell(this, kCell);
}

BOOL CArchSymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_UPDATE || code == EN_CHANGE) {
        for (int k = 0; k < 4; ++k) {
            if (id != kSizeFields[k]) continue;
            if (!filling_) ReadNumberField(*this, id, &parsed_[k], &sizes_[k]);
            return TRUE;
        }
    }
    if (code == CBN_SELCHANGE && id == kKind) {
        TakeKind();
        return TRUE;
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

void CArchSymbolDlg::OnOK() { SendDecide(); }
void CArchSymbolDlg::OnCancel() { SendCancel(); }

int CArchSymbolDlg::Deliver(DDE_BUF* record) {
    if (deliver_) return deliver_(record);
    CArchSymbolCommand module;
    return module.OnCommand(record);
}

int CArchSymbolDlg::SendDecide() {
    // Hidden before the record goes out, so a dialog shown again during delivery stays visible;
    // SendCancel hides last instead.
    if (Made()) ShowWindow(SW_HIDE);
    // Every size goes, those of disabled edits too.
    DDE_BUF record = DialogRecord(command_, kDecide, sizes_, sizeof sizes_);
    Deliver(&record);
    return 1;
}

void CArchSymbolDlg::SendCancel() {
    DDE_BUF record = DialogRecord(command_, kCancel);
    Deliver(&record);
    if (Made()) ShowWindow(SW_HIDE);
}

void CArchSymbolDlg::OnPaint() {
    // Constructed even when there is no picture, because it validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(GetSafeHwnd());
    const std::string picture = PictureOf(command_);
    if (picture.empty()) {
        RECT cell{};
        if (library_preview::CellRect(*this, kCell, &cell)) {
            // FillRect takes logical coordinates, hence the conversion of the cell first.
            dc.DPtoLP(&cell);
            CBrush fill(library_preview::kArchSymbol.background);
            dc.FillRect(&cell, &fill);
        }
        return;
    }
    // A copy, so that the reduction of this kind does not touch the shared settings.
    library_preview::Caller caller = library_preview::kArchSymbol;
    caller.reduction = library_preview::ArchSymbolReduction(command_);
    library_preview::PaintCell(*this, &dc, library_preview::PartDrawingPath(picture), caller);
}
