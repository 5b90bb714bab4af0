#include "machine/bolt_side_dlg.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "machine/bolt_side_figures.h"
#include "machine/nut_dlg.h"
#include "machine/part_presets.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/progress.h"
#include "shared/number_field.h"

namespace {

// The edits of values 0-7 of the record: L1, L2, L3, L4, W1, W2, the grip
// length, W3. Values 8 and 9 travel in the preset only.
constexpr int kFields[8] = {CBoltSideDlg::kL1, CBoltSideDlg::kL2, CBoltSideDlg::kL3,   CBoltSideDlg::kL4,
                            CBoltSideDlg::kW1, CBoltSideDlg::kW2, CBoltSideDlg::kGrip, CBoltSideDlg::kW3};

const library_preview::Caller kPicture{CBoltSideCommand::kDialog, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};

const part_presets::Layout& PresetLayout() {
    static const part_presets::Layout layout = {{204, CBoltSideDlg::kPresetBytes, part_presets::Field::kDoubles}};
    return layout;
}

}  // namespace

CBoltSideDlg& BoltSideDialog() {
    static CBoltSideDlg dialog;
    return dialog;
}

CBoltSideDlg::CBoltSideDlg()
    : CPartDialogOf(Setup{CBoltSideCommand::kDialog,
                          &CBoltSideCommand::Table(),
                          {std::begin(bolt_side_figures::kKindNames), std::end(bolt_side_figures::kKindNames)},
                          {},
                          kPicture,
                          false,
                          false}) {
    for (int k = 0; k < 8; ++k) BindNumber(kFields[k], k);
}

std::string CBoltSideDlg::Stem() const { return bolt_side_figures::StemOf(record_.kind); }

int CBoltSideDlg::Kind() const { return bolt_side_figures::KindIndex(record_.kind, sizeof record_.kind); }

bool CBoltSideDlg::ReadPreset(const std::string& stem, double values[10], bool* damaged) {
    *damaged = false;
    const std::string path = part_presets::PathOf(stem);
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return false;
    }
    unsigned char bytes[kPresetBytes + 1] = {};
    size_t got = 0;
    try {
        // One byte more than a preset holds tells a longer file.
        while (got < sizeof bytes) {
            const UINT n = file.Read(bytes + got, static_cast<UINT>(sizeof bytes - got));
            if (n == 0) break;
            got += n;
        }
        file.Close();
    } catch (const CFileException&) {
        got = 0;
    }
    double read[10];
    std::memcpy(read, bytes, sizeof read);
    bool finite = true;
    for (double v : read) finite = finite && std::isfinite(v);
    if (got != kPresetBytes || !finite) {
        *damaged = true;
        return false;
    }
    std::memcpy(values, read, sizeof read);
    return true;
}

void CBoltSideDlg::LoadPreset() {
    // The record is packed: its doubles are reached through its bytes.
    char* numbers = reinterpret_cast<char*>(&record_) + offsetof(B_PART, value);
    double values[10];
    std::memcpy(values, numbers, sizeof values);
    for (int k = 0; k < 8; ++k) values[k] = values_[k];
    bool damaged = false;
    if (ReadPreset(Stem(), values, &damaged)) {
        for (int k = 0; k < 8; ++k) values_[k] = values[k];
        std::memcpy(numbers + 8 * sizeof(double), &values[8], 2 * sizeof(double));
    } else if (damaged) {
        const std::string text = Stem() + ".dat は壊れているため読み込みませんでした。";
        ShowTransientMessage(text.c_str(), 1000);
    }
    if (GetSafeHwnd() != 0) {
        // The texts shown are rounded to the dialog's decimals; the values
        // stay as the preset holds them, as at every showing.
        double shown[8];
        std::memcpy(shown, values_, sizeof shown);
        for (int k = 0; k < 8; ++k) ShowNumberField(*this, kFields[k], shown[k]);
        std::memcpy(values_, shown, sizeof shown);
    }
}

void CBoltSideDlg::ResetFields() {
    std::memset(values_, 0, sizeof values_);
    record_.option = 0;
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(kWithNut))) box->SetCheck(0);
}

void CBoltSideDlg::KindChanged() {
    // A kind without a preset keeps the numbers of the one before.
    LoadPreset();
    const int kind = Kind();
    EnableField(kL4, bolt_side_figures::UsesL4(kind));
    EnableField(kL3, bolt_side_figures::UsesL3(kind));
    EnableField(kWithNut, bolt_side_figures::TakesNut(kind));
    EnableNutFields();
}

void CBoltSideDlg::EnableNutFields() {
    // The box keeps its tick over a kind that takes no nut.
    EnableField(kGrip, record_.option == 1 && bolt_side_figures::TakesNut(Kind()));
}

void CBoltSideDlg::ToggleNut() {
    record_.option = record_.option == 1 ? 0 : 1;
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(kWithNut))) box->SetCheck(record_.option == 1 ? 1 : 0);
    EnableNutFields();
}

BOOL CBoltSideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && static_cast<int>(LOWORD(wParam)) == kWithNut) {
        ToggleNut();
        return TRUE;
    }
    return CPartDialogOf::OnCommand(wParam, lParam);
}

bool CBoltSideDlg::ValuesPass(int code) const {
    // The typed texts and the bolt's own figures (the grip and nut aside),
    // then the kind's rules.
    return CPartDialog::ValuesPass(code) && bolt_side_figures::ValuesPass(bolt_side_figures::FromPart(Record()));
}

void CBoltSideDlg::BeforeSend() {
    std::string failed;
    if (!part_presets::Save(Stem(), PresetLayout(), Record(), &failed)) TellUnwritten(failed);
    nut_taken_ = false;
    if (record_.option != 1) return;
    CNutDlg nut(CNutDlg::kModalOwner);
    if (nut.DoModal() == IDOK) {
        nut_ = nut.Record();
        nut_taken_ = true;
    }
}

std::vector<uint8_t> CBoltSideDlg::Payload(int) const {
    B_PART bolt = Record();
    if (!nut_taken_) {
        bolt.option = 0;
        return PayloadOf(bolt);
    }
    std::vector<uint8_t> payload = PayloadOf(bolt);
    AppendBytes(&payload, &nut_, sizeof nut_);
    return payload;
}
