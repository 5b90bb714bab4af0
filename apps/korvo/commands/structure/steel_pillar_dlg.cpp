/*
 * Runs the steel section dialog, from its preset and list files to the parameter record the
 * command module receives. The working values live in dims_, offsets_ and auto_, while record_
 * supplies the kind and the fields the dialog does not edit; Record() merges them again. A kind
 * change, a list pick or a loaded pillar overwrites dims_, and a decide writes the preset before
 * it tries to send. The kind in record_ selects the preset, the section list, the labels and the
 * sketch, so it has to be set before any of them is read.
 */
#include "structure/steel_pillar_dlg.h"

#include <cstring>
#include <vector>

#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "shared/library_preview.h"
#include "shared/number_field.h"
#include "structure/steel_lists.h"

namespace {

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

void Enable(CDialog& dialog, int id, bool on) {
    if (CWnd* w = dialog.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

}  // namespace

CSteelPillarDlg& SteelPillarDialog() {
    static CSteelPillarDlg dialog;
    return dialog;
}

BEGIN_MESSAGE_MAP(CSteelPillarDlg, CModuleDialog)
ON_WM_PAINT()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CSteelPillarDlg::CSteelPillarDlg() : CModuleDialogOf<CSteelPillarCommand>(kTemplate) {
    // Only the first six of the ten sizes have an edit; the other four change through a preset, a
    // list pick or a loaded record.
    for (int k = 0; k < 6; ++k) NumberField(kDimensionFields[k], &dims_[k]);
    NumberField(kOffsetFields[0], &offsets_[0]);
    NumberField(kOffsetFields[1], &offsets_[1]);
}

BOOL CSteelPillarDlg::OnInitDialog() {
    CModuleDialog::OnInitDialog();
    if (CComboBox* kinds = Combo(*this, kKindCombo)) {
        kinds->ResetContent();
        for (int k = 0; k < steel_lists::kSectionKinds; ++k) {
            const char* name = steel_lists::SectionKindName(k);
            // A kind without a name still gets an empty entry, so that combo position k stays kind
            // k, which KindChange and ShowValues rely on.
            kinds->AddString(name != nullptr ? name : "");
        }
    }
    return TRUE;
}

void CSteelPillarDlg::ReadPreset() {
    // A missing or damaged preset leaves the dimensions as they are.
    steel_lists::ReadPreset(steel_lists::HomePresetFile(record_.kind), dims_);
}

// The kind is the one left from the last use, so after a pillar was loaded its kind's preset
// replaces that pillar's dimensions; the offsets and the auto flag stay.
void CSteelPillarDlg::Open() { ReadPreset(); }

int CSteelPillarDlg::LoadRecord(const B_STEEL& record) {
    record_ = record;
    // A change starts from what is drawn: the pillar's own dimensions, not
    // the kind's preset.
    for (int k = 0; k < 10; ++k) dims_[k] = record.sizes[k];
    offsets_[0] = record.offset_x;
    offsets_[1] = record.offset_y;
    ShowFor(CSteelPillarCommand::kCreate);
    return 1;
}

// Starts from record_ so that fields without a control, such as position and angle, pass through
// unchanged; the sizes and offsets in record_ itself may be stale and are overwritten.
B_STEEL CSteelPillarDlg::Record() const {
    B_STEEL r = record_;
    for (int k = 0; k < 10; ++k) r.sizes[k] = dims_[k];
    r.offset_x = offsets_[0];
    r.offset_y = offsets_[1];
    return r;
}

void CSteelPillarDlg::ShowValues() {
    const int32_t kind = record_.kind;
    CheckDlgButton(kAutoBox, auto_ == 1 ? BST_CHECKED : BST_UNCHECKED);
    Enable(*this, kOffsetFields[0], auto_ != 1);
    Enable(*this, kOffsetFields[1], auto_ != 1);
    // SetCurSel sends no CBN_SELCHANGE, so showing the kind does not run KindChange and read the
    // preset over a loaded pillar's dimensions.
    if (CComboBox* kinds = Combo(*this, kKindCombo)) kinds->SetCurSel(kind);
    LoadSectionList();
    SetLabels();
    EnableEdits();
}

void CSteelPillarDlg::LoadSectionList() {
    CComboBox* list = Combo(*this, kSectionCombo);
    if (list == nullptr) return;
    // Emptied before the file is read, so a kind whose list cannot be read shows no entries rather
    // than those of the previous kind.
    list->ResetContent();
    std::vector<steel_lists::SectionRecord> records;
    const int kind = record_.kind;
    if (!steel_lists::ReadSectionList(steel_lists::ListFile(steel_lists::HomeDataFolder(), kind), &records)) return;
    for (const steel_lists::SectionRecord& r : records) {
        char text[steel_lists::kEntryTextBytes] = {};
        if (steel_lists::FormatSectionEntry(kind, r.values, text)) list->AddString(text);
    }
    // The first entry is only displayed: SectionPick does not run, and dims_ keeps the preset's or
    // the pillar's values.
    if (list->GetCount() > 0) list->SetCurSel(0);
}

void CSteelPillarDlg::SetLabels() {
    const int kind = record_.kind;
    for (int k = 0; k < 6; ++k) {
        const char* name = steel_lists::SectionDimensionName(kind, k);
        SetDlgItemText(kDimensionNames[k], name != nullptr ? name : "");
    }
    const char* heading = steel_lists::SectionListHeading(kind);
    SetDlgItemText(kHeading, heading != nullptr ? heading : "");
}

void CSteelPillarDlg::EnableEdits() {
    const int n = steel_lists::SectionDimensionCount(record_.kind);
    // With a count of 4, for example, fields 0 to 3 are enabled and fields 4 and 5 disabled.
    for (int k = 0; k < 6; ++k) Enable(*this, kDimensionFields[k], k < n);
}

void CSteelPillarDlg::KindChange() {
    const CComboBox* kinds = Combo(*this, kKindCombo);
    if (kinds == nullptr) return;
    const int chosen = kinds->GetCurSel();
    if (chosen < 0 || chosen >= steel_lists::kSectionKinds) return;
    record_.kind = static_cast<uint8_t>(chosen);
    // The new kind's preset replaces the dimensions when there is one;
    // otherwise what was typed stays.
    ReadPreset();
    ShowFor(Command());
    library_preview::InvalidateCell(this, kCell);
}

void CSteelPillarDlg::SectionPick() {
    const CComboBox* list = Combo(*this, kSectionCombo);
    if (list == nullptr) return;
    const int chosen = list->GetCurSel();
    if (chosen < 0) return;
    // The values come from the entry's text, not from its position: LoadSectionList skips records
    // it cannot format, so a list position need not match a record's position in the file.
    std::string text;
    list->GetLBText(chosen, text);
    double values[10] = {};
    steel_lists::ParseSectionEntry(text.c_str(), values);
    for (int k = 0; k < 10; ++k) dims_[k] = values[k];
    // The list's own precision, whatever the dialogs' decimals.
    picking_ = true;
    for (int k = 0; k < 6; ++k) {
        char shown[128] = {};
        set_sform(1, shown, dims_[k]);
        SetDlgItemText(kDimensionFields[k], shown);
    }
    picking_ = false;
}

void CSteelPillarDlg::ToggleAuto() {
    // The member is flipped and the box then set from it, so the two cannot drift apart: from 1 it
    // goes to 0, both offset fields open and the box is cleared.
    auto_ = auto_ == 1 ? 0 : 1;
    Enable(*this, kOffsetFields[0], auto_ == 0);
    Enable(*this, kOffsetFields[1], auto_ == 0);
    CheckDlgButton(kAutoBox, auto_ == 1 ? BST_CHECKED : BST_UNCHECKED);
}

bool CSteelPillarDlg::ValuesPass(int) const {
    const int kind = record_.kind;
    return steel_lists::SectionDimensionsAccepted(kind, dims_);
}

std::vector<uint8_t> CSteelPillarDlg::Payload(int) const {
    const B_STEEL r = Record();
    // The flag must directly follow the B_STEEL bytes, because the module copies it from the
    // payload at offset sizeof(B_STEEL).
    std::vector<uint8_t> bytes = PayloadOf(r);
    const std::vector<uint8_t> flag = PayloadOf(auto_);
    bytes.insert(bytes.end(), flag.begin(), flag.end());
    return bytes;
}

int CSteelPillarDlg::Deliver(DDE_BUF* record) {
    // Every record names the create command, whichever command runs.
    record->command = CSteelPillarCommand::kCreate;
    // Checked after the command number is set, so a substituted receiver gets the same record as
    // the module.
    if (deliver_) return deliver_(record);
    return CModuleDialogOf<CSteelPillarCommand>::Deliver(record);
}

int CSteelPillarDlg::SavePreset() {
    // The preset keeps what was decided, passed or not; one that cannot be
    // written is skipped.
    steel_lists::WritePreset(steel_lists::HomePresetFile(record_.kind), dims_);
    if (!ValuesPass(kDecide) && Made()) {
        ShowFor(Command());
    }
    return SendParameters(kDecide);
}

// The base OnOK is not called, since the standard one would end the dialog, which has to outlive
// each decide.
void CSteelPillarDlg::OnOK() { SavePreset(); }

// The close box ends the command as the cancel button does. The window's
// default closing is not run after it: it would cancel a second time, and
// the window lives for the program's run.
void CSteelPillarDlg::OnClose() { SendCancel(); }

BOOL CSteelPillarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // SetDlgItemText raises these notifications while SectionPick is still writing; swallowing
    // them keeps the one-decimal texts from being taken as typed input over the exact values in
    // dims_.
    if ((code == EN_UPDATE || code == EN_CHANGE) && picking_) return TRUE;
    if (code == CBN_SELCHANGE) {
        if (id == kKindCombo) {
            KindChange();
            return TRUE;
        }
        if (id == kSectionCombo) {
            SectionPick();
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        if (id == kAutoBox) {
            ToggleAuto();
            return TRUE;
        }
        if (id == kDecide) {
            SavePreset();
            return TRUE;
        }
    }
    return CModuleDialog::OnCommand(wParam, lParam);
}

std::string CSteelPillarDlg::PartDrawing() const {
    const char* stem = steel_lists::SectionFileStem(record_.kind);
    if (stem == nullptr) return std::string();
    return library_preview::PartDrawingPath(std::string(stem) + ".zem");
}

void CSteelPillarDlg::OnPaint() {
    // Constructed even when there is no sketch to show, because CPaintDC validates the update
    // region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(GetSafeHwnd());
    library_preview::PaintCell(*this, &dc, PartDrawing(), library_preview::kSteelPillar);
}
