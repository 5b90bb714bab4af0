/*
 * Keeps the state of a grid form in members, shows it in the controls and packs it into a B_STREET
 * for the module. The constructor binds the number edits to their members, while list, check box
 * and font changes come in through OnCommand. InitFor and LoadGrid replace the values; Decide
 * checks them and delivers the payload. OpenDialog has to come before LoadGrid, because
 * OnInitDialog runs Defaults() and would wipe a grid loaded before the window was made. Each pitch
 * vector and its list box share indices, so an edit has to change both.
 */
#include "structure/grid_line_dlg.h"

#include <cstdio>
#include <cstring>

#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/dialog_fonts.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "structure/grid_pitch_edit_dlg.h"
#include "zeminfo/zeminfo.h"

CGridLineDlg::CGridLineDlg() : CModuleDialogOf<CGridLineCommand>(kGridLineTemplate) {
    NumberField(kAngle, &angle_);
    NumberField(kSignSize, &sign_);
    NumberField(kDimension1, &dim1_);
    NumberField(kDimension2, &dim2_);
    NumberField(kXPitch, &pending_x_);
    NumberField(kYPitch, &pending_y_);
    SetFocusField(kXPitch);
}

// The font is left out on purpose of the reset: font_ is set in OnInitDialog and by the font list,
// so it outlives a change of command.
void CGridLineDlg::Defaults() {
    kept_ = B_STREET{};
    angle_ = 0;
    sign_ = 5;
    dim1_ = 10;
    dim2_ = 10;
    x_side_ = kSideFirst;
    y_side_ = kSideFirst;
    separators_ = 1;
    pending_x_ = 0;
    pending_y_ = 0;
    x_.clear();
    y_.clear();
}

BOOL CGridLineDlg::OnInitDialog() {
    Defaults();
    serving_ = CGridLineCommand::kCreate;
    std::memset(font_, 0, sizeof font_);
    const _TABLE* t = CZemInfo::_tbl;
    // The drawing's first font is the starting choice. With no table, no font array or a count of
    // 0, font_ stays an empty string.
    if (t != nullptr && t->font != nullptr && t->head.fonts > 0) {
        const std::string first = dialog_fonts::FieldName(t->font[0].name, sizeof t->font[0].name);
        // At most sizeof font_ - 1 bytes are copied, so the last zero from the memset still ends a
        // name that fills the buffer.
        std::memcpy(font_, first.data(), std::min(first.size(), sizeof font_ - 1));
    }
    CModuleDialogOf<CGridLineCommand>::OnInitDialog();
    dialog_fonts::FillFonts(*this, kFont, font_, sizeof font_);
    ShowValues();
    return TRUE;
}

int CGridLineDlg::OpenDialog() {
    if (Made()) return 1;
    if (Open() == 0) return 0;
    dialog_fonts::FillFonts(*this, kFont, font_, sizeof font_);
    return 1;
}

int CGridLineDlg::InitFor(int id, bool show) {
    serving_ = id;
    Defaults();
    if (show) return ShowFor(CGridLineCommand::kCreate);
    if (Made()) ShowValues();
    return 1;
}

int CGridLineDlg::LoadGrid(const B_STREET& param) {
    serving_ = CGridLineCommand::kAttributes;
    kept_ = param;
    angle_ = param.angle;
    sign_ = param.mark_radius;
    dim1_ = param.pitch_line_offset;
    dim2_ = param.overall_line_offset;
    x_side_ = param.x_side;
    y_side_ = param.y_side;
    separators_ = param.thousands_separator;
    pending_x_ = 0;
    pending_y_ = 0;
    x_.clear();
    y_.clear();
    const int32_t nx = param.x_pitch_count, ny = param.y_pitch_count;
    // Both limits matter: the count says how many pitches are in use, and kStreetMaxPitches keeps
    // a larger count from reading past the record's array. A count of 0 or less leaves the list
    // empty.
    for (int32_t i = 0; i < nx && i < kStreetMaxPitches; ++i) x_.push_back(CGridLineCommand::PitchOf(param, true, i));
    for (int32_t i = 0; i < ny && i < kStreetMaxPitches; ++i) y_.push_back(CGridLineCommand::PitchOf(param, false, i));
    // The records name the create command for both commands.
    return ShowFor(CGridLineCommand::kCreate);
}

