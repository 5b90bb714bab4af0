/*
 * Runs one modal parameter dialog per hatch pattern family, with a single dialog class driven by
 * constant tables that differ in template, edits, checks and apply function. Values are found by
 * field name: the settings file fills stored_ and working_, each edit or list notification changes
 * working_, and OK checks working_, copies it to stored_ and writes the file. After IDOK the
 * runner calls ApplyTo, which hands stored_ to the table's function to fill the pattern block. The
 * size flag departs from this path, as a click changes both sets at once.
 */
#include "hatch/hatch_param_dlgs.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hatch/hatch_four_line_dlg.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/number_field.h"

using hatch_files::PatternFile;
using hatch_files::Values;

namespace {

constexpr int kEditTextBytes = 100;
constexpr const char* kAngleMessage = "角度は－９０～９０の範囲となります。";

// A name the file's layout lacks, or a value list too short for it, reads as 0, so the apply
// functions that use it need no checks of their own.
double Field(const Values& v, PatternFile file, const char* name) {
    const int at = hatch_files::Layout(file).Field(name);
    return at < 0 || static_cast<size_t>(at) >= v.size() ? 0.0 : v[static_cast<size_t>(at)];
}
// The cast drops the fraction, so 2.9 gives 2. The value must lie in the int32 range, since
// converting a larger double is undefined; ReadEdit keeps typed integers within it.
int32_t IntField(const Values& v, PatternFile file, const char* name) {
    return static_cast<int32_t>(Field(v, file, name));
}

// The pitch, the angle and the size flag of the one-line kinds.
void ApplyPitch(const Values& v, PatternFile f, B_HATCH* b) {
    b->len3 = Field(v, f, "pitch");
    b->angle1 = Field(v, f, "angle");
    b->size_mode = IntField(v, f, "size_mode");
}
// The two line families' pitches and angles, and the size flag.
template <PatternFile kFile>
void ApplyTwoFamilies(const Values& v, B_HATCH* b) {
    // The file is a template argument because a table's apply pointer carries just the values and
    // the block; kCross and kRubble each take their own instance of this function.
    b->len3 = Field(v, kFile, "pitch1");
    b->len4 = Field(v, kFile, "pitch2");
    b->angle1 = Field(v, kFile, "angle1");
    b->angle2 = Field(v, kFile, "angle2");
    b->size_mode = IntField(v, kFile, "size_mode");
}
// The grid of the kinds that repeat a figure: its pitches, its angle and
// the size flag.
void ApplyGrid(const Values& v, PatternFile f, B_HATCH* b) {
    b->len3 = Field(v, f, "pitch_x");
    b->len4 = Field(v, f, "pitch_y");
    b->angle1 = Field(v, f, "angle");
    b->size_mode = IntField(v, f, "size_mode");
}

void ApplySingle(const Values& v, B_HATCH* b) { ApplyPitch(v, PatternFile::kSingle, b); }
void ApplyNLine(const Values& v, B_HATCH* b) {
    constexpr PatternFile f = PatternFile::kNLine;
    b->count = IntField(v, f, "count");
    b->len3 = Field(v, f, "pitch1");
    b->len4 = Field(v, f, "pitch2");
    b->angle1 = Field(v, f, "angle");
    b->size_mode = IntField(v, f, "size_mode");
}
void ApplyBrick(const Values& v, B_HATCH* b) {
    constexpr PatternFile f = PatternFile::kBrick;
    b->len1 = Field(v, f, "width");
    b->len2 = Field(v, f, "height");
    ApplyGrid(v, f, b);
}
void ApplyCircle(const Values& v, B_HATCH* b) {
    constexpr PatternFile f = PatternFile::kCircle;
    b->len1 = Field(v, f, "radius");
    ApplyGrid(v, f, b);
}
void ApplyPoint(const Values& v, B_HATCH* b) {
    constexpr PatternFile f = PatternFile::kPoint;
    // The list index counts from 0 but the block's shape from 1: asterisk, index 0, becomes 1 and
    // X, index 6, becomes 7.
    b->style = IntField(v, f, "shape") + 1;
    b->len1 = Field(v, f, "size");
    ApplyGrid(v, f, b);
}
void ApplyMixed(const Values& v, B_HATCH* b) {
    constexpr PatternFile f = PatternFile::kMixed;
    const int item = IntField(v, f, "line_kind");
    // The item is an index into kMixedLineKinds, not a line kind: item 2 gives 7 and item 5 gives
    // 8. An index outside 0 to 6 falls back to 0, the solid line, instead of reading past the
    // array.
    b->style = item >= 0 && item < 7 ? kMixedLineKinds[item] : 0;
    ApplyPitch(v, f, b);
}
// The count dialogs write nothing but the count.
void ApplyCount(const Values& v, B_HATCH* b) { b->count = v.empty() ? 0 : static_cast<int32_t>(v[0]); }
// A symbol is always an actual size: 200 by 100 at scale 1.
void ApplySymbol(const Values& v, B_HATCH* b) {
    const double scale = v.empty() ? 1.0 : v[0];
    // The clear has to come before the lengths are set. It leaves count, style and the angles at 0
    // too, so nothing of an earlier pattern reaches the symbol.
    std::memset(b, 0, sizeof *b);
    b->size_mode = 1;
    b->len1 = 100 * scale;
    b->len2 = 100 * scale;
    b->len3 = 0;
    b->len4 = 0;
}

// An edit's field name must exist in the layout of the table's file, because OnInitDialog uses the
// looked-up index without a check. The control ids are shared by the templates and mean different
// things: 106 is the angle here, a count in kZigzag and the pitch in kMixed.
const HatchParamDialogTable kSingle{332, PatternFile::kSingle, {{106, "angle"}, {139, "pitch"}}, {"pitch"}, {"angle"},
                                   0, nullptr, {}, ApplySingle};
const HatchParamDialogTable kCross{285,
                                  PatternFile::kCross,
                                  {{106, "angle1"}, {139, "pitch1"}, {108, "angle2"}, {110, "pitch2"}},
                                  {"pitch1", "pitch2"},
                                  {"angle1", "angle2"},
                                  0,
                                  nullptr,
                                  {},
                                  ApplyTwoFamilies<PatternFile::kCross>};
const HatchParamDialogTable kNLine{286,
                                  PatternFile::kNLine,
                                  {{110, "count"}, {106, "angle"}, {139, "pitch1"}, {108, "pitch2"}},
                                  {"count", "pitch1", "pitch2"},
                                  {"angle"},
                                  0,
                                  nullptr,
                                  {},
                                  ApplyNLine};
const HatchParamDialogTable kBrick{
    287,         PatternFile::kBrick, {{141, "angle"}, {106, "width"}, {139, "height"}, {108, "pitch_x"}, {110, "pitch_y"}},
    {"width", "height"}, {"angle"}, 0, nullptr, {}, ApplyBrick};
// The pitches are gaps between circles to the generator, so a 0 lets neighbours touch, and OK
// insists on the radius alone being above 0.
const HatchParamDialogTable kCircle{288,
                                   PatternFile::kCircle,
                                   {{106, "angle"}, {139, "radius"}, {108, "pitch_x"}, {110, "pitch_y"}},
                                   {"radius"},
                                   {"angle"},
                                   0,
                                   nullptr,
                                   {},
                                   ApplyCircle};
const HatchParamDialogTable kPoint{289,
                                  PatternFile::kPoint,
                                  {{106, "angle"}, {139, "size"}, {108, "pitch_x"}, {110, "pitch_y"}},
                                  {"size", "pitch_x", "pitch_y"},
                                  {"angle"},
                                  266,
                                  "shape",
                                  {"asterisk", "circle", "dot", "plus", "square", "triangle", "X"},
                                  ApplyPoint};
// The list's position is what the file stores and what ApplyMixed looks up, so the seven items
// must stay in step with kMixedLineKinds; moving one would also change what saved files mean.
const HatchParamDialogTable kMixed{
    294,
    PatternFile::kMixed,
    {{106, "pitch"}, {139, "angle"}},
    {"pitch"},
    {"angle"},
    266,
    "line_kind",
    {"実線", "点線", "一点鎖線（１）", "二点鎖線（１）", "破線", "一点鎖線（２）", "二点鎖線（２）"},
    ApplyMixed};
const HatchParamDialogTable kRubble{295,
                                   PatternFile::kRubble,
                                   {{106, "angle1"}, {139, "angle2"}, {108, "pitch1"}, {110, "pitch2"}},
                                   {"pitch1", "pitch2"},
                                   {"angle1", "angle2"},
                                   0,
                                   nullptr,
                                   {},
                                   ApplyTwoFamilies<PatternFile::kRubble>};
// ApplyCount takes the first value of the file, not a named one, so in this layout and the next
// two the count has to come first.
const HatchParamDialogTable kZigzag{292, PatternFile::kZigzag, {{106, "count"}}, {"count"}, {}, 0, nullptr, {}, ApplyCount};
const HatchParamDialogTable kGround{296, PatternFile::kGround, {{106, "count"}}, {"count"}, {}, 0, nullptr, {}, ApplyCount};
const HatchParamDialogTable kInsulation{293, PatternFile::kInsulation, {{106, "count"}}, {"count"}, {}, 0, nullptr, {},
                                       ApplyCount};
const HatchParamDialogTable kSymbol{357, PatternFile::kSymbol, {{108, "scale"}}, {}, {}, 0, nullptr, {}, ApplySymbol};

bool IsInt(PatternFile file, int field) {
    return hatch_files::Layout(file).fields[static_cast<size_t>(field)].type == hatch_files::FieldType::kInt;
}

}  // namespace

