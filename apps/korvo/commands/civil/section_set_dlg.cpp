/*
 * Shows the settings of a cross or longitudinal section in a modal dialog and writes them back to
 * their file. The base class treats the settings as a block of bytes and reaches a field by its
 * offset; the derived constructors supply tables that tie control ids to offsets. OnInitDialog
 * reads the file into the block and fills the controls from it. After that each change goes
 * straight into the block, and OnOK writes the block out. Leaving by cancel drops the block
 * together with the dialog.
 */
#include "civil/section_set_dlg.h"

#include <cstring>

#include "PeerLink/PeerLink.h"
#include "civil/civil_colours.h"
#include "civil/civil_lists.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/number_field.h"

namespace {

CComboBox* Combo(CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// A name's position is the pen's index in the file, since the list selection becomes pen_ and
// PenOffset multiplies by it. "ＤＬ" is therefore pen 2 here and pen 3 in the longitudinal list;
// reordering the names would edit other pens.
constexpr const char* kCrossPens[CSectionSetDlg::kShownPens] = {"地盤高", "他の断面", "ＤＬ", "中心線"};
constexpr const char* kLongPens[CSectionSetDlg::kShownPens] = {"地盤高", "計画高", "他の断面", "ＤＬ"};

// Offsets of a text style's fields from the style's own start.
constexpr size_t kStyleFont = offsetof(SECTION_TEXT_STYLE, font);
constexpr size_t kStyleColour = offsetof(SECTION_TEXT_STYLE, colour);
constexpr size_t kStyleLayer = offsetof(SECTION_TEXT_STYLE, layer);
constexpr size_t kStyleWidth = offsetof(SECTION_TEXT_STYLE, char_width);
constexpr size_t kStyleHeight = offsetof(SECTION_TEXT_STYLE, char_height);

}  // namespace

// The block belongs to the derived dialog and is not yet constructed when this runs, so only its
// address is kept; the contents are first used in OnInitDialog.
CSectionSetDlg::CSectionSetDlg(UINT templ, CWnd* parent, void* block, size_t size,
                               const char* const pen_names[kShownPens])
    : CDialog(templ, parent), block_(static_cast<unsigned char*>(block)), size_(size), pen_names_(pen_names) {}

// Copying bytes works at any alignment. A field that would pass the block's end reads as 0: in a
// block of 100 bytes offset 96 is the last one read.
int32_t CSectionSetDlg::Int(size_t offset) const {
    int32_t value = 0;
    if (offset + sizeof value <= size_) std::memcpy(&value, block_ + offset, sizeof value);
    return value;
}

// A write that would pass the block's end is dropped without notice.
void CSectionSetDlg::SetInt(size_t offset, int32_t value) {
    if (offset + sizeof value <= size_) std::memcpy(block_ + offset, &value, sizeof value);
}

// Nothing checks a field's type, so the tables must match the structures: lists_ names 32-bit
// integers, numbers_ doubles and options_ single bytes.
double CSectionSetDlg::Double(size_t offset) const {
    double value = 0;
    if (offset + sizeof value <= size_) std::memcpy(&value, block_ + offset, sizeof value);
    return value;
}

void CSectionSetDlg::SetDouble(size_t offset, double value) {
    if (offset + sizeof value <= size_) std::memcpy(block_ + offset, &value, sizeof value);
}

// The pens lead both files.
size_t CSectionSetDlg::PenOffset(size_t field) const { return sizeof(SECTION_PEN) * pen_ + field; }

void CSectionSetDlg::Tell(const std::string& text) {
    char caption[128] = {};
    GetWindowText(caption, sizeof caption);
    ::MessageBox(GetSafeHwnd(), text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

// Shows the fields of the pen chosen in pen_; for pen 2 the colour lies two whole SECTION_PEN
// records further on than for pen 0. The flag keeps OnCommand from taking the refill as the user's
// choice, and it is off on return.
void CSectionSetDlg::ShowPen() {
    filling_ = true;
    civil_colours::Fill(Combo(*this, kPenColour), Int(PenOffset(offsetof(SECTION_PEN, colour))));
    civil_lists::FillLayers(Combo(*this, kPenLayer), Int(PenOffset(offsetof(SECTION_PEN, layer))));
    civil_lists::FillLineKinds(Combo(*this, kLineKind), Int(PenOffset(offsetof(SECTION_PEN, line_kind))));
    filling_ = false;
}

// The stored value is passed on to select the entry: a colour's RGB value, but a layer's or font's
// position in its list. TakeList stores them in the same forms.
void CSectionSetDlg::Fill(const ListField& field) {
    CComboBox* list = Combo(*this, field.id);
    switch (field.kind) {
        case ListKind::kColour: civil_colours::Fill(list, Int(field.offset)); break;
        case ListKind::kLayer: civil_lists::FillLayers(list, Int(field.offset)); break;
        case ListKind::kFont: civil_lists::FillFonts(list, Int(field.offset)); break;
    }
}

BOOL CSectionSetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A path set beforehand is kept, and OnOK writes to the same one.
    if (path_.empty()) path_ = HomeFile();
    const SectionSettingsRead read = Read(path_);
    filling_ = true;
    pen_ = 0;
    if (CComboBox* pens = Combo(*this, kPen)) {
        pens->ResetContent();
        for (int p = 0; p < kShownPens; ++p) pens->AddString(pen_names_[p]);
        pens->SetCurSel(0);
    }
    for (const ListField& field : lists_) Fill(field);
    // Runs parallel to numbers_, one float per number field at the same index; OnCommand relies on
    // this when it passes parsed_[i].
    parsed_.assign(numbers_.size(), 0.0f);
    for (size_t i = 0; i < numbers_.size(); ++i) {
        parsed_[i] = static_cast<float>(Double(numbers_[i].offset));
        ShowNumberField(*this, numbers_[i].id, Double(numbers_[i].offset));
    }
    for (const OptionField& option : options_) {
        // Only the byte 1 counts as on; any other value is shown unchecked.
        CheckDlgButton(option.id, block_[option.offset] == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    filling_ = false;
    // Comes after the other controls, because ShowPen clears filling_ at its end and would lift
    // the guard too early if called among them.
    ShowPen();
    // Told once the controls are filled; the dialog then carries on with the values that Read left
    // in the block.
    if (read == SectionSettingsRead::kDamaged) Tell(kDamaged);
    return TRUE;
}

// Takes entry `at` of list `id` into the block; false for a list it does not know, whose message
// then goes on to the base class.
bool CSectionSetDlg::TakeList(int id, int at) {
    switch (id) {
        case kPen:
            // An index beyond the named pens leaves the current pen in place, and its fields are
            // simply shown again.
            if (at < kShownPens) pen_ = at;
            ShowPen();
            return true;
        // The remainder keeps the index inside the colour table: an index equal to kCount wraps to
        // entry 0.
        case kPenColour: SetInt(PenOffset(offsetof(SECTION_PEN, colour)), civil_colours::kEntries[at % civil_colours::kCount].rgb); return true;
        case kPenLayer: SetInt(PenOffset(offsetof(SECTION_PEN, layer)), at); return true;
        case kLineKind: SetInt(PenOffset(offsetof(SECTION_PEN, line_kind)), at); return true;
        default: break;
    }
    for (const ListField& field : lists_) {
        if (field.id != id) continue;
        SetInt(field.offset, field.kind == ListKind::kColour ? civil_colours::kEntries[at % civil_colours::kCount].rgb : at);
        return true;
    }
    return false;
}

BOOL CSectionSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // While the controls are being filled, their notifications must not be written back into the
    // block.
    if (filling_) return CDialog::OnCommand(wParam, lParam);
    if (code == EN_CHANGE || code == EN_UPDATE) {
        for (size_t i = 0; i < numbers_.size(); ++i) {
            if (numbers_[i].id != id) continue;
            // Starts from the stored number, so if ReadNumberField leaves it alone the same number
            // is written back.
            double value = Double(numbers_[i].offset);
            ReadNumberField(*this, id, &parsed_[i], &value);
            SetDouble(numbers_[i].offset, value);
            // One edit may set two fields. An offset of 0 means no second field, which is free for
            // this use because the block begins with a pen.
            if (numbers_[i].also != 0) SetDouble(numbers_[i].also, value);
            return TRUE;
        }
    }
    if (code == CBN_SELCHANGE) {
        CComboBox* list = Combo(*this, id);
        const int at = list != nullptr ? list->GetCurSel() : -1;
        if (at >= 0 && TakeList(id, at)) return TRUE;
    }
    if (code == BN_CLICKED) {
        for (const OptionField& option : options_) {
            if (option.id != id) continue;
            // The block's byte decides, not the button's state, and the button is then set to
            // match: 0 becomes 1, 1 becomes 0, and any other value becomes 1.
            block_[option.offset] = block_[option.offset] == 1 ? 0 : 1;
            CheckDlgButton(id, block_[option.offset] == 1 ? BST_CHECKED : BST_UNCHECKED);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// When the write fails, the dialog stays open with its edits still in the block, so OK can be
// tried again.
void CSectionSetDlg::OnOK() {
    std::string error;
    if (!Write(path_, &error)) {
        Tell(error);
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

CCrossSectionSetDlg::CCrossSectionSetDlg(CWnd* parent)
    : CSectionSetDlg(kCrossSectionSetTemplate, parent, &settings_, sizeof settings_, kCrossPens) {
    // Offsets add up from the outside in: the text in the file, the style in the text, then the
    // field in the style.
    constexpr size_t style = offsetof(B_CROSS_SECTION, text) + offsetof(SEC_TEXT, style);
    lists_ = {{271, ListKind::kFont, style + kStyleFont},
              {275, ListKind::kColour, style + kStyleColour},
              {270, ListKind::kLayer, style + kStyleLayer}};
    numbers_ = {{106, style + kStyleWidth}, {107, style + kStyleHeight}};
}

std::string CCrossSectionSetDlg::HomeFile() const { return section_settings::CrossHomeFile(); }

// Fills settings_, the same memory the base class reaches through its block pointer, so its
// getters see the new values at once.
SectionSettingsRead CCrossSectionSetDlg::Read(const std::string& path) {
    return section_settings::ReadCross(path, &settings_);
}

bool CCrossSectionSetDlg::Write(const std::string& path, std::string* error) const {
    return section_settings::WriteCross(path, settings_, error);
}

CLongSectionSetDlg::CLongSectionSetDlg(CWnd* parent)
    : CSectionSetDlg(kLongSectionSetTemplate, parent, &settings_, sizeof settings_, kLongPens) {
    // Title, ticks and scale each hold a text style, so the same style offsets serve all three
    // from different starts. Control ids are not shared with the cross dialog: 271 is the title's
    // font there and the tick colour here.
    constexpr size_t text = offsetof(B_SECTION, text);
    constexpr size_t title = text + offsetof(SEC_TEXT, style);
    constexpr size_t tick = offsetof(B_SECTION, tick);
    constexpr size_t tick_style = tick + offsetof(SEC_TICK, style);
    constexpr size_t scale = offsetof(B_SECTION, scale);
    constexpr size_t scale_style = scale + offsetof(SEC_SCALE, style);
    lists_ = {{273, ListKind::kFont, title + kStyleFont},       {275, ListKind::kColour, title + kStyleColour},
              {270, ListKind::kLayer, title + kStyleLayer},     {277, ListKind::kFont, tick_style + kStyleFont},
              {271, ListKind::kColour, tick_style + kStyleColour}, {272, ListKind::kLayer, tick_style + kStyleLayer},
              {278, ListKind::kFont, scale_style + kStyleFont}, {276, ListKind::kColour, scale_style + kStyleColour},
              {274, ListKind::kLayer, scale_style + kStyleLayer}};
    // The title size is one edit for both the width and the height.
    numbers_ = {{106, title + kStyleWidth, title + kStyleHeight},
                {110, tick + offsetof(SEC_TICK, major_step)},
                {111, tick + offsetof(SEC_TICK, major_tick)},
                {112, tick + offsetof(SEC_TICK, minor_step)},
                {113, tick + offsetof(SEC_TICK, minor_tick)},
                {108, tick_style + kStyleWidth},
                {109, tick_style + kStyleHeight},
                {116, scale + offsetof(SEC_SCALE, dx)},
                {117, scale + offsetof(SEC_SCALE, dy)},
                {114, scale_style + kStyleWidth},
                {115, scale_style + kStyleHeight}};
    // These offsets index the block directly, without the bounds test of the number getters, so
    // they must lie inside B_SECTION.
    options_ = {{220, text + offsetof(SEC_TEXT, gradient_row)},
                {221, text + offsetof(SEC_TEXT, curvature_flag)},
                {222, text + offsetof(SEC_TEXT, superelevation_flag)}};
}

std::string CLongSectionSetDlg::HomeFile() const { return section_settings::LongHomeFile(); }

SectionSettingsRead CLongSectionSetDlg::Read(const std::string& path) { return section_settings::ReadLong(path, &settings_); }

bool CLongSectionSetDlg::Write(const std::string& path, std::string* error) const {
    return section_settings::WriteLong(path, settings_, error);
}

// The dialog and its settings live for this one call, so each call reads the file anew. IDOK comes
// back only after the file was written.
int RunCrossSectionSetDialog() {
    CCrossSectionSetDlg dialog(CPeerLink::Pwnd);
    return static_cast<int>(dialog.DoModal());
}

int RunLongSectionSetDialog() {
    CLongSectionSetDlg dialog(CPeerLink::Pwnd);
    return static_cast<int>(dialog.DoModal());
}