B_STREET CGridLineDlg::Record() const {
    // Starting from kept_ carries the fields this form does not show back unchanged. After
    // Defaults() they are all zero.
    B_STREET r = kept_;
    // The form works in degrees and the record in radians: 90 gives 90 / 180 * kPi, half of kPi.
    r.angle = angle_ / 180 * CGridLineCommand::kPi;
    r.mark_radius = sign_;
    r.pitch_line_offset = dim1_;
    r.overall_line_offset = dim2_;
    r.x_side = x_side_;
    r.y_side = y_side_;
    r.thousands_separator = separators_;
    r.x_pitch_count = static_cast<int32_t>(x_.size());
    r.y_pitch_count = static_cast<int32_t>(y_.size());
    // Slots past the end of a list are zeroed, since kept_ may still hold pitches of the loaded
    // grid that the user has deleted here.
    for (size_t i = 0; i < kStreetMaxPitches; ++i) {
        r.x_pitches[i] = i < x_.size() ? x_[i] : 0;
        r.y_pitches[i] = i < y_.size() ? y_[i] : 0;
    }
    return r;
}

bool CGridLineDlg::ValuesPass(int) const {
    // Written as !(v > 0) rather than v <= 0 so that a NaN is refused as well.
    if (x_.empty() || y_.empty() || !(dim1_ > 0) || !(dim2_ > 0) || !(sign_ > 0)) return false;
    // A grid whose figures would not fit its record is refused here, while
    // the user can still shorten the lists.
    const B_STREET r = Record();
    return CStreetList::FitsRecord(&r) == 1;
}

std::vector<uint8_t> CGridLineDlg::Payload(int) const {
    const B_STREET r = Record();
    std::vector<uint8_t> bytes = PayloadOf(r);
    // The whole font buffer follows the record, unused bytes included, so the payload has the same
    // length whatever the name.
    AppendBytes(&bytes, font_, sizeof font_);
    return bytes;
}