// The base class keeps a reference to the table, so the table has to outlive the dialog, as these
// namespace constants do. They are filled at program start, so a dialog must not be built during
// another file's static initialisation.
CHatchSingleDlg::CHatchSingleDlg() : CHatchParamDlg(kSingle) {}
CHatchCrossDlg::CHatchCrossDlg() : CHatchParamDlg(kCross) {}
CHatchNLineDlg::CHatchNLineDlg() : CHatchParamDlg(kNLine) {}
CHatchBrickDlg::CHatchBrickDlg() : CHatchParamDlg(kBrick) {}
CHatchCircleDlg::CHatchCircleDlg() : CHatchParamDlg(kCircle) {}
CHatchPointDlg::CHatchPointDlg() : CHatchParamDlg(kPoint) {}
CHatchMixedDlg::CHatchMixedDlg() : CHatchParamDlg(kMixed) {}
CHatchRubbleDlg::CHatchRubbleDlg() : CHatchParamDlg(kRubble) {}
CHatchZigzagDlg::CHatchZigzagDlg() : CHatchParamDlg(kZigzag) {}
CHatchGroundDlg::CHatchGroundDlg() : CHatchParamDlg(kGround) {}
CHatchInsulationDlg::CHatchInsulationDlg() : CHatchParamDlg(kInsulation) {}
CHatchSymbolDlg::CHatchSymbolDlg() : CHatchParamDlg(kSymbol) {}

