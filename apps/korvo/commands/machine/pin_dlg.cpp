/*
 * Keeps the pin dialog's edits, its record and the preset of the chosen kind in step. A change of
 * kind loads that kind's preset into both record_ and values_, and BeforeSend writes the values
 * back under the same stem. An index k means the same value in kFields, values_, the record and
 * pin_figures::Uses.
 */
#include "machine/pin_dlg.h"

#include <cstring>

#include "machine/pin_figures.h"
#include "shared/number_field.h"

CPinDlg& PinDialog() {
    static CPinDlg dialog;
    return dialog;
}

const part_presets::Layout& CPinDlg::PresetLayout() {
    static const part_presets::Layout layout = {{204, 80, part_presets::Field::kDoubles}};
    return layout;
}

CPinDlg::CPinDlg()
    : CPartDialogOf(Setup{CPinCommand::kDialog,
                          &CPinCommand::Table(),
                          {std::begin(pin_figures::kKindNames), std::end(pin_figures::kKindNames)},
                          {},
                          library_preview::kPin,
                          true,
                          true}) {
    // The tenth value has no edit; it travels only through the record and the preset.
    for (int k = 0; k < 9; ++k) BindNumber(kFields[k], k);
}

std::string CPinDlg::Stem() const { return pin_figures::StemOf(record_.kind); }

void CPinDlg::ResetFields() {
    // Until a preset says otherwise: a parallel pin 50 long.
    if (!defaults_given_) {
        // The length comes to 2*10 + 2*5 + 20 = 50, with holes of radius 1 at x = 15 and 35. Later
        // calls keep the values already there.
        const double defaults[10] = {10, 5, 20, 1, 1, 8, 1, 1, 1, 0};
        for (int k = 0; k < 10; ++k) values_[k] = defaults[k];
        defaults_given_ = true;
    }
}

void CPinDlg::KindChanged() {
    B_PART whole = Record();
    part_presets::Load(Stem(), PresetLayout(), &whole);
    record_ = whole;
    // All ten values are copied, so the one without an edit is sent and saved again unchanged.
    std::memcpy(values_, reinterpret_cast<const char*>(&whole) + offsetof(B_PART, value), 10 * sizeof(double));
    for (int k = 0; k < 9; ++k) {
        if (GetSafeHwnd() != 0) ShowNumberField(*this, kFields[k], values_[k]);
        EnableField(kFields[k], pin_figures::Uses(whole, k));
    }
}

void CPinDlg::BeforeSend() {
    std::string failed;
    if (!part_presets::Save(Stem(), PresetLayout(), Record(), &failed)) TellUnwritten(failed);
}