int CGridLineDlg::Decide() {
    if (!ValuesPass(kDecide)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    ShowWindow(SW_HIDE);
    const std::vector<uint8_t> bytes = Payload(kDecide);
    DDE_BUF record = DialogRecord(CGridLineCommand::kCreate, kDecide, bytes.data(), bytes.size());
    Deliver(&record);
    return 1;
}

void CGridLineDlg::OnOK() { Decide(); }

std::string CGridLineDlg::PitchLine(int i, double pitch) {
    char number[100] = {};
    set_sform(CPeerLink::prt_pos, number, pitch);
    char line[160] = {};
    // Pitch i lies between axes i + 1 and i + 2, so index 2 reads "3～4". CGridPitchEditDlg splits
    // the line at the two spaces; changing them here breaks its label and value.
    std::snprintf(line, sizeof line, "%d～%d  %s", i + 1, i + 2, number);
    return line;
}

void CGridLineDlg::FillList(bool x) {
    auto* list = static_cast<CListBox*>(GetDlgItem(x ? kXList : kYList));
    if (list == nullptr) return;
    list->ResetContent();
    const std::vector<double>& pitches = x ? x_ : y_;
    for (size_t i = 0; i < pitches.size(); ++i) list->AddString(PitchLine(static_cast<int>(i), pitches[i]).c_str());
}

void CGridLineDlg::ShowValues() {
    if (!Made()) return;
    // These are the boxes of kXSides and kYSides. 225 is missing from the run because it is the
    // separators box, which is set on its own below.
    for (int id : {220, 221, 222, 223, 224, 226}) CheckDlgButton(id, 0);
    CheckDlgButton(kSeparators, separators_ == 1 ? 1 : 0);
    for (int k = 0; k < 3; ++k) {
        // Sides 956 to 958 map to boxes 0 to 2, so 957 checks the second one. Any other value
        // leaves the three boxes of that direction clear.
        if (x_side_ == kSideFirst + k) CheckDlgButton(kXSides[k], 1);
        if (y_side_ == kSideFirst + k) CheckDlgButton(kYSides[k], 1);
    }
    FillList(true);
    FillList(false);
    dialog_fonts::SelectFont(*this, kFont, font_, sizeof font_);
}

void CGridLineDlg::AddPitch(bool x) {
    std::vector<double>& pitches = x ? x_ : y_;
    const double pending = x ? pending_x_ : pending_y_;
    // A list holds the record's 100 pitches at most.
    if (pending > 0 && pitches.size() < static_cast<size_t>(kStreetMaxPitches)) {
        pitches.push_back(pending);
        if (auto* list = static_cast<CListBox*>(GetDlgItem(x ? kXList : kYList))) {
            list->AddString(PitchLine(static_cast<int>(pitches.size()) - 1, pending).c_str());
        }
    } else {
        MessageBeep(static_cast<UINT>(-1));
    }
    // The edit is selected after a refusal too, so the next pitch can be typed straight over the
    // old one.
    SelectNumberField(*this, x ? kXPitch : kYPitch);
}

void CGridLineDlg::DeletePitch(bool x) {
    auto* list = static_cast<CListBox*>(GetDlgItem(x ? kXList : kYList));
    std::vector<double>& pitches = x ? x_ : y_;
    const int sel = list != nullptr ? list->GetCurSel() : -1;
    // The test against the vector also covers a missing list box, for which sel is -1; past this
    // point list is not null.
    if (sel < 0 || sel >= static_cast<int>(pitches.size())) return;
    pitches.erase(pitches.begin() + sel);
    // The later lines go and come back with their new numbers.
    while (list->GetCount() > sel) list->DeleteString(static_cast<UINT>(sel));
    for (size_t i = static_cast<size_t>(sel); i < pitches.size(); ++i) {
        list->AddString(PitchLine(static_cast<int>(i), pitches[i]).c_str());
    }
}

void CGridLineDlg::ChangePitch(bool x) {
    auto* list = static_cast<CListBox*>(GetDlgItem(x ? kXList : kYList));
    std::vector<double>& pitches = x ? x_ : y_;
    const int sel = list != nullptr ? list->GetCurSel() : -1;
    if (sel < 0 || sel >= static_cast<int>(pitches.size())) return;
    CGridPitchEditDlg edit;
    std::string text;
    list->GetText(sel, text);
    std::snprintf(edit.line, sizeof edit.line, "%s", text.c_str());
    // The old pitch is set beforehand, so OK without a readable edit still has a value to give
    // back.
    edit.pitch = pitches[static_cast<size_t>(sel)];
    if (edit.DoModal() != IDOK) return;
    pitches[static_cast<size_t>(sel)] = edit.pitch;
    // A list box line cannot be rewritten in place, so it is deleted and inserted at the same
    // index. The neighbours keep their numbers because the count does not change.
    list->DeleteString(static_cast<UINT>(sel));
    list->InsertString(sel, PitchLine(sel, edit.pitch).c_str());
}

void CGridLineDlg::SetSide(bool x, int side) {
    (x ? x_side_ : y_side_) = side;
    const int* boxes = x ? kXSides : kYSides;
    // The box already set stays set.
    for (int k = 0; k < 3; ++k) CheckDlgButton(boxes[k], side == kSideFirst + k ? 1 : 0);
}

BOOL CGridLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
            case kDecide: Decide(); return TRUE;
            case kXAdd: AddPitch(true); return TRUE;
            case kYAdd: AddPitch(false); return TRUE;
            case kXDelete: DeletePitch(true); return TRUE;
            case kYDelete: DeletePitch(false); return TRUE;
            case kXChange: ChangePitch(true); return TRUE;
            case kYChange: ChangePitch(false); return TRUE;
            case kSeparators:
                // The member decides and the box follows it. Anything other than 1 counts as off,
                // so a click turns it into 1.
                separators_ = separators_ == 1 ? 0 : 1;
                CheckDlgButton(kSeparators, separators_);
                return TRUE;
            default: break;
        }
        // The side boxes are matched by their place in the arrays, which gives the side value: 222
        // is kXSides[2], so X gets 956 + 2 = 958.
        for (int k = 0; k < 3; ++k) {
            if (id == kXSides[k]) {
                SetSide(true, kSideFirst + k);
                return TRUE;
            }
            if (id == kYSides[k]) {
                SetSide(false, kSideFirst + k);
                return TRUE;
            }
        }
    }
    // Notification codes are only unique within one kind of control, so the id is tested along
    // with the code here and for the font list.
    if (code == LBN_DBLCLK && (id == kXList || id == kYList)) {
        ChangePitch(id == kXList);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kFont) {
        dialog_fonts::TakeFont(*this, kFont, font_, sizeof font_);
        return TRUE;
    }
    return CModuleDialogOf<CGridLineCommand>::OnCommand(wParam, lParam);
}