CHatchParamDlg::CHatchParamDlg(const HatchParamDialogTable& table)
    : CWhiteDialog(table.template_id), table_(table), stored_(hatch_files::Defaults(table.file)), working_(stored_) {
    size_field_ = hatch_files::Layout(table.file).Field("size_mode");
}

// An unknown name falls back to the first value, so a misspelt name in a table would check or
// change the wrong field without any sign. Needs at least one value.
double& CHatchParamDlg::WorkingField(const char* name) {
    const int at = hatch_files::Layout(table_.file).Field(name);
    return working_[static_cast<size_t>(at < 0 ? 0 : at)];
}

BOOL CHatchParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A file that is missing, cut short or holds an index past its list
    // gives the defaults, which pass this dialog's checks.
    stored_ = hatch_files::Read(table_.file, hatch_files::HomeFile(table_.file));
    // Has to be set before the first edit is filled: each text shown comes back through OnCommand
    // and ReadEdit into working_.
    working_ = stored_;
    if (table_.list_id != 0) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(table_.list_id))) {
            list->ResetContent();
            for (const char* item : table_.list_items) list->AddString(item);
            // Setting the selection in code sends no CBN_SELCHANGE, so the working value stays as
            // read. The row number is the stored value, so the list must keep the table's order
            // and not sort.
            list->SetCurSel(static_cast<int>(WorkingField(table_.list_field)));
        }
    }
    // Showing a value runs the edit's update, so the working values become
    // the values as shown.
    for (const HatchParamDialogTable::Edit& edit : table_.edits) {
        const int at = hatch_files::Layout(table_.file).Field(edit.field);
        if (IsInt(table_.file, at)) {
            char text[kEditTextBytes];
            std::snprintf(text, sizeof text, "%d", static_cast<int>(working_[static_cast<size_t>(at)]));
            SetDlgItemText(edit.id, text);
        } else {
            ShowNumberField(*this, edit.id, working_[static_cast<size_t>(at)]);
        }
    }
    ShowSizeMode();
    return TRUE;
}

