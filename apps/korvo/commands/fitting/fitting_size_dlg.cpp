/*
 * Runs the size dialog on a parameter record that it edits in place. One table ties each edit
 * field to the byte offset of its double, and opening, typing and showing all go through it.
 * Opening fills the record first, then the fields, then the labels and enabled states that depend
 * on the kind. After that each edit or click goes straight into the record, and OK writes the
 * record's sizes to the preset.
 */
#include "fitting/fitting_size_dlg.h"

#include <cstring>

#include "fitting/fitting_outlines.h"
#include "fitting/fitting_presets.h"
#include "fitting/fitting_preview.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "shared/number_field.h"

namespace {

// Ties a control id to the place of its double in B_ARCOBJ. Offset 0 means "no field" in
// FieldOffset, so no size listed here may stand at the very start of the record.
struct SizeField {
    int id;
    size_t offset;
};

// Every size field with the place of its double in the record; the fifth
// leaf size has no field and passes through the preset untouched.
const SizeField kSizeFields[] = {
    {CFittingSizeDlg::kOffsetField, offsetof(B_ARCOBJ, offset)},
    {106, offsetof(B_ARCOBJ, leaf_sizes) + 0 * sizeof(double)},
    {139, offsetof(B_ARCOBJ, leaf_sizes) + 1 * sizeof(double)},
    {108, offsetof(B_ARCOBJ, leaf_sizes) + 2 * sizeof(double)},
    {110, offsetof(B_ARCOBJ, leaf_sizes) + 3 * sizeof(double)},
    {149, offsetof(B_ARCOBJ, frame_sizes) + 0 * sizeof(double)},
    {151, offsetof(B_ARCOBJ, frame_sizes) + 1 * sizeof(double)},
    {153, offsetof(B_ARCOBJ, frame_sizes) + 2 * sizeof(double)},
    {117, offsetof(B_ARCOBJ, frame_sizes) + 3 * sizeof(double)},
    {119, offsetof(B_ARCOBJ, frame_sizes) + 4 * sizeof(double)},
    {143, offsetof(B_ARCOBJ, reveal_sizes) + 0 * sizeof(double)},
    {145, offsetof(B_ARCOBJ, reveal_sizes) + 1 * sizeof(double)},
    {CFittingSizeDlg::kShiftField, offsetof(B_ARCOBJ, shift)},
};

// Copies the bytes, so the double needs no particular alignment in the record. The offset must
// come from kSizeFields, as nothing checks it here.
double SizeAt(const B_ARCOBJ& param, size_t offset) {
    double v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&param) + offset, sizeof v);
    return v;
}

void SetSizeAt(B_ARCOBJ* param, size_t offset, double v) {
    std::memcpy(reinterpret_cast<uint8_t*>(param) + offset, &v, sizeof v);
}

// Bit 16 of kind_word, above the 16 bits that ToggleSill keeps as the kind: 13 with the sill on is
// 0x1000D.
constexpr uint32_t kSillBit = 0x10000;
constexpr int kDoor1 = 0;
constexpr int kDoor2 = 1;

}  // namespace

B_ARCOBJ& FittingSizeParam() {
    // Zeroed on the first call only; later runs find the sizes the previous one left.
    static B_ARCOBJ param{};
    return param;
}

