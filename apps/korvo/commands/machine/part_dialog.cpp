/*
 * Runs a placed part's parameter window from first start to the sent record. Edits write into an
 * aligned array of doubles, while the kind and option go straight into the packed record; Record()
 * merges the two whenever the values are checked or sent. Derived dialogs supply the defaults,
 * enabled fields and picture stem through virtual calls, made each time after the kind name is in
 * the record. Button and Enter both end in Decide(), so neither can send values that fail the
 * check.
 */
#include "machine/part_dialog.h"

#include <cstddef>
#include <cstring>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/number_field.h"

namespace {

// Null when the control is absent or is no combo box, so callers test the result; a dialog without
// an option list relies on this.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CPartDialog, CModuleDialog)
ON_WM_PAINT()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CPartDialog::CPartDialog(Setup setup) : CModuleDialog(setup.dialog), setup_(std::move(setup)) {}

bool CPartDialog::KindIs(const char* name) const { return std::strcmp(record_.kind, name) == 0; }

void CPartDialog::EnableField(int id, bool on) {
    if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(on ? TRUE : FALSE);
}

// The kind name is stored before ResetFields() and KindChanged(), since both may ask KindIs() or
// Stem().
BOOL CPartDialog::OnInitDialog() {
    record_ = B_PART{};
    std::memset(values_, 0, sizeof values_);
    if (CComboBox* kinds = Combo(*this, kKindList)) {
        kinds->ResetContent();
        for (const char* k : setup_.kinds) kinds->AddString(k);
        kinds->SetCurSel(0);
    }
    if (CComboBox* options = Combo(*this, kOptionList)) {
        options->ResetContent();
        for (const char* o : setup_.options) options->AddString(o);
        options->SetCurSel(0);
    }
    if (!setup_.kinds.empty()) std::strncpy(record_.kind, setup_.kinds.front(), sizeof record_.kind - 1);
    ResetFields();
    KindChanged();
    return CModuleDialog::OnInitDialog();
}

// On the first start Made() is still false and the reset is skipped, because OnInitDialog() sets
// the same defaults.
int CPartDialog::StartFor(int id) {
    if (setup_.reset_each_start && Made()) {
        if (CComboBox* kinds = Combo(*this, kKindList)) kinds->SetCurSel(0);
        // Cleared first so that no tail of a longer earlier name stays in the bytes sent; copying
        // one byte less than the field keeps the ending zero.
        std::memset(record_.kind, 0, sizeof record_.kind);
        if (!setup_.kinds.empty()) std::strncpy(record_.kind, setup_.kinds.front(), sizeof record_.kind - 1);
        ResetFields();
        KindChanged();
        library_preview::InvalidateCell(this, setup_.preview.cell);
    }
    return ShowFor(id);
}

void CPartDialog::ChooseKind(int item) {
    if (CComboBox* kinds = Combo(*this, kKindList)) kinds->SetCurSel(item);
    // Setting a combo's selection from code sends no CBN_SELCHANGE, so the kind is taken over here
    // directly.
    TakeKind();
}

void CPartDialog::ChooseOption(int item) {
    if (CComboBox* options = Combo(*this, kOptionList)) options->SetCurSel(item);
    // An item outside the list, such as -1 for no selection, leaves the stored option unchanged.
    if (item >= 0 && item < static_cast<int>(setup_.options.size())) record_.option = item;
}

void CPartDialog::TakeKind() {
    const CComboBox* kinds = Combo(*this, kKindList);
    const int item = kinds != nullptr ? kinds->GetCurSel() : -1;
    if (item < 0 || item >= static_cast<int>(setup_.kinds.size())) return;
    std::memset(record_.kind, 0, sizeof record_.kind);
    std::strncpy(record_.kind, setup_.kinds[item], sizeof record_.kind - 1);
    KindChanged();
    library_preview::InvalidateCell(this, setup_.preview.cell);
}

BOOL CPartDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kKindList) {
        TakeKind();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kDecide) {
        Decide();
        return TRUE;
    }
    // The list already shows the new item at this point; ChooseOption() selects it again without
    // harm and stores its index.
    if (code == CBN_SELCHANGE && id == kOptionList) {
        const CComboBox* options = Combo(*this, kOptionList);
        ChooseOption(options != nullptr ? options->GetCurSel() : -1);
        return TRUE;
    }
    return CModuleDialog::OnCommand(wParam, lParam);
}

int CPartDialog::Decide() {
    if (!ValuesPass(kDecide)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    BeforeSend();
    return SendParameters(kDecide);
}

void CPartDialog::OnOK() { Decide(); }

void CPartDialog::TellUnwritten(const std::string& path) {
    const std::string text = path + " を書き込めませんでした。";
    ::MessageBox(GetSafeHwnd(), text.c_str(), "保存", MB_OK | MB_ICONEXCLAMATION);
}

void CPartDialog::OnCancel() {
    if (setup_.esc_ends) {
        // ESC and the close box part here: OnClose() sends the cancel in every dialog, whatever
        // esc_ends says.
        SendCancel();
    } else if (Made()) {
        // The command goes on: a click in the drawing shows the dialog again.
        ShowWindow(SW_HIDE);
    }
}

void CPartDialog::OnClose() { SendCancel(); }

B_PART CPartDialog::Record() const {
    // The bound numbers over the record; its other bytes (texts laid over
    // the numbers' room, values no edit shows) as the record holds them.
    B_PART record = record_;
    for (int k : number_values_) {
        // Copied as bytes because the packed doubles start at offset 204, which is not a multiple
        // of 8: value 2 goes to 204 + 2 * 8 = 220.
        std::memcpy(reinterpret_cast<char*>(&record) + offsetof(B_PART, value) + k * sizeof(double), &values_[k],
                    sizeof(double));
    }
    return record;
}

void CPartDialog::BindNumber(int id, int k) {
    NumberField(id, &values_[k]);
    number_ids_.push_back(id);
    number_values_.push_back(k);
}

bool CPartDialog::ValuesPass(int) const {
    // A text that gives no number is refused as typed, whatever value the
    // field kept from before.
    for (int id : number_ids_) {
        const CWnd* edit = GetDlgItem(id);
        // An edit disabled for the current kind may hold any text without blocking the decide.
        if (edit == nullptr || edit->IsWindowEnabled() == FALSE) continue;
        char text[101] = {};
        edit->GetWindowText(text, sizeof text);
        float number = 0;
        if (!ParseNumberText(text, &number)) return false;
    }
    // The trial build uses the same merged record that Payload() sends.
    return setup_.row != nullptr && placed_part::Builds(*setup_.row, Record());
}

std::vector<uint8_t> CPartDialog::Payload(int) const { return PayloadOf(Record()); }

void CPartDialog::PaintCells(CDC* dc) {
    const std::string stem = Stem();
    // A kind without a stem gives an empty path rather than the bare name ".zem".
    library_preview::PaintCell(*this, dc, stem.empty() ? std::string() : library_preview::PartDrawingPath(stem + ".zem"),
                               setup_.preview);
}

void CPartDialog::OnPaint() {
    // Constructing CPaintDC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(GetSafeHwnd());
    PaintCells(&dc);
}