void CHatchParamDlg::ShowSizeMode() {
    if (size_field_ < 0) return;
    const bool actual = stored_[static_cast<size_t>(size_field_)] == 1;
    CheckDlgButton(kActualSize, actual ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPrintSize, actual ? BST_UNCHECKED : BST_CHECKED);
}

// Runs on each change of the text, so working_ follows the typing. Deleting a count of 12 from its
// end passes through 1 and then an empty text, which is no number, so OK would use 1 while the
// edit is blank.
void CHatchParamDlg::ReadEdit(const HatchParamDialogTable::Edit& edit) {
    const int at = hatch_files::Layout(table_.file).Field(edit.field);
    if (at < 0) return;
    double& value = working_[static_cast<size_t>(at)];
    char text[kEditTextBytes] = {};
    GetDlgItemText(edit.id, text, kEditTextBytes);
    // A text that is not a number keeps this field's value.
    if (IsInt(table_.file, at)) {
        // A count beyond what the file's int32 holds is no count either.
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an old error would otherwise
        // reject a good number.
        errno = 0;
        const long n = std::strtol(text, &end, 10);
        if (end != text && errno == 0 && n >= INT32_MIN && n <= INT32_MAX) value = static_cast<double>(n);
    } else {
        float parsed = 0;
        // The value passes through float, so 0.1 is kept as about 0.1000000015 and not as the
        // nearest double.
        if (ParseNumberText(text, &parsed)) value = static_cast<double>(parsed);
    }
}