BEGIN_MESSAGE_MAP(CFittingSizeDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CFittingSizeDlg::CFittingSizeDlg(B_ARCOBJ* param)
    : CDialog(kFittingSizeTemplate, nullptr), param_(param != nullptr ? param : &FittingSizeParam()) {}

size_t CFittingSizeDlg::FieldOffset(int id) {
    for (const SizeField& f : kSizeFields) {
        if (f.id == id) return f.offset;
    }
    return 0;
}

// The base class runs first, and the record is complete before any control shows it. The kind word
// must be set before FittingKind reads it for the labels and fields.
BOOL CFittingSizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    bg_ = 0xFFFFFF;
    ink_ = 0;
    uint32_t word = 0;
    if (fitting_presets::KindWordOfStem(stem.c_str(), &word)) param_->kind_word = word;
    // Without a preset the sizes stay as the last run (of any kind) left them.
    fitting_presets::Read(fitting_presets::HomeFile(stem), param_);
    // Neither the offset nor the base point belongs to the preset's 13 values, so reading the
    // preset does not set them.
    param_->offset = 0;
    param_->base_point = fitting_outlines::kBaseMiddle;
    CheckRadioButton(kBaseRadios[0], kBaseRadios[2], kBaseRadios[1]);
    // Filling a field raises EN_UPDATE just as typing does; while this is set, OnCommand leaves
    // the record alone.
    showing_ = true;
    for (const SizeField& f : kSizeFields) ShowNumberField(*this, f.id, SizeAt(*param_, f.offset));
    showing_ = false;
    const int kind = fitting_outlines::FittingKind(*param_);
    SetLabels(kind);
    EnableEdits(kind);
    CheckDlgButton(kSillBox, fitting_outlines::SillOn(*param_) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CFittingSizeDlg::SetLabels(int kind) {
    // All nine labels, 956 to 964, are emptied first because the branches below set only some of
    // them. A door1 leaves T2 blank, and T3 and T4 stay blank for every kind.
    for (int id = kFirstLabel; id < kFirstLabel + 9; ++id) SetDlgItemText(id, "");
    constexpr int kT1 = kFirstLabel, kT2 = kFirstLabel + 1, kF1 = kFirstLabel + 4;
    if (kind == kDoor1 || kind == kDoor2) {
        if (kind == kDoor1) {
            SetDlgItemText(kT1, "W");
        } else {
            SetDlgItemText(kT1, "W1");
            SetDlgItemText(kT2, "W2");
        }
        const char* const frame[5] = {"W1", "W2", "h1", "h2", "h3"};
        for (int i = 0; i < 5; ++i) SetDlgItemText(kF1 + i, frame[i]);
    } else {
        SetDlgItemText(kT1, "W");
        SetDlgItemText(kF1, "W");
        SetDlgItemText(kF1 + 1, "h");
    }
    SetDlgItemText(kRevealLabels[0], "h");
    SetDlgItemText(kRevealLabels[1], "W");
}

// Enabling comes first and the later calls take fields away again, so the order matters. A
// disabled field still shows its value, and that value still goes into the preset on OK.
void CFittingSizeDlg::EnableEdits(int kind) {
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    for (int id : kLeafFields) enable(id, true);
    for (int i = 0; i < 4; ++i) enable(kFrameFields[i], true);
    // The double door has a second leaf; every kind but the hinged doors has
    // only a jamb width and a frame depth.
    enable(kLeafFields[1], kind == kDoor2);
    enable(kLeafFields[2], false);
    enable(kLeafFields[3], false);
    if (kind != kDoor1 && kind != kDoor2) {
        for (int i = 2; i < 5; ++i) enable(kFrameFields[i], false);
    }
}

BOOL CFittingSizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The record follows every change of the text, not just the finished entry. An id outside the
    // table gives offset 0 and falls through to the base class.
    if (code == EN_UPDATE) {
        const size_t offset = FieldOffset(id);
        if (offset != 0) {
            if (!showing_) {
                // A text that is no number keeps this field's own value.
                double value = SizeAt(*param_, offset);
                ReadNumberField(*this, id, &parsed_, &value);
                SetSizeAt(param_, offset, value);
            }
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        if (id == kSillBox) {
            ToggleSill();
            return TRUE;
        }
        for (int i = 0; i < 3; ++i) {
            if (id == kBaseRadios[i]) {
                // Relies on the three base values being consecutive in the order of the radio ids:
                // 235 is i = 2, two above kBaseLeft.
                param_->base_point = fitting_outlines::kBaseLeft + i;
                return TRUE;
            }
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CFittingSizeDlg::ToggleSill() {
    const uint32_t word = param_->kind_word;
    // The new state comes from the record, not from the check box, which is then set to match.
    // 0x1000D becomes 0x0000D and back; an upper half other than 1 counts as off and is replaced
    // by 1.
    const bool on = (word >> 16) == 1;
    param_->kind_word = (word & 0xFFFFu) | (on ? 0u : kSillBit);
    CheckDlgButton(kSillBox, on ? BST_UNCHECKED : BST_CHECKED);
}

void CFittingSizeDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    const int cells[3] = {kLeafPicture, kFramePicture, kJambPicture};
    RECT rects[3] = {};
    // Each cell's rectangle is turned from screen into client coordinates and whitened, so a
    // picture that cannot be drawn leaves a blank cell. A missing control is skipped here and
    // again in the drawing loop.
    for (int i = 0; i < 3; ++i) {
        CWnd* cell = GetDlgItem(cells[i]);
        if (cell == nullptr) continue;
        cell->GetWindowRect(&rects[i]);
        ScreenToClient(&rects[i]);
        CBrush white(0xFFFFFF);
        dc.FillRect(&rects[i], &white);
    }
    const fitting_preview::Colours colours{bg_, ink_};
    const fitting_preview::Variant variants[3] = {fitting_preview::Variant::kLeaf, fitting_preview::Variant::kFrame,
                                                  fitting_preview::Variant::kJamb};
    for (int i = 0; i < 3; ++i) {
        if (GetDlgItem(cells[i]) == nullptr) continue;
        fitting_preview::DrawFittingPreview(&dc, variants[i], stem, rects[i], colours, nullptr);
    }
}

// Stores the whole tail of the record, including the fifth leaf size and the disabled fields;
// offset, base point and sill are not part of it.
void CFittingSizeDlg::OnOK() {
    // A preset that cannot be written is left as it was; the sizes still go.
    fitting_presets::Write(fitting_presets::HomeFile(stem), *param_);
    CDialog::OnOK();
}
