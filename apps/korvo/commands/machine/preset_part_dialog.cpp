/*
 * Gives part dialogs with presets one common body, driven by a list of edit ids and the functions
 * in Kinds. The place of an id in fields_ is the index of its value in values_ and the record.
 * Changing the kind loads its preset and refreshes the edits; BeforeSend saves under the same
 * stem.
 */
#include "machine/preset_part_dialog.h"

#include <cstddef>
#include <cstring>

#include "machine/part_presets.h"
#include "platform/dialog.h"
#include "shared/number_field.h"

namespace {

const part_presets::Layout& TenValues() {
    static const part_presets::Layout layout = {{offsetof(B_PART, value), 80, part_presets::Field::kDoubles}};
    return layout;
}

}  // namespace

library_preview::Caller PartPreview(int dialog) {
    return library_preview::Caller{dialog, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
}

// The list's order ties each edit to a value, and it may name ten at most, the number KindChanged
// copies.
CPresetPartDialog::CPresetPartDialog(Setup setup, std::vector<int> fields, Kinds kinds)
    : CPartDialog(std::move(setup)), fields_(std::move(fields)), kinds_(kinds) {
    for (size_t k = 0; k < fields_.size(); ++k) BindNumber(fields_[k], static_cast<int>(k));
}

std::string CPresetPartDialog::Stem() const { return kinds_.stem(record_.kind); }

void CPresetPartDialog::ShowField(int k) { ShowNumberField(*this, fields_[k], values_[k]); }

// The loaded record replaces record_ and values_ together, so a later save writes what the edits
// show.
void CPresetPartDialog::KindChanged() {
    B_PART whole = Record();
    part_presets::Load(Stem(), TenValues(), &whole);
    record_ = whole;
    std::memcpy(values_, reinterpret_cast<const char*>(&whole) + offsetof(B_PART, value), 10 * sizeof(double));
    for (size_t k = 0; k < fields_.size(); ++k) {
        if (GetSafeHwnd() != 0) ShowField(static_cast<int>(k));
        // Without a uses function every listed field is enabled.
        EnableField(fields_[k], kinds_.uses == nullptr || kinds_.uses(whole, static_cast<int>(k)));
    }
}

void CPresetPartDialog::BeforeSend() {
    std::string failed;
    // A failed save is told to the user, and the method then returns as usual.
    if (!part_presets::Save(Stem(), TenValues(), Record(), &failed)) TellUnwritten(failed);
}