BOOL CHatchParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_UPDATE) {
        for (const HatchParamDialogTable::Edit& edit : table_.edits) {
            if (edit.id == id) {
                ReadEdit(edit);
                return TRUE;
            }
        }
    }
    if (code == CBN_SELCHANGE && table_.list_id != 0 && id == table_.list_id) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
            const int index = list->GetCurSel();
            if (index >= 0 && index < static_cast<int>(table_.list_items.size())) WorkingField(table_.list_field) = index;
        }
        return TRUE;
    }
    if (code == BN_CLICKED && size_field_ >= 0 && (id == kActualSize || id == kPrintSize)) {
        // The size flag has no working copy: the click sets it at once.
        const double mode = id == kActualSize ? 1 : 0;
        stored_[static_cast<size_t>(size_field_)] = mode;
        // OnOK replaces stored_ with working_, so without this line a click on a size button would
        // be undone by OK.
        working_[static_cast<size_t>(size_field_)] = mode;
        ShowSizeMode();
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CHatchParamDlg::OnOK() {
    for (const char* name : table_.positive) {
        // Written as a negated test so that a value that is not a number is refused too. The first
        // failure ends OK with the dialog open and nothing stored or written.
        if (!(WorkingField(name) > 0)) {
            MessageBeep(static_cast<UINT>(-1));
            return;
        }
    }
    for (const char* name : table_.angles) {
        const double angle = WorkingField(name);
        if (angle < -90 || angle > 90) {
            MessageBox(GetSafeHwnd(), kAngleMessage, "注意", MB_OK | MB_ICONWARNING);
            MessageBeep(static_cast<UINT>(-1));
            return;
        }
    }
    stored_ = working_;
    // A file that cannot be written loses only the memory of these values:
    // the block still gets them.
    hatch_files::Write(table_.file, hatch_files::HomeFile(table_.file), stored_);
    EndDialog(IDOK);
}

void CHatchParamDlg::ApplyTo(B_HATCH* block) const {
    if (block != nullptr && table_.apply != nullptr) table_.apply(stored_, block);
}

// Kinds 130 and 140 share one file, as do 160 and 170, so values entered for one appear for the
// other. On false the output is left untouched; a null output just asks whether the kind has a
// file.
bool HatchParamFileOf(int kind, PatternFile* file) {
    PatternFile f;
    switch (kind) {
        case 100: f = PatternFile::kSingle; break;
        case 110: f = PatternFile::kCross; break;
        case 120: f = PatternFile::kNLine; break;
        case 130:
        case 140: f = PatternFile::kSymbol; break;
        case 160:
        case 170: f = PatternFile::kBrick; break;
        case 200: f = PatternFile::kCircle; break;
        case 210: f = PatternFile::kPoint; break;
        case 230: f = PatternFile::kInsulation; break;
        case 240: f = PatternFile::kMixed; break;
        case 250: f = PatternFile::kGround; break;
        case 260: f = PatternFile::kRubble; break;
        case 270: f = PatternFile::kZigzag; break;
        default: return false;
    }
    if (file != nullptr) *file = f;
    return true;
}

namespace {

// Works for a class with DoModal and ApplyTo, which lets the four-line dialog use it as well. The
// object outlives its window here, so its values can still be read after DoModal returns.
template <typename Dialog>
int RunParamDialog(B_HATCH* block) {
    Dialog dialog;
    const int result = dialog.DoModal();
    if (result == IDOK) dialog.ApplyTo(block);
    return result;
}

}  // namespace

int CHatchParamRunner::Run() { return RunDialog(); }

int CHatchParamRunner::RunDialog() {
    if (block_ == nullptr) return IDCANCEL;
    const int kind = block_->kind;
    switch (kind) {
        case 125:
        case 180:
        case 220: return IDOK;
        case 100: return RunParamDialog<CHatchSingleDlg>(block_);
        case 110: return RunParamDialog<CHatchCrossDlg>(block_);
        case 120: return RunParamDialog<CHatchNLineDlg>(block_);
        case 160:
        case 170: return RunParamDialog<CHatchBrickDlg>(block_);
        case 200: return RunParamDialog<CHatchCircleDlg>(block_);
        case 210: return RunParamDialog<CHatchPointDlg>(block_);
        case 230: return RunParamDialog<CHatchInsulationDlg>(block_);
        case 240: return RunParamDialog<CHatchMixedDlg>(block_);
        case 250: return RunParamDialog<CHatchGroundDlg>(block_);
        case 260: return RunParamDialog<CHatchRubbleDlg>(block_);
        case 270: return RunParamDialog<CHatchZigzagDlg>(block_);
        case 271: return RunParamDialog<CHatchFourLineDlg>(block_);
        case 130:
        case 140: {
            const int result = RunParamDialog<CHatchSymbolDlg>(block_);
            // The symbol dialog clears the whole block; the kind goes back.
            if (result == IDOK) block_->kind = kind;
            return result;
        }
        default: return IDCANCEL;
    }
}
