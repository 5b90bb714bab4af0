/*
 * Keeps the dialog's edits, font list and presets in step with record_, the B_PART whose bytes are
 * laid out as B_TOLERANCE. A reset fills the font list and then loads the whole preset, a change
 * of kind reloads just the size, and typing or choosing a font writes straight into the matching
 * bytes of record_. At the decide both texts are checked for length, and BeforeSend writes the
 * preset of the current kind.
 */
#include "machine/tolerance_dlg.h"

#include <algorithm>
#include <cstring>

#include "machine/tolerance_figures.h"
#include "platform/controls.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

// Must equal the size of the font, value and datum fields of B_TOLERANCE, because OnCommand clears
// and copies this many bytes at their offsets.
constexpr size_t kTextRoom = 100;

}  // namespace

CToleranceDlg& ToleranceDialog() {
    static CToleranceDlg dialog;
    return dialog;
}

const part_presets::Layout& CToleranceDlg::PresetLayout() {
    // Offsets into B_TOLERANCE: size, unused1, value, datum and unused2, together 8 + 72 + 100 +
    // 100 + 300 = 580 bytes. The font at 284 to 383 is left out, so loading a preset keeps the
    // font chosen in the list.
    static const part_presets::Layout layout = {
        {204, 8, part_presets::Field::kDoubles}, {212, 72, part_presets::Field::kRaw},
        {384, 100, part_presets::Field::kText},  {484, 100, part_presets::Field::kText},
        {584, 300, part_presets::Field::kRaw},
    };
    return layout;
}

const part_presets::Layout& CToleranceDlg::SizeLayout() {
    static const part_presets::Layout layout = {{204, 8, part_presets::Field::kDoubles},
                                                {212, 72, part_presets::Field::kRaw}};
    return layout;
}

CToleranceDlg::CToleranceDlg()
    : CPartDialogOf(Setup{CToleranceCommand::kDialog,
                          &CToleranceCommand::Table(),
                          {std::begin(tolerance_figures::kKindNames), std::end(tolerance_figures::kKindNames)},
                          {},
                          library_preview::kTolerance,
                          true,
                          true}) {
    BindNumber(kSize, 0);
}

std::string CToleranceDlg::Stem() const { return tolerance_figures::StemOf(record_.kind); }

void CToleranceDlg::LoadPreset(const part_presets::Layout& layout) {
    B_PART whole = Record();
    part_presets::Load(Stem(), layout, &whole);
    record_ = whole;
    // The numeric edits work from values_, so it is refreshed from the loaded record; otherwise
    // KindChanged would show the previous kind's size.
    std::memcpy(values_, reinterpret_cast<const char*>(&whole) + offsetof(B_PART, value), sizeof values_);
}

void CToleranceDlg::FillFonts() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFontList));
    if (list == nullptr) return;
    list->ResetContent();
    B_TOLERANCE r = tolerance_figures::FromPart(record_);
    std::memset(r.font, 0, sizeof r.font);
    const _TABLE* table = CZemInfo::_tbl;
    const int n = table != nullptr && table->font != nullptr ? table->head.fonts : 0;
    for (int k = 0; k < n; ++k) {
        // One byte longer than the table's name, so a name that fills its whole entry still ends
        // in a zero.
        char name[sizeof table->font[k].name + 1] = {};
        std::memcpy(name, table->font[k].name, sizeof table->font[k].name);
        if (name[0] == '\0') break;
        list->AddString(name);
        if (k == 0) std::memcpy(r.font, name, std::min(std::strlen(name), sizeof r.font - 1));
    }
    list->SetCurSel(n > 0 ? 0 : -1);
    const B_PART back = tolerance_figures::ToPart(r);
    // Just the font's bytes go back, so the rest of record_ stays untouched. With no table or no
    // fonts the field becomes empty, which FontIndex later resolves to font 0 unless an entry has
    // an empty name.
    std::memcpy(reinterpret_cast<char*>(&record_) + offsetof(B_TOLERANCE, font),
                reinterpret_cast<const char*>(&back) + offsetof(B_TOLERANCE, font), sizeof r.font);
}

void CToleranceDlg::ResetFields() {
    resetting_ = true;
    FillFonts();
    LoadPreset(PresetLayout());
    resetting_ = false;
}

void CToleranceDlg::ShowValues() {
    const B_TOLERANCE r = tolerance_figures::FromPart(Record());
    SetDlgItemText(kValue, r.value);
    SetDlgItemText(kDatum, r.datum);
}

void CToleranceDlg::KindChanged() {
    // The reset loads the whole preset itself; a new kind only its size.
    if (!resetting_) LoadPreset(SizeLayout());
    if (GetSafeHwnd() != 0) {
        ShowNumberField(*this, kSize, values_[0]);
        ShowValues();
    }
}

bool CToleranceDlg::ReadText(int id, char* field, size_t room) const {
    char text[512] = {};
    if (const CWnd* edit = GetDlgItem(id)) edit->GetWindowText(text, sizeof text);
    // The field needs one byte for its zero: with room 100, 99 bytes pass and 100 are refused. The
    // 512-byte buffer is larger than that, so a text cut by GetWindowText is still long enough to
    // be refused. On refusal `field` is left as it was.
    if (std::strlen(text) >= room) return false;
    std::memset(field, 0, room);
    std::memcpy(field, text, std::strlen(text));
    return true;
}

bool CToleranceDlg::ValuesPass(int code) const {
    // A text longer than its field is refused, not cut.
    char field[kTextRoom];
    // Both texts go through the same scratch buffer because just their lengths matter here;
    // OnCommand has already stored them.
    if (!ReadText(kValue, field, kTextRoom) || !ReadText(kDatum, field, kTextRoom)) return false;
    return CPartDialog::ValuesPass(code);
}

void CToleranceDlg::BeforeSend() {
    std::string failed;
    // A preset that can't be written is reported, but nothing is returned to the caller.
    if (!part_presets::Save(Stem(), PresetLayout(), Record(), &failed)) TellUnwritten(failed);
}

BOOL CToleranceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if ((code == EN_UPDATE || code == EN_CHANGE) && (id == kValue || id == kDatum)) {
        B_TOLERANCE r = tolerance_figures::FromPart(record_);
        char* field = id == kValue ? r.value : r.datum;
        // While the text is too long, the record keeps the last one that fitted; ValuesPass then
        // refuses the decide.
        if (ReadText(id, field, kTextRoom)) {
            const size_t at = id == kValue ? offsetof(B_TOLERANCE, value) : offsetof(B_TOLERANCE, datum);
            std::memcpy(reinterpret_cast<char*>(&record_) + at, field, kTextRoom);
        }
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kFontList) {
        const auto* list = dynamic_cast<const CComboBox*>(GetDlgItem(kFontList));
        std::string name;
        if (list != nullptr && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), name);
        if (!name.empty() && name.size() < kTextRoom) {
            char* font = reinterpret_cast<char*>(&record_) + offsetof(B_TOLERANCE, font);
            std::memset(font, 0, kTextRoom);
            std::memcpy(font, name.data(), name.size());
        }
        return TRUE;
    }
    return CPartDialogOf::OnCommand(wParam, lParam);
}
