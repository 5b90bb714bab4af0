/*
 * Runs the dialog for a nut and its washer, modeless for the nut command or modal for another
 * owner. The nut's kind is in record_.kind with values 0 to 2, the washer's in record_.text with
 * values 3 to 5. Choosing a kind reloads only its own half through LoadPreset, while BeforeSend
 * writes the whole record part to both presets. A modal run ends through EndDialog instead of the
 * base class's delivery.
 */
#include "machine/nut_dlg.h"

#include <cstring>

#include "machine/nut_figures.h"
#include "platform/controls.h"
#include "shared/number_field.h"

namespace {

// What a missing or short preset leaves: the nut's W, H, H2, the washer's
// W, H, W2.
constexpr double kDefaults[6] = {12, 10, 4, 20, 2, 16};
// Same order as kDefaults and the record's values; LoadPreset uses one index for all three.
constexpr int kFields[6] = {CNutDlg::kNutW, CNutDlg::kNutH, CNutDlg::kNutH2,
                            CNutDlg::kWasherW, CNutDlg::kWasherH, CNutDlg::kWasherW2};

}  // namespace

CNutDlg& NutDialog() {
    static CNutDlg dialog;
    return dialog;
}

const part_presets::Layout& CNutDlg::WrittenLayout() {
    // Six doubles take 48 bytes from offset 204, so the raw 32 bytes follow at 252 and the file
    // has 80 bytes.
    static const part_presets::Layout layout = {{204, 48, part_presets::Field::kDoubles},
                                                {252, 32, part_presets::Field::kRaw}};
    return layout;
}
const part_presets::Layout& CNutDlg::NutLayout() {
    static const part_presets::Layout layout = {{204, 24, part_presets::Field::kDoubles}};
    return layout;
}
const part_presets::Layout& CNutDlg::WasherLayout() {
    // Passes over the nut's three doubles; 204 + 24 = 228 is where value 3 begins.
    static const part_presets::Layout layout = {{204, 24, part_presets::Field::kSkip},
                                                {228, 24, part_presets::Field::kDoubles}};
    return layout;
}

CNutDlg::CNutDlg(int owner)
    : CPartDialogOf(Setup{CNutCommand::kDialog,
                          &CNutCommand::Table(),
                          {std::begin(nut_figures::kNutNames), std::end(nut_figures::kNutNames)},
                          {},
                          library_preview::kNut,
                          false,
                          false}) {
    for (int k = 0; k < 6; ++k) BindNumber(kFields[k], k);
    owner_ = owner;
    record_.option = owner;
}

std::string CNutDlg::Stem() const { return nut_figures::StemOf(record_.kind); }
std::string CNutDlg::WasherStem() const { return nut_figures::StemOf(record_.text); }

void CNutDlg::LoadPreset(const std::string& stem, const part_presets::Layout& layout, int first, int count) {
    // Loads into a copy and takes back only the asked range, so reading a washer's preset cannot
    // disturb the nut's values. The defaults go in first because a missing or short file leaves
    // them standing.
    B_PART whole = Record();
    for (int k = first; k < first + count; ++k) whole.value[k] = kDefaults[k];
    part_presets::Load(stem, layout, &whole);
    for (int k = first; k < first + count; ++k) {
        values_[k] = whole.value[k];
        // Without a window only the values are set.
        if (GetSafeHwnd() != 0) ShowNumberField(*this, kFields[k], values_[k]);
    }
}

void CNutDlg::ResetFields() {
    record_.option = owner_;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kWasherList))) {
        list->ResetContent();
        for (const char* w : nut_figures::kWasherNames) list->AddString(w);
        list->SetCurSel(1);
    }
    // Clearing first and copying one byte less than the room keeps the name terminated, as the
    // lookup in nut_figures requires. The name must also be set before WasherStem is asked below.
    std::memset(record_.text, 0, sizeof record_.text);
    std::strncpy(record_.text, nut_figures::kWasherNames[1], sizeof record_.text - 1);
    LoadPreset(Stem(), NutLayout(), 0, 3);
    LoadPreset(WasherStem(), WasherLayout(), 3, 3);
    WasherChanged();
}

// The nut's values are reloaded only with a window open and a washer name already set; ResetFields
// loads them itself once it has set that name.
void CNutDlg::KindChanged() {
    // A new nut kind: its preset's nut values.
    if (GetSafeHwnd() != 0 && record_.text[0] != '\0') LoadPreset(Stem(), NutLayout(), 0, 3);
    EnableField(kNutH2, KindIs("１型"));
}

void CNutDlg::WasherChanged() {
    const bool washer = std::strcmp(record_.text, nut_figures::kWasherNames[0]) != 0;
    EnableField(kWasherW, washer);
    EnableField(kWasherH, washer);
    // W2 is the spring washer's width when it lies on a flat one; a single washer of either sort
    // uses W.
    EnableField(kWasherW2, std::strcmp(record_.text, nut_figures::kWasherNames[3]) == 0);
}

void CNutDlg::TakeWasher() {
    const auto* list = dynamic_cast<const CComboBox*>(GetDlgItem(kWasherList));
    const int item = list != nullptr ? list->GetCurSel() : -1;
    // No selection, or no list, leaves the present washer and its values alone.
    if (item < 0 || item >= nut_figures::kWasherKinds) return;
    std::memset(record_.text, 0, sizeof record_.text);
    std::strncpy(record_.text, nut_figures::kWasherNames[item], sizeof record_.text - 1);
    // The kind without a washer has no preset: its values stay.
    if (!WasherStem().empty()) LoadPreset(WasherStem(), WasherLayout(), 3, 3);
    WasherChanged();
    library_preview::InvalidateCell(this, library_preview::kWasher.cell);
}

void CNutDlg::BeforeSend() {
    // Each kind's preset remembers the values of its last decide.
    for (const std::string& stem : {Stem(), WasherStem()}) {
        std::string failed;
        // A preset that cannot be written is reported, but the loop goes on to the other one and
        // the decide is not stopped.
        if (!part_presets::Save(stem, WrittenLayout(), Record(), &failed)) TellUnwritten(failed);
    }
}

int CNutDlg::Deliver(DDE_BUF* record) {
    // In a modal run nothing is sent to the module: the caller learns the outcome from DoModal and
    // reads Record() itself.
    if (!Modal()) return CPartDialogOf::Deliver(record);
    EndDialog(record->code == kDecide ? IDOK : IDCANCEL);
    return 1;
}

void CNutDlg::OnCancel() {
    if (Modal()) {
        EndDialog(IDCANCEL);
        return;
    }
    CPartDialogOf::OnCancel();
}

BOOL CNutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kWasherList) {
        TakeWasher();
        return TRUE;
    }
    // Caught before the base class so that the button, like OnCancel, ends a modal run with
    // IDCANCEL.
    if (code == BN_CLICKED && id == kCancel && Modal()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CPartDialogOf::OnCommand(wParam, lParam);
}

void CNutDlg::PaintCells(CDC* dc) {
    for (const auto& [stem, caller] : {std::make_pair(Stem(), &library_preview::kNut),
                                       std::make_pair(WasherStem(), &library_preview::kWasher)}) {
        // Without a stem the path stays empty, so no file name is made from the ending alone.
        library_preview::PaintCell(*this, dc, stem.empty() ? std::string() : library_preview::PartDrawingPath(stem + ".zem"),
                                   *caller);
    }
}
